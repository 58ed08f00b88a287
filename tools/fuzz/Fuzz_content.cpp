// The content loader on arbitrary files: the first byte says what the rest is (0 a scene, 1 a
// template, 2 the project settings), the rest is written where the loader looks first, and a
// headless runtime loads it and plays a few frames, so that values the loader lets through also
// meet the physics, the renderer's layout code and the components that read them.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace fs = std::filesystem;

namespace {
const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path dir = fs::temp_directory_path() / ("wigdrop-fuzz-content-" + std::to_string(::getpid()));
        // The seeds are the game's own scenes, whose managers count plays and keep records: they
        // go to folders of the fuzzer's own, never to the developer's store, settings or logs.
        setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
        setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        setenv("WIGDROP_CONFIG", (dir / "config").c_str(), 1);
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates/Fuzz");
        engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
        return dir;
    }();
    return root;
}

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A scene with the fuzzed template in it, and one with a falling body for the fuzzed settings.
const char* TEMPLATE_SCENE = R"({"objects": [{"template": "Fuzz/Input"}]})";
const char* PHYSICS_SCENE = R"({"objects": [
  {"name": "Ground", "position": [0, -2], "components": [{"type": "BoxCollider2D", "size": [10, 1]}]},
  {"name": "Ball", "position": [0, 2], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}]}]})";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const fs::path& root = Root();
    const int kind = data[0] % 3;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    std::error_code ec;
    fs::remove(root / "settings.json", ec);
    std::string scene = "Input";
    if (kind == 0) {
        Put(root / "scenes/Input.json", body);
    } else if (kind == 1) {
        Put(root / "templates/Fuzz/Input.json", body);
        Put(root / "scenes/Input.json", TEMPLATE_SCENE);
    } else {
        Put(root / "settings.json", body);
        Put(root / "scenes/Input.json", PHYSICS_SCENE);
    }
    {
        engine::Runtime runtime({root.string(), WIGDROP_CONTENT_DIR, WIGDROP_GENERATED_CONTENT_DIR});
        if (runtime.LoadSceneNow(scene)) {
            for (int frame = 0; frame < 4; ++frame) runtime.Step(1.0f / 60.0f);
        }
    }
    return 0;
}
