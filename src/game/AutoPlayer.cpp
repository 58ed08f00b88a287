#include "src/game/AutoPlayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "src/game/GameHelp.h"
#include "src/game/GameManager.h"
#include "src/game/Player.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"
#include "src/ui/FallThroughCatcher.h"

WIGDROP_COMPONENT(AutoPlayer);

namespace {
constexpr float GRAVITY = 9.81f;
// Dome of the head art at scale 1: centre above the pivot and radius.
constexpr float DOME_CENTRE_Y = 0.25f;
constexpr float DOME_RADIUS = 1.14f;
// Seconds of look-ahead on the wig's sideways speed while it rests on the head: the head goes
// to where the wig's centre is going, not where it is. (A term on the speed relative to the
// head would feed the head's own jumps back into the aim and make it shake.)
constexpr float LOOK_AHEAD = 0.3f;
// Share of a lesser player's misjudgement that stays once the wig rests on the head.
constexpr float RESTING_AIM_SHARE = 0.6f;

// Expert first: the player of a plain `--autoplay`.
constexpr AutoPlayer::Skill SKILLS[] = {
    {"expert", 0.0f, 1.0f, 0.0f, 0.5f},
    {"good", 0.15f, 0.6f, 0.15f, 0.5f},
    {"casual", 0.3f, 0.4f, 0.3f, 0.6f},
    {"beginner", 0.5f, 0.25f, 0.5f, 0.8f},
};

// The wig to play for: one already on the head before any other (a second wig coming down
// must not lure the head away from a count that is running), then the registered wig, then
// any wig in play.
Wig* WatchedWig() {
    GameManager* gm = GameManager::CachedInstance();
    if (!gm) return nullptr;
    auto inPlay = [](Wig* w) { return w && w->NeedToNotice() && w->LiveFragmentCount() > 0; };
    Wig* registered = gm->RegisteredWig();
    if (inPlay(registered) && registered->TouchingFragmentCount() > 0) return registered;
    Wig* any = nullptr;
    for (Wig* w : engine::Runtime::Current().FindObjectsOfType<Wig>()) {
        if (!inPlay(w)) continue;
        if (w->TouchingFragmentCount() > 0) return w;
        if (!any) any = w;
    }
    return inPlay(registered) ? registered : any;
}
} // namespace

std::optional<AutoPlayer::Skill> AutoPlayer::SkillByName(const std::string& name) {
    for (const Skill& s : SKILLS) {
        if (name == s.name) return s;
    }
    return std::nullopt;
}

float AutoPlayer::AimFor(float seenTarget, bool resting) {
    // What the player acts on now is what it saw a reaction time ago.
    const float dt = engine::Time::DeltaTime();
    const size_t lag = static_cast<size_t>(_skill.reactionDelay / dt + 0.5f);
    _seenTargets.push_back(seenTarget);
    while (_seenTargets.size() > lag + 1) _seenTargets.pop_front();
    float target = _seenTargets.front();
    if (_skill.aimError > 0.0f) {
        _aimOffsetLeft -= dt;
        if (_aimOffsetLeft <= 0.0f) {
            _aimOffset = engine::Random::Range(-_skill.aimError, _skill.aimError);
            _aimOffsetLeft = _skill.aimHold;
        }
        // Where a falling wig will land is hard to judge; under a resting one the eye is surer.
        target += resting ? _aimOffset * RESTING_AIM_SHARE : _aimOffset;
    }
    return target;
}

float AutoPlayer::ChooseTarget(const Wig& wig, const Player& head) {
    engine::Vector2 com, vel;
    float gravityScale = 0.0f;
    int n = 0;
    for (const auto& ref : wig.WigFragments()) {
        WigFragment* f = ref.Get();
        if (!f) continue;
        com += f->transform().Position().XY();
        if (engine::Rigidbody2D* body = f->Body()) {
            vel += body->Velocity();
            gravityScale += body->GravityScale();
        }
        ++n;
    }
    const engine::Vector3 headPos = head.transform().Position();
    if (n == 0) return headPos.x;
    com = com / static_cast<float>(n);
    vel = vel / static_cast<float>(n);
    gravityScale /= static_cast<float>(n);
    const float scale = head.transform().LossyScale().y;
    const float domeTop = headPos.y + (DOME_CENTRE_Y + DOME_RADIUS) * scale;
    const bool touching = wig.TouchingFragmentCount() > 0;
    if (!touching && com.y > domeTop) {
        // Falling: be under the point where it will reach the top of the dome.
        const float h = com.y - domeTop;
        const float g = GRAVITY * gravityScale;
    const float t = g > 0.0f ? (vel.y + std::sqrt(vel.y * vel.y + 2.0f * g * h)) / g : 0.0f;
        return com.x + vel.x * t;
    }
    return com.x + LOOK_AHEAD * vel.x;
}

void AutoPlayer::Release() {
    if (!_fingerDown) return;
    engine::Input::PointerUp(0, {_finger.x, static_cast<float>(engine::Screen::Height()) - _finger.y});
    _fingerDown = false;
}

void AutoPlayer::OnDisable() {
    Release();
    StopSteering();
}

std::optional<AutoPlayer::Device> AutoPlayer::DeviceByName(const std::string& name) {
    if (name == "touch") return Device::Touch;
    if (name == "keys") return Device::Keys;
    if (name == "pad") return Device::Pad;
    return std::nullopt;
}

void AutoPlayer::PressHelpKey() {
    // Down in one frame, up in the next, as a player taps Enter or the south button.
    const bool pad = _device == Device::Pad;
    const bool down = !_helpKeyDown;
    _helpKeyDown = down;
    engine::Input::Post([pad, down] {
        if (pad) {
            engine::Input::ControllerButton("a", down);
        } else {
            engine::Input::Key("Return", down);
        }
    });
}

void AutoPlayer::Steer(float offset, float pixelsPerUnit, float dt) {
    const float width = static_cast<float>(engine::Screen::Width());
    const float keySpeed = FallThroughCatcher::KEY_DRAG_SPEED * width;  // pixels a second
    const float want = offset * pixelsPerUnit;                            // pixels to go
    if (_device == Device::Keys) {
        // A key moves at one speed: hold it while more than a frame's move is left.
        const int held = std::fabs(want) > keySpeed * dt ? (want > 0.0f ? 1 : -1) : 0;
        if (held == _held) return;
        const int was = _held;
        _held = held;
        engine::Input::Post([was, held] {
            if (was != 0) engine::Input::Key(was > 0 ? "Right" : "Left", false);
            if (held != 0) engine::Input::Key(held > 0 ? "Right" : "Left", true);
        });
        return;
    }
    // The stick leans in proportion: the speed that covers the way in a tenth of a second, up
    // to the skill's share of a full lean.
    constexpr float CATCH_UP_SECONDS = 0.1f;
    const float rate = std::min(_skill.fingerSpeed, std::fabs(want) / CATCH_UP_SECONDS / keySpeed);
    const float dz = FallThroughCatcher::STICK_DEAD_ZONE;
    float lean = std::fabs(want) < 0.5f ? 0.0f : dz + rate * (1.0f - dz);
    lean = std::min(lean, 1.0f) * (want > 0.0f ? 1.0f : -1.0f);
    if (lean == _stick) return;
    _stick = lean;
    engine::Input::Post([lean] { engine::Input::ControllerAxis("leftx", lean); });
}

void AutoPlayer::StopSteering() {
    if (_held != 0) {
        const int was = _held;
        engine::Input::Post([was] { engine::Input::Key(was > 0 ? "Right" : "Left", false); });
    }
    if (_stick != 0.0f) engine::Input::Post([] { engine::Input::ControllerAxis("leftx", 0.0f); });
    _held = 0;
    _stick = 0.0f;
}

void AutoPlayer::TapHelp() {
    // A tap in the middle of the screen, released in the next frame, as a player would do to
    // dismiss the help.
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (_fingerDown) {
        Release();
        return;
    }
    _finger = {width * 0.5f, height * 0.5f};
    engine::Input::PointerDown(0, {_finger.x, height - _finger.y});
    _fingerDown = true;
}

void AutoPlayer::LateUpdate() {
    GameHelp* help = engine::Runtime::Current().FindObjectOfType<GameHelp>();
    if (help && help->IsActiveAndEnabled()) {
        if (_device == Device::Touch) {
            TapHelp();
        } else {
            PressHelpKey();
        }
        return;
    }
    if (_helpKeyDown) PressHelpKey();  // its release
    GameManager* gm = GameManager::Instance();
    Player* head = gm ? gm->RegisteredPlayer() : nullptr;
    engine::Camera* camera = engine::Camera::Main();
    if (!gm || !gm->IsPlayingGame() || !head || !camera) {
        Release();
        StopSteering();
        return;
    }
    const float dt = engine::Time::DeltaTime();
    if (dt <= 0.0f) return;
    const engine::Vector3 headPos = head->transform().Position();

    Wig* wig = WatchedWig();
    _targetX = AimFor(wig ? ChooseTarget(*wig, *head) : 0.0f, wig && wig->TouchingFragmentCount() > 0);
    // Keep the head's middle on the screen.
    const float halfWidth = camera->OrthographicSize() * camera->Aspect();
    _targetX = std::clamp(_targetX, -halfWidth, halfWidth);

    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const float pixelsPerUnit = camera->PixelsPerUnit();
    if (_device != Device::Touch) {
        Steer(_targetX - headPos.x, pixelsPerUnit, dt);
        return;
    }
    if (!_fingerDown) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(headPos);
        _finger = {std::clamp(screen.x, 1.0f, width - 1.0f), height * PRESS_HEIGHT};
        engine::Input::PointerDown(0, {_finger.x, height - _finger.y});
        _fingerDown = true;
        return;
    }
    const float maxStep = MAX_FINGER_SPEED * _skill.fingerSpeed * width * dt;
    const float want = (_targetX - headPos.x) * pixelsPerUnit;
    const float step = std::clamp(want, -maxStep, maxStep);
    if (std::fabs(step) < 0.5f) return;
    _finger.x += step;
    if (_finger.x < 0.0f || _finger.x > width) {
        // Out of room at the edge of the glass: lift and put the finger down again.
        _finger.x = std::clamp(_finger.x, 0.0f, width);
        Release();
        return;
    }
    engine::Input::PointerMove(0, {_finger.x, height - _finger.y});
}

void AutoPlayer::DumpState(nlohmann::json& out) const {
    out["targetX"] = _targetX;
    out["fingerDown"] = _fingerDown;
    out["skill"] = _skill.name;
    out["device"] = _device == Device::Touch ? "touch" : (_device == Device::Keys ? "keys" : "pad");
}
