// fuzz-seeds TARGET DIR [CONTENT]: writes valid inputs for the fuzz target into DIR; the content
// loader's seeds are the real scenes, templates and settings under CONTENT.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/NrbfCollections.h"
#include "engine/prefs/PrefFile.h"

using namespace engine;

// Picks one branch by target name and writes each seed through put. Status 2 covers a wrong
// argument count, an unknown target, and content or po-file given without CONTENT.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: fuzz-seeds nrbf|prefs-file|input-script DIR | content|po-file DIR CONTENT\n", stderr);
        return 2;
    }
    const std::string target = argv[1];
    const std::filesystem::path dir = argv[2];
    std::filesystem::create_directories(dir);
    int n = 0;
    // The running number names the files seed-0, seed-1 and so on, so a second run into the same
    // folder overwrites them. Binary mode keeps the bytes as they were built.
    auto put = [&](const std::string& bytes) { std::ofstream(dir / ("seed-" + std::to_string(n++)), std::ios::binary) << bytes; };
    if (target == "nrbf") {
        // One seed for each kind of list and map, among them an empty list and one with a repeated
        // string, so that the fuzzer starts from several record layouts.
        put(NrbfCollections::Write(std::vector<std::int32_t>{1, -2, 3}).Bytes());
        put(NrbfCollections::Write(std::vector<float>{0.5f}).Bytes());
        put(NrbfCollections::Write(std::vector<bool>{}).Bytes());
        put(NrbfCollections::Write(std::vector<std::string>{"a", "b", "a"}).Bytes());
        put(NrbfCollections::Write(std::map<std::string, std::int32_t>{{"k", 1}, {"l", 2}}).Bytes());
        put(NrbfCollections::Write(std::map<std::int32_t, std::string>{{1, "x"}}).Bytes());
        put(NrbfCollections::Write(std::map<bool, float>{{true, 1.0f}}).WholeBuffer());
    } else if (target == "prefs-file") {
        put(PrefFile::Encode({}));
        // Covers a string, an integer and a float value in one file; the seed before it has no
        // entries at all.
        put(PrefFile::Encode({{"HIGH_SCORE_KEY", std::string("12")}, {"IS_MUTE_KEY", 1}, {"PLAYER_SIZE", 0.7f}}));
        const std::string body = PrefFile::Encode({{"k", std::string("v")}});
        put(body.substr(0, body.size() - 4));  // the fuzzer appends a checksum to each input too
    } else if (target == "content" && argc == 4) {
        // The first byte tells the target what the file is: 0 a scene, 1 a template, 2 settings.
        const std::filesystem::path content = argv[3];
        // Reads a whole file unchanged; one that cannot be opened gives an empty string, which
        // leaves a seed of just the kind byte.
        auto file = [](const std::filesystem::path& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        for (const auto& e : std::filesystem::recursive_directory_iterator(content / "scenes"))
            if (e.path().extension() == ".json") put(std::string(1, '\0') + file(e.path()));
        for (const auto& e : std::filesystem::recursive_directory_iterator(content / "templates"))
            if (e.path().extension() == ".json") put(std::string(1, '\1') + file(e.path()));
        put(std::string(1, '\2') + file(content / "settings.json"));
    } else if (target == "po-file" && argc == 4) {
        const std::filesystem::path tables = std::filesystem::path(argv[3]) / "i18n";
        // Takes each entry of the folder, whatever its extension.
        for (const auto& e : std::filesystem::directory_iterator(tables)) {
            std::ifstream in(e.path(), std::ios::binary);
            put(std::string(std::istreambuf_iterator<char>(in), {}));
        }
        // Adds by hand what the real tables may not have: a context, octal and hex escapes in one
        // string, a string continued on the next line, and a fuzzy entry.
        put("msgctxt \"menu\"\nmsgid \"Off\"\nmsgstr \"\\344\\xb8\\x80\\n\"\n\"more\"\n#, fuzzy\nmsgid \"A\"\nmsgstr \"B\"\n");
    } else if (target == "input-script") {
        // A full touch of one finger, with a fractional coordinate, a comment, an empty line and a
        // jump from frame 31 to 40.
        put("{\"frame\": 30, \"finger\": 0, \"phase\": \"down\", \"x\": 270, \"y\": 480}\n"
            "{\"frame\": 31, \"finger\": 0, \"phase\": \"move\", \"x\": 300.5, \"y\": 480}\n"
            "# a comment\n\n"
            "{\"frame\": 40, \"finger\": 0, \"phase\": \"up\", \"x\": 300, \"y\": 480}\n");
        put("{\"frame\": 50, \"key\": \"Escape\", \"phase\": \"down\"}\n{\"frame\": 51, \"key\": \"Escape\", \"phase\": \"up\"}\n");
        // Two fingers go down in the same frame and are never lifted, one of them at a negative x.
        put("{\"frame\": 1, \"finger\": 3, \"phase\": \"down\", \"x\": -10, \"y\": 2000}\n"
            "{\"frame\": 1, \"finger\": 4, \"phase\": \"down\", \"x\": 0, \"y\": 0}\n");
    } else {
        std::fprintf(stderr, "fuzz-seeds: unknown target %s\n", target.c_str());
        return 2;
    }
    return 0;
}
