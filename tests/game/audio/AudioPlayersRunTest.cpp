// The real game binary, headless: the players come from a scene file by type name, find the
// generated clips through the content roots, survive into the persistent scene and follow the
// mute setting saved in the preference store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"

namespace {

// Returns all the command writes to standard output, or an empty string if the pipe can't be
// opened. A line longer than the buffer arrives in pieces that are joined again here.
std::string RunGame(const std::string& arguments) {
    const std::string command = std::string(WIGDROP_BIN) + " " + arguments;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out;
}

// Keyed by component type, so of two components of one type only the last is kept.
std::map<std::string, nlohmann::json> PlayersAfterThreeFrames(const std::string& prefsDir) {
    const auto dump = nlohmann::json::parse(RunGame("--headless --prefs " + prefsDir + " --content " WIGDROP_TEST_DIR
                                                    "/fixtures/content --scene AudioPlayers --frames 3 --dump -"));
    std::map<std::string, nlohmann::json> players;
    for (const auto& scene : dump["scenes"]) {
        for (const auto& object : scene["objects"]) {
            for (const auto& component : object["components"]) {
                players[component["type"].get<std::string>()] = component;
                // Checked for every component in the dump, so a player left behind in the loaded
                // scene fails the test.
                EXPECT_EQ(scene["name"], "DontDestroyOnLoad");
            }
        }
    }
    return players;
}

} // namespace

TEST(AudioPlayersRun, PlayersFromASceneFindEveryClipAndFollowTheSavedMute) {
    const auto prefs = std::filesystem::temp_directory_path() / ("wigdrop-run-mute-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left, so the first run starts
    // without a saved mute.
    std::filesystem::remove_all(prefs);

    auto players = PlayersAfterThreeFrames(prefs.string());
    ASSERT_EQ(players.count("BGMManager"), 1u);
    ASSERT_EQ(players.count("SEManager"), 1u);
    EXPECT_EQ(players["BGMManager"]["clips"], 3);
    EXPECT_EQ(players["SEManager"]["clips"], 23);
    EXPECT_EQ(players["BGMManager"]["isMute"], false);

    // This process writes the setting into the folder that the next run of the game reads.
    engine::Prefs::SetFolder(prefs);
    engine::Prefs::SetInt("IS_MUTE_KEY", 1);
    // The store must be closed successfully before the second run starts, or the game might not
    // find the value.
    ASSERT_TRUE(engine::Prefs::Close());
    engine::Prefs::SetFolder({});
    players = PlayersAfterThreeFrames(prefs.string());
    EXPECT_EQ(players["BGMManager"]["isMute"], true);
    EXPECT_EQ(players["SEManager"]["isMute"], true);
    std::filesystem::remove_all(prefs);
}
