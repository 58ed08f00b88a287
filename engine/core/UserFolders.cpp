#include "engine/core/UserFolders.h"

#include <cstdlib>

namespace engine {
namespace {
// Only absolute paths: a relative one would name a different folder in every working directory.
std::filesystem::path Absolute(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path Resolve(const char* variable, const char* fallback) {
    if (auto path = Absolute(variable); !path.empty()) return path;
    if (auto home = Absolute("HOME"); !home.empty()) return home / fallback;
    return {};
}
} // namespace

std::filesystem::path UserFolders::DataHome() { return Resolve("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path UserFolders::ConfigHome() { return Resolve("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path UserFolders::StateHome() { return Resolve("XDG_STATE_HOME", ".local/state"); }

} // namespace engine
