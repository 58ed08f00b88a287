/*
 * Turns elapsed time into a frame index and hands that frame's sprite name to the object's
 * SpriteRenderer. Play and SetFrames both rewind to the first frame, but only Play starts the
 * clock. Update touches the renderer only when the index changes.
 */
#include "engine/render/SpriteAnimator.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

WIGDROP_COMPONENT(SpriteAnimator);

void SpriteAnimator::DeclareFields(FieldList<SpriteAnimator>& f) {
    f.Add("frames", &SpriteAnimator::_frames)
        .Add("frameRate", &SpriteAnimator::_frameRate).Range(0, 1000)
        .Add("loop", &SpriteAnimator::_loop)
        .Add("playOnStart", &SpriteAnimator::_playOnStart)
        .Add("unscaledTime", &SpriteAnimator::_unscaledTime);
}

const std::string& SpriteAnimator::CurrentSprite() const {
    static const std::string NONE;
    if (_frames.empty()) return NONE;
    // The modulo keeps the index valid even if the list is shorter than `_frame`.
    return _frames[static_cast<size_t>(_frame) % _frames.size()];
}

void SpriteAnimator::SetFrames(std::vector<std::string> frames) {
    _frames = std::move(frames);
    _frame = 0;
    _elapsed = 0.0;
    Show();
}

void SpriteAnimator::Play() {
    _playing = true;
    _frame = 0;
    _elapsed = 0.0;
    Show();
}

void SpriteAnimator::Stop() { _playing = false; }

void SpriteAnimator::Start() {
    if (_playOnStart) {
        Play();
    } else {
        Show();
    }
}

void SpriteAnimator::Update() {
    if (!_playing || _frames.empty() || _frameRate <= 0.0f) return;
    // At 12 frames per second, five updates of 1/60 s give a step of 1; the small addend in the
    // step keeps a product rounded just below 1 from counting as 0.
    _elapsed += _unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // Frames advance by whole frame times so that rounding never drifts over a long loop.
    const int64_t step = static_cast<int64_t>(std::floor(_elapsed * _frameRate + 1e-6));
    const int64_t n = static_cast<int64_t>(_frames.size());
    int64_t frame = step;
    // With four frames, step 4 holds frame 3 and ends play; when looping, step 9 shows frame 1.
    if (!_loop && frame >= n) {
        frame = n - 1;
        _playing = false;
    }
    const int next = static_cast<int>(frame % n);
    if (next != _frame) {
        _frame = next;
        Show();
    }
}

void SpriteAnimator::Show() {
    if (_frames.empty()) return;
    if (auto* r = gameObject() ? gameObject()->GetComponent<SpriteRenderer>() : nullptr) r->SetSprite(CurrentSprite());
}

void SpriteAnimator::DumpState(nlohmann::json& out) const {
    out["sprite"] = CurrentSprite();
    out["frame"] = _frame;
    out["playing"] = _playing;
}

} // namespace engine
