/*
 * Builds the ordered list of folders that content is searched in. Defaults gathers the
 * executable's folder and the environment variable and passes both to For, which makes the choice
 * from its arguments and a probe of the disk.
 */
#include "engine/content/ContentRoots.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#ifndef WIGDROP_CONTENT_DIR
#define WIGDROP_CONTENT_DIR ""
#endif
#ifndef WIGDROP_GENERATED_CONTENT_DIR
#define WIGDROP_GENERATED_CONTENT_DIR ""
#endif

namespace engine {
namespace fs = std::filesystem;

std::string ContentRoots::ExecutableDir() {
    // Reads /proc/self/exe on Linux; needs no SDL_Init.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string dir = base;
    // SDL hands over ownership of the string, so it is copied first and then released with SDL's
    // own function.
    SDL_free(base);
    return dir;
}

std::vector<std::string> ContentRoots::For(const std::string& exeDir, const char* envContent) {
    std::vector<std::string> roots;
    if (envContent && *envContent) roots.emplace_back(envContent);
    if (!exeDir.empty()) {
        const fs::path exe(exeDir);
        for (const fs::path& candidate : {exe / ".." / "share" / "wigdrop", exe / "content"}) {
            // Probed through SDL's file access, as the content is read (paths only are built
            // with std::filesystem).
            SDL_RWops* settings = SDL_RWFromFile((candidate / "settings.json").string().c_str(), "rb");
            if (!settings) continue;
            SDL_RWclose(settings);
            // Folds the ".." away by text alone: /opt/game/bin/ gives /opt/game/share/wigdrop.
            roots.push_back(candidate.lexically_normal().string());
            return roots;
        }
    }
    // Reached only when neither candidate held settings.json; a folder from the environment still
    // stands first.
    if (*WIGDROP_CONTENT_DIR) roots.emplace_back(WIGDROP_CONTENT_DIR);
    if (*WIGDROP_GENERATED_CONTENT_DIR) roots.emplace_back(WIGDROP_GENERATED_CONTENT_DIR);
    return roots;
}

std::vector<std::string> ContentRoots::Defaults() { return For(ExecutableDir(), std::getenv("WIGDROP_CONTENT")); }

} // namespace engine
