/*
 * Builds small scenes, draws them into a picture and compares single pixels with the colours that
 * layering, tint, clipping or capture must leave there. A test adds sprites to a RenderWorld,
 * steps it and reads the picture from Capture; tests about windows and content folders set up a
 * Window, Platform and Runtime themselves. Sample points lie clear of sprite edges, so that one
 * pixel tells which sprite is in front or whether a size is right. Screen's size and the Graphics
 * render passes are static state, so tests that change the size through a desktop window put it
 * back, and passes are removed by the handle from AddRenderPass.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "RenderTestSupport.h"
#include "engine/render/Graphics.h"
#include "engine/render/Overlay.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

// At 540 × 960 with orthographic size 4.8 one world unit is 100 pixels and the origin is the
// screen's centre.
int Px(float wx) { return static_cast<int>(270 + wx * 100); }
// World y grows upwards and picture rows grow downwards, hence the minus: Py(3.0f) is row 180 and
// Py(-3.0f) is row 780.
int Py(float wy) { return static_cast<int>(480 - wy * 100); }

// The sprite's name also names the object. The renderer is returned so that a test can go on to
// flip, tint or turn it.
SpriteRenderer* AddSprite(RenderWorld& w, const std::string& sprite, Vector3 at, const std::string& layer, int order) {
    auto* r = w.Object(sprite, at)->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
}

TEST(Renderer, DrawsBySortingLayerThenOrderThenCreation) {
    RenderWorld w;
    // Row at y = 3: layers beat orders.
    AddSprite(w, "Blue", {0.0f, 3.0f, 0}, "Default", 100);
    AddSprite(w, "Green", {0.3f, 3.0f, 0}, "Wig", -5);
    AddSprite(w, "Red", {0.6f, 3.0f, 5.0f}, "WigFront", 0);  // depth does not sort
    // Row at y = 0: within a layer the higher order is in front, whatever was made first.
    AddSprite(w, "Red", {-0.3f, 0.0f, 0}, "WigBack", 2);
    // Made later and at another depth than the red square, yet its lower order must put it behind.
    AddSprite(w, "Green", {0.0f, 0.0f, -5.0f}, "WigBack", 1);
    // Row at y = -3: same layer and order: the later one is in front.
    AddSprite(w, "Red", {-0.3f, -3.0f, 0}, "Wig", 0);
    AddSprite(w, "Green", {0.0f, -3.0f, 0}, "Wig", 0);
    w.Step();
    auto pic = w.Capture();
    // Stops the test here, as the pixel reads below need a valid picture.
    ASSERT_TRUE(pic->Valid());
    EXPECT_TRUE(Near(pic->At(Px(-0.3f), Py(3.0f)), BLUE));
    EXPECT_TRUE(Near(pic->At(Px(0.05f), Py(3.0f)), GREEN)) << "Wig over Default despite the lower order";
    EXPECT_TRUE(Near(pic->At(Px(0.4f), Py(3.0f)), RED)) << "WigFront over everything";
    EXPECT_TRUE(Near(pic->At(Px(-0.1f), Py(0.0f)), RED)) << "order 2 over order 1";
    EXPECT_TRUE(Near(pic->At(Px(0.4f), Py(0.0f)), GREEN));
    EXPECT_TRUE(Near(pic->At(Px(-0.1f), Py(-3.0f)), GREEN)) << "the later one in front";
    // Red reaches from -0.8 to 0.2 and Green starts at -0.5, so -0.7 shows Red alone and proves
    // that it was drawn at all.
    EXPECT_TRUE(Near(pic->At(Px(-0.7f), Py(-3.0f)), RED));
    EXPECT_TRUE(Near(pic->At(Px(2.0f), Py(-1.5f)), BLACK)) << "background";
}

// Three sprites in three rows, so that no change can hide another; each sample is picked to fail
// if its change were not applied.
TEST(Renderer, TintFlipScaleAndRotationShapeTheSprite) {
    RenderWorld w;
    // RedBlue is 2 × 1 units: red left half, blue right half.
    auto* flipped = AddSprite(w, "RedBlue", {0.0f, 3.0f, 0}, "Default", 0);
    flipped->SetFlipX(true);
    auto* turned = AddSprite(w, "RedBlue", {0.0f, 0.0f, 0}, "Default", 0);
    turned->transform().SetEulerAngles({0, 0, 90});  // counter-clockwise: red half goes down
    // White times the tint gives the tint itself. Scaled, the square covers x from -2.5 to -0.5
    // and y from -3.25 to -2.75; unscaled it would end at x = -1 and reach down to y = -3.5, which
    // the samples at -0.6 and -3.4 tell apart.
    auto* tinted = AddSprite(w, "White", {-1.5f, -3.0f, 0}, "Default", 0);
    tinted->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    tinted->transform().SetLocalScale({2.0f, 0.5f, 1.0f});
    w.Step();
    auto pic = w.Capture();
    EXPECT_TRUE(Near(pic->At(Px(-0.5f), Py(3.0f)), BLUE)) << "flipped: blue on the left";
    EXPECT_TRUE(Near(pic->At(Px(0.5f), Py(3.0f)), RED));
    EXPECT_TRUE(Near(pic->At(Px(0.0f), Py(-0.5f)), RED)) << "turned: red half below";
    EXPECT_TRUE(Near(pic->At(Px(0.0f), Py(0.5f)), BLUE));
    EXPECT_TRUE(Near(pic->At(Px(0.8f), Py(0.0f)), BLACK)) << "turned: no longer 2 units wide";
    EXPECT_TRUE(Near(pic->At(Px(-0.6f), Py(-3.0f)), GREEN)) << "scaled to 2 units wide";
    EXPECT_TRUE(Near(pic->At(Px(-1.5f), Py(-3.4f)), BLACK)) << "scaled to half a unit high";
    // Bounds are the upright box around the turned sprite, so a quarter turn swaps 2 × 1 into 1 ×
    // 2.
    EXPECT_NEAR(turned->GetBounds().size.x, 1.0f, 1e-4f);
    EXPECT_NEAR(turned->GetBounds().size.y, 2.0f, 1e-4f);
    EXPECT_NEAR(tinted->GetBounds().size.x, 2.0f, 1e-4f);
}

// Two cameras share one screen. The second stands at x = 2, so the object at x = 2 lands in the
// middle of the screen for it, at column 270, where the main camera would put it at column 470.
TEST(Renderer, CamerasDrawByDepthWithTheirCullingMasks) {
    RenderWorld w;
    // The mask has one bit for a layer: this one shows every layer but 5, and the second camera's
    // 1 << 5 shows layer 5 alone.
    w.camera->SetCullingMask(~(1 << 5));
    auto* uiObject = w.Object("ui", {2.0f, 0.0f, 0});
    uiObject->SetLayer(5);
    uiObject->AddComponent<SpriteRenderer>()->SetSprite("Green");
    AddSprite(w, "Red", {-1.0f, 0.0f, 0}, "WigFront", 0);
    auto* second = w.Object("UI Camera", {2.0f, 0.0f, -10.0f})->AddComponent<Camera>();
    second->SetOrthographicSize(4.8f);
    second->SetDepth(1.0f);
    // Clearing depth only leaves the colours already drawn; a colour clear here would wipe out the
    // main camera's red square.
    second->SetClearFlags(Camera::ClearFlags::Depth);
    second->SetCullingMask(1 << 5);
    w.Step();
    auto pic = w.Capture();
    EXPECT_TRUE(Near(pic->At(270, 480), GREEN)) << "the deeper camera draws over the first";
    EXPECT_TRUE(Near(pic->At(Px(-1.0f), 480), RED)) << "the first camera's picture stays around it";
    EXPECT_TRUE(Near(pic->At(Px(2.0f), 480), BLACK)) << "the main camera does not show layer 5";
    second->SetDepth(-1.0f);  // now under the main camera, which clears over it
    // No step is needed in between: the changed depth counts from the next picture drawn.
    auto under = w.Capture();
    EXPECT_TRUE(Near(under->At(270, 480), BLACK));
    EXPECT_TRUE(Near(under->At(Px(-1.0f), 480), RED));
}

// Two objects share the missing name and the scene is stepped and captured twice over, so a report
// made per object or per frame would push the counts above 1.
TEST(Renderer, MissingOrBrokenSpriteIsReportedOnceAndDrawnAsPlaceholder) {
    // Made before the world, so it is listening from the world's first message and is destroyed
    // after it.
    LogCapture log;
    RenderWorld w;
    AddSprite(w, "NoSuchSprite", {-1.0f, 0.0f, 0}, "Default", 0);
    AddSprite(w, "NoSuchSprite", {1.0f, 2.0f, 0}, "Default", 0);
    AddSprite(w, "Broken", {1.0f, -2.0f, 0}, "Default", 0);
    // A good sprite beside the bad ones shows that a failed load does not stop the rest of the
    // frame.
    AddSprite(w, "Red", {1.0f, 0.0f, 0}, "Default", 0);
    w.Step(3);
    auto pic = w.Capture();
    w.Step(3);
    w.Capture();
    EXPECT_EQ(log.Count("NoSuchSprite"), 1);
    EXPECT_EQ(log.Count("Broken"), 1);
    // The placeholder is one unit of magenta and black squares.
    int magenta = 0, black = 0, other = 0;
    // Samples the first placeholder, which covers x from -1.5 to -0.5, staying 5 pixels inside its
    // edge. Rows 435 to 525 and columns 125 to 215 in steps of 3 give about 900 samples.
    for (int y = Py(0.45f); y < Py(-0.45f); y += 3) {
        for (int x = Px(-1.45f); x < Px(-0.55f); x += 3) {
            const auto c = pic->At(x, y);
            // The wide tolerance takes in pixels slightly blended where two squares meet.
            if (Near(c, MAGENTA, 40)) {
                ++magenta;
            } else if (Near(c, BLACK, 40)) {
                ++black;
            } else {
                ++other;
            }
        }
    }
    EXPECT_GT(magenta, 100);
    EXPECT_GT(black, 100);
    // Leaves room for blended borders between the squares: of 900 samples at most 149 may be
    // neither colour.
    EXPECT_LT(other, (magenta + black) / 5);
    // The middle may fall into a square of either colour, so both are accepted.
    EXPECT_TRUE(Near(pic->At(Px(1.0f), Py(-2.0f)), MAGENTA, 40) || Near(pic->At(Px(1.0f), Py(-2.0f)), BLACK, 40));
    EXPECT_TRUE(Near(pic->At(Px(1.0f), Py(0.0f)), RED)) << "the rest is drawn";
}

// Art covering much of the screen (a background) is rasterised at the size it is shown and
// copied pixel for pixel: its stripes, 9 pixels wide here, keep hard edges, where a picture
// made a size step larger and scaled down would blur every edge. Shown a fraction of a pixel
// off its picture's size or off whole pixels (a camera scaler's odd scale), it is put on whole
// pixels at its own size rather than resampled.
TEST(Renderer, LargeArtIsRasterisedAtItsShownSizeAndCopiedPixelForPixel) {
    // The pixel-exact result depends on drawing the SVG at the very size shown, which a build
    // without SVG drawing cannot do.
    if (!SpriteLibrary::CanRasterizeSvg()) GTEST_SKIP() << "baked art is resampled from fixed densities";
    struct Case {
        float scale, x;
    };
    // At 100 pixels a unit these are a sprite of exactly 450 pixels, one of 450.3 pixels, and one
    // of 450 pixels that sits 0.4 of a pixel to the right.
    for (const Case c : {Case{4.5f, 0.0f}, Case{4.503f, 0.0f}, Case{4.5f, 0.004f}}) {
        SCOPED_TRACE(c.scale);
        SCOPED_TRACE(c.x);
        RenderWorld w;
        auto* r = AddSprite(w, "Stripes", {c.x, 0.0f, 0}, "Default", 0);
        r->transform().SetLocalScale({c.scale, c.scale, 1.0f});  // about 450 x 450 pixels
        w.Step();
        auto pic = w.Capture();
        int black = 0, white = 0, between = 0;
        // Looks at every pixel here, not at every third: a single blurred column must be found.
        // The area is about 440 × 440, or 193,600 pixels, and stays 5 pixels inside the sprite's
        // edge, so black and white each come well above 50,000.
        for (int y = Py(2.2f); y < Py(-2.2f); ++y) {
            for (int x = Px(-2.2f); x < Px(2.2f); ++x) {
                const auto px = pic->At(x, y);
                // With a tolerance of only 2, any blend of black and white counts as between.
                if (Near(px, BLACK, 2)) ++black;
                else if (Near(px, {255, 255, 255}, 2)) ++white;
                else ++between;
            }
        }
        EXPECT_GT(black, 50000);
        EXPECT_GT(white, 50000);
        EXPECT_EQ(between, 0) << "every stripe edge is sharp";
        // Px(-2.25f) is column 45. The first stripe takes columns 45 to 53, so 46 is white and 54
        // is the first black column; a picture shifted by a pixel to the right would fail the
        // second check.
        EXPECT_TRUE(Near(pic->At(Px(-2.25f) + 1, 480), {255, 255, 255}, 2)) << "the first stripe starts at the sprite's edge";
        EXPECT_TRUE(Near(pic->At(Px(-2.25f) + 9, 480), BLACK, 2));
    }
}

// Resizing the window must reach Screen and the camera at once, before another frame is drawn, and
// then the picture itself.
TEST(Renderer, ResizeChangesTheScreenTheGameSees) {
    RenderWorld w;
    AddSprite(w, "Red", {0.0f, 0.0f, 0}, "Default", 0);
    w.Step();
    w.platform->GetWindow().Resize(1080, 2340);
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::Height(), 2340);
    EXPECT_FLOAT_EQ(w.camera->Aspect(), 1080.0f / 2340.0f);
    // Screen points count from the bottom left, so (1080, 2340) is the top right corner. The
    // orthographic size is half the visible height, 4.8; half the width is that times the aspect,
    // 4.8 × 1080 / 2340, or about 2.215.
    const Vector3 topRight = w.camera->ScreenToWorldPoint({1080, 2340, 10});
    EXPECT_NEAR(topRight.x, 4.8f * 1080.0f / 2340.0f, 1e-4f);
    EXPECT_NEAR(topRight.y, 4.8f, 1e-4f);
    w.Step();
    auto pic = w.Capture();
    ASSERT_EQ(pic->Width(), 1080);
    ASSERT_EQ(pic->Height(), 2340);
    // One unit is now 2340 / 9.6 = 243.75 pixels: the sprite grew with the screen.
    EXPECT_TRUE(Near(pic->At(540 + 115, 1170), RED));
    // Half a unit is 121.875 pixels: 115 from the centre is still inside the sprite and 130 is
    // outside. At the old scale it would have ended after 50.
    EXPECT_TRUE(Near(pic->At(540 + 130, 1170), BLACK));
}

// The third argument of CreateDesktop decides whether the size the game sees is fixed: a free
// window passes its new size on to Screen, a fixed one keeps Screen and fits the picture into the
// window.
TEST(Renderer, DesktopWindowFollowsResizesUnlessTheScreenIsFixed) {
    std::string error;
    auto free = Window::CreateDesktop(540, 960, false, error);
    if (!free) GTEST_SKIP() << "no video driver here: " << error;
    EXPECT_EQ(Screen::Width(), free->Width());
    free->Resize(300, 600);
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(Screen::Height(), 600);
    // The free window goes before the fixed one is made, since both set the one Screen size.
    free.reset();

    auto fixed = Window::CreateDesktop(1080, 2340, true, error);
    ASSERT_TRUE(fixed) << error;
    EXPECT_EQ(Screen::Width(), 1080);
    fixed->Resize(400, 400);
    EXPECT_EQ(Screen::Width(), 1080) << "--screen fixes what the game sees";
    EXPECT_EQ(Screen::Height(), 2340);
    // The 1080 × 2340 picture is letterboxed into the 400 × 400 window: its centre maps to the
    // picture's centre, and its top edge to the picture's top.
    const Vector2 centre = fixed->WindowToScreen({200, 200});
    // The picture is scaled by 400 / 2340, so one window pixel spans 5.85 screen pixels, and the
    // tolerance stays below that. It is about 184.6 pixels wide with bars of 107.7 at each side:
    // (200 - 107.7) × 5.85 gives about 540.
    EXPECT_NEAR(centre.x, 540.0f, 4.0f);
    EXPECT_NEAR(centre.y, 1170.0f, 4.0f);
    EXPECT_NEAR(fixed->WindowToScreen({200, 0}).y, 0.0f, 6.0f);
    // Screen's size is static and outlasts the test, so the usual size is put back for those that
    // follow.
    Screen::SetSize(540, 960);
}

// SetIcon answers with false and a reason, and which kinds of file it takes depends on how the art
// was built.
TEST(Renderer, WindowIconComesFromAnSvgAndABadOneIsReported) {
    std::string error;
    auto window = Window::CreateDesktop(540, 960, false, error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
#ifdef WIGDROP_BAKED_FIXTURES
    // A baked-art build takes the baked picture and refuses SVG with a reason.
    EXPECT_TRUE(window->SetIcon(std::string(WIGDROP_GENERATED_CONTENT_DIR) + "/art/AppIcon@1x.png", error)) << error;
    EXPECT_FALSE(window->SetIcon(std::string(WIGDROP_CONTENT_DIR) + "/art/AppIcon.svg", error));
    EXPECT_NE(error.find("baked art only"), std::string::npos) << error;
#else
    EXPECT_TRUE(window->SetIcon(std::string(WIGDROP_CONTENT_DIR) + "/art/AppIcon.svg", error)) << error;
#endif
    // Emptied so that the text found below can only come from the next call.
    error.clear();
    EXPECT_FALSE(window->SetIcon("/nonexistent/Icon.svg", error));
    EXPECT_NE(error.find("/nonexistent/Icon.svg"), std::string::npos) << error;
    window.reset();
    Screen::SetSize(540, 960);
}

// Follows a window whose renderer starts late: the game's size is known first, the first frame's
// art is asked for when the renderer starts, and the first step draws with just that art.
TEST(Renderer, AWindowsRendererStartsAfterItsFirstFramesArtWasSentToTheWorkers) {
    if (!SpriteLibrary::CanRasterizeSvg()) GTEST_SKIP() << "baked art is read, not rasterised";
    std::string error;
    auto made = Window::CreateDesktop(540, 960, true, error, false, true);
    if (!made) GTEST_SKIP() << "no video driver here: " << error;
    EXPECT_EQ(made->Sdl(), nullptr);
    EXPECT_EQ(Screen::Width(), 540) << "the game's size is known before the renderer";
    EXPECT_EQ(Screen::Height(), 960);
    // Taken before the pointer is moved into the platform. The window itself stays where it is, so
    // the reference holds as long as the platform lives.
    Window& window = *made;
    {
        // The inner scope ends the platform, and the window with it, before Screen's size is put
        // back.
        Runtime runtime(ArtRoots());
        Platform platform(std::move(made));
        platform.Attach(runtime);
        runtime.CreateScene("FirstFrame");
        GameObject* cam = runtime.CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetOrthographicSize(4.8f);
        auto* sprite = runtime.CreateObject("Stripes")->AddComponent<SpriteRenderer>();
        sprite->SetSprite("Stripes");
        sprite->transform().SetLocalScale({4.5f, 4.5f, 1.0f});
        Renderer& renderer = platform.GetRenderer();
        // A window smaller than the game's size shows it over the backdrop art.
        const size_t pictures = window.Composes() ? 2 : 1;
        ASSERT_TRUE(renderer.StartWindowRenderer()) << renderer.StartError();
        EXPECT_NE(window.Sdl(), nullptr);
        // The count above was worked out before the renderer started; this makes sure that the
        // window still composes, or does not, as it then said.
        EXPECT_EQ(window.Composes(), pictures == 2) << "as foreseen";
        EXPECT_EQ(renderer.PendingArtCount(), pictures) << "the frame's art was asked for before the renderer started";
        EXPECT_EQ(renderer.TextureCount(), 0u) << "and nothing was drawn without it";
        runtime.Step(1.0f / 60.0f);
        // The textures must match in number what was pending. Had the art been asked for at
        // another size than the one drawn, the frame would have needed a further texture.
        EXPECT_EQ(renderer.TextureCount(), pictures) << "the first frame drew the pictures asked for, not other sizes";
        EXPECT_EQ(renderer.PendingArtCount(), 0u);
    }
    Screen::SetSize(540, 960);
}

// Draws a plain rectangle and then a scaled sprite on the overlay, and counts its calls so that
// the test can tell that it ran.
class OverlayProbe : public Component {
public:
    void OnOverlay() override {
        ++calls;
        Overlay::DrawRect({50, 0, 100, 100}, {0, 1, 0, 1});
        // The scale holds for what is drawn after it, for position and size alike; the rectangle
        // above keeps its place from x = 50 to 150.
        Overlay::SetScale(2.0f, 2.0f);
        Overlay::DrawSprite("Red", {200, 100, 20, 20});  // lands at (400, 200) size 40
    }
    int calls = 0;
};

// Three things overlap in the top left corner: the camera's white sprite, the pass's blue
// rectangle and the overlay's green one. At (25, 50) blue covers white, and at (75, 50) green
// covers blue.
TEST(Renderer, PassesDrawAfterCamerasAndBeforeTheOverlay) {
    RenderWorld w;
    AddSprite(w, "White", {-2.2f, 4.3f, 0}, "WigFront", 0);  // under the pass's rectangle
    auto* probe = w.Object("probe", {})->AddComponent<OverlayProbe>();
    std::vector<std::string> order;
    // Registered first but with the higher number, so the expected order shows that passes run by
    // number and not by registration.
    const uint64_t late = Graphics::AddRenderPass(Graphics::PASS_UI + 1, [&] { order.push_back("late"); });
    const uint64_t ui = Graphics::AddRenderPass(Graphics::PASS_UI, [&] {
        order.push_back("ui");
        EXPECT_TRUE(Graphics::InFrame());
        Graphics::DrawRect({0, 0, 100, 100}, {0, 0, 1, 1});
        // The sprite spans columns 200 to 300 and the clip ends at 250, so 225 is red and 275
        // stays background.
        const Rect clip{200, 300, 50, 100};
        Graphics::DrawSprite("Red", {200, 300, 100, 100}, 0.0f, Color::White(), &clip);
        // Borders of 20 at scale 1 must stay 20 pixels wide although the sprite is stretched to
        // 200 × 100; column 330, 30 pixels in, is therefore already the blue centre.
        const SliceBorders borders{20, 20, 20, 20, 1.0f};
        Graphics::DrawSprite("Framed", {300, 500, 200, 100}, 0.0f, Color::White(), nullptr, &borders);
        // With a negative width, x is the right edge: the sprite covers columns 300 to 500.
        Graphics::DrawSprite("RedBlue", {500, 800, -200, 100});  // mirrored: blue on the left
        // The clip holds until it is popped and cuts the 200-pixel square down to 60 × 60, so (30,
        // 730) is red and (100, 730) is not.
        Graphics::PushClip({0, 700, 60, 60});
        Graphics::DrawRect({0, 700, 200, 200}, {1, 0, 0, 1});
        Graphics::PopClip();
    });
    w.Step();  // Start runs for the probe
    // Forgets passes run during the step, so the list holds those of the captured frame alone.
    order.clear();
    auto pic = w.Capture();
    // The passes hold references to this test's locals and must be gone before those are.
    Graphics::RemoveRenderPass(ui);
    Graphics::RemoveRenderPass(late);
    EXPECT_EQ(order, (std::vector<std::string>{"ui", "late"}));
    EXPECT_GE(probe->calls, 1);
    EXPECT_FALSE(Graphics::InFrame());
    EXPECT_TRUE(Near(pic->At(25, 50), BLUE)) << "the pass over the camera's sprite";
    EXPECT_TRUE(Near(pic->At(75, 50), GREEN)) << "the overlay over the pass";
    // Drawn at double scale the sprite covers 400 to 440 by 200 to 240; unscaled it would lie at
    // 200 to 220 by 100 to 120.
    EXPECT_TRUE(Near(pic->At(420, 220), RED)) << "overlay scale";
    EXPECT_TRUE(Near(pic->At(225, 350), RED));
    EXPECT_TRUE(Near(pic->At(275, 350), BLACK)) << "clipped";
    // Nine-slice: 20-pixel red frame around a blue centre, corners unstretched.
    EXPECT_TRUE(Near(pic->At(305, 505), RED));
    EXPECT_TRUE(Near(pic->At(330, 550), BLUE)) << "a stretched frame would be 40 pixels wide here";
    EXPECT_TRUE(Near(pic->At(490, 550), RED));
    EXPECT_TRUE(Near(pic->At(400, 595), RED));
    EXPECT_TRUE(Near(pic->At(330, 850), BLUE));
    EXPECT_TRUE(Near(pic->At(470, 850), RED));
    EXPECT_TRUE(Near(pic->At(30, 730), RED));
    EXPECT_TRUE(Near(pic->At(100, 730), BLACK)) << "pushed clip";

    auto after = w.Capture();
    EXPECT_FALSE(Near(after->At(25, 50), BLUE)) << "a removed pass draws no more";
}

TEST(Renderer, ANineSliceAtAnyScaleLeavesNoSeamBetweenItsPieces) {
    // Borders of fractional screen width (a 768-wide screen draws 1.2 pixels per UI unit) put
    // the inner seams between pixels; no column or row of the background may show through.
    RenderWorld w;
    // The pass reads it by reference, so the loop changes the borders without registering a new
    // pass.
    float scale = 1.0f;
    const uint64_t ui = Graphics::AddRenderPass(Graphics::PASS_UI, [&] {
        const SliceBorders borders{20, 20, 20, 20, scale};
        Graphics::DrawSprite("Framed", {100, 100, 301, 201}, 0.0f, Color::White(), nullptr, &borders);
    });
    w.Step();
    for (const float s : {1.2f, 1.37f, 0.83f, 1.5f}) {
        scale = s;
        auto pic = w.Capture();
        int holes = 0;
        // Row 200 crosses the left and right inner seams and column 250 the upper and lower ones.
        // At scale 1.37 a border is 27.4 pixels wide, so the left seam falls at 127.4, inside a
        // pixel. The sprite has no black of its own, so a black pixel is the background showing
        // through.
        for (int x = 100; x < 401; ++x) holes += Near(pic->At(x, 200), BLACK);
        for (int y = 100; y < 301; ++y) holes += Near(pic->At(250, y), BLACK);
        EXPECT_EQ(holes, 0) << "border scale " << s;
        EXPECT_TRUE(Near(pic->At(250, 200), BLUE)) << s;
        EXPECT_TRUE(Near(pic->At(101, 200), RED)) << s;
    }
    Graphics::RemoveRenderPass(ui);
}

// Calls made between frames are dropped and not kept for the next one: the later capture would
// otherwise be red.
TEST(Renderer, GraphicsCallsOutsideAFrameDoNothing) {
    RenderWorld w;
    Graphics::DrawRect({0, 0, 540, 960}, {1, 0, 0, 1});
    Overlay::DrawRect({0, 0, 540, 960}, {1, 0, 0, 1});
    auto pic = w.Capture();
    EXPECT_TRUE(Near(pic->At(10, 10), BLACK));
}

TEST(Renderer, ScreenCaptureWritesPngFiles) {
    RenderWorld w;
    AddSprite(w, "Blue", {0, 0, 0}, "Default", 0);
    // The process number keeps test runs going on at the same time out of each other's files.
    const std::string dir = ::testing::TempDir() + "/capture_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const std::string now = dir + "/capture_now.png", queued = dir + "/capture_queued.png";
    // A leftover file would make the check that nothing is written yet fail.
    std::remove(queued.c_str());
    std::string error;
    ASSERT_TRUE(ScreenCapture::CaptureNow(now, &error)) << error;
    ScreenCapture::CaptureScreenshot(queued);
    EXPECT_FALSE(std::filesystem::exists(queued)) << "written at the end of the frame";
    // The queued picture is written as this frame ends, while CaptureNow wrote its file before it
    // returned.
    w.Step();
    for (const std::string& path : {now, queued}) {
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_TRUE(s) << path;
        EXPECT_EQ(s->w, 540);
        EXPECT_EQ(s->h, 960);
        SDL_FreeSurface(s);
    }
    // The folder does not exist, so writing fails, and the message must name the file.
    EXPECT_FALSE(ScreenCapture::CaptureNow(dir + "/no/such/dir/x.png", &error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
}

} // namespace

namespace {

// Makes a PNG in a content folder of its own and shows it by its bare name, as SVG art is.
TEST(SpriteLibrary, PngArtIsUsedWhenThereIsNoSvg) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / ("png_content_" + std::to_string(getpid()));
    fs::create_directories(root / "art");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 50, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    // Opaque green: in ARGB order the bytes are alpha FF, red 00, green FF and blue 00.
    SDL_FillRect(s, nullptr, 0xFF00FF00u);
    ASSERT_EQ(IMG_SavePNG(s, (root / "art" / "Tall.png").c_str()), 0);
    SDL_FreeSurface(s);

    Runtime runtime({root.string(), FixtureRoot()});
    std::string error;
    auto window = Window::CreateOffscreen(540, 960, error);
    Platform platform(std::move(window));
    platform.Attach(runtime);
    runtime.CreateScene("Png");
    GameObject* cam = runtime.CreateObject("cam");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(4.8f);
    auto* r = runtime.CreateObject("tall")->AddComponent<SpriteRenderer>();
    r->SetSprite("Tall");
    // 50 × 100 pixels at 100 pixels a unit. The size is known before any frame is drawn.
    EXPECT_EQ(r->SpriteWorldSize(), (Vector2{0.5f, 1.0f}));
    platform.GetRenderer().DrawFrame();
    SDL_Surface* pic = platform.GetWindow().ReadPixels(error);
    ASSERT_TRUE(pic);
    Picture p(pic);
    // The sprite reaches 25 pixels to each side of the centre and 50 up and down, so 20 across and
    // 45 down is inside, and 30 across is outside.
    EXPECT_TRUE(Near(p.At(270 + 20, 480 + 45), GREEN));
    EXPECT_FALSE(Near(p.At(270 + 30, 480), GREEN)) << "half a unit wide";
}

} // namespace
