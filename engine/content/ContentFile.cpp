/*
 * Pulls a file into memory in 64 KiB pieces until a read returns nothing, so the end is found by
 * reading and not from a reported size. Failures leave bytes empty and put the path and the reason
 * into error.
 */
#include "engine/content/ContentFile.h"

#include <SDL.h>

namespace engine {

bool ContentFile::Read(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = path + ": cannot be opened: " + SDL_GetError();
        return false;
    }
    char buffer[1 << 16];
    bool ok = true;
    while (true) {
        // SDL_RWread gives 0 both at the end and on a failure; only the error text tells them apart.
        SDL_ClearError();
        const size_t got = SDL_RWread(rw, buffer, 1, sizeof buffer);
        if (got == 0) {
            if (*SDL_GetError()) {
                error = path + ": cannot be read: " + SDL_GetError();
                ok = false;
            }
            break;
        }
        // Checked before the append, so bytes holds MAX_BYTES at most; a file of exactly that size
        // still passes.
        if (bytes.size() + got > MAX_BYTES) {
            error = path + ": cannot be read: larger than " + std::to_string(MAX_BYTES >> 20) + " MiB";
            ok = false;
            break;
        }
        bytes.append(buffer, got);
    }
    SDL_RWclose(rw);
    if (!ok) bytes.clear();
    return ok;
}

bool ContentFile::Opens(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw) SDL_RWclose(rw);
    return rw != nullptr;
}

} // namespace engine
