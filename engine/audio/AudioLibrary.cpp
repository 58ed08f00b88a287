#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

#include "engine/content/ContentLibrary.h"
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
#ifdef WIGDROP_CONTENT_DIR
    roots.emplace_back(WIGDROP_CONTENT_DIR);
#endif
#ifdef WIGDROP_GENERATED_CONTENT_DIR
    roots.emplace_back(WIGDROP_GENERATED_CONTENT_DIR);
#endif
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

bool IsWav(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".wav";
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
            if (!IsWav(file)) {
                // Built with append: GCC 12 warns falsely (-Wrestrict) on "'" + std::string.
                std::string message = "the file ";
                message.append(file.string()).append(" in the sound folder ").append(folder);
                Log::Error(message.append(" is not a WAV sound; skipped"));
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
