// The input-script reader on arbitrary text. What it accepts must be safe to play: finite
// positions on a sane screen, fingers the input layer knows, keys SDL can name, frames in order.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/ScriptedInput.h"

using engine::ScriptedInput;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = ScriptedInput::Parse(text, "fuzz", error);
    if (!script) {
        if (error.empty()) std::abort();
        return 0;
    }
    int64_t last = 1;
    for (const ScriptedInput::Event& e : script->Events()) {
        if (e.frame < last) std::abort();
        last = e.frame;
        const bool key = e.kind == ScriptedInput::Event::Kind::KeyDown || e.kind == ScriptedInput::Event::Kind::KeyUp;
        if (key && !ScriptedInput::IsKeyName(e.key)) std::abort();
        if (!key) {
            if (e.finger < 0 || e.finger > ScriptedInput::MAX_FINGER) std::abort();
            if (!std::isfinite(e.x) || !std::isfinite(e.y) || std::fabs(e.x) > ScriptedInput::MAX_COORDINATE ||
                std::fabs(e.y) > ScriptedInput::MAX_COORDINATE)
                std::abort();
        }
    }
    return 0;
}
