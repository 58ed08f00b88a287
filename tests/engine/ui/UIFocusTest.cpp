// Keyboard and pad focus over a real headless UI: which buttons can take it, how it moves,
// and that a press takes the path of a click.
#include "engine/ui/UIFocus.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "tests/engine/ui/UITestFixture.h"

namespace uitest {
namespace {

using Nav = UIBackend::Navigation;

class UIFocusTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        root->GetComponent<UICamera>()->SetFocusSprite("Known");
        screen = Panel("Screen", 1);
        for (const auto& [name, at] :
             {std::pair{"A", Vector2{-100, 100}}, {"B", {100, 100}}, {"C", {-100, -100}}, {"D", {100, -100}}})
            Button(name, screen, at);
    }

    UIButton* Button(const std::string& name, GameObject* parent, Vector2 at) {
        GameObject* o = Widget(name, parent, at, 120, 80, 2);
        AddProbe(o);
        auto* b = o->AddComponent<UIButton>();
        b->AddOnClick(EventDelegate(b, [this, name] { clicks.push_back(name); }));
        return b;
    }
    void Commands(std::vector<Nav> commands) {
        backend.next.navigation = std::move(commands);
        Frame();
    }
    static std::string FocusedName() {
        GameObject* b = UIFocus::Focused();
        return b && UIFocus::Shown() ? b->Name() : "";
    }
    static std::vector<std::string> CandidateNames() {
        std::vector<std::string> names;
        for (GameObject* b : UIFocus::Candidates()) names.push_back(b->Name());
        return names;
    }
    /// A window over the screen: a backdrop that takes every touch, and one button.
    GameObject* Window(bool backdrop = true) {
        GameObject* w = Panel("Window", 5);
        if (backdrop) Widget("Backdrop", w, {0, 0}, 640, 960, 0);
        Button("W", w, {0, -300})->SetIsBack(true);
        return w;
    }

    GameObject* screen = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UIFocusTest, MovesByPlaceOnScreenAndKeepsToTheEdges) {
    Button("E", screen, {150, 420});  // high above B: up from it, not right of it
    Frame();
    EXPECT_EQ(FocusedName(), "");
    Commands({Nav::Right});  // the first command only shows the focus, on the first button
    EXPECT_EQ(FocusedName(), "A");
    const std::vector<std::pair<Nav, std::string>> steps = {{Nav::Right, "B"}, {Nav::Right, "B"}, {Nav::Down, "D"},
                                                            {Nav::Left, "C"},  {Nav::Down, "C"},  {Nav::Up, "A"},
                                                            {Nav::Right, "B"}, {Nav::Up, "E"},    {Nav::Down, "B"}};
    for (const auto& [command, expected] : steps) {
        Commands({command});
        EXPECT_EQ(FocusedName(), expected);
    }
}

TEST_F(UIFocusTest, SubmitPressesOnDownAndClicksOnReleaseAsAFingerWould) {
    Commands({Nav::Down});
    Commands({Nav::Submit});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(UIFocus::Focused()->GetComponent<UIButton>()->GetState(), UIButton::State::Pressed);
    Commands({Nav::SubmitRelease});
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
    EXPECT_EQ(log, (std::vector<std::string>{"A:press", "A:release", "A:click"}));

    // Moving away while held lets go without a click; a release with nothing held does nothing.
    log.clear();
    Commands({Nav::Submit});
    Commands({Nav::Right});
    Commands({Nav::SubmitRelease});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"A:press", "A:release"}));
}

TEST_F(UIFocusTest, SubmitWhileHiddenOnlyShowsWhereTheFocusIs) {
    Commands({Nav::Submit});
    Commands({Nav::SubmitRelease});
    EXPECT_EQ(FocusedName(), "A");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIFocusTest, AWindowWithABackdropTakesTheFocusWhileItIsOpen) {
    Commands({Nav::Down});
    Commands({Nav::Right});
    GameObject* window = Window();
    Frame();
    EXPECT_EQ(CandidateNames(), std::vector<std::string>{"W"});
    EXPECT_EQ(FocusedName(), "W");  // it went there as the window opened
    Commands({Nav::Up});
    EXPECT_EQ(FocusedName(), "W");

    // Back clicks the window's back button; closed, the focus goes back to the screen.
    Commands({Nav::Back});
    EXPECT_EQ(clicks, std::vector<std::string>{"W"});
    window->SetActive(false);
    Frame();
    EXPECT_EQ(FocusedName(), "A");
    EXPECT_FALSE(UIFocus::Back());  // no back button can take the focus now
}

// A help picture that the first key closes, bringing the screen's own buttons up over the ones
// that stood beside it: the title's help does that.
class CloseOnSubmit : public Component {
public:
    GameObject* help = nullptr;
    GameObject* main = nullptr;
    void Update() override {
        if (!UIFocus::SubmitDown() || !help->ActiveSelf()) return;
        help->SetActive(false);
        main->SetActive(true);
    }
};

std::vector<std::string> g_focusEvents;

TEST_F(UIFocusTest, TheKeyThatOpensAPanelShowsTheFocusFirstOnThatPanel) {
    GameObject* main = Panel("Main", 3);
    Button("Start", main, {0, -300});
    main->SetActive(false);
    GameObject* help = Panel("Help", 2);
    Widget("Picture", help, {0, -300}, 300, 200, 0);
    auto* closer = runtime->CreateObject("Closer")->AddComponent<CloseOnSubmit>();
    closer->help = help;
    closer->main = main;
    g_focusEvents.clear();
    EventLog::SetListener([](const std::string& line) {
        if (line.find("\"focus\"") != std::string::npos) g_focusEvents.push_back(line);
    });
    Frame();
    // Each frame's focus frame as drawn, until one is.
    std::vector<UIBackend::Rect> drawn;
    for (int frame = 0; frame < 3 && drawn.empty(); ++frame) {
        backend.sprites.clear();
        Commands(frame == 0 ? std::vector<Nav>{Nav::Submit} : std::vector<Nav>{});
        for (const auto& d : backend.sprites) {
            if (d.sprite == "Known") drawn.push_back(d.rect);
        }
    }
    EventLog::SetListener(nullptr);
    ASSERT_EQ(drawn.size(), 1u);
    const UIBackend::Rect start = UIFocus::ScreenRectOf(*runtime->FindGameObject("Start"));
    EXPECT_TRUE(drawn[0].Contains({start.x + start.width * 0.5f, start.y + start.height * 0.5f}))
        << "first drawn at " << drawn[0].x << ", " << drawn[0].y;
    EXPECT_EQ(FocusedName(), "Start");
    ASSERT_EQ(g_focusEvents.size(), 1u) << "only where it was seen";
    EXPECT_NE(g_focusEvents[0].find("\"Start\""), std::string::npos) << g_focusEvents[0];
}

TEST_F(UIFocusTest, ButtonsThatNoClickCouldReachTakeNoFocus) {
    GameObject* hud = Panel("Hud", 3);
    hud->GetComponent<UIPanel>()->SetNavigable(false);
    Button("H", hud, {0, 400});
    runtime->FindGameObject("B")->GetComponent<UIButton>()->SetIsEnabled(false);
    Widget("Cover", screen, {100, -100}, 200, 200, 9);  // over D, without a button
    GameObject* shrunk = Panel("Shrunk", 4);
    Button("S", shrunk, {0, 0});
    shrunk->transform().SetLocalScale({0, 0, 0});  // a closed window
    Frame();
    runtime->FindGameObject("C")->GetComponent<UISprite>()->SetAlpha(0.0f);  // once its button has set its colour
    Frame();
    EXPECT_EQ(UICamera::Raycast(Screen({-200, 0})), nullptr);  // nor does the closed window take touches
    EXPECT_EQ(CandidateNames(), std::vector<std::string>{"A"});
}

TEST_F(UIFocusTest, TheMouseOrAFingerHidesTheFrameAndKeysShowItAgain) {
    // A desktop backend always has a mouse; the frame is drawn with the UI.
    auto frame = [this](std::vector<Nav> commands, Vector2 mouse = {}) {
        backend.sprites.clear();
        backend.next.mousePresent = true;
        backend.next.mousePosition = mouse;
        backend.next.navigation = std::move(commands);
        Frame();
        return std::count_if(backend.sprites.begin(), backend.sprites.end(),
                             [](const auto& d) { return d.sprite == "Known"; });
    };
    EXPECT_EQ(frame({}), 0);
    EXPECT_EQ(frame({Nav::Down}), 1);
    EXPECT_EQ(frame({}), 1);
    EXPECT_EQ(frame({}, {5, 5}), 0);  // the mouse moved
    EXPECT_FALSE(UIFocus::Shown());
    EXPECT_EQ(frame({Nav::Left}, {5, 5}), 1);
    Tap({-100, 100});
    EXPECT_FALSE(UIFocus::Shown());
}

TEST_F(UIFocusTest, AButtonOutsideItsScrollViewIsReachableAndScrolledIntoView) {
    GameObject* view = Panel("View", 2);
    auto* panel = view->GetComponent<UIPanel>();
    panel->SetClipping(UIClipping::Clip);
    panel->SetRect(0, -300, 600, 200);  // below the screen's buttons
    view->AddComponent<UIScrollView>()->SetDragEffect(UIScrollView::DragEffect::None);
    UIButton* near = Button("Near", view, {0, -300});
    UIButton* far = Button("Far", view, {0, -700});  // under the window's bottom edge
    Frame();
    const auto names = CandidateNames();
    ASSERT_NE(std::find(names.begin(), names.end(), "Far"), names.end());

    UIFocus::SetFocus(near->gameObject());
    Commands({Nav::Down});  // shows it on the first button
    UIFocus::SetFocus(near->gameObject());
    Commands({Nav::Down});
    ASSERT_EQ(UIFocus::Focused(), far->gameObject());
    const Vector3 centre = far->transform().Position();
    EXPECT_TRUE(panel->IsVisible(centre));
}

TEST_F(UIFocusTest, ArrowsAlongAFocusedSliderStepItsValueAndAcrossMoveOn) {
    GameObject* bar = Widget("Bar", screen, {0, -300}, 400, 30, 2);
    auto* slider = bar->AddComponent<UISlider>();
    slider->SetNumberOfSteps(5);
    slider->Set(0.0f, false);
    int changes = 0;
    slider->AddOnChange(EventDelegate(slider, [&changes] { ++changes; }));
    Commands({Nav::Down});  // shows the frame
    UIFocus::SetFocus(bar);
    Commands({Nav::Right});
    Commands({Nav::Right});
    EXPECT_EQ(FocusedName(), "Bar");
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(changes, 2);
    Commands({Nav::Submit, Nav::SubmitRelease});  // nothing to press
    Commands({Nav::Up});
    EXPECT_EQ(FocusedName(), "C");
}

} // namespace
} // namespace uitest
