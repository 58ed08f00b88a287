// Vibration on the desktop rumbles game controllers; a virtual controller stands in for one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/EventLog.h"
#include "engine/native/Haptics.h"

namespace {
std::vector<Uint16> g_rumbles;
int SDLCALL RecordRumble(void*, Uint16 low, Uint16 high) {
    // Only the second motor value is kept, so the checks on g_rumbles say nothing about the first.
    g_rumbles.push_back(high);
    return 0;
}

std::vector<nlohmann::json> g_pulses;
void CollectPulse(const std::string& line) {
    auto j = nlohmann::json::parse(line);
    // Other events in the log are dropped, so an index into g_pulses counts pulses alone.
    if (j["event"] == "vibrate") g_pulses.push_back(j);
}

int AttachController() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "wigdrop test pad";
    desc.Rumble = &RecordRumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}
} // namespace

TEST(Haptics, PulsesRumbleEveryConnectedControllerAndAreAlwaysReported) {
    g_rumbles.clear();
    g_pulses.clear();
    engine::EventLog::SetListener(&CollectPulse);
    engine::Haptics::SetDeviceEnabled(true);
    const int device = AttachController();
    if (device < 0) {
        // GTEST_SKIP returns from the test, so the global listener and the device state have to be
        // put back before it.
        engine::Haptics::SetDeviceEnabled(false);
        engine::Haptics::Shutdown();
        engine::EventLog::SetListener(nullptr);
        GTEST_SKIP() << "no virtual controllers here: " << SDL_GetError();
    }
    EXPECT_TRUE(engine::Haptics::Pulse("vibrateSuperLight", 0.25f, 30));
    EXPECT_TRUE(engine::Haptics::Pulse("vibrateHeavy", 7.0f, 80));  // strength held to 1
    ASSERT_EQ(g_rumbles.size(), 2u);
    // A quarter of 0xFFFF is 16383.75, and the tolerance of 2 accepts rounding in either
    // direction.
    EXPECT_NEAR(g_rumbles[0], 0xFFFF / 4, 2);
    EXPECT_EQ(g_rumbles[1], 0xFFFF);

    SDL_JoystickDetachVirtual(device);
    EXPECT_FALSE(engine::Haptics::Pulse("vibrateSuperLight", 0.25f, 30)) << "an unplugged controller is let go";
    engine::Haptics::SetDeviceEnabled(false);
    EXPECT_FALSE(engine::Haptics::Pulse("vibrateSuperLight", 0.25f, 30));
    // Four calls were made and two of them returned false, yet each one left a report.
    ASSERT_EQ(g_pulses.size(), 4u);
    EXPECT_EQ(g_pulses[0]["source"], "vibrateSuperLight");
    EXPECT_EQ(g_pulses[0]["rumbled"], true);
    // The log holds the limited strength, 1.0, and not the 7.0 that was asked for.
    EXPECT_EQ(g_pulses[1]["strength"], 1.0);
    EXPECT_EQ(g_pulses[3]["rumbled"], false);
    engine::Haptics::Shutdown();
    engine::EventLog::SetListener(nullptr);
}
