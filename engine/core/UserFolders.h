#pragma once
// The per-user folders of the XDG base directory convention, for this game: records in the data
// folder, desktop settings in the config folder, logs in the state folder. A variable that is
// empty or not an absolute path counts as unset (the convention says so, and an empty one would
// otherwise put files at the root: "/wigdrop/..."), and the default under $HOME is used.
#include <filesystem>
#include <string>

namespace engine {

class UserFolders {
public:
    /// $XDG_DATA_HOME, else $HOME/.local/share; empty when neither gives an absolute path.
    static std::filesystem::path DataHome();
    /// $XDG_CONFIG_HOME, else $HOME/.config; empty likewise.
    static std::filesystem::path ConfigHome();
    /// $XDG_STATE_HOME, else $HOME/.local/state; empty likewise.
    static std::filesystem::path StateHome();
};

} // namespace engine
