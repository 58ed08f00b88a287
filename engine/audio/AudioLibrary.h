#pragma once
// Finds the clips of a content folder such as "Audio/SE" under the content roots. As for every
// content file, an earlier root wins: a clip in content/ beats a generated one of the same name.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLibrary {
public:
    /// Every WAV and Ogg Vorbis file directly inside `folder` of every root (as the root's
    /// ContentIndex lists it), as clips named by file name, sorted by name. Anything else in the folder is reported as an error and skipped; so is a file that
    /// cannot be read. A folder found in no root is an error and gives no clips.
    static std::vector<std::shared_ptr<const AudioClip>> LoadFolder(const std::string& folder);

    /// The roots searched, first first: those set here; else the current runtime's content roots;
    /// else ContentRoots::Defaults().
    static std::vector<std::filesystem::path> SearchRoots();
    static void SetSearchRoots(std::vector<std::filesystem::path> roots);
    static void ResetSearchRoots();
};

} // namespace engine
