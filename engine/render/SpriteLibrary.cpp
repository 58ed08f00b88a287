#include "engine/render/SpriteLibrary.h"

#include <SDL_image.h>

#include <memory>
#include <vector>
#include <unordered_map>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/SvgDocument.h"

namespace engine {
namespace {
struct Library {
    std::unordered_map<std::string, std::unique_ptr<SpriteInfo>> entries;
    uint64_t generation = 1;
    uint32_t nextId = 1;
    const ContentLibrary* content = nullptr;
    std::vector<std::string> roots;
};

Library& L() {
    static Library library;
    return library;
}

bool ValidName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') return false;
    for (char c : name) {
        if (c == '\\' || c == '\0') return false;
    }
    return true;
}

void Resolve(SpriteInfo& info) {
    if (!ValidName(info.name)) {
        info.missing = true;
        Log::Error("sprite \"" + info.name + "\": not a valid sprite name; showing the placeholder");
        return;
    }
    std::string svg, png;
    if (Runtime::Exists()) {
        svg = Runtime::Current().Content().Find("art/" + info.name + ".svg");
        if (svg.empty()) png = Runtime::Current().Content().Find("art/" + info.name + ".png");
    }
    std::string error;
    if (!svg.empty()) {
        if (auto document = SvgDocument::Load(svg, &error)) {
            info.path = svg;
            info.svg = true;
            info.artWidth = static_cast<float>(document->Size().width);
            info.artHeight = static_cast<float>(document->Size().height);
            info.document = std::move(document);
            return;
        }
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

} // namespace engine
