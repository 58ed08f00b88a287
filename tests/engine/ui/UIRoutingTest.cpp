/*
 * Checks which object a touch, mouse move or key press reaches, and what gets drawn, by running
 * scripted input through a headless runtime. The tests build panels and widgets with the fixture's
 * helpers, then either ask UICamera::Raycast directly or step frames and compare the shared log
 * that the probes write. The log is compared whole, so the order of notifications and the absence
 * of extra ones are both part of the expectation. It is cleared between phases where a test wants
 * only the new entries.
 */
#include "UITestFixture.h"

#include "engine/ui/UIButton.h"

using namespace uitest;

// Panel depth is compared before widget depth. At (0, 0) a widget of depth 50 in panel 0 loses to
// one of depth 0 in panel 1; widget depth decides between widgets of one panel, as at (220, 30),
// where 2 beats 1.
TEST_F(UIFixture, TopmostIsPanelDepthThenWidgetDepth) {
    GameObject* low = Panel("Low", 0);
    GameObject* high = Panel("High", 1);
    Widget("DeepInLowPanel", low, {0, 0}, 100, 100, 50);
    Widget("ShallowInHighPanel", high, {0, 0}, 100, 100, 0);
    Widget("Depth2", low, {200, 0}, 100, 100, 2);
    Widget("Depth1", low, {200, 0}, 100, 100, 1);
    Frame();
    EXPECT_EQ(UICamera::Raycast(Screen({0, 0}))->Name(), "ShallowInHighPanel");
    // Both widgets are centred at (200, 0) and cover x 150 to 250 and y -50 to 50, so this point
    // is off centre but inside both.
    EXPECT_EQ(UICamera::Raycast(Screen({220, 30}))->Name(), "Depth2");
    EXPECT_EQ(UICamera::Raycast(Screen({0, 300})), nullptr);
}

// After the single Frame() the test changes clip offset and alpha and casts again without
// stepping, so Raycast has to see the current panel and sprite state, not a result kept from the
// last frame.
TEST_F(UIFixture, ClippedAwayAndTransparentWidgetsTakeNoTouch) {
    GameObject* back = Panel("Back", 0);
    Widget("Behind", back, {150, 0}, 100, 100, 0);
    GameObject* clip = Panel("Clip", 5);
    clip->GetComponent<UIPanel>()->SetClipping(UIClipping::Clip);
    // The window is 100 × 100 about the panel's centre, so x and y run from -50 to 50.
    // "OutsideClip" begins at x = 100 and "Faded" ends at y = -175, both wholly outside.
    clip->GetComponent<UIPanel>()->SetRect(0, 0, 100, 100);
    Widget("Inside", clip, {0, 0}, 80, 80, 0);
    Widget("OutsideClip", clip, {150, 0}, 100, 100, 0);
    GameObject* faded = Widget("Faded", clip, {0, -200}, 50, 50, 0);
    Frame();
    EXPECT_EQ(UICamera::Raycast(Screen({0, 0}))->Name(), "Inside");
    // The clipped widget is over "Behind" but cut away there, so the touch reaches "Behind".
    EXPECT_EQ(UICamera::Raycast(Screen({150, 0}))->Name(), "Behind");
    // A clip offset slides the window: now the clipped widget shows and takes the touch.
    clip->GetComponent<UIPanel>()->SetClipOffset({150, 0});
    // The offset moves the window to x 100 to 200, which holds the point.
    EXPECT_EQ(UICamera::Raycast(Screen({150, 0}))->Name(), "OutsideClip");
    EXPECT_EQ(UICamera::Raycast(Screen({0, -200})), nullptr);  // outside the moved window
    clip->GetComponent<UIPanel>()->SetClipOffset({0, -200});
    // Now the window spans y -250 to -150, and "Faded" lies at -225 to -175.
    EXPECT_EQ(UICamera::Raycast(Screen({0, -200}))->Name(), "Faded");
    faded->GetComponent<UISprite>()->SetAlpha(0.0f);
    EXPECT_EQ(UICamera::Raycast(Screen({0, -200})), nullptr);
    // Panel alpha counts too: a nearly invisible panel still takes touches, an invisible one not.
    clip->GetComponent<UIPanel>()->SetAlpha(0.01f);
    clip->GetComponent<UIPanel>()->SetClipOffset({0, 0});
    EXPECT_EQ(UICamera::Raycast(Screen({0, 0}))->Name(), "Inside");
    clip->GetComponent<UIPanel>()->SetAlpha(0.0f);
    EXPECT_EQ(UICamera::Raycast(Screen({0, 0})), nullptr);
}

// The target is fixed at press time: the widget under the finger, or the fall-through object if
// there is none. Later moves and the release go to that target wherever the finger is; the drop
// goes to what lies under the finger at the end.
TEST_F(UIFixture, FallThroughGetsExactlyTheTouchesNoWidgetTakes) {
    GameObject* panel = Panel("Panel", 0);
    GameObject* button = Widget("Button", panel, {0, 0}, 100, 100, 0);
    AddProbe(button);
    GameObject* catcher = runtime->CreateObject("Catcher");
    Probe* fall = AddProbe(catcher);
    UICamera::SetFallThrough(catcher);

    Tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:press", "Button:select", "Button:release", "Button:click"}));
    log.clear();

    // Pressing empty space still moves the selection: the catcher is pressed, then the button
    // deselected, then the catcher selected.
    Down({0, 300});
    Frame({{1, Screen({0, 330}), true}});   // 30 px: still below the 40 px touch drag threshold
    Frame({{1, Screen({0, 380}), true}});   // past it: drag starts with the whole movement
    Frame({{1, Screen({10, 380}), true}});
    Up({10, 380});
    EXPECT_EQ(log, (std::vector<std::string>{"Catcher:press", "Button:deselect", "Catcher:select", "Catcher:dragstart",
                                             "Catcher:drag", "Catcher:drag", "Catcher:dragend", "Catcher:release",
                                             "Catcher:drop:Catcher"}));
    ASSERT_EQ(fall->drags.size(), 2u);
    // The first delta runs from the press point, 380 - 300 = 80, not from the previous frame's
    // 330, so movement held back below the threshold is not lost. The second is the plain step
    // from (0, 380) to (10, 380).
    EXPECT_EQ(fall->drags[0], (Vector2{0, 80}));
    EXPECT_EQ(fall->drags[1], (Vector2{10, 0}));
    log.clear();

    // A press that starts on the button and ends off it stays the button's: a drag, no click;
    // the catcher only hears of the drop.
    Down({0, 0});
    // The finger jumps 300 px in the same frame that lifts it, so drag start, drag and drag end
    // are all delivered in that frame, ahead of the release.
    Up({0, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:press", "Catcher:deselect", "Button:select", "Button:dragstart", "Button:drag",
                                             "Button:dragend", "Button:release", "Catcher:drop:Button"}));
}

TEST_F(UIFixture, TouchCountAndFingerPositions) {
    // These are raw screen pixels, not passed through Screen(), and they come back unchanged.
    Frame({{0, {100, 100}, true}, {1, {300, 500}, true}});
    EXPECT_EQ(UICamera::TouchCount(), 2);
    Vector2 p;
    ASSERT_TRUE(UICamera::GetTouchPosition(1, p));
    EXPECT_EQ(p, (Vector2{300, 500}));
    ASSERT_TRUE(UICamera::GetActiveTouchPosition(0, p));
    EXPECT_EQ(p, (Vector2{100, 100}));
    // Two touches are down, at indexes 0 and 1, so index 2 is past the end and the call reports
    // false.
    EXPECT_FALSE(UICamera::GetActiveTouchPosition(2, p));
    // Lifting one finger: the count seen while its release is delivered is what is left.
    Frame({{0, {100, 100}, true}, {1, {300, 500}, false}});
    EXPECT_EQ(UICamera::TouchCount(), 1);
    EXPECT_FALSE(UICamera::GetTouchPosition(1, p));
    // Finger 0 is now missing from the input without having been sent as lifted, and it still
    // stops counting.
    Frame();
    EXPECT_EQ(UICamera::TouchCount(), 0);
}

// The first two clicks are two frames apart, about 0.03 s, and the second is followed by a double.
// The idle frames put more than 0.6 s before the third click, so it stays a single one. Select
// appears once because the button remains selected through the later taps.
TEST_F(UIFixture, DoubleClickFollowsTheSecondQuickClick) {
    GameObject* panel = Panel("Panel", 0);
    AddProbe(Widget("Button", panel, {0, 0}, 100, 100, 0));
    Tap({0, 0});
    Tap({0, 0});
    Frame({}, 0.3f);
    Frame({}, 0.3f);
    Tap({0, 0});
    const std::vector<std::string> expected{"Button:press", "Button:select", "Button:release", "Button:click",
                                            "Button:press", "Button:release", "Button:click", "Button:double",
                                            "Button:press", "Button:release", "Button:click"};
    EXPECT_EQ(log, expected);
}

// Handlers run in the order they were added, and UIButton::Current() is null again once they are
// done. The lambdas capture calls by reference, so it has to outlive the last tap.
TEST_F(UIFixture, ClickHandlersRunInOrderWithTheCurrentButton) {
    GameObject* panel = Panel("Panel", 0);
    GameObject* o = Widget("Button", panel, {0, 0}, 100, 100, 0);
    auto* button = o->AddComponent<UIButton>();
    std::vector<std::string> calls;
    button->AddOnClick(EventDelegate([&] { calls.push_back(UIButton::Current() == button ? "first" : "wrong"); }));
    // The second argument makes the handler one-shot: it runs on the first tap and then goes,
    // leaving the order of its neighbours as it was.
    button->AddOnClick(EventDelegate([&] { calls.push_back("second"); }, true));
    button->AddOnClick(EventDelegate([&] { calls.push_back("third"); }));
    Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(UIButton::Current(), nullptr);
    calls.clear();
    Tap({0, 0});  // the one-shot handler is gone
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();

    // A handler owned by a component stops when its owner goes.
    GameObject* ownerObject = runtime->CreateObject("Owner");
    auto* owner = ownerObject->AddComponent<Probe>();
    // Passing a component ties the handler to it. The probe serves merely as an owner here; its
    // log is null, so it writes nothing.
    button->AddOnClick(EventDelegate(owner, [&] { calls.push_back("owned"); }));
    Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "owned"}));
    calls.clear();
    runtime->Destroy(ownerObject);
    Tap({0, 0});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();

    button->SetIsEnabled(false);
    Tap({0, 0});
    EXPECT_TRUE(calls.empty());
    // The button is enabled again first, so the empty result after the next tap can come only from
    // the component being off.
    button->SetIsEnabled(true);
    button->SetEnabled(false);  // the component itself off: no notifications at all
    Tap({0, 0});
    EXPECT_TRUE(calls.empty());
}

TEST_F(UIFixture, ButtonStateColoursGoToTheTweenTarget) {
    GameObject* panel = Panel("Panel", 0);
    GameObject* o = Widget("Button", panel, {0, 0}, 100, 100, 0);
    auto* button = o->AddComponent<UIButton>();
    button->SetPressedColor({0.6f, 0.6f, 0.6f, 1});
    button->SetDisabledColor({0.4f, 0.4f, 0.4f, 1});
    // With a duration of zero the colour is there at once, and the checks need no extra frames for
    // a fade.
    button->SetDuration(0.0f);
    Down({0, 0});
    EXPECT_EQ(o->GetComponent<UISprite>()->GetColor(), (Color{0.6f, 0.6f, 0.6f, 1}));
    Up({0, 0});
    EXPECT_EQ(o->GetComponent<UISprite>()->GetColor(), Color::White());
    button->SetIsEnabled(false);
    // No frame runs between the call and this check, so disabling has to recolour the sprite
    // immediately.
    EXPECT_EQ(o->GetComponent<UISprite>()->GetColor(), (Color{0.4f, 0.4f, 0.4f, 1}));
}

// Alpha is a product along the parent chain: outer panel 0.5 × inner panel 0.5 × group 0.5 × leaf
// 1 = 0.125. Panels and widgets both count.
TEST_F(UIFixture, AlphaMultipliesDownAndDrawingFollowsDepthAndClip) {
    GameObject* outer = Panel("Outer", 0);
    outer->GetComponent<UIPanel>()->SetAlpha(0.5f);
    GameObject* inner = Panel("Inner", 2, outer);
    inner->GetComponent<UIPanel>()->SetAlpha(0.5f);
    inner->GetComponent<UIPanel>()->SetClipping(UIClipping::Clip);
    inner->GetComponent<UIPanel>()->SetRect(0, 0, 200, 100);
    GameObject* group = Widget("Group", inner, {0, 0}, 10, 10, 0, false);
    group->GetComponent<UISprite>()->SetSpriteName("");
    group->GetComponent<UISprite>()->SetAlpha(0.5f);
    GameObject* leaf = Widget("Leaf", group, {0, 0}, 40, 20, 1, false);
    // Depth 9 against the leaf's 1, yet this one is drawn first, because its panel has depth 0 and
    // the inner panel 2.
    Widget("Under", outer, {0, 0}, 40, 20, 9, false);
    EXPECT_FLOAT_EQ(leaf->GetComponent<UISprite>()->FinalAlpha(), 0.125f);

    backend.sprites.clear();
    UISystem::DrawAll();
    ASSERT_EQ(backend.sprites.size(), 2u);  // the unnamed group draws nothing
    EXPECT_FLOAT_EQ(backend.sprites[0].color.a, 0.5f);  // "Under": outer panel, drawn first
    EXPECT_FALSE(backend.sprites[0].clipped);
    const UIBackend::SpriteDraw& d = backend.sprites[1];
    EXPECT_FLOAT_EQ(d.color.a, 0.125f);
    // A draw rect starts at its corner of lowest x and y, not at its centre. The 40 × 20 leaf is
    // centred on pixel (320, 480), which gives 320 - 20 = 300 and 480 - 10 = 470.
    EXPECT_FLOAT_EQ(d.rect.x, 300.0f);
    EXPECT_FLOAT_EQ(d.rect.y, 470.0f);
    EXPECT_FLOAT_EQ(d.rect.width, 40.0f);
    ASSERT_TRUE(d.clipped);
    // The clip window follows the same rule: 200 × 100 about (320, 480) starts at 320 - 100 = 220
    // and 480 - 50 = 430.
    EXPECT_FLOAT_EQ(d.clip.x, 220.0f);
    EXPECT_FLOAT_EQ(d.clip.y, 430.0f);
    EXPECT_FLOAT_EQ(d.clip.width, 200.0f);
}

// Hover and wheel go to what lies under the pointer, keys to the selected object, or to the
// fall-through object while nothing is selected.
TEST_F(UIFixture, MouseHoverWheelAndKeysReachHoveredAndSelected) {
    GameObject* panel = Panel("Panel", 0);
    AddProbe(Widget("Button", panel, {0, 0}, 100, 100, 0));
    GameObject* catcher = runtime->CreateObject("Catcher");
    AddProbe(catcher);
    UICamera::SetFallThrough(catcher);
    // The mouse has to be written again for each step, because the backend empties its input once
    // polled.
    auto mouse = [&](Vector2 ui, float scroll = 0.0f, std::vector<int> keys = {}) {
        backend.next.mousePresent = true;
        backend.next.mousePosition = Screen(ui);
        backend.next.scroll = scroll;
        backend.next.keys = std::move(keys);
        runtime->Step(1.0f / 60.0f);
    };
    mouse({0, 0});
    mouse({0, 0}, 1.0f);
    mouse({0, 300});
    mouse({0, 300}, 0.0f, {13});  // nothing selected yet: keys go to the fall-through object
    EXPECT_EQ(log, (std::vector<std::string>{"Button:hover", "Button:scroll", "Button:unhover", "Catcher:hover", "Catcher:key",
                                             "Catcher:submit"}));
    log.clear();
    Tap({0, 0});  // a touch screen: no mouse during the tap, so the hover ends
    // The pointer is over the catcher, but the tap selected the button, so the button gets the
    // key. Unlike 13, key 97 brings no submit.
    mouse({0, 300}, 0.0f, {97});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:press", "Button:select", "Catcher:unhover", "Button:release", "Button:click",
                                             "Catcher:hover", "Button:key"}));

    // The UI moves under a resting mouse: the hover follows within a fraction of a second.
    log.clear();
    GameObject* late = Widget("Late", panel, {0, 300}, 100, 100, 5);
    AddProbe(late);
    // 20 frames of 1/60 s make a third of a second. The two-entry log also shows that the hover
    // changes once and does not flicker.
    for (int i = 0; i < 20; ++i) mouse({0, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"Catcher:unhover", "Late:hover"}));
}

// Both panels have depth 0, so the order of the trees settles which is on top. The test adds no
// camera to the second tree; the fixture's UICamera routes touches to it too.
TEST_F(UIFixture, ARootSwitchedOffTakesNoTouchesAndDrawsNothingUntilSwitchedOn) {
    // Two trees over each other: the later one's button is on top while both are on.
    AddProbe(Widget("Under", Panel("P1", 0), {0, 0}, 100, 100, 0));
    GameObject* second = runtime->CreateObject("Second Root");
    second->AddComponent<UIRoot>();
    AddProbe(Widget("Over", Panel("P2", 0, second), {0, 0}, 100, 100, 0));
    Tap({0, 0});
    // "Over" is the selected object when its root goes off, yet the log holds no deselect for it:
    // the next tap goes straight to selecting "Under".
    second->SetActive(false);
    Tap({0, 0});
    backend.sprites.clear();
    UISystem::DrawAll();
    EXPECT_EQ(backend.sprites.size(), 1u);
    second->SetActive(true);
    Tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Over:press", "Over:select", "Over:release", "Over:click", "Under:press",
                                             "Under:select", "Under:release", "Under:click", "Over:press", "Under:deselect",
                                             "Over:select", "Over:release", "Over:click"}));
}
