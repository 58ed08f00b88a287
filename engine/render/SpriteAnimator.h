#pragma once
// Flip-book animation: shows `frames` one after another at `frameRate` frames per second on the
// object's SpriteRenderer (if it has one). The shown frame is readable by name either way.
//
// Scene fields: frames (sprite names), frameRate (12), loop (true), playOnStart (true),
// unscaledTime (false: runs on the game clock and stands still at time scale 0).
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class SpriteAnimator : public Component {
public:
    /// From the first frame.
    void Play();
    /// Keeps the frame shown now.
    void Stop();
    bool IsPlaying() const { return _playing; }
    /// The sprite name shown now ("" with no frames).
    const std::string& CurrentSprite() const;
    int CurrentFrame() const { return _frame; }
    const std::vector<std::string>& Frames() const { return _frames; }
    void SetFrames(std::vector<std::string> frames);
    float FrameRate() const { return _frameRate; }
    void SetFrameRate(float fps) { _frameRate = fps; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;
    static void DeclareFields(FieldList<SpriteAnimator>& f);

private:
    void Show();

    std::vector<std::string> _frames;
    float _frameRate = 12.0f;
    bool _loop = true;
    bool _playOnStart = true;
    bool _unscaledTime = false;
    bool _playing = false;
    int _frame = 0;
    double _elapsed = 0.0;
};

} // namespace engine
