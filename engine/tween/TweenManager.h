#pragma once
// Keeps and advances the playing tweens of the tween library, once per frame (in the Update
// step), on a hidden object that survives scene loads; made on the first tween. When the
// runtime goes, so do its tweens (their handles stay valid and inactive).
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Tween;

class TweenManager final : public Component {
public:
    ~TweenManager() override;
    void Update() override;

    /// The current runtime's manager, made if `create` and there is none (null without a runtime).
    static TweenManager* Get(bool create);
    void Add(const std::shared_ptr<Tween>& tween);
    int Kill(const GameObject* target, bool complete);
    void KillAll();
    int ActiveCount() const;

private:
    std::vector<std::shared_ptr<Tween>> _tweens;
};

} // namespace engine
