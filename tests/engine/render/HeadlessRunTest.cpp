/*
 * Runs the built game as a separate process and judges it from outside, by its exit status, its
 * printed text and the screenshot it writes. A helper runs the command through the shell and
 * collects status and output for the tests. The successful run must exit with 0; the failing ones
 * must exit with 1 and print a message that points to the cause.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace {

struct RunResult {
    // Stays -1 when the pipe cannot be opened.
    int status = -1;
    std::string output;
};

RunResult Wigdrop(const std::string& args, const std::string& envPrefix = "") {
    // The prefix stands before the program, so it can be a command such as env with its options.
    // Error output is merged into the same pipe, as popen reads only standard output.
    const std::string cmd = envPrefix + " \"" + std::string(WIGDROP_BIN) + "\" " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    const int raw = pclose(pipe);
    // An end by signal carries no exit code and becomes -1, which no real exit code can equal.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(HeadlessRun, SandboxScreenshotHasTheScreenSizeAndShowsTheScene) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
        const std::string file = ::testing::TempDir() + "/sandbox_" + std::to_string(getpid()) + "_" + std::to_string(w) + ".png";
        // A picture left by an earlier run would otherwise pass for this run's result.
        std::remove(file.c_str());
        const RunResult r = Wigdrop("--headless --screen " + std::to_string(w) + "x" + std::to_string(h) +
                              " --scene Sandbox --frames 30 --screenshot " + file);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("error"), std::string::npos) << "the sandbox's art all resolves: " << r.output;
        SDL_Surface* s = IMG_Load(file.c_str());
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_EQ(s->w, w);
        EXPECT_EQ(s->h, h);
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        std::set<uint32_t> colours;
        for (int y = 0; y < rgb->h; y += 7) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
            // Samples every seventh pixel and keeps the top four bits of each channel, so close
            // shades count once: 0x12 and 0x1F both become 0x10.
            for (int x = 0; x < rgb->w; x += 7) colours.insert(row[x] & 0xF0F0F0u);
        }
        EXPECT_GT(colours.size(), 50u) << "a picture, not a cleared screen";
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(s);
    }
}

TEST(HeadlessRun, WithoutADisplayTheWindowedGameSaysWhatToDo) {
    // SDL_VIDEODRIVER is removed as well, because it could select a driver that needs no display.
    const RunResult r = Wigdrop("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
}

TEST(HeadlessRun, BadInputScriptOrScreenshotPathFailsClearly) {
    const std::string script = ::testing::TempDir() + "/bad_input_" + std::to_string(getpid()) + ".jsonl";
    std::ofstream(script) << "{\"frame\": 1, \"finger\": 0, \"phase\": \"down\", \"x\": 1, \"y\": 2}\n{\"frame\": 0}\n";
    RunResult r = Wigdrop("--headless --frames 2 --input " + script);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(".jsonl:2:"), std::string::npos) << r.output;

    r = Wigdrop("--headless --frames 2 --scene Sandbox --screenshot /no/such/dir/s.png");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("/no/such/dir/s.png"), std::string::npos) << r.output;
}

} // namespace
