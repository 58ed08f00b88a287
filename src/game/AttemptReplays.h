#pragma once
// Keeps the last attempt of every stage, and its best clear, as small replays in the data folder
// (replays/stageN-last.rec and stageN-best.rec beside the preference store: two files a stage
// at most). Each attempt is written as it is played into replays/attempt-PID.rec (the crash
// report names it; games sharing a store each have their own), from the end of the frame in which the scene "Game" loaded until its result shows;
// then the file, with the attempt's outcome in its header, replaces the stage's last attempt,
// and a clear in fewer frames than the kept best replaces that too. Files are replaced through
// a new file and a rename, so a crash leaves the old or the new one, never half of one.
//
// Watch plays a stage's last attempt back in the game scene (engine::ReplayPlayer): the stage
// as it was, the player's moves as they were; a click, a touch or Escape skips to its result.
// An attempt played back is not recorded and changes no record.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Subscription.h"

namespace engine {
class RunRecorder;
}

class AttemptReplays final : public engine::Subsystem {
public:
    static constexpr const char* FOLDER = "replays";

    /// `runArgs`: the options besides the stage and screen that a kept attempt needs to play on
    /// its own with --replay (the built-in player's).
    AttemptReplays(engine::Runtime& runtime, std::vector<std::string> runArgs);
    ~AttemptReplays() override;
    static AttemptReplays* Instance();

    static std::filesystem::path Folder();
    static std::filesystem::path LastPath(int stage);
    static std::filesystem::path BestPath(int stage);

    /// The attempt reached its result (GameManager calls this, once per attempt).
    void Finish(bool cleared, const std::string& cause);
    /// Whether a last attempt of `stage` is kept (or being kept at the end of this frame).
    bool HasLast(int stage) const;
    /// Plays the last attempt of `stage` back: loads the game scene for it. False with `error`
    /// when there is none or it cannot be read.
    bool Watch(int stage, std::string& error);

    void EndOfFrame() override;

private:
    void Begin(int stage);
    void Keep();

    engine::Runtime& _runtime;
    std::vector<std::string> _runArgs;
    engine::Subscription _onLoaded;
    std::unique_ptr<engine::RunRecorder> _recorder;
    int _stage = 0;
    int64_t _startFrame = 0;  // the frame in which the attempt's scene loaded
    int64_t _frames = 0;
    struct Outcome {
        bool cleared = false;
        std::string cause;
    };
    std::optional<Outcome> _finished;  // kept after this frame is written
    // Whether each stage's last attempt is on disk, as last looked (a result panel asks every
    // frame): looked at again after every scene change, and known at once for what this game
    // keeps itself.
    mutable std::map<int, bool> _lastOnDisk;
};
