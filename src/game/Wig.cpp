#include "src/game/Wig.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/core/SceneObjectExtension.h"
#include "src/core/TagName.h"
#include "src/game/GameManager.h"
#include "src/game/RegisterWigWhenCollision.h"
#include "src/game/RidingCounter.h"
#include "src/game/WigFragment.h"
#include "src/game/GameUIManager.h"

WIGDROP_COMPONENT(Wig);

using engine::GameObject;
using engine::Ref;

void Wig::DeclareFields(engine::FieldList<Wig>& f) {
    f.Add("_tailFragment", &Wig::_tailFragment)
        .Add("_noRegister", &Wig::_noRegister)
        .Add("_needToNotice", &Wig::_needToNotice)
        .Add("_torquePower", &Wig::_torquePower);
}

namespace {
// The pieces on the wig and its descendants that are active themselves. The runtime wakes a
// tree parents first, so while the wig wakes its children are not yet marked active in the
// hierarchy; their own active flags tell which ones will be.
void CollectFragments(engine::GameObject* object, std::vector<Ref<WigFragment>>& out) {
    if (!object->ActiveSelf()) return;
    for (WigFragment* f : object->GetComponents<WigFragment>()) out.emplace_back(f);
    for (engine::Transform* child : object->transform().Children()) CollectFragments(child->gameObject(), out);
}
} // namespace

void Wig::Awake() {
    _wigFragmentList.clear();
    CollectFragments(gameObject(), _wigFragmentList);
    SceneObjectExtension::SetTagToChildren(gameObject(), TagName::WIG);
    Ref<Wig> self(this);
    for (const auto& ref : _wigFragmentList) {
        WigFragment* f = ref.Get();
        const int contact = f->OnContact.Add([self](GameObject* target) {
            if (Wig* w = self.Get()) w->OnFragmentContact(target);
        });
        const int contactPlayer = f->OnContactPlayer.Add([self] {
            if (Wig* w = self.Get()) w->OnFragmentContactPlayer();
        });
        _fragmentSubscriptions.push_back({ref, {contact, contactPlayer}});
        f->SetWig(this);
    }
}

void Wig::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    Ref<Wig> self(this);
    _gameEndSubscription = gm->OnGameEnd.Add([self](bool cleared) {
        if (Wig* w = self.Get()) w->OnGameEnd(cleared);
    });
    _subscribedToGameEnd = true;
    _started = true;
    // A wig that registers on its first touch of the head takes only the hair skin now; so does
    // one that starts held by a gimmick or as a decoy, until it is let go. With several wigs
    // in a scene, registering them all as they start would leave the last one registered,
    // which need not be the one that comes into play.
    if (_noRegister || gameObject()->GetComponent<RegisterWigWhenCollision>()) {
        gm->SoftUpdateWigSkin(this);
    } else if (!_needToNotice) {
        gm->SoftUpdateWigSkin(this);
        _registerWhenNoticed = true;
    } else {
        gm->RegisterWig(this);
    }
}

void Wig::SetNeedToNotice(bool notice) {
    _needToNotice = notice;
    if (!notice || !_registerWhenNoticed || !_started) return;
    _registerWhenNoticed = false;
    if (GameManager* gm = GameManager::Instance()) gm->RegisterWig(this);
}

void Wig::ReportLost(const char* cause) const {
    if (_needToNotice) engine::EventLog::Emit("wig_lost", {{"cause", cause}});
}

void Wig::OnDestroy() { Unsubscribe(); }

void Wig::Unsubscribe() {
    if (_subscribedToGameEnd) {
        if (GameManager* gm = GameManager::CachedInstance()) gm->OnGameEnd.Remove(_gameEndSubscription);
        _subscribedToGameEnd = false;
    }
    for (auto& [ref, ids] : _fragmentSubscriptions) {
        if (WigFragment* f = ref.Get()) {
            f->OnContact.Remove(ids.first);
            f->OnContactPlayer.Remove(ids.second);
        }
    }
    _fragmentSubscriptions.clear();
}

void Wig::DestroySelf() {
    Unsubscribe();
    engine::Runtime::Current().Destroy(gameObject());
}

void Wig::OnFragmentContact(GameObject* target) {
    _isCollistionLimit = CONTACT_BURST_TIME;
    for (const auto& t : _collisionTargetList) {
        if (t.Get() == target) return;
    }
    _collisionTargetList.emplace_back(target);
    if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_FALL_WIG, 0.0f, 1.0f, 1.0f);
}

void Wig::OnFragmentContactPlayer() {
    _torquePower = 0.0f;
    if (_needToNotice) _hasTouchedHead = true;
}

void Wig::OnGameEnd(bool) {
    if (!_needToNotice) return;
    for (const auto& ref : _wigFragmentList) {
        if (WigFragment* f = ref.Get()) f->Stop();
    }
}

void Wig::ApplySpin() {
    const float wigX = transform().Position().x;
    for (const auto& ref : _wigFragmentList) {
        WigFragment* f = ref.Get();
        if (!f) continue;
        if (engine::Rigidbody2D* body = f->Body()) {
            // Sized for pieces of unit mass, as every force on the wig is.
            body->AddForce({0.0f, _torquePower * (f->transform().Position().x - wigX) * body->Mass()});
        }
    }
}

void Wig::AddTorque(float power) {
    _torquePower = power;
    ApplySpin();
}

void Wig::AddForce(engine::Vector2 force) {
    for (const auto& ref : _wigFragmentList) {
        WigFragment* f = ref.Get();
        if (!f) continue;
        if (engine::Rigidbody2D* body = f->Body()) body->AddForce(force);
    }
}

void Wig::SetHairSkin(int hairSkin) {
    GameManager* gm = GameManager::Instance();
    if (!gm || hairSkin < 0 || hairSkin >= static_cast<int>(gm->HairSkins.size())) return;
    const std::string& sprite = gm->HairSkins[static_cast<size_t>(hairSkin)];
    for (const auto& ref : _wigFragmentList) {
        WigFragment* f = ref.Get();
        if (!f) continue;
        if (auto* renderer = f->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true)) {
            renderer->SetSprite(sprite);
        }
    }
}

int Wig::LiveFragmentCount() const {
    return static_cast<int>(std::count_if(_wigFragmentList.begin(), _wigFragmentList.end(),
                                          [](const Ref<WigFragment>& f) { return static_cast<bool>(f); }));
}

int Wig::TouchingFragmentCount() const {
    return static_cast<int>(std::count_if(_wigFragmentList.begin(), _wigFragmentList.end(),
                                          [](const Ref<WigFragment>& f) { return f && f->IsCollision(); }));
}

void Wig::LateUpdate() {
    _isDeceleration = false;
    for (const auto& ref : _wigFragmentList) {
        WigFragment* f = ref.Get();
        engine::Rigidbody2D* body = f ? f->Body() : nullptr;
        if (body && body->Velocity().y > DECELERATION_SPEED) {
            _isDeceleration = true;
            break;
        }
    }
    _isCollistionLimit = std::max(0.0f, _isCollistionLimit - engine::Time::DeltaTime());
    if (_isCollistionLimit == 0.0f) _collisionTargetList.clear();
    if (_torquePower != 0.0f) ApplySpin();
    if (!_needToNotice) return;

    const int live = LiveFragmentCount();
    const int touching = TouchingFragmentCount();
    GameUIManager* ui = GameUIManager::Instance();
    RidingCounter* counter = ui ? ui->Counter() : nullptr;
    if (!counter) return;
    // Strictly more than the minimum share rides; a few pieces on the head hold the counter as
    // it is, neither fed nor drained.
    if (live > 0 && static_cast<float>(touching) / static_cast<float>(live) > MINIMUM_RIDING_RATE) {
        counter->RideWig(this);
    } else if (touching == 0) {
        counter->FallWig();
    }
}

void Wig::DumpState(nlohmann::json& out) const {
    out["fragments"] = LiveFragmentCount();
    out["touching"] = TouchingFragmentCount();
    out["needToNotice"] = _needToNotice;
    out["touchedHead"] = _hasTouchedHead;
}
