#pragma once
// One looping sound that runs while a stage plays: silent while the game is paused, back on
// resume, and stopped for good when the game ends. The dryer, the shower and the flame each
// hold one.
#include <string>

#include "engine/core/Subscription.h"

class LoopingStageSound {
public:
    explicit LoopingStageSound(std::string seName) : _seName(std::move(seName)) {}
    LoopingStageSound(const LoopingStageSound&) = delete;
    LoopingStageSound& operator=(const LoopingStageSound&) = delete;
    ~LoopingStageSound() { Release(); }

    /// Follows the game manager's pause and end events from now on (nothing without one).
    void Subscribe();
    /// Starts the loop unless it already runs, the game is paused or the game has ended (a
    /// delayed start that comes too late stays silent).
    void Play();
    /// The owner goes away: stops a loop that still runs and leaves the events.
    void Release();

    bool IsLooping() const { return _isLooping; }
    bool HasEnded() const { return _hasEnded; }
    const std::string& SEName() const { return _seName; }

private:
    void OnGamePause(bool paused);
    void OnGameEnd(bool cleared);
    void Stop(bool lookUp);
    void Unsubscribe();

    std::string _seName;
    bool _isLooping = false;
    bool _isPaused = false;
    bool _hasEnded = false;
    engine::Subscription _pauseSubscription;
    engine::Subscription _endSubscription;
};
