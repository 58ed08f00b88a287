#pragma once
// A recorded run (--record FILE) read back for --replay FILE. The file is JSON lines, written
// as the run goes so that a run that crashes still leaves every frame up to its last one:
//   {"wigdrop_replay": 1, "version": "wigdrop 0.1.0 (commit ...)", "build": "...", "content": "...", "seed": 7, "screen": [540, 960],
//    "scene": "Game", "args": ["--stage", "3", "--seed", "7", "--screen", "540x960"],
//    "prefs": "<Base64 of prefs.bin>", "settings": "<Base64 of settings.json>", "pause_on_focus_loss": true}
//   {"f": 1, "dt": 0.0166666675, "c": "4f0c...", "in": [{"finger": 0, "phase": "down", ...}]}
// One line per frame: its number, its time step (float, exactly as the loop gave it), the
// state checksum after the frame, and the input seen in it in --input's event form ("in" is left
// out when there was none). `args` are the options that shape the run (the game's, the seed,
// the screen, the scene); options that only observe it (--events, --dump, --screenshot ...) are
// left out, so a replay can ask for its own. `prefs` is the preference store the run started
// from (absent: none), `settings` the desktop settings (language, reduced motion ...); a replay
// starts from copies of them in a throwaway folder, so that it plays as the recorded run did and
// never touches the player's records or settings.
//
// A recording of part of a run (a game's kept attempt) starts where its first scene finished
// loading and says how the run stood there: "start": {"random": [4 words in hex], "physics_time":
// seconds gathered towards the next physics step, "time_scale": ...}. Its frames may leave "c"
// out: what came before the part (objects kept from earlier scenes) is not the same in a replay,
// so there is no state to compare. "note" is the recording program's own (a game's attempt: its
// stage and outcome).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"

namespace engine {

class Runtime;

class Replay {
public:
    static constexpr int FORMAT = 1;

    struct Frame {
        int64_t frame = 0;
        float dt = 0.0f;
        uint64_t checksum = 0;
        bool checked = true;  // false: the frame carries no checksum
    };

    /// How the run stood where a part-of-a-run recording begins.
    struct Start {
        bool given = false;
        Random::GeneratorState random{};
        double physicsTime = 0.0;
        float timeScale = 1.0f;
        /// The state now (to record it).
        static Start Now(const Runtime& runtime);
        /// Puts it back, at the point where it was taken.
        void Apply(Runtime& runtime) const;
    };

    /// Reads a recording; nothing and `error` (file and line) when it is missing or damaged. A
    /// last line cut short (a run that crashed while writing it) is dropped.
    static std::optional<Replay> Load(const std::string& path, std::string& error);

    /// The running program's identity: a hash of its linker build ID (else of its executable's
    /// bytes), so that a rebuild with any change refuses an old recording rather than drifting
    /// from it.
    static const std::string& BuildId();
    /// A hash of the content a run reads from `roots`: every file's path and size, and the bytes
    /// of the data files (JSON, SVG); audio counts by size, since no simulated state hears it.
    static std::string ContentHash(const std::vector<std::string>& roots);
    /// A cheap hash of the state the game plays on: the frame, the object count and every
    /// body's position, rotation and velocities.
    static uint64_t StateChecksum(const Runtime& runtime);

    std::string version;  // Version::Text(), for people: `build` is what must match
    std::string build;
    std::string content;
    uint64_t seed = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    std::string scene;
    std::vector<std::string> args;
    std::string prefs;     // the store file's bytes; empty: there was none
    std::string settings;  // the desktop settings file's bytes (UserSettings); empty: none
    bool pauseOnFocusLoss = true;
    Start start;
    std::string note;  // JSON text, empty when none
    std::vector<Frame> frames;
    /// The recorded input, checked as --input's is.
    ScriptedInput input;
};

} // namespace engine
