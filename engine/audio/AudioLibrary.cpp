#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentRoots.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::optional<std::vector<std::filesystem::path>> g_roots;

// Decoded clips are shared while anyone holds them, so a second player or a reloaded scene does
// not decode the same files again. A changed file (new write time) is read anew.
struct CacheEntry {
    std::filesystem::file_time_type written{};
    std::weak_ptr<const AudioClip> clip;
};
std::map<std::filesystem::path, CacheEntry> g_cache;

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
    auto& entry = g_cache[file];
    if (auto clip = entry.clip.lock(); clip && entry.written == written) return clip;
    std::string error;
    std::shared_ptr<const AudioClip> clip = AudioClip::FromFile(file, error);
    if (!clip) {
        Log::Error(error);
        g_cache.erase(file);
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

} // namespace

std::vector<std::filesystem::path> AudioLibrary::SearchRoots() { return g_roots ? *g_roots : DefaultRoots(); }
void AudioLibrary::SetSearchRoots(std::vector<std::filesystem::path> roots) { g_roots = std::move(roots); }
void AudioLibrary::ResetSearchRoots() { g_roots.reset(); }

std::vector<std::shared_ptr<const AudioClip>> AudioLibrary::LoadFolder(const std::string& folder) {
    std::map<std::string, std::shared_ptr<const AudioClip>> byName;
    bool found = false;
    for (const auto& root : SearchRoots()) {
        const auto dir = root / folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        found = true;
        std::vector<std::filesystem::path> files;
        for (const auto& item : std::filesystem::directory_iterator(dir, ec)) {
            const auto name = item.path().filename().string();
            if (name.empty() || name[0] == '.' || item.is_directory(ec)) continue;
            files.push_back(item.path());
        }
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
