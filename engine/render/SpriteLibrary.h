#pragma once
// Sprite names to art files: content/art/NAME.svg, else content/art/NAME.png, searched in the
// content roots. A name that resolves to nothing is reported once (Log::Error) and shows the
// placeholder (a magenta and black checker, one world unit square); the game goes on.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SvgDocument;

struct SpriteInfo {
    std::string name;
    std::string path;           // empty when missing
    bool svg = false;
    bool missing = false;
    float artWidth = 100.0f;    // art pixels (100 per world unit)
    float artHeight = 100.0f;
    uint32_t id = 0;            // stable within a generation, for texture keys
    std::shared_ptr<const SvgDocument> document;  // the parsed art, kept to rasterise at each size
    Vector2 WorldSize() const { return {artWidth / 100.0f, artHeight / 100.0f}; }
};

class SpriteLibrary {
public:
    /// The entry for a name (never null; a missing sprite gives its placeholder entry). The
    /// pointer stays valid until Clear.
    static const SpriteInfo* Find(const std::string& name);
    /// Forgets every entry (new runtime, new content roots); bumps Generation.
    static void Clear();
    static uint64_t Generation();

    static constexpr float ART_PIXELS_PER_UNIT = 100.0f;
};

} // namespace engine
