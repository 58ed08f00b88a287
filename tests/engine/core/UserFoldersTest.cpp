// Where the per-user folders land for each state of the XDG variables and HOME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/UserFolders.h"
#include "engine/prefs/Prefs.h"

using engine::UserFolders;

namespace {

// Sets (or, with nullopt, unsets) one variable for the test and puts the old value back after.
class EnvScope {
public:
    EnvScope(const char* name, std::optional<std::string> value) : _name(name) {
        // Copied into a string before the next line, as setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) _old = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    // Scopes on the same variable may nest: they unwind newest first, each putting back what it
    // found.
    ~EnvScope() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the scope; the callers pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(UserFolders, EmptyOrRelativeVariablesCountAsUnset) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string data, config, state;
    };
    // One XDG value serves all three folders. An absolute value is used as it is; an unset, empty
    // or relative one falls back to a path under HOME. Without a usable HOME the result is empty,
    // not a path such as "/.local/share".
    const Case cases[] = {
        {"/x", "/h", "/x", "/x", "/x"},
        {std::nullopt, "/h", "/h/.local/share", "/h/.config", "/h/.local/state"},
        {"", "/h", "/h/.local/share", "/h/.config", "/h/.local/state"},
        {"relative/dir", "/h", "/h/.local/share", "/h/.config", "/h/.local/state"},
        {"", "", "", "", ""},
        {std::nullopt, std::nullopt, "", "", ""},
    };
    for (const Case& c : cases) {
        const std::string label = "XDG=" + c.xdg.value_or("(unset)") + " HOME=" + c.home.value_or("(unset)");
        const EnvScope home("HOME", c.home);
        const EnvScope data("XDG_DATA_HOME", c.xdg), config("XDG_CONFIG_HOME", c.xdg), state("XDG_STATE_HOME", c.xdg);
        EXPECT_EQ(UserFolders::DataHome(), c.data) << label;
        EXPECT_EQ(UserFolders::ConfigHome(), c.config) << label;
        EXPECT_EQ(UserFolders::StateHome(), c.state) << label;
    }
}

TEST(UserFolders, AnEmptyDataHomeKeepsTheStoreUnderHomeNotAtTheRoot) {
    const EnvScope home("HOME", "/h");
    const EnvScope data("XDG_DATA_HOME", "");
    EXPECT_EQ(engine::Prefs::DefaultFolder(), "/h/.local/share/wigdrop/wigdrop");
    // Shadows the empty value set above. At the end of the test this scope puts the empty string
    // back first, then the older one restores what the process started with.
    const EnvScope set("XDG_DATA_HOME", "/d");
    EXPECT_EQ(engine::Prefs::DefaultFolder(), "/d/wigdrop/wigdrop") << "where SDL kept it, so old stores are found";
}

} // namespace
