// Art rasterised off the main thread: large pictures in bands, a window's frames that never show
// half their art, and a fixed size drawn straight into a window of that size.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "engine/core/FrameStats.h"
#include "engine/render/Graphics.h"
#include "engine/render/Overlay.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SvgDocument.h"
#include "engine/ui/GraphicsUIBackend.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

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

// Draws `frames` frames and returns what they loaded, made or uploaded (their frame notes).
std::vector<std::string> NotesOfFrames(Renderer& renderer, int frames = 1) {
    FrameStats::Start();
    for (int i = 1; i <= frames; ++i) {
        renderer.DrawFrame();
        FrameStats::FrameDone(i, 1.0, 0.0);  // over any budget: its notes are reported
    }
    const nlohmann::json summary = FrameStats::Summary(1.0 / 60.0);
    FrameStats::Stop();
    std::vector<std::string> notes;
    for (const auto& f : summary["overBudget"])
        for (const auto& note : f["work"]) notes.push_back(note.get<std::string>());
    return notes;
}

// Waits (up to ten seconds) for the art sent to the workers to be made.
bool ArtDone(Renderer& renderer) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!renderer.PendingArtDone() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return renderer.PendingArtDone();
}

// A camera over green, so that missing art shows, and the title background over the whole screen.
SpriteRenderer* TitleBackgroundOverGreen(Runtime& runtime) {
    runtime.CreateScene("Ahead");
    GameObject* cameraObject = runtime.CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(4.8f);
    camera->SetBackgroundColor(Color(0.0f, 1.0f, 0.0f, 1.0f));  // green shows where art is missing
    auto* background = runtime.CreateObject("Background")->AddComponent<SpriteRenderer>();
    background->SetSprite("BgTitle");
    background->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    return background;
}
// A window over the title background switched off, whose art its second frame sent to be made
// ahead. `skip` says why there is none here.
struct HiddenBackground {
    std::string skip;
    std::unique_ptr<Window> window;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Renderer> renderer;
    SpriteRenderer* background = nullptr;
    HiddenBackground() {
        if (!SpriteLibrary::CanRasterizeSvg()) {
            skip = "baked art is loaded, not made ahead";
            return;
        }
        std::string error;
        window = Window::CreateDesktop(540, 960, true, error);
        if (!window) {
            skip = "no video driver here: " + error;
            return;
        }
        runtime = std::make_unique<Runtime>(std::vector<std::string>{FixtureRoot(), WIGDROP_CONTENT_DIR});
        renderer = std::make_unique<Renderer>(*window);
        background = TitleBackgroundOverGreen(*runtime);
        background->SetEnabled(false);
        runtime->Step(1.0f / 60.0f);
        renderer->DrawFrame();
        renderer->DrawFrame();  // the hidden art is sent to be made
    }
};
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

TEST(SvgDocument, APartOfAPictureHasThePixelsOfThatPartOfTheWhole) {
    // Dots at a size that is not a whole multiple of the art (1677 of 640), as a background is made.
    const auto document = SvgDocument::Load(std::string(WIGDROP_CONTENT_DIR) + "/art/BgStageSelect.svg");
    ASSERT_TRUE(document);
    const int fullW = 1677, fullH = 2516;
    const auto whole = document->Rasterize(fullW, fullH);
    ASSERT_TRUE(whole);
    const SDL_Rect part{288, 64, 1120, 700};
    RasterImage cut;
    cut.width = part.w;
    cut.height = part.h;
    cut.rgba.resize(static_cast<size_t>(part.w) * part.h * 4);
    ASSERT_TRUE(document->RasterizePartRows(cut, part.x, part.y, fullW, fullH, 0, 300));
    ASSERT_TRUE(document->RasterizePartRows(cut, part.x, part.y, fullW, fullH, 300, part.h));
    int worst = 0;
    for (int y = 0; y < part.h; ++y) {
        for (int x = 0; x < part.w * 4; ++x) {
            const int a = cut.rgba[(static_cast<size_t>(y) * part.w) * 4 + x];
            const int b = whole->rgba[(static_cast<size_t>(y + part.y) * fullW + part.x) * 4 + x];
            worst = std::max(worst, std::abs(a - b));
        }
    }
    EXPECT_LE(worst, 2);

    std::string error;
    EXPECT_FALSE(document->RasterizePartRows(cut, fullW - 10, 0, fullW, fullH, 0, 10, &error)) << "a part beyond the picture";
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
}

// A background larger than the screen is made only where it shows, with the pixels the whole
// picture has there; moved, the part that comes into view is made.
TEST(Renderer, ABackgroundLargerThanTheScreenIsMadeOnlyWhereItShows) {
    if (!SpriteLibrary::CanRasterizeSvg()) GTEST_SKIP() << "baked art is loaded whole";
    RenderWorld w;  // 540 x 960
    auto* background = w.Object("Background", {0, 0, 0})->AddComponent<SpriteRenderer>();
    background->SetSprite("BgTitle");
    background->transform().SetLocalScale({2.0f, 2.0f, 1.0f});  // 1280 x 1920 pixels
    const auto whole = SvgDocument::Load(std::string(WIGDROP_CONTENT_DIR) + "/art/BgTitle.svg")->Rasterize(1280, 1920);
    ASSERT_TRUE(whole);
    const auto worstAgainstWhole = [&](const Picture& shot, int left, int top) {
        int worst = 0;
        for (int y = 0; y < 960; y += 3) {
            for (int x = 0; x < 540; x += 3) {
                const uint8_t* px = whole->rgba.data() + (static_cast<size_t>(y + top) * 1280 + (x + left)) * 4;
                const auto seen = shot.At(x, y);
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(seen[c] - px[c]));
            }
        }
        return worst;
    };
    Renderer* renderer = Renderer::Active();
    ASSERT_TRUE(renderer);
    for (float x : {0.0f, 3.0f, -3.5f}) {  // centred, then 300 px right, then 350 px left
        SCOPED_TRACE("background at x " + std::to_string(x));
        background->transform().SetPosition({x, 0, 0});
        w.Step();
        auto shot = w.Capture();
        // Gradients may round a few levels differently from another origin; a part out of place
        // is off by far more.
        EXPECT_LE(worstAgainstWhole(*shot, 370 - static_cast<int>(x * 100), 480), 4);
        // The part shown and a margin, far from the 9.8 MB of the whole picture.
        EXPECT_LT(renderer->TextureBytes(), size_t{1280} * 1920 * 4 / 3);
    }
}

// A picture of one colour stretched over the screen (a dim) is kept as a few pixels and shows
// the same; a picture with any detail keeps its pixels.
TEST(Renderer, APictureOfOneColourOverTheScreenIsKeptAsAFewPixels) {
    if (!SpriteLibrary::CanRasterizeSvg()) GTEST_SKIP() << "baked art is loaded as it is";
    RenderWorld w;  // 540 x 960
    auto* dim = w.Object("Dim", {0, 0, 0})->AddComponent<SpriteRenderer>();
    dim->SetSprite("PanelDim");  // a 40 x 40 flat rectangle, #1b1b2f at 0.6
    dim->transform().SetLocalScale({14.0f, 24.0f, 1.0f});
    w.Step();
    auto shot = w.Capture();
    Renderer* renderer = Renderer::Active();
    ASSERT_TRUE(renderer);
    EXPECT_LE(renderer->TextureBytes(), size_t{64});
    // 0.6 of #1b1b2f over the camera's black.
    for (auto [x, y] : {std::pair{5, 5}, std::pair{270, 480}, std::pair{534, 954}}) {
        EXPECT_TRUE(Near(shot->At(x, y), {16, 16, 28}, 3)) << x << "," << y << ": " << shot->At(x, y)[0] << " " << shot->At(x, y)[2];
    }

    dim->SetSprite("BgTitle");
    dim->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    w.Step();
    w.Capture();
    EXPECT_GT(renderer->TextureBytes(), size_t{100000});
}

// After a covered frame, a window's frame either shows all its art or keeps the cover up while
// the art is made; never the scene with a hole where the art should be. A capture waits for it.
TEST(Renderer, AWindowKeepsACoverUpUntilTheArtUnderItIsReady) {
    std::string error;
    auto window = Window::CreateDesktop(540, 960, true, error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    Runtime runtime({FixtureRoot(), WIGDROP_CONTENT_DIR});
    Renderer renderer(*window);
    SpriteRenderer* background = TitleBackgroundOverGreen(runtime);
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

// The next screen's background is usually the size of the last one's: it goes into the last
// one's texture rather than a new one (which a software GPU takes milliseconds to clear).
TEST(Renderer, TheNextScreensBackgroundReusesTheLastOnesTexture) {
    if (!SpriteLibrary::CanRasterizeSvg()) GTEST_SKIP() << "baked art is loaded as it is";
    std::string error;
    auto window = Window::CreateDesktop(1080, 1920, true, error);  // a phone's background is megabytes
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    Runtime runtime({FixtureRoot(), WIGDROP_CONTENT_DIR});
    Renderer renderer(*window);
    const auto newTextures = [&renderer](int frames) {
        std::vector<std::string> made;
        for (const std::string& note : NotesOfFrames(renderer, frames))
            if (note.rfind("texture ", 0) == 0) made.push_back(note);
        return made;
    };
    TitleBackgroundOverGreen(runtime);
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(newTextures(3).size(), 1u) << "the title background's";

    runtime.UnloadSceneAsync("Ahead");
    runtime.SetActiveScene(runtime.CreateScene("Next"));
    GameObject* cameraObject = runtime.CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(4.8f);
    camera->SetBackgroundColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    auto* background = runtime.CreateObject("Background")->AddComponent<SpriteRenderer>();
    background->SetSprite("BgStageSelect");  // the same size of picture
    background->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    runtime.Step(1.0f / 60.0f);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::string> made;
    while (Near(PixelAt(*window, 540, 960), GREEN) && std::chrono::steady_clock::now() < until) {
        const auto more = newTextures(1);
        made.insert(made.end(), more.begin(), more.end());
    }
    EXPECT_FALSE(Near(PixelAt(*window, 540, 960), GREEN));
    EXPECT_TRUE(made.empty()) << made.front();
    Screen::SetSize(540, 960);
}

// Under a cover kept up (a scene fading in from black), a screen full of new labels is laid out
// over several frames rather than in one long one; the cover comes down once all of it is in.
TEST(Renderer, UnderACoverKeptUpNewTextIsLaidOutOverSeveralFrames) {
    std::string error;
    auto window = Window::CreateDesktop(540, 960, true, error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    Runtime runtime({FixtureRoot(), WIGDROP_CONTENT_DIR});
    Renderer renderer(*window);
    runtime.CreateScene("Labels");
    GameObject* cameraObject = runtime.CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0.0f, 1.0f, 0.0f, 1.0f));  // green where there is no text
    auto* cover = runtime.CreateObject("Cover")->AddComponent<Cover>();
    runtime.Step(1.0f / 60.0f);
    renderer.DrawFrame();  // the cover is up
    constexpr int LABELS = 200;
    const uint64_t pass = Graphics::AddRenderPass(0, [] {
        TextStyle style;
        style.fontSize = 40.0f;
        for (int i = 0; i < LABELS; ++i)
            Graphics::DrawText("Stage " + std::to_string(i), {static_cast<float>(i % 4) * 130.0f, static_cast<float>(i / 4) * 18.0f}, style);
    });
    cover->on = false;
    FrameStats::Start();
    int frame = 0, shownAt = -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(2 * Renderer::HOLD_SECONDS);
    while (std::chrono::steady_clock::now() < until && frame < 200) {
        renderer.DrawFrame();
        FrameStats::FrameDone(++frame, 1.0, 0.0);  // over any budget: its notes are reported
        if (shownAt < 0 && !Near(PixelAt(*window, 535, 955), BLACK)) shownAt = frame;
        if (shownAt >= 0 && frame > shownAt + 2) break;
    }
    const nlohmann::json summary = FrameStats::Summary(1.0 / 60.0);
    FrameStats::Stop();
    Graphics::RemoveRenderPass(pass);
    ASSERT_GT(shownAt, 0) << "the cover came down";
    int framesWithText = 0;
    for (const auto& f : summary["overBudget"]) {
        int texts = 0;
        for (const auto& note : f["work"]) texts += note.get<std::string>().rfind("text ", 0) == 0;
        if (f["frame"].get<int>() > shownAt) {
            EXPECT_EQ(texts, 0) << "frame " << f["frame"] << " after the cover came down";
        }
        framesWithText += texts > 0;
    }
    EXPECT_GT(framesWithText, 1) << "all of it in one frame";
    Screen::SetSize(540, 960);
}

// Art of a hidden sprite is made ahead at its hidden size; shown at another size (a result
// screen's background zooming in), that picture stands in while the size shown is made, and
// the frame does not wait for it.
TEST(Renderer, ArtMadeAheadStandsInWhenShownAtAnotherSize) {
    HiddenBackground scene;
    if (!scene.skip.empty()) GTEST_SKIP() << scene.skip;
    Renderer& renderer = *scene.renderer;
    SpriteRenderer* background = scene.background;
    ASSERT_GT(renderer.PendingArtCount(), 0u);
    ASSERT_TRUE(ArtDone(renderer));

    background->SetEnabled(true);
    background->transform().SetLocalScale({2.6f, 2.6f, 1.0f});  // several size steps larger
    for (const std::string& note : NotesOfFrames(renderer)) EXPECT_EQ(note.rfind("wait svg", 0), std::string::npos) << note;
    EXPECT_FALSE(Near(PixelAt(*scene.window, 270, 480), GREEN)) << "the background shows at once";
    Screen::SetSize(540, 960);
}

// Art made ahead goes into its texture over the frames after it is ready (its pixels are then
// not kept twice), is kept for its screen however long that takes, and then shows with nothing
// left to make or upload.
TEST(Renderer, ArtMadeAheadIsUploadedWhileHiddenAndKeptUntilShown) {
    HiddenBackground scene;
    if (!scene.skip.empty()) GTEST_SKIP() << scene.skip;
    Renderer& renderer = *scene.renderer;
    SpriteRenderer* background = scene.background;
    ASSERT_GT(renderer.PendingArtCount(), 0u);
    ASSERT_TRUE(ArtDone(renderer));
    const size_t before = renderer.TextureBytes();
    // Longer than unused textures are kept, beside another size of the same art (the window's
    // backdrop is the title background too).
    for (int i = 0; i < 310; ++i) renderer.DrawFrame();
    EXPECT_EQ(renderer.PendingArtCount(), 0u) << "in its texture, its pixels let go";
    EXPECT_GT(renderer.TextureBytes(), before) << "kept for its screen";

    background->SetEnabled(true);
    for (const std::string& note : NotesOfFrames(renderer)) ADD_FAILURE() << "the frame had work left: " << note;
    EXPECT_FALSE(Near(PixelAt(*scene.window, 270, 480), GREEN)) << "the background shows at once";
    Screen::SetSize(540, 960);
}

// A UI panel switched off (shown at a stage's clear) has its pictures made ahead, at the size it
// will show: the frame that switches it on has nothing to make.
TEST(Renderer, AHiddenPanelsArtIsMadeAheadAndShowsAtOnce) {
    if (!SpriteLibrary::CanRasterizeSvg()) GTEST_SKIP() << "baked art is loaded, not made ahead";
    std::string error;
    auto window = Window::CreateDesktop(540, 960, true, error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    Runtime runtime({FixtureRoot(), WIGDROP_CONTENT_DIR});
    Renderer renderer(*window);
    GraphicsUIBackend backend;
    UIBackend::Install(&backend);
    TitleBackgroundOverGreen(runtime)->SetEnabled(false);
    GameObject* root = runtime.CreateObject("UI Root");
    root->AddComponent<UIRoot>();
    GameObject* panel = runtime.CreateObject("Clear Panel");
    panel->transform().SetParent(&root->transform(), false);
    auto* button = runtime.CreateObject("Next")->AddComponent<UISprite>();
    button->transform().SetParent(&panel->transform(), false);
    button->SetSpriteName("ButtonNext");
    button->SetWidth(170);
    button->SetHeight(170);
    panel->SetActive(false);
    runtime.Step(1.0f / 60.0f);
    renderer.DrawFrame();
    renderer.DrawFrame();
    ASSERT_GT(renderer.PendingArtCount(), 0u) << "the hidden button is being made";
    ASSERT_TRUE(ArtDone(renderer));
    for (int i = 0; i < 5; ++i) renderer.DrawFrame();
    EXPECT_EQ(renderer.PendingArtCount(), 0u) << "in its texture while hidden";

    panel->SetActive(true);
    runtime.Step(1.0f / 60.0f);
    for (const std::string& note : NotesOfFrames(renderer)) ADD_FAILURE() << "the frame had work left: " << note;
    UIBackend::Install(nullptr);
    EXPECT_FALSE(Near(PixelAt(*window, 270, 480), GREEN)) << "the button shows at once";
    Screen::SetSize(540, 960);
}

// A background whose size still changes from frame to frame (just shown, its scaling settling)
// is drawn from the picture made ahead, and made at its size once that holds.
TEST(Renderer, ABackgroundChangingSizeIsMadeOnceItsSizeHolds) {
    HiddenBackground scene;
    if (!scene.skip.empty()) GTEST_SKIP() << scene.skip;
    Renderer& renderer = *scene.renderer;
    SpriteRenderer* background = scene.background;
    ASSERT_TRUE(ArtDone(renderer));

    background->SetEnabled(true);
    const auto madeAt = [&](float scale) {
        background->transform().SetLocalScale({scale, scale, 1.0f});
        bool made = false;
        for (const std::string& note : NotesOfFrames(renderer)) made |= note.rfind("svg BgTitle", 0) == 0;
        EXPECT_FALSE(Near(PixelAt(*scene.window, 270, 480), GREEN)) << "the background shows at " << scale;
        return made;
    };
    EXPECT_FALSE(madeAt(2.1f)) << "just shown";
    EXPECT_FALSE(madeAt(2.3f)) << "still growing";
    EXPECT_TRUE(madeAt(2.3f)) << "its size held";
    Screen::SetSize(540, 960);
}

// A digit shrinking into place (a count-down) changes size every frame: a window draws it from
// a few pictures made at size steps, each at the size asked for, and exactly once the size
// holds (a capture always draws it exactly).
TEST(Renderer, TextChangingSizeEveryFrameIsMadeInStepsAndExactOnceItHolds) {
    std::string error;
    auto window = Window::CreateDesktop(540, 960, true, error);
    if (!window) GTEST_SKIP() << "no video driver here: " << error;
    float size = 400.0f;
    const uint64_t pass = Graphics::AddRenderPass(Graphics::PASS_UI, [&size] {
        TextStyle s;
        s.fontSize = size;
        s.outline = Color::Black();
        Graphics::DrawText("3", {40, 40}, s);
    });
    const auto brightRows = [&window] {
        std::string why;
        SDL_Surface* s = window->ReadPixels(why);
        EXPECT_TRUE(s) << why;
        if (!s) return -1;
        Picture picture(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(s);
        int top = -1, bottom = -1;
        for (int y = 0; y < 600; ++y) {
            for (int x = 40; x < 400; ++x) {
                const auto c = picture.At(x, y);
                if (c[0] > 200 && c[1] > 200 && c[2] > 200) {
                    if (top < 0) top = y;
                    bottom = y;
                    break;
                }
            }
        }
        return bottom - top;
    };
    int made = 0;
    {
        Runtime runtime({FixtureRoot(), WIGDROP_CONTENT_DIR});
        Renderer renderer(*window);
        runtime.CreateScene("Text");
        runtime.CreateObject("Main Camera")->AddComponent<Camera>()->SetBackgroundColor(Color::Black());
        runtime.Step(1.0f / 60.0f);
        FrameStats::Start();
        for (int frame = 1; frame <= 16; ++frame, size -= 10.0f) {
            renderer.DrawFrame();
            FrameStats::FrameDone(frame, 1.0, 0.0);  // over any budget: its notes are reported
            if (frame % 5 == 1) {
                EXPECT_NEAR(brightRows(), size * 0.73f, size * 0.06f) << "drawn at the size asked for, frame " << frame;
            }
        }
        size += 10.0f;  // the last size again, held
        renderer.DrawFrame();
        renderer.DrawFrame();
        FrameStats::FrameDone(17, 1.0, 0.0);
        const nlohmann::json summary = FrameStats::Summary(1.0 / 60.0);
        for (const auto& frame : summary["overBudget"]) {
            for (const auto& note : frame["work"]) made += note.get<std::string>().rfind("text", 0) == 0;
        }
        FrameStats::Stop();
    }
    const int heldHeight = brightRows();
    EXPECT_LE(made, 7) << "16 sizes from a few pictures, and the held size once";
    EXPECT_GE(made, 3);
    {
        // The held size drawn afresh, at once exactly.
        Runtime runtime({FixtureRoot(), WIGDROP_CONTENT_DIR});
        Renderer renderer(*window);
        runtime.CreateScene("Text");
        runtime.CreateObject("Main Camera")->AddComponent<Camera>()->SetBackgroundColor(Color::Black());
        runtime.Step(1.0f / 60.0f);
        renderer.DrawFrame();
        EXPECT_EQ(brightRows(), heldHeight) << "a size that holds is drawn as text first drawn at it";
    }
    Graphics::RemoveRenderPass(pass);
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
