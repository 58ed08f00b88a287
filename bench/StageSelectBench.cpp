#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace {

// The preference store in a folder of its own, so the benchmark never reads or writes the
// player's records.
class ScratchPrefs {
public:
    ScratchPrefs() : _dir(std::filesystem::temp_directory_path() / ("wigdrop-bench-select-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(_dir);
        engine::Prefs::SetFolder(_dir);
        engine::Prefs::SetString("HIGH_SCORE_KEY", "12");
    }
    ~ScratchPrefs() {
        engine::Prefs::Close();
        engine::Prefs::SetFolder({});
        std::filesystem::remove_all(_dir);
    }

private:
    std::filesystem::path _dir;
};

} // namespace

// Opening the stage select: the scene load and its first frame, in which the 36 stage buttons
// and the fillers are made from their templates and laid out (without drawing).
static void BM_StageSelectOpen(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    ScratchPrefs prefs;
    engine::Runtime runtime({WIGDROP_CONTENT_DIR, WIGDROP_GENERATED_CONTENT_DIR});
    for (auto _ : state) {
        if (!runtime.LoadSceneNow("StageSelect")) {
            state.SkipWithError("the scene StageSelect does not load");
            break;
        }
        runtime.Step(1.0f / 60.0f);
    }
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_StageSelectOpen)->Unit(benchmark::kMillisecond);

// One idle frame of the open stage select (buttons, scroll view, fade rule), without drawing.
static void BM_StageSelectFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    ScratchPrefs prefs;
    engine::Runtime runtime({WIGDROP_CONTENT_DIR, WIGDROP_GENERATED_CONTENT_DIR});
    if (!runtime.LoadSceneNow("StageSelect")) {
        state.SkipWithError("the scene StageSelect does not load");
        return;
    }
    for (int i = 0; i < 10; ++i) runtime.Step(1.0f / 60.0f);
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_StageSelectFrame)->Unit(benchmark::kMicrosecond);
