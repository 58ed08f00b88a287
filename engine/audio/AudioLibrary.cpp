#include "engine/audio/AudioLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRoots.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"

namespace engine {
namespace {

// Decoded clips are shared while anyone holds them, so a second player or a reloaded scene does
// not decode the same files again. A changed file (new write time) is read anew.
struct CacheEntry {
    std::filesystem::file_time_type written{};
    std::weak_ptr<const AudioClip> clip;
};
struct LibraryState final : Service {
    std::optional<std::vector<std::filesystem::path>> roots;
    std::map<std::filesystem::path, CacheEntry> cache;
};
LibraryState& TheLibrary() { return Services::Get<LibraryState>(); }

std::vector<std::filesystem::path> DefaultRoots() {
    std::vector<std::filesystem::path> roots;
    if (Runtime::Exists()) {
        for (const auto& root : Runtime::Current().Content().Roots()) roots.emplace_back(root);
        return roots;
    }
    for (const auto& root : ContentRoots::Defaults()) roots.emplace_back(root);
    return roots;
}

std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    auto& entry = TheLibrary().cache[file];
    if (auto clip = entry.clip.lock(); clip && entry.written == written) return clip;
    std::string error;
    std::shared_ptr<const AudioClip> clip = AudioClip::FromFile(file, error);
    if (!clip) {
        Log::Error(error);
        TheLibrary().cache.erase(file);
        return nullptr;
    }
    entry = CacheEntry{written, clip};
    return clip;
}

bool IsSound(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".wav" || ext == ".ogg";
}

// The folder's index file, one file name a line, where the build wrote one: folders inside an
// APK's assets cannot be listed, and the index is read through SDL's file access as the clips
// are. False when there is none.
bool ReadIndex(const std::filesystem::path& dir, std::vector<std::filesystem::path>& files) {
    size_t size = 0;
    void* data = SDL_LoadFile((dir / AudioLibrary::INDEX_FILE).string().c_str(), &size);
    if (!data) return false;
    const std::string text(static_cast<const char*>(data), size);
    SDL_free(data);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(start, end - start);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        start = end + 1;
        if (name.empty() || name[0] == '#') continue;
        // An index names files of its own folder only.
        if (name[0] == '.' || name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
            Log::Error("the sound index " + (dir / AudioLibrary::INDEX_FILE).string() + " names '" + name +
                       "', which is not a file of its folder; skipped");
            continue;
        }
        files.push_back(dir / name);
    }
    return true;
}

bool ListFolder(const std::filesystem::path& dir, std::vector<std::filesystem::path>& files) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return false;
    for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
        const auto name = item.path().filename().string();
        if (name.empty() || name[0] == '.' || name == AudioLibrary::INDEX_FILE || item.is_directory(ec)) continue;
        files.push_back(item.path());
    }
    return true;
}

} // namespace

std::vector<std::filesystem::path> AudioLibrary::SearchRoots() { return TheLibrary().roots ? *TheLibrary().roots : DefaultRoots(); }
void AudioLibrary::SetSearchRoots(std::vector<std::filesystem::path> roots) { TheLibrary().roots = std::move(roots); }
void AudioLibrary::ResetSearchRoots() { TheLibrary().roots.reset(); }

std::vector<std::shared_ptr<const AudioClip>> AudioLibrary::LoadFolder(const std::string& folder) {
    std::map<std::string, std::shared_ptr<const AudioClip>> byName;
    bool found = false;
    for (const auto& root : SearchRoots()) {
        const auto dir = root / folder;
        std::vector<std::filesystem::path> files;
        if (!ReadIndex(dir, files) && !ListFolder(dir, files)) continue;
        found = true;
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            if (!IsSound(file)) {
                // Built with append: GCC 12 warns falsely (-Wrestrict) on "'" + std::string.
                std::string message = "the file ";
                message.append(file.string()).append(" in the sound folder ").append(folder);
                Log::Error(message.append(" is not a WAV or Ogg Vorbis sound; skipped"));
                continue;
            }
            if (auto clip = Load(file)) byName.try_emplace(clip->Name(), std::move(clip));
        }
    }
    if (!found) Log::Error("no sound folder '" + folder + "' in any content root");
    std::vector<std::shared_ptr<const AudioClip>> clips;
    clips.reserve(byName.size());
    for (auto& [name, clip] : byName) clips.push_back(std::move(clip));
    return clips;
}

} // namespace engine
