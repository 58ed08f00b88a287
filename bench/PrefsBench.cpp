#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/prefs/Base64.h"
#include "engine/prefs/NrbfCollections.h"
#include "engine/prefs/NrbfReader.h"
#include "engine/prefs/PrefStore.h"

namespace {
std::filesystem::path ScratchFolder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}
} // namespace

// One durable flush of a store the size of the game's (ten entries): lock, re-read, write,
// fsync, rename, fsync of the folder. The settings panel does this once when it closes.
static void BM_PrefFlush(benchmark::State& state) {
    const auto dir = ScratchFolder("wigdrop-bench-prefs");
    engine::PrefStore store(dir);
    for (int i = 0; i < 10; ++i) store.SetString("KEY_" + std::to_string(i), std::to_string(i * 1000));
    int n = 0;
    for (auto _ : state) {
        store.SetInt("IS_MUTE_KEY", n++ & 1);
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefFlush)->Unit(benchmark::kMicrosecond);

// Storing and loading a list of `range` integers through Base64 of the record stream.
static void BM_ListSerialize(benchmark::State& state) {
    std::vector<std::int32_t> list(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < list.size(); ++i) list[i] = static_cast<std::int32_t>(i * 7);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Base64::Encode(engine::NrbfCollections::Write(list).WholeBuffer()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListSerialize)->Arg(10)->Arg(1000);

static void BM_ListDeserialize(benchmark::State& state) {
    std::vector<std::int32_t> list(static_cast<size_t>(state.range(0)));
    const std::string text = engine::Base64::Encode(engine::NrbfCollections::Write(list).WholeBuffer());
    for (auto _ : state) {
        const auto graph = engine::NrbfReader::Read(*engine::Base64::Decode(text));
        benchmark::DoNotOptimize(engine::NrbfCollections::Read<std::vector<std::int32_t>>(graph));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListDeserialize)->Arg(10)->Arg(1000);
