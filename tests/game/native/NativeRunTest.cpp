// The real game binary, headless: the desktop host is made from a scene's managers and its
// callbacks reach the advertising manager's object on the main loop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
// Runs the game through the shell with its event stream on standard output and returns one JSON
// value for each line. Standard error is discarded so that it cannot mix with the events.
std::vector<nlohmann::json> RunEvents(const std::string& arguments) {
    const std::string command = std::string(WIGDROP_BIN) + " " + arguments + " --events - 2>/dev/null";
    // Closes the pipe on every way out, including a parse error that throws; the deleter is not
    // run for a null pipe.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<nlohmann::json> events;
    // Each read is parsed as a complete document, so an event line has to fit in 4095 characters.
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) events.push_back(nlohmann::json::parse(buffer.data()));
    return events;
}
} // namespace

TEST(NativeRun, TheHostAnnouncesAReadyVideoToTheSceneAdManager) {
    // The process id keeps the preferences of parallel test runs apart.
    const auto prefs = std::filesystem::temp_directory_path() / ("wigdrop-native-run-" + std::to_string(::getpid()));
    const auto events = RunEvents("--headless --content " WIGDROP_TEST_DIR "/fixtures/content --scene NativeServices --prefs " +
                                  prefs.string() + " --seconds 1.5");
    std::vector<nlohmann::json> callbacks;
    for (const auto& e : events) {
        EXPECT_NE(e["event"], "error") << e.dump();
        if (e["event"] == "native_callback") callbacks.push_back(e);
    }
    // Fatal, because the checks below read the first element.
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(callbacks[0]["method"], "FinishLoadRewardVideo");
    EXPECT_EQ(callbacks[0]["object"], "AdManager");
    EXPECT_EQ(callbacks[0]["delivered"], true);
    std::filesystem::remove_all(prefs);
}
