/*
 * Listens to every valid fragment of the wig on the same object; the first contact with the head
 * drops all the subscriptions and hands the wig to the game manager.
 */
#include "src/game/RegisterWigWhenCollision.h"

#include "src/game/GameManager.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"

WIGDROP_COMPONENT(RegisterWigWhenCollision);

void RegisterWigWhenCollision::Awake() { _wig = gameObject()->GetComponent<Wig>(); }

void RegisterWigWhenCollision::Start() {
    Wig* wig = _wig.Get();
    if (!wig) return;
    engine::Ref<RegisterWigWhenCollision> self(this);
    for (const auto& ref : wig->WigFragments()) {
        WigFragment* f = ref.Get();
        if (!f) continue;
        _subscriptions.push_back(f->OnContactPlayer.Add([self] {
            if (RegisterWigWhenCollision* r = self.Get()) r->Register();
        }));
    }
}

void RegisterWigWhenCollision::OnDestroy() { Unsubscribe(); }

void RegisterWigWhenCollision::Unsubscribe() { _subscriptions.clear(); }

void RegisterWigWhenCollision::Register() {
    // Stops a further contact from registering the wig again.
    if (_executed) return;
    Unsubscribe();
    Wig* wig = _wig.Get();
    GameManager* gm = GameManager::Instance();
    if (wig && gm) gm->RegisterWig(wig);
    // Set even if the wig or the manager is gone, so the first contact is the only try.
    _executed = true;
}
