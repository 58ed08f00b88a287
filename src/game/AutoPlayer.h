#pragma once
// The built-in player of `--autoplay`. It watches the wig and moves the head only as a finger
// would: it presses on the play area and drags, through the same input layer as a real touch,
// at finger speeds, so every drag reaches the head through the touch catcher like a player's.
// With the keys or a pad as its device (`--autoplay-input`) it holds the arrow keys or leans
// the left stick instead, and takes the help away with Enter or the south button.
#include <deque>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Player;
class Wig;

class AutoPlayer : public engine::Component {
public:
    /// How well the built-in player plays: a careful expert sees and moves at once; lesser
    /// players see the wig late, move the finger slower and misjudge where it will land.
    struct Skill {
        const char* name = "expert";
        float reactionDelay = 0.0f;  // seconds between seeing the wig and acting on it
        float fingerSpeed = 1.0f;    // share of MAX_FINGER_SPEED
        float aimError = 0.0f;       // world units: spread of the misjudged landing point
        float aimHold = 0.5f;        // seconds a misjudgement lasts before it is made afresh
    };
    static constexpr const char* SKILL_NAMES = "expert, good, casual or beginner";
    /// The named skill, or none for an unknown name.
    static std::optional<Skill> SkillByName(const std::string& name);
    void SetSkill(const Skill& skill) { _skill = skill; }

    enum class Device { Touch, Keys, Pad };
    /// "touch", "keys" or "pad"; none for another name.
    static std::optional<Device> DeviceByName(const std::string& name);
    void SetDevice(Device device) { _device = device; }

    /// Fastest drag, in screen widths per second (a quick flick of a thumb).
    static constexpr float MAX_FINGER_SPEED = 3.0f;
    /// Where the finger goes down, as a share of the screen height from the bottom (on the head).
    static constexpr float PRESS_HEIGHT = 0.12f;

    /// Head x the player is aiming for now (world units); exposed for tests and the dump.
    float TargetX() const { return _targetX; }

    void LateUpdate() override;
    void OnDisable() override;
    void DumpState(nlohmann::json& out) const override;

    /// The head x to aim for, given the wig's pieces and the head: under the point where a
    /// falling wig will meet the dome, or under a resting wig's centre, leaning into its slide.
    static float ChooseTarget(const Wig& wig, const Player& head);

private:
    void Release();
    void TapHelp();
    void PressHelpKey();
    /// Keys or pad: steer towards the target (world units away) at this frame.
    void Steer(float offset, float pixelsPerUnit, float dt);
    void StopSteering();

    float AimFor(float seenTarget, bool resting);

    Skill _skill;
    std::deque<float> _seenTargets;  // one per frame, the newest last: what the player saw
    float _aimOffset = 0.0f;
    float _aimOffsetLeft = 0.0f;
    bool _fingerDown = false;
    engine::Vector2 _finger;  // screen pixels, y up
    float _targetX = 0.0f;
    Device _device = Device::Touch;
    int _held = 0;            // keys: the arrow held now (-1 left, 1 right)
    float _stick = 0.0f;      // pad: the left stick's lean now
    bool _helpKeyDown = false;
};
