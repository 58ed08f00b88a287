#pragma once
// The rule that opens the stages of the stage select: a stage is open when its number is at
// most one more than the best cleared stage, so stage 1 is always open.
class StageLock {
public:
    /// The best cleared stage from the game records; 0 (only stage 1 open) when there is no
    /// record store or its entry cannot be read. A damaged entry is reported and left as it is.
    static int LoadBest();
    /// Stage 1 stays open whatever the record holds (a best below 0 included).
    static bool IsLocked(int stageNo, int best) { return stageNo > 1 && best < stageNo - 1; }
    /// Also locked: a stage whose scene is not in this build yet.
    static bool IsLocked(int stageNo);
    /// Cleared: at most the best cleared stage (a skipped stage counts, as it is recorded).
    static bool IsCleared(int stageNo, int best) { return stageNo >= 1 && stageNo <= best; }
};
