#pragma once
// The step both stage selects end with: remember the stage and the help panel for the game,
// then fade to "Game".
class StageSelection {
public:
    /// Stores `stageNo` in the cache manager with the help flag set and starts the move to
    /// "Game". Ignored while a scene move is already under way, so a second press in the same
    /// frame cannot change the stage that the running move will play.
    static void Select(int stageNo);
    /// Starts the move back to "Title".
    static void BackTitle();
};
