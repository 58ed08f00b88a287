#pragma once
// What build this is: `--version` prints it, and reports of a failed run carry it.
#include <string>

namespace engine {

class Version {
public:
    /// The project's version number, as the build files state it ("0.1.0").
    static std::string Number();
    /// The commit the build came from, with "-dirty" when the tree had changes; "" outside git.
    static std::string Commit();
    /// "wigdrop 0.1.0 (commit 0123456789ab)", or without the commit part outside git.
    static std::string Text();
};

} // namespace engine
