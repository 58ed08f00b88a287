#pragma once
// Runs the real wigdrop binary headless and reads back its event stream and final dump, for
// end-to-end tests.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace test {

struct GameRun {
    int status = -1;
    std::vector<nlohmann::json> events;
    nlohmann::json dump;
    std::string stderrText;

    std::vector<nlohmann::json> Of(const std::string& kind) const;
};

/// Runs the game with `args`; `prefs` keeps the preference store between runs (a fresh one when
/// empty); `input`, when given, is played as the scripted touches. `tag` keeps the run's scratch
/// folder apart from other tests running side by side.
GameRun Play(const std::string& args, const std::string& tag, const std::string& prefs = "",
             const std::string& input = "");

/// The first object tagged `tag` in a list of dumped objects or below them.
const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& tag);
const nlohmann::json* FindInDump(const nlohmann::json& dump, const std::string& tag);
/// The first object named `name` in a list of dumped objects or below them.
const nlohmann::json* FindNamed(const nlohmann::json& objects, const std::string& name);
bool HasScene(const nlohmann::json& dump, const std::string& name);

} // namespace test
