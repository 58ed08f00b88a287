// fuzz-seeds TARGET DIR: writes valid inputs for the fuzz target into DIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/NrbfCollections.h"
#include "engine/prefs/PrefFile.h"

using namespace engine;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: fuzz-seeds nrbf|prefs-file DIR\n", stderr);
        return 2;
    }
    const std::string target = argv[1];
    const std::filesystem::path dir = argv[2];
    std::filesystem::create_directories(dir);
    int n = 0;
    auto put = [&](const std::string& bytes) { std::ofstream(dir / ("seed-" + std::to_string(n++)), std::ios::binary) << bytes; };
    if (target == "nrbf") {
        put(NrbfCollections::Write(std::vector<std::int32_t>{1, -2, 3}).Bytes());
        put(NrbfCollections::Write(std::vector<float>{0.5f}).Bytes());
        put(NrbfCollections::Write(std::vector<bool>{}).Bytes());
        put(NrbfCollections::Write(std::vector<std::string>{"a", "b", "a"}).Bytes());
        put(NrbfCollections::Write(std::map<std::string, std::int32_t>{{"k", 1}, {"l", 2}}).Bytes());
        put(NrbfCollections::Write(std::map<std::int32_t, std::string>{{1, "x"}}).Bytes());
        put(NrbfCollections::Write(std::map<bool, float>{{true, 1.0f}}).WholeBuffer());
    } else if (target == "prefs-file") {
        put(PrefFile::Encode({}));
        put(PrefFile::Encode({{"HIGH_SCORE_KEY", std::string("12")}, {"IS_MUTE_KEY", 1}, {"PLAYER_SIZE", 0.7f}}));
        const std::string body = PrefFile::Encode({{"k", std::string("v")}});
        put(body.substr(0, body.size() - 4));  // the fuzzer appends a checksum to each input too
    } else {
        std::fprintf(stderr, "fuzz-seeds: unknown target %s\n", target.c_str());
        return 2;
    }
    return 0;
}
