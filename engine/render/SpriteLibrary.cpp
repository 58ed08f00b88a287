#include "engine/render/SpriteLibrary.h"

#include <SDL_image.h>

#include <cctype>
#include <charconv>
#include <memory>
#include <vector>
#include <unordered_map>

#include "engine/content/ContentFile.h"
#include "engine/content/ContentIndex.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#ifndef WIGDROP_BAKED_ART
#include "engine/render/SvgDocument.h"
#endif

namespace engine {
namespace {
struct Library {
    std::unordered_map<std::string, std::unique_ptr<SpriteInfo>> entries;
    uint64_t generation = 1;
    uint32_t nextId = 1;
    const ContentLibrary* content = nullptr;
    std::vector<std::string> roots;
#ifdef WIGDROP_BAKED_ART
    bool preferBaked = true;
#else
    bool preferBaked = false;
#endif
};

Library& L() {
    static Library library;
    return library;
}

// "W H" as the baker writes it; independent of the C locale, which may be the player's.
bool ReadSize(const std::string& text, float& w, float& h) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (float* value : {&w, &h}) {
        while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
        const auto [next, ec] = std::from_chars(p, end, *value);
        if (ec != std::errc()) return false;
        p = next;
    }
    return true;
}

void Resolve(SpriteInfo& info) {
    if (!ContentIndex::ValidName(info.name)) {
        info.missing = true;
        Log::Error("sprite \"" + info.name + "\": not a valid sprite name; showing the placeholder");
        return;
    }
    std::string svg, png, baked;
    if (Runtime::Exists()) {
        const ContentLibrary& content = Runtime::Current().Content();
        if (L().preferBaked) baked = content.Find("art/" + info.name + ".size");
        if (baked.empty()) svg = content.Find("art/" + info.name + ".svg");
        if (baked.empty() && svg.empty()) png = content.Find("art/" + info.name + ".png");
    }
    std::string error;
    if (!baked.empty()) {
        // The document's own size, as the baker read it: the pictures are rounded up to whole
        // pixels and would not give it back exactly.
        std::string sizeText;
        float w = 0, h = 0;
        if (ContentFile::Read(baked, sizeText, error) && ReadSize(sizeText, w, h) && w > 0 && h > 0 && w < 1e5f &&
            h < 1e5f) {
            info.path = baked.substr(0, baked.size() - 5);
            info.baked = true;
            info.artWidth = w;
            info.artHeight = h;
            return;
        }
        if (error.empty()) error = baked + ": not a baked art size (two positive numbers)";
    } else if (!svg.empty()) {
#ifdef WIGDROP_BAKED_ART
        error = svg + ": this build draws baked art only (no SVG renderer); bake it with wigdrop-artbake";
#else
        // Only the size is read now, from the file's root element where it gives it plainly:
        // the file is parsed (and the SVG renderer loaded) when the picture is first made, on
        // the raster workers; a window's first frame has them do it while its renderer starts.
        if (auto document = SvgDocument::LoadDeferred(svg, &error)) {
            info.path = svg;
            info.svg = true;
            info.artWidth = static_cast<float>(document->Size().width);
            info.artHeight = static_cast<float>(document->Size().height);
            info.document = std::move(document);
            return;
        }
#endif
    } else if (!png.empty()) {
        if (SDL_Surface* s = IMG_Load(png.c_str())) {
            info.path = png;
            info.artWidth = static_cast<float>(s->w);
            info.artHeight = static_cast<float>(s->h);
            SDL_FreeSurface(s);
            return;
        }
        error = png + ": " + IMG_GetError();
    } else {
        error = "no art/" + info.name + ".svg or .png in the content folders";
    }
    info.missing = true;
    Log::Error("sprite \"" + info.name + "\": " + error + "; showing the placeholder");
}
} // namespace

const SpriteInfo* SpriteLibrary::Find(const std::string& name) {
    Library& lib = L();
    // Names resolve against the current runtime's content; a runtime with other roots starts over.
    if (Runtime::Exists() && &Runtime::Current().Content() != lib.content) {
        const ContentLibrary& content = Runtime::Current().Content();
        if (content.Roots() != lib.roots) {
            Clear();
            lib.roots = content.Roots();
        }
        lib.content = &content;
    }
    auto it = lib.entries.find(name);
    if (it != lib.entries.end()) return it->second.get();
    auto info = std::make_unique<SpriteInfo>();
    info->name = name;
    info->id = lib.nextId++;
    Resolve(*info);
    const SpriteInfo* raw = info.get();
    lib.entries.emplace(name, std::move(info));
    return raw;
}


void SpriteLibrary::Clear() {
    Library& lib = L();
    lib.entries.clear();
    ++lib.generation;
}

uint64_t SpriteLibrary::Generation() { return L().generation; }

void SpriteLibrary::PreferBakedArt(bool prefer) { L().preferBaked = prefer; }
bool SpriteLibrary::PrefersBakedArt() { return L().preferBaked; }

bool SpriteLibrary::CanRasterizeSvg() {
#ifdef WIGDROP_BAKED_ART
    return false;
#else
    return true;
#endif
}

} // namespace engine
