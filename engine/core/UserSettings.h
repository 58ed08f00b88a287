#pragma once
// The desktop settings the phone records do not hold, in `settings.json` in the per-user config
// folder ($XDG_CONFIG_HOME/wigdrop, or the folder given with SetFolder: --config DIR or
// $WIGDROP_CONFIG): the window's size, position and fullscreen, the music and effects volumes
// (0-100 %, under the mute switch, which stays a record of its own), pausing when the window
// loses focus, reduced motion and the language. The file is human-readable JSON, replaced
// atomically. A missing file gives the defaults silently; a damaged file or entry gives one
// message, and the defaults for what could not be read (a file that is no JSON object at all is
// kept aside as settings.json.damaged, so a hand edit is not lost).
//
// Setters change the value and raise OnChanged when it differs; the change is written by
// Update a moment later (a dragged slider makes one write, not sixty a second) or by Save.
#include <filesystem>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class UserSettings {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr const char* ENV_FOLDER = "WIGDROP_CONFIG";
    /// Seconds of unscaled time a change waits before Update writes it.
    static constexpr double SAVE_DELAY = 0.5;
    static constexpr int MIN_WINDOW_EDGE = 16;
    static constexpr int MAX_WINDOW_EDGE = 16384;
    static constexpr int MAX_WINDOW_OFFSET = 100000;
    /// The language values: follow the system, or one of the string tables.
    static constexpr const char* LANGUAGE_SYSTEM = "system";

    struct WindowPlace {
        int width = 0;  // 0: never saved, the default size
        int height = 0;
        bool placed = false;  // x and y were saved
        int x = 0;
        int y = 0;
        bool fullscreen = false;
        bool operator==(const WindowPlace&) const = default;
    };

    /// Reads the file of `folder` from now on; empty goes back to $WIGDROP_CONFIG, else the
    /// per-user config folder. Pending changes are saved to the old folder first.
    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path Folder();
    static std::filesystem::path FilePath() { return Folder() / FILE_NAME; }

    static const WindowPlace& Window();
    static void SetWindow(const WindowPlace& place);
    static int MusicVolume();
    static void SetMusicVolume(int percent);  // clamped to 0-100
    static int EffectsVolume();
    static void SetEffectsVolume(int percent);
    static bool PauseOnFocusLoss();
    static void SetPauseOnFocusLoss(bool pause);
    static bool ReducedMotion();
    static void SetReducedMotion(bool reduced);
    /// "system", "en" or "zh_CN".
    static const std::string& Language();
    /// A value outside the known ones is refused (false).
    static bool SetLanguage(const std::string& language);
    static bool IsLanguage(const std::string& language);

    /// Raised after a setter changed a value.
    static Event<>& OnChanged();

    /// Writes a change that has waited SAVE_DELAY seconds (`now`: unscaled seconds).
    static void Update(double now);
    /// Writes pending changes now; false (and logged) when the file cannot be written.
    static bool Save();
    static bool Dirty();
};

} // namespace engine
