#pragma once
// Added to a wig so that it becomes the game manager's wig only when one of its pieces first
// touches the head, instead of when it starts.
#include <utility>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

class Wig;
class WigFragment;

class RegisterWigWhenCollision : public engine::Component {
public:
    bool Executed() const { return _executed; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Register();
    void Unsubscribe();

    engine::Ref<Wig> _wig;
    bool _executed = false;
    std::vector<engine::Subscription> _subscriptions;
};
