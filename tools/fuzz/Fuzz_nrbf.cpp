// The record-stream reader and the list / dictionary readers on arbitrary bytes: they may reject
// the input, but only with NrbfError, and whatever they accept must write and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/prefs/NrbfCollections.h"
#include "engine/prefs/NrbfReader.h"

using namespace engine;

namespace {

template <typename C>
void Check(const NrbfGraph& graph) {
    C value;
    try {
        value = NrbfCollections::Read<C>(graph);
    } catch (const NrbfError&) {
        return;
    }
    const C again = NrbfCollections::Read<C>(NrbfReader::Read(NrbfCollections::Write(value).WholeBuffer()));
    // Compare through the written bytes, which also holds for NaN elements.
    if (NrbfCollections::Write(again).Bytes() != NrbfCollections::Write(value).Bytes()) std::abort();
}

template <typename K>
void CheckDictionaries(const NrbfGraph& graph) {
    Check<std::map<K, std::int32_t>>(graph);
    Check<std::map<K, float>>(graph);
    Check<std::map<K, bool>>(graph);
    Check<std::map<K, std::string>>(graph);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    NrbfGraph graph;
    try {
        graph = NrbfReader::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const NrbfError&) {
        return 0;
    }
    Check<std::vector<std::int32_t>>(graph);
    Check<std::vector<float>>(graph);
    Check<std::vector<bool>>(graph);
    Check<std::vector<std::string>>(graph);
    CheckDictionaries<std::int32_t>(graph);
    CheckDictionaries<float>(graph);
    CheckDictionaries<bool>(graph);
    CheckDictionaries<std::string>(graph);
    return 0;
}
