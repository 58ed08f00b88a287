#include <gtest/gtest.h>

#include <cstdlib>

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
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    return RUN_ALL_TESTS();
}
