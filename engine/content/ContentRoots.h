#pragma once
// Where the game's content lives when no --content folder is given. An installed or copied game
// finds its data relative to its own executable, so the package can go anywhere; a developer's
// build falls back to the source and build folders it was compiled in.
#include <string>
#include <vector>

namespace engine {

class ContentRoots {
public:
    /// The folders searched, first first: $WIGDROP_CONTENT when set; then the first of
    /// <exe dir>/../share/wigdrop (installed) and <exe dir>/content (an unpacked folder) that
    /// holds settings.json; only when neither does, the folders compiled in (source content,
    /// then generated content). A found installation is used alone, so a stale build tree on the
    /// same machine never leaks into an installed game.
    static std::vector<std::string> Defaults();

    /// Defaults() for an executable in `exeDir` (with or without a trailing '/') and the given
    /// $WIGDROP_CONTENT (null or empty: unset).
    static std::vector<std::string> For(const std::string& exeDir, const char* envContent);

    /// The folder of the running executable ("" when the system cannot tell).
    static std::string ExecutableDir();
};

} // namespace engine
