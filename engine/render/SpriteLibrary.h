#pragma once
// Sprite names to art files: content/art/NAME.svg, else content/art/NAME.png, searched in the
// content roots. With baked art preferred (builds configured with WIGDROP_BAKED_ART, which carry
// no SVG renderer), art/NAME.size and the pictures art/NAME@<density>x.png that
// wigdrop-artbake wrote at build time come first. A name that resolves to nothing is reported once (Log::Error) and shows the
// placeholder (a magenta and black checker, one world unit square); the game goes on.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct SpriteInfo {
    std::string name;
    std::string path;           // empty when missing
    bool svg = false;
    bool baked = false;         // path is art/NAME, to which "@<density>x.png" is added
    bool missing = false;
    float artWidth = 100.0f;    // art pixels (100 per world unit)
    float artHeight = 100.0f;
    uint32_t id = 0;            // stable within a generation, for texture keys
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

    /// Whether baked pictures are looked for first (default: whether the build is a baked-art
    /// build). Takes effect for names resolved after the call; Clear to resolve again.
    static void PreferBakedArt(bool prefer);
    static bool PrefersBakedArt();
    /// Whether this build can rasterise SVG at run time.
    static bool CanRasterizeSvg();

    static constexpr float ART_PIXELS_PER_UNIT = 100.0f;
    /// The densities the build bakes, in art pixels per document pixel, smallest first; the
    /// picture of density d is art/NAME@<d as printf "%g">x.png (Wig0@0.5x.png, Wig0@2x.png).
    static constexpr float BAKED_DENSITIES[] = {0.5f, 1.0f, 2.0f, 4.0f};
};

} // namespace engine
