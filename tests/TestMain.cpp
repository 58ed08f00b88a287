#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Services.h"

namespace {
// Every test starts from a fresh run state, whatever the tests before it left behind.
class FreshServices : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::Services::Reset(); }
};
} // namespace

int main(int argc, char** argv) {
    // Tests never open a window or an audio device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Nor write the player's own settings: every run of this process, and every game it starts,
    // reads and writes settings.json in a folder of its own.
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("wigdrop-tests-config-" + std::to_string(::getpid()));
    setenv("WIGDROP_CONFIG", config.c_str(), 1);
    // Nor the player's records, analytics, kept replays or logs: a game a test starts without
    // --prefs would otherwise play into the developer's own store.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("wigdrop-tests-data-" + std::to_string(::getpid()));
    setenv("XDG_DATA_HOME", (data / "share").c_str(), 1);
    setenv("XDG_STATE_HOME", (data / "state").c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    const int status = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    std::filesystem::remove_all(data, ignored);
    return status;
}
