/*
 * Flies by writing its own velocity to the body on each Update, rising on one animation frame and
 * sinking on the others. Awake ties the hinge to a wig piece while the wig is still a child; Init
 * then moves the wig out to the eagle's parent and starts the timers, so Awake must run before
 * Init. When the timers end, ReleaseWig opens the hinge and the eagle is destroyed, together with
 * its wig if that is a decoy.
 */
#include "src/gimmicks/Eagle.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/core/DebugLog.h"
#include "src/core/SortingLayerName.h"
#include "src/game/GameManager.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"

WIGDROP_COMPONENT(Eagle);

void Eagle::DeclareFields(engine::FieldList<Eagle>& f) { f.Add("_velocity", &Eagle::_velocity); }

Eagle::Eagle() = default;

void Eagle::Awake() {
    _body = gameObject()->GetComponent<engine::Rigidbody2D>();
    _joint = gameObject()->GetComponent<engine::HingeJoint2D>();
    _renderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    engine::HingeJoint2D* joint = _joint.Get();
    // A hinge that already has a body from content is left as it is.
    if (!joint || joint->ConnectedBody() || transform().ChildCount() == 0) return;
    // The wig comes from its own template, so the hinge cannot name one of its pieces in the
    // eagle's file: it takes the piece nearest the talons.
    // The pieces are looked up directly: the wig below wakes after the eagle.
    engine::GameObject* wigObject = transform().GetChild(0)->gameObject();
    if (!wigObject->GetComponent<Wig>()) return;
    // The anchor is in the eagle's local space; the pieces are compared by world position.
    const engine::Vector3 talons = transform().TransformPoint({joint->Anchor().x, joint->Anchor().y, 0.0f});
    engine::Rigidbody2D* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (WigFragment* f : wigObject->GetComponentsInChildren<WigFragment>(true)) {
        engine::Rigidbody2D* body = f->gameObject()->GetComponent<engine::Rigidbody2D>();
        // The search also returns switched-off pieces, which must not be hung from the hinge.
        if (!body || !f->gameObject()->ActiveSelf()) continue;
        const float d = (f->transform().Position() - talons).Magnitude();
        // Pieces at distances 0.4, 0.1 and 0.3 leave the second one chosen; on a tie the earlier
        // piece stays.
        if (d < best) {
            best = d;
            nearest = body;
        }
    }
    if (nearest) joint->SetConnectedBody(nearest);
}

void Eagle::Init(bool isFake, float lifeTime, float grabLimit) {
    _isFake = isFake;
    _lifeTime = lifeTime;
    _grabLimit = grabLimit;
    _initialised = true;
    if (transform().ChildCount() == 0) {
        DebugLog::LogError("Eagle: no wig under the eagle");
    } else {
        engine::GameObject* wigObject = transform().GetChild(0)->gameObject();
        _wig = wigObject;
        // From here the hinge alone holds the wig: it swings under the eagle instead of
        // moving with it like a drawing.
        wigObject->transform().SetParent(transform().Parent(), true);
        if (Wig* wig = wigObject->GetComponent<Wig>()) wig->SetNeedToNotice(!isFake);
    }
    if (GameManager* gm = GameManager::Instance()) {
        engine::Ref<Eagle> self(this);
        // The callback holds a Ref and looks it up on each call, so it does nothing once the eagle
        // is gone.
        _resultSubscription = gm->OnGameResult.Add([self](bool isClear) {
            if (Eagle* e = self.Get()) e->OnGameResult(isClear);
        });
    }
}

// Still answers after ReleaseWig, which opens the hinge but keeps `_wig`; Update relies on this to
// remove a decoy it has just let go.
Wig* Eagle::CarriedWig() const {
    engine::GameObject* o = _wig.Get();
    return o ? o->GetComponent<Wig>() : nullptr;
}

bool Eagle::IsHolding() const {
    engine::HingeJoint2D* joint = _joint.Get();
    return joint && joint->Enabled() && joint->ConnectedBody();
}

void Eagle::Update() {
    const float dt = engine::Time::DeltaTime();
    engine::SpriteRenderer* renderer = _renderer.Get();
    if (renderer && renderer->Sprite() == WING_BEAT_SPRITE) {
        const float x = transform().Position().x;
        // One beat frame can last several Updates, so the flag allows one sound per beat and is
        // set again once another sprite shows.
        if (_needToPlaySE && x > -SOUND_RANGE_X && x < SOUND_RANGE_X) {
            if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_FLAP_WING, 0.0f, 1.0f, 1.0f);
            _needToPlaySE = false;
        }
        _velocity.y = FLAP_RISE_SPEED;
    } else {
        _needToPlaySE = true;
        // After a beat leaves the speed at 1, sinking at 5 per second squared brings it back to 0
        // in 0.2 s, and the eagle then drops until the next beat.
        _velocity.y -= FALL_ACCELERATION * dt;
    }
    if (engine::Rigidbody2D* body = _body.Get()) body->SetVelocity(_velocity);
    // Without Init the eagle flies and flaps, but its timers do not run.
    if (!_initialised) return;

    _grabLimit -= dt;
    // A decoy ignores the grab limit and holds on until its life ends.
    if (_grabLimit <= 0.0f && !_isFake) ReleaseWig();
    _lifeTime -= dt;
    if (_lifeTime <= 0.0f) {
        // A true wig survives the eagle because Init took it out of the eagle's children.
        ReleaseWig();
        if (_isFake) {
            if (Wig* wig = CarriedWig()) wig->DestroySelf();
        }
        // Stops the timers, so another Update before the object goes cannot repeat this block.
        _initialised = false;
        engine::Runtime::Current().Destroy(gameObject());
    }
}

void Eagle::ReleaseWig() {
    engine::HingeJoint2D* joint = _joint.Get();
    if (!joint) return;
    // A joint without a connected body would pin the eagle to the world: it is switched off too.
    joint->SetConnectedBody(nullptr);
    joint->SetEnabled(false);
}

void Eagle::OnGameResult(bool) {
    // Dropping the subscription first means that only the first result is handled.
    Unsubscribe();
    if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetSortingLayerName(SortingLayerName::DEFAULT);
}

void Eagle::Unsubscribe() { _resultSubscription.Reset(); }

void Eagle::OnDestroy() { Unsubscribe(); }

void Eagle::DumpState(nlohmann::json& out) const {
    out["isFake"] = _isFake;
    out["holding"] = IsHolding();
    out["lifeTime"] = _lifeTime;
    out["grabLimit"] = _grabLimit;
}
