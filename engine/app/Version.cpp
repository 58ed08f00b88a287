/*
 * Builds the version text from two build-time macros and leaves out the commit part when there is
 * none.
 */
#include "engine/app/Version.h"

#include "BuildCommit.h"

namespace engine {

std::string Version::Number() { return WIGDROP_VERSION; }
std::string Version::Commit() { return WIGDROP_BUILD_COMMIT; }

std::string Version::Text() {
    std::string text = "wigdrop " + Number();
    if (!Commit().empty()) text += " (commit " + Commit() + ")";
    return text;
}

} // namespace engine
