#pragma once
// Runs the real wigdrop binary headless (or in a window) and reads back its event stream and final dump, for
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

/// The same run in a desktop window: on a virtual X display of `displayW × displayH` when
/// xvfb-run is there (SDL's dummy video driver otherwise, see HasXServer). Its settings folder is
/// its own unless `args` names one with --config.
GameRun PlayInWindow(const std::string& args, const std::string& tag, int displayW, int displayH,
                     const std::string& input = "");
bool HasXServer();

/// The first object tagged `tag` in a list of dumped objects or below them.
const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& tag);
const nlohmann::json* FindInDump(const nlohmann::json& dump, const std::string& tag);
/// The first object named `name` in a list of dumped objects or below them.
const nlohmann::json* FindNamed(const nlohmann::json& objects, const std::string& name);
bool HasScene(const nlohmann::json& dump, const std::string& name);

} // namespace test
