#pragma once
// Finds the clips of a content folder such as "Audio/SE". Clips come from the source content
// folder and from the folder the build generates sounds into; a clip in a later root replaces one
// of the same name from an earlier root, so a hand-made file in content/ beats a generated one.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLibrary {
public:
    /// Every WAV file directly inside `folder` of every root, as clips named by file name, sorted
    /// by name. Anything else in the folder is reported as an error and skipped; so is a file that
    /// cannot be read. A folder found in no root is an error and gives no clips.
    static std::vector<std::shared_ptr<const AudioClip>> LoadFolder(const std::string& folder);

    /// The roots searched, earliest first. By default the generated content folder (compile
    /// definition WIGDROP_GENERATED_CONTENT_DIR) and then WIGDROP_CONTENT_DIR.
    static std::vector<std::filesystem::path> SearchRoots();
    static void SetSearchRoots(std::vector<std::filesystem::path> roots);
    static void ResetSearchRoots();
};

} // namespace engine
