#pragma once
// One headless game of one stage for the stage checker: the real `wigdrop` binary with the
// built-in player at a skill (or no player at all), read back through its event stream.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct RunSpec {
    int stage = 1;
    std::string player = "expert";  // a skill of the built-in player, or IDLE_PLAYER
    uint64_t seed = 1;
    double seconds = 60.0;          // longest game; a game not ended by then has timed out
};

struct RunOutcome {
    bool cleared = false;
    double seconds = 0.0;  // game time from the start to the end of the game (0 when it never ended)
    std::string cause;     // one of StageRun::CAUSES
    std::string error;     // set when the run itself failed (cause "error")
};

class StageRun {
public:
    /// The player that never touches the screen.
    static constexpr const char* IDLE_PLAYER = "idle";
    /// Every outcome a run can have, a clear first, in the order the report shows them.
    static const std::vector<std::string>& Causes();

    /// Reads a finished game's events: the end of the game decides, but a wig a hazard took out
    /// of play (`wig_lost`) before a miss names the miss; no end at all is a time-out.
    static RunOutcome FromEvents(const std::vector<nlohmann::json>& events);

    /// Plays the run with the game binary `game`; stops the game as soon as its game has ended.
    static RunOutcome Play(const std::string& game, const RunSpec& spec);

    /// The game's command line for the run (without the binary and the prefs folder).
    static std::vector<std::string> Arguments(const RunSpec& spec);
};
