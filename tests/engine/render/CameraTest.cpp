/*
 * Checks a camera's conversions between screen pixels and world units, orthographic and
 * perspective, and the rules that pick the main camera and the drawing order. The fixture places
 * cameras in a runtime of its own. The conversion tests then set a screen size, which the cameras
 * read from static state, and compare the results with values worked out from the view's size.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using engine::Camera;
using engine::Screen;
using engine::Vector3;

namespace {

class CameraTest : public ::testing::Test {
protected:
    // The screen size is static and outlives the runtime, so without this the next test would
    // start with the last size set here.
    void TearDown() override { Screen::SetSize(540, 960); }
    engine::Runtime runtime;
    Camera* MakeCamera(const std::string& name, Vector3 position, const std::string& tag = "Untagged") {
        // Only the first camera of a test creates the scene; later ones join it, so they can be
        // compared with each other.
        if (!runtime.GetActiveScene()) runtime.CreateScene("CameraTest");
        auto* o = runtime.CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition(position);
        return o->AddComponent<Camera>();
    }
};

void ExpectNear(Vector3 got, Vector3 want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

TEST_F(CameraTest, OrthographicScreenToWorldAndBackAtSeveralScreenSizes) {
    Camera* cam = MakeCamera("cam", {1.0f, 2.0f, -10.0f});
    cam->SetOrthographicSize(5.0f);
    const std::pair<int, int> sizes[] = {{540, 960}, {1080, 2340}, {1536, 2048}, {640, 1136}, {960, 540}};
    for (auto [w, h] : sizes) {
        Screen::SetSize(w, h);
        const std::string what = std::to_string(w) + "x" + std::to_string(h);
        // The orthographic size is half the view's height in world units. At 540 x 960 the aspect
        // is 0.5625, so the view is 5.625 wide and 10 high, and with the camera at (1, 2) its
        // bottom-left corner is (-1.8125, -3).
        const float aspect = static_cast<float>(w) / static_cast<float>(h);
        EXPECT_FLOAT_EQ(cam->Aspect(), aspect) << what;
        // Bottom-left, centre and top-right of the screen (y up) at 10 units in front.
        ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {1.0f - 5.0f * aspect, -3.0f, 0.0f}, 1e-4f, what);
        ExpectNear(cam->ScreenToWorldPoint({w * 0.5f, h * 0.5f, 10}), {1.0f, 2.0f, 0.0f}, 1e-4f, what);
        ExpectNear(cam->ScreenToWorldPoint({float(w), float(h), 10}), {1.0f + 5.0f * aspect, 7.0f, 0.0f}, 1e-4f, what);
        for (Vector3 p : {Vector3{0, 0, 10}, Vector3{w * 0.25f, h * 0.8f, 10}, Vector3{w - 1.0f, 3.0f, 10}}) {
            // The tolerance is in pixels and grows with the screen: 1.92 at a height of 960.
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p)), p, 2e-3f * h, what + " round trip");
        }
        // The view is 10 units high, so 960 pixels give 96 per unit.
        EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), h / 10.0f) << what;
    }
}

TEST_F(CameraTest, DragDeltaConvertsToWorldUnitsAsTheHeadExpects) {
    // The head adds (size × aspect, size) to the world point of a screen delta at the near
    // plane; for a camera at the origin that is the delta scaled to world units.
    Camera* cam = MakeCamera("cam", {0, 0, -10});
    cam->SetOrthographicSize(6.0f);
    Screen::SetSize(1080, 2340);
    // The delta is passed as if it were a screen point, so the result is measured from the
    // bottom-left corner; adding half the view's size below takes that corner away again. For
    // example, -117 of 2340 pixels is a twentieth of the 12-unit height, which leaves dy at -0.6.
    const Vector3 w = cam->ScreenToWorldPoint({54.0f, -117.0f, cam->NearClipPlane()});
    const float dx = w.x + cam->OrthographicSize() * cam->Aspect();
    const float dy = w.y + cam->OrthographicSize();
    EXPECT_NEAR(dx, 54.0f * 2 * 6.0f * cam->Aspect() / 1080.0f, 1e-4f);
    EXPECT_NEAR(dy, -117.0f * 2 * 6.0f / 2340.0f, 1e-4f);
}

TEST_F(CameraTest, PerspectiveConversionDependsOnDistance) {
    Camera* cam = MakeCamera("cam", {0, 0, -10});
    cam->SetOrthographic(false);
    cam->SetFieldOfView(90.0f);  // tan(45°) = 1: half the screen height is the distance
    Screen::SetSize(500, 1000);
    // The aspect is 0.5, so at distance 10 the half height is 10 and the half width 5. Doubling
    // the distance doubles both and moves z from 0 to 10.
    ExpectNear(cam->ScreenToWorldPoint({500, 1000, 10}), {5.0f, 10.0f, 0.0f}, 1e-3f, "top right at 10");
    ExpectNear(cam->ScreenToWorldPoint({500, 1000, 20}), {10.0f, 20.0f, 10.0f}, 1e-3f, "top right at 20");
    ExpectNear(cam->WorldToScreenPoint({5.0f, 10.0f, 0.0f}), {500, 1000, 10}, 1e-2f, "back");
    // The plane z = 0 is 10 units away, where the view is 20 units high: 1000 / 20 = 50.
    EXPECT_NEAR(cam->PixelsPerUnit(0.0f), 50.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndCamerasDrawByDepth) {
    Camera* untagged = MakeCamera("plain", {0, 0, -10});
    Camera* first = MakeCamera("first", {0, 0, -10}, "MainCamera");
    Camera* second = MakeCamera("second", {0, 0, -10}, "MainCamera");
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    // Deactivating the object rules its camera out just as disabling the component does, and with
    // no candidate left the result is null.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    second->gameObject()->SetActive(true);
    first->SetEnabled(true);

    // The second camera keeps its default depth, which must sort between -100 and 5: the lowest
    // depth comes first.
    untagged->SetDepth(5);
    first->SetDepth(-100);
    const auto order = Camera::AllCameras();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], first);
    EXPECT_EQ(order[1], second);
    EXPECT_EQ(order[2], untagged);
}

} // namespace
