/*
 * Moves one shared State from armed to playing and back. Start arms it, the matching scene load
 * marks it loaded, and AfterFrame then applies the recorded start and begins play. While playing,
 * it needs NextFrame once before each frame and AfterFrame once after it, which stops play when
 * the frames run out.
 */
#include "engine/app/ReplayPlayer.h"

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"

namespace engine {
namespace {
struct State final : Service {
    std::optional<Replay> replay;
    bool loaded = false;   // the scene loaded in this frame: play from the next one
    bool playing = false;
    bool skip = false;
    size_t next = 0;       // the recorded frame the next frame plays
    Subscription onLoaded;
};

State& S() { return Services::Get<State>(); }
} // namespace

bool ReplayPlayer::Start(Replay replay, std::string& error) {
    if (replay.frames.empty()) {
        error = "the recording has no frames";
        return false;
    }
    Stop();
    State& s = S();
    s.replay = std::move(replay);
    s.onLoaded = Runtime::Current().OnSceneLoaded.Add([](Scene* scene, LoadSceneMode mode) {
        State& st = S();
        if (st.replay && !st.playing && mode == LoadSceneMode::Single && scene && scene->Name() == st.replay->scene)
            st.loaded = true;
    });
    return true;
}

void ReplayPlayer::Stop() {
    State& s = S();
    s.replay.reset();
    s.loaded = s.playing = s.skip = false;
    s.next = 0;
    s.onLoaded = {};
}

bool ReplayPlayer::Active() { return S().replay.has_value(); }
bool ReplayPlayer::Playing() { return S().playing; }
// Points into the State, so it must not be kept past Stop, which AfterFrame also calls.
const Replay* ReplayPlayer::Current() { return S().replay ? &*S().replay : nullptr; }
bool ReplayPlayer::SkipAsked() { return S().playing && S().skip; }
void ReplayPlayer::AskSkip() { S().skip = true; }

void ReplayPlayer::NextFrame(float& dt) {
    State& s = S();
    if (!s.playing) return;
    // In range because Start refuses an empty recording and AfterFrame stops play once next
    // reaches the end.
    dt = s.replay->frames[s.next].dt;
    ++s.next;
}

void ReplayPlayer::AfterFrame(Runtime& runtime) {
    State& s = S();
    if (s.loaded) {
        // Where the recording began: the end of the frame in which its scene loaded.
        s.loaded = false;
        s.playing = true;
        s.next = 0;
        s.replay->start.Apply(runtime);
        return;
    }
    if (s.playing && s.next >= s.replay->frames.size()) Stop();
}

// NextFrame has already moved next on, so during a frame it is that frame's number from 1: three
// recorded frames give 1, 2, 3.
int64_t ReplayPlayer::Frame() { return static_cast<int64_t>(S().next); }

ScriptedInput* ReplayPlayer::Input() {
    State& s = S();
    return s.playing ? &s.replay->input : nullptr;
}

} // namespace engine
