#pragma once
// A wig: the root of a chain of hair pieces. After every frame it counts the pieces touching
// the head and tells the riding counter whether it rides (more than a tenth touch) or has
// fallen (none touch). It also plays the landing sound once per object struck in a burst of
// contacts, damps pieces that fly up too fast, spins until it first touches the head, and
// freezes the pieces lying on the head when the game ends.
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class WigFragment;

class Wig : public engine::Component {
public:
    static constexpr float MINIMUM_RIDING_RATE = 0.1f;
    static constexpr float CONTACT_BURST_TIME = 0.1f;
    static constexpr float DECELERATION_SPEED = 5.0f;

    const std::vector<engine::Ref<WigFragment>>& WigFragments() const { return _wigFragmentList; }
    engine::GameObject* TailFragment() const { return _tailFragment.Get(); }
    bool IsDeceleration() const { return _isDeceleration; }
    bool NeedToNotice() const { return _needToNotice; }
    /// A wig that was held or a decoy when it started registers with the game manager the
    /// moment it is let go: the wig in play is the registered one, never one still held.
    void SetNeedToNotice(bool notice);
    /// Whether any piece has touched the head in this game (a miss after that is a fall off).
    bool HasTouchedHead() const { return _hasTouchedHead; }
    /// A hazard takes this wig out of play for good ("cut", "eaten"): reported as a `wig_lost`
    /// event while the wig is the one in play, so a miss can be told by its cause.
    void ReportLost(const char* cause) const;
    float TorquePower() const { return _torquePower; }

    void AddTorque(float power);
    void AddForce(engine::Vector2 force);
    void SetHairSkin(int hairSkin);
    void DestroySelf();

    /// Live pieces and live pieces touching the head, as the after-frame pass counts them.
    int LiveFragmentCount() const;
    int TouchingFragmentCount() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void DumpState(nlohmann::json& out) const override;

    static void DeclareFields(engine::FieldList<Wig>& f);

private:
    void OnFragmentContact(engine::GameObject* target);
    void OnFragmentContactPlayer();
    void OnGameEnd(bool isClear);
    void ApplySpin();
    void Unsubscribe();

    std::vector<engine::Ref<WigFragment>> _wigFragmentList;
    std::vector<std::pair<engine::Ref<WigFragment>, std::pair<int, int>>> _fragmentSubscriptions;
    engine::Ref<engine::GameObject> _tailFragment;
    bool _noRegister = false;
    bool _needToNotice = true;
    bool _started = false;
    bool _registerWhenNoticed = false;
    bool _hasTouchedHead = false;
    float _torquePower = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> _collisionTargetList;
    float _isCollistionLimit = 0.0f;
    bool _isDeceleration = false;
    int _gameEndSubscription = 0;
    bool _subscribedToGameEnd = false;
};
