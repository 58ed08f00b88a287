#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. Append puts a tween after
// everything so far, Join starts it with the last appended one, Insert at a given time;
// AppendInterval waits, AppendCallback calls at that point. The sequence's own ease (linear by
// default) bends its whole timeline; each tween keeps its own ease inside its span. A tween
// in a sequence is driven by it (and no longer on its own); the sequence is killed when any of
// its tweens' targets is destroyed.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    Sequence();

    Sequence& Append(const std::shared_ptr<Tween>& tween);
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    Sequence& Insert(float atSeconds, const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback fn);
    Sequence& InsertCallback(float atSeconds, Callback fn);

    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetDelay(float s) { Tween::SetDelay(s); return *this; }
    Sequence& SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& OnComplete(Callback fn) { Tween::OnComplete(std::move(fn)); return *this; }
    Sequence& SetTarget(GameObject* target) { Tween::SetTarget(target); return *this; }

    float Duration() const override { return _duration; }

protected:
    void Render(float loopTime) override;
    bool AnyTargetLost() const override;

private:
    struct Item {
        std::shared_ptr<Tween> tween;
        float start = 0.0f;
    };
    struct Cue {
        float at = 0.0f;
        Callback fn;
        bool fired = false;
    };
    bool Adopt(const std::shared_ptr<Tween>& tween);

    std::vector<Item> _items;
    std::vector<Cue> _cues;
    float _duration = 0.0f;
    float _lastAppendStart = 0.0f;
    float _lastTime = -1.0f;
};

} // namespace engine
