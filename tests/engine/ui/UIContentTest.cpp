/*
 * Loads whole scenes through a Runtime and checks what comes out: a content scene whose buttons
 * are tapped, and a faulty one, written to a temporary folder, that must be refused. Both use a
 * fake backend for touches and drawn sprites and collect logged errors. The anchor test builds its
 * objects by hand on the shared UIFixture instead.
 */
#include "UITestFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"

using namespace uitest;

namespace {
// Searches depth first, starting with the object itself, and returns the first match in child
// order, or null if the name is not found.
GameObject* FindDeep(GameObject* o, const std::string& name) {
    if (o->Name() == name) return o;
    for (Transform* c : o->transform().Children()) {
        if (GameObject* f = FindDeep(c->gameObject(), name)) return f;
    }
    return nullptr;
}

// SetUp hands out a pointer to backend and a log sink that captures this, so TearDown must
// withdraw both before the fixture is destroyed. Each test's Runtime is a local and is gone before
// TearDown runs.
class UIContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        UIBackend::Install(&backend);
        Log::SetSink([this](Log::Level level, const std::string& m) {
            if (level == Log::Level::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        Log::SetSink({});
        UIBackend::Install(nullptr);
        Time::Reset();
    }
    FakeBackend backend;
    std::vector<std::string> errors;
};
} // namespace

TEST_F(UIContentTest, SandboxLoadsAndItsButtonsWork) {
    Runtime rt({WIGDROP_CONTENT_DIR});
    ASSERT_TRUE(rt.LoadSceneNow("UISandbox"));
    // One second of frames runs before the errors are read, so those logged while the scene plays
    // count as well as those of the load.
    for (int i = 0; i < 60; ++i) rt.Step(1.0f / 60.0f);
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(backend.sprites.empty());

    GameObject* root = rt.FindGameObject("UI Root");
    ASSERT_NE(root, nullptr);
    GameObject* tap = FindDeep(root, "Tap Me");
    GameObject* off = FindDeep(root, "Disabled");
    GameObject* clicks = FindDeep(root, "Clicks");
    ASSERT_TRUE(tap && off && clicks);
    // Goes from world position to UI units to screen position, the space in which the backend
    // reports touches.
    auto centre = [](GameObject* o) {
        return UIRoot::UIToScreen(UIRoot::WorldToUI(o->transform(), o->transform().Position()));
    };
    // A click needs the touch down in one frame and up in a later one, so each button gets two
    // steps.
    for (GameObject* target : {tap, off}) {
        backend.next.touches = {{1, centre(target), true}};
        rt.Step(1.0f / 60.0f);
        backend.next.touches = {{1, centre(target), false}};
        rt.Step(1.0f / 60.0f);
    }
    // The disabled button let its touch through; only the first counted.
    EXPECT_EQ(clicks->GetComponent<UILabel>()->Text(), "Clicks: 1 (Tap Me)");
}

TEST_F(UIContentTest, AHandlerWithAnUnknownMethodFailsTheLoadClearly) {
    const auto dir = std::filesystem::temp_directory_path() / "wigdrop-ui-content";
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the scene is loaded.
    std::ofstream(dir / "scenes" / "Bad.json") << R"({"objects": [
      {"name": "Root", "components": [{"type": "UIRoot"}], "children": [
        {"name": "Button", "id": "b", "components": [
          {"type": "UISprite", "spriteName": "ButtonWide"}, {"type": "UIBoxCollider"},
          {"type": "UIButton", "onClick": [{"target": "b", "method": "NoSuchMethod"}]}]}]}]})";
    Runtime rt({dir.string()});
    EXPECT_FALSE(rt.LoadSceneNow("Bad"));
    // Stops here unless there is exactly one error, since the checks below index into the list.
    // They want the object's path, the field and the method all named.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Root/Button"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("UIButton.onClick"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("NoSuchMethod"), std::string::npos) << errors[0];
    EXPECT_EQ(rt.FindGameObject("Root"), nullptr);  // nothing half-loaded
    std::filesystem::remove_all(dir);
}

TEST_F(UIFixture, AnchorsFollowScreenEdgesAndWidgets) {
    GameObject* corner = runtime->CreateObject("Corner", &root->transform());
    auto* a = corner->AddComponent<UIAnchor>();
    a->SetSide(UIAnchor::Side::TopRight);
    a->SetPixelOffset({-10, -20});
    GameObject* box = Widget("Box", root, {-100, -100}, 200, 100, 0, false);
    GameObject* badge = runtime->CreateObject("Badge", &root->transform());
    auto* b = badge->AddComponent<UIAnchor>();
    b->SetSide(UIAnchor::Side::Left);
    b->SetContainer(box);
    b->SetRelativeOffset({0.5f, 0});
    Frame();
    // On a screen 640 by 960 UI units the top right corner is (320, 480); the offset (-10, -20)
    // gives (310, 460).
    EXPECT_EQ(corner->transform().LocalPosition().XY(), (Vector2{310, 460}));
    // The box is 200 wide around x = -100, so its left edge is at -200; half its width further
    // right is -100.
    EXPECT_EQ(badge->transform().LocalPosition().XY(), (Vector2{-100, -100}));
    // Placed once: what moves the object later keeps it there ...
    corner->transform().SetLocalPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(corner->transform().LocalPosition().XY(), (Vector2{0, 0}));
    // ... until the screen changes size (a resized window: 640 UI units across, 1136 high) or
    // the anchor's offset changes.
    backend.screen = {640.0f, 1136.0f};
    Frame();
    // Half of the new height is 568, less 20 gives 548. The width in UI units has not changed.
    EXPECT_EQ(corner->transform().LocalPosition().XY(), (Vector2{310, 548}));
    a->SetPixelOffset({-20, -20});
    Frame();
    EXPECT_EQ(corner->transform().LocalPosition().XY(), (Vector2{300, 548}));
}
