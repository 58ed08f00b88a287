/*
 * Checks that a service is made when first asked for, that a reset destroys services in reverse
 * order of creation, and that a pause reaches them through the runtime. First and Second write to
 * one shared log from their destructors, so the order can still be read once both are gone. The
 * later tests apply the same reset to the engine's own static state and follow a pause down to the
 * preference file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"

namespace {
namespace fs = std::filesystem;
using engine::Services;

// Kept outside the services because it is read after they are destroyed. It lives as long as the
// process, so a test must clear it before use.
std::vector<std::string>& Goodbyes() {
    static std::vector<std::string> log;
    return log;
}

struct First final : engine::Service {
    int value = 1;
    std::vector<bool> pauses;
    ~First() override { Goodbyes().push_back("first"); }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};
struct Second final : engine::Service {
    // Asks for the first while it goes: the first must still be there.
    ~Second() override { Goodbyes().push_back("second sees " + std::to_string(Services::Get<First>().value)); }
};

TEST(Services, StatesAreMadeOnFirstUseAndGoNewestFirstAtReset) {
    Goodbyes().clear();
    Services::Get<First>().value = 7;
    // Made after First, so destroyed before it: its destructor can still read the 7.
    Services::Get<Second>();
    EXPECT_EQ(&Services::Get<First>(), &Services::Get<First>());
    Services::Reset();
    EXPECT_EQ(Goodbyes(), (std::vector<std::string>{"second sees 7", "first"}));
    EXPECT_EQ(Services::Get<First>().value, 1) << "a fresh state, with its declared values";
}

TEST(Services, ResetPutsTheEnginesOwnStateBackAsDeclared) {
    engine::Screen::SetSize(1080, 2340);
    engine::Time::SetTimeScale(0.0f);
    engine::Input::PointerDown(0, {10.0f, 10.0f});
    engine::Input::BeginFrame();
    Services::Reset();
    EXPECT_EQ(engine::Screen::Width(), 540);
    EXPECT_EQ(engine::Screen::Height(), 960);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Input::TouchCount(), 0);
}

TEST(Services, GoingToTheBackgroundReachesTheStatesAndKeepsPendingPreferences) {
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-services-" + std::to_string(getpid()));
    fs::remove_all(dir);
    engine::Runtime runtime(std::vector<std::string>{WIGDROP_TEST_DIR "/fixtures/content"});
    engine::Prefs::SetFolder(dir);
    engine::Prefs::SetInt("HIGH_SCORE_KEY", 9);
    // Fetched before the pause is sent, so the state exists to be told; the same reference is read
    // after both calls.
    First& first = Services::Get<First>();
    runtime.SendApplicationPause(true);
    // A phone may end a backgrounded app at any time: the write is on disk already.
    EXPECT_EQ(engine::PrefStore(dir).GetInt("HIGH_SCORE_KEY"), 9);
    runtime.SendApplicationPause(false);
    EXPECT_EQ(first.pauses, (std::vector<bool>{true, false}));
    engine::Prefs::SetFolder({});
    fs::remove_all(dir);
}

} // namespace
