/*
 * Turns a content folder into decoded clips in name order. LoadFolder takes the file listings from
 * ListFolder, skips what IsSound refuses, and gets each remaining clip from Load, which reuses a
 * live clip or decodes the file. The chosen roots and the clip cache sit together in one
 * LibraryState service, so changing the roots affects where later calls look but leaves the cache
 * as it is.
 */
#include "engine/audio/AudioLibrary.h"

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
    // Unset and empty differ: an empty list given to SetSearchRoots is used as it stands, while no
    // list at all falls back to DefaultRoots.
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
    // With an error code this does not throw. On failure the time is file_time_type::min(), the
    // same on each call, so such a file is still shared while its clip lives.
    const auto written = std::filesystem::last_write_time(file, ec);
    // A new file gets an empty entry whose weak pointer locks to null, so the check below falls
    // through to decoding. The reference is dead once the failure path erases the entry, hence the
    // return right after it.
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
    // tolower is undefined for negative values, which a plain char can hold, so each one goes in
    // as unsigned char. "Hit.WAV" gives ".wav".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".wav" || ext == ".ogg";
}

// The folder's files in every root, as the roots' indexes give them (folders inside an APK's
// assets cannot be listed).
std::vector<std::vector<std::string>> ListFolder(const std::string& folder) {
    if (!TheLibrary().roots && Runtime::Exists()) return Runtime::Current().Content().ListFolder(folder);
    std::vector<std::string> roots;
    for (const auto& root : AudioLibrary::SearchRoots()) roots.push_back(root.string());
    return ContentLibrary(std::move(roots)).ListFolder(folder);
}

} // namespace

std::vector<std::filesystem::path> AudioLibrary::SearchRoots() { return TheLibrary().roots ? *TheLibrary().roots : DefaultRoots(); }
void AudioLibrary::SetSearchRoots(std::vector<std::filesystem::path> roots) { TheLibrary().roots = std::move(roots); }
void AudioLibrary::ResetSearchRoots() { TheLibrary().roots.reset(); }

std::vector<std::shared_ptr<const AudioClip>> AudioLibrary::LoadFolder(const std::string& folder) {
    std::map<std::string, std::shared_ptr<const AudioClip>> byName;
    const auto listings = ListFolder(folder);
    const bool found = !listings.empty();
    for (const auto& files : listings) {
        for (const std::filesystem::path file : files) {
            if (!IsSound(file)) {
                // Built with append: GCC 12 warns falsely (-Wrestrict) on "'" + std::string.
                std::string message = "the file ";
                message.append(file.string()).append(" in the sound folder ").append(folder);
                Log::Error(message.append(" is not a WAV or Ogg Vorbis sound; skipped"));
                continue;
            }
            // try_emplace leaves a name that is already there alone, so the first listing to
            // supply a name wins and a later clip of that name is dropped.
            if (auto clip = Load(file)) byName.try_emplace(clip->Name(), std::move(clip));
        }
    }
    // This looks at the listings, not the clips: a folder holding only other files gives an empty
    // result without this message.
    if (!found) Log::Error("no sound folder '" + folder + "' in any content root");
    std::vector<std::shared_ptr<const AudioClip>> clips;
    clips.reserve(byName.size());
    for (auto& [name, clip] : byName) clips.push_back(std::move(clip));
    return clips;
}

} // namespace engine
