// Art rasterised off the main thread: large pictures in bands, a window's frames that never show
// half their art, and a fixed size drawn straight into a window of that size.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "engine/core/FrameStats.h"
#include "engine/render/Overlay.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SvgDocument.h"

using namespace engine;
using namespace rendertest;

namespace {

// An opaque full-screen cover while `on`, as a scene fade at black draws it.
class Cover : public Component {
public:
    void OnOverlay() override {
        if (on) Overlay::DrawRect({0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, Color::Black());
    }
    bool on = true;
};

std::array<int, 3> PixelAt(Window& window, int x, int y) {
    std::string error;
    SDL_Surface* s = window.ReadPixels(error);
    EXPECT_TRUE(s) << error;
    if (!s) return {};
    Picture picture(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(s);
    return picture.At(x, y);
}

} // namespace

TEST(SvgDocument, BandsOfRowsMakeTheSamePictureAsTheWhole) {
    const auto document = SvgDocument::Load(std::string(WIGDROP_CONTENT_DIR) + "/art/BgTitle.svg");
    ASSERT_TRUE(document);
    const auto whole = document->Rasterize(301, 0);
    ASSERT_TRUE(whole);
    RasterImage banded;
    banded.width = whole->width;
    banded.height = whole->height;
    banded.rgba.resize(whole->rgba.size());
    const int cuts[] = {0, 1, 97, 250, whole->height};
    for (size_t i = 0; i + 1 < std::size(cuts); ++i) ASSERT_TRUE(document->RasterizeRows(banded, cuts[i], cuts[i + 1]));
    // Gradients may round a level differently from another band's origin; nothing more.
    int worst = 0;
    for (size_t i = 0; i < banded.rgba.size(); ++i) worst = std::max(worst, std::abs(banded.rgba[i] - whole->rgba[i]));
    EXPECT_LE(worst, 2);

    RasterImage tooSmall;
    tooSmall.width = 10;
    tooSmall.height = 10;
    std::string error;
    EXPECT_FALSE(document->RasterizeRows(tooSmall, 0, 10, &error)) << "no pixels to draw into";
    EXPECT_NE(error.find("BgTitle.svg"), std::string::npos) << error;
}

// After a covered frame, a window's frame either shows all its art or keeps the cover up while
// the art is made; never the scene with a hole where the art should be. A capture waits for it.
TEST(Renderer, AWindowKeepsACoverUpUntilTheArtUnderItIsReady) {
    std::string error;
    auto window = Window::CreateDesktop(540, 960, true, error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    Runtime runtime({FixtureRoot(), WIGDROP_CONTENT_DIR});
    Renderer renderer(*window);
    runtime.CreateScene("Ahead");
    GameObject* cameraObject = runtime.CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(4.8f);
    camera->SetBackgroundColor(Color(0.0f, 1.0f, 0.0f, 1.0f));  // green shows where art is missing
    auto* background = runtime.CreateObject("Background")->AddComponent<SpriteRenderer>();
    background->SetSprite("BgTitle");
    background->transform().SetLocalScale({2.0f, 2.0f, 1.0f});  // over the whole screen
    auto* cover = runtime.CreateObject("Cover")->AddComponent<Cover>();
    runtime.Step(1.0f / 60.0f);

    renderer.DrawFrame();
    EXPECT_TRUE(Near(PixelAt(*window, 270, 480), BLACK));
    cover->on = false;
    bool shown = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(2 * Renderer::HOLD_SECONDS);
    for (int frame = 0; !shown && std::chrono::steady_clock::now() < until; ++frame) {
        renderer.DrawFrame();
        const auto seen = PixelAt(*window, 270, 480);
        ASSERT_FALSE(Near(seen, GREEN)) << "frame " << frame << " showed the scene without its art";
        shown = !Near(seen, BLACK);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(shown) << "the cover came down within the time it may be held";
    EXPECT_EQ(renderer.PendingArtCount(), 0u);

    // Covered again, and larger art needed: a capture does not keep the cover up.
    cover->on = true;
    renderer.DrawFrame();
    cover->on = false;
    background->transform().SetLocalScale({3.0f, 3.0f, 1.0f});
    const std::string path = ::testing::TempDir() + "/ahead_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(renderer.CaptureNow(path, &error)) << error;
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_TRUE(png);
    Picture picture(SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(png);
    EXPECT_FALSE(Near(picture.At(270, 480), BLACK));
    EXPECT_FALSE(Near(picture.At(270, 480), GREEN));
    std::remove(path.c_str());
    Screen::SetSize(540, 960);
}

// Art of a hidden sprite is made ahead at its hidden size; shown at another size (a result
// screen's background zooming in), that picture stands in while the size shown is made, and
// the frame does not wait for it.
TEST(Renderer, ArtMadeAheadStandsInWhenShownAtAnotherSize) {
    std::string error;
    auto window = Window::CreateDesktop(540, 960, true, error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    Runtime runtime({FixtureRoot(), WIGDROP_CONTENT_DIR});
    Renderer renderer(*window);
    runtime.CreateScene("Ahead");
    GameObject* cameraObject = runtime.CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(4.8f);
    camera->SetBackgroundColor(Color(0.0f, 1.0f, 0.0f, 1.0f));  // green shows where art is missing
    auto* background = runtime.CreateObject("Background")->AddComponent<SpriteRenderer>();
    background->SetSprite("BgTitle");
    background->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    background->SetEnabled(false);
    runtime.Step(1.0f / 60.0f);
    renderer.DrawFrame();
    renderer.DrawFrame();  // the hidden art is sent to be made
    ASSERT_GT(renderer.PendingArtCount(), 0u);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!renderer.PendingArtDone() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(renderer.PendingArtDone());

    background->SetEnabled(true);
    background->transform().SetLocalScale({2.6f, 2.6f, 1.0f});  // several size steps larger
    FrameStats::Start();
    renderer.DrawFrame();
    FrameStats::FrameDone(1, 1.0, 0.0);  // over any budget: its notes are reported
    const nlohmann::json summary = FrameStats::Summary(1.0 / 60.0);
    FrameStats::Stop();
    EXPECT_FALSE(Near(PixelAt(*window, 270, 480), GREEN)) << "the background shows at once";
    ASSERT_EQ(summary["overBudget"].size(), 1u);
    for (const auto& note : summary["overBudget"][0]["work"]) {
        EXPECT_EQ(note.get<std::string>().rfind("wait svg", 0), std::string::npos) << note;
    }
    Screen::SetSize(540, 960);
}

TEST(Window, AFixedSizeDrawsStraightIntoAWindowOfThatSize) {
    std::string error;
    auto window = Window::CreateDesktop(540, 960, true, error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    struct Case {
        int width, height;
        bool composed;
    };
    for (const Case c : {Case{540, 960, false}, Case{400, 400, true}, Case{1080, 1920, true}, Case{540, 960, false}}) {
        window->Resize(c.width, c.height);
        int ow = 0, oh = 0;
        window->OutputSize(ow, oh);
        if (ow != c.width || oh != c.height) GTEST_SKIP() << "this video driver does not size windows as asked";
        window->BeginFrame();
        EXPECT_EQ(window->ComposeTarget() != nullptr, c.composed) << c.width << "x" << c.height;
        EXPECT_EQ(window->Width(), 540);
        EXPECT_EQ(window->Height(), 960);
        const Vector2 middle = window->WindowToScreen({c.width / 2.0f, c.height / 2.0f});
        EXPECT_NEAR(middle.x, 270.0f, 3.0f);
        EXPECT_NEAR(middle.y, 480.0f, 3.0f);
    }
    window.reset();
    Screen::SetSize(540, 960);
}
