#include "src/game/Player.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "src/core/TransformExtension.h"
#include "src/game/GameManager.h"
#include "src/ui/FallThroughCatcher.h"

WIGDROP_COMPONENT(Player);

void Player::DeclareFields(engine::FieldList<Player>& f) {
    f.Add("Skins", &Player::Skins)
        .NotNull()
        .Add("_isMirror", &Player::_isMirror)
        .Add("_surfaceSpeedRate", &Player::_surfaceSpeedRate)
        .Add("_isFreeze", &Player::_isFreeze);
}

bool Player::IsIPX() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    return w > 0 && h / w >= 2.0f;
}

void Player::Awake() {
    _surfaceEffector2D = gameObject()->GetComponent<engine::SurfaceEffector2D>();
    _rigidbody2D = gameObject()->GetComponent<engine::Rigidbody2D>();
}

void Player::Start() {
    if (FallThroughCatcher* catcher = FallThroughCatcher::Instance()) {
        engine::Ref<Player> self(this);
        _dragSubscription = catcher->onDrag.Add([self](engine::Vector2 delta) {
            if (Player* p = self.Get()) p->OnDrag(delta);
        });
        _pressStartSubscription = catcher->onPressStart.Add([self] {
            if (Player* p = self.Get()) p->OnPressStart();
        });
    }
    TransformExtension::positionY(transform(), START_PLAYER_POSITION_Y);
    _isIPX = IsIPX();
    if (GameManager* gm = GameManager::Instance()) gm->RegisterPlayer(this);
}

void Player::Update() {
    if (engine::SurfaceEffector2D* e = _surfaceEffector2D.Get()) e->SetSpeed(e->Speed() * SURFACE_SPEED_DECAY);
}

void Player::OnDrag(engine::Vector2 delta) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsPlayingGame() || _isFreeze) return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // The drag as a world distance: the screen point of the delta seen from a corner-origin
    // camera, shifted by half the view.
    const engine::Vector3 p = camera->ScreenToWorldPoint({delta.x, delta.y, camera->NearClipPlane()});
    const float size = camera->OrthographicSize();
    const engine::Vector2 world{p.x + size * camera->Aspect(), p.y + size};
    const float dx = _isMirror ? -world.x : world.x;
    const float dy = world.y;
    const engine::Vector3 from = transform().Position();
    engine::Vector3 pos = from + engine::Vector3{dx, dy, 0.0f};
    if (_isIPX) {
        pos.y = std::clamp(pos.y, LOWER_LIMIT_IPX, UPPER_LIMIT_IPX);
    } else {
        pos.y = std::clamp(pos.y, LOWER_LIMIT, UPPER_LIMIT);
    }
    // Sideways the band is the camera's view: a held key or swipe after swipe never loses the
    // head off the screen. A head placed outside it is not pulled in, only kept from going further.
    const float centre = camera->transform().Position().x;
    const float half = size * camera->Aspect();
    pos.x = std::clamp(pos.x, std::min(centre - half, from.x), std::max(centre + half, from.x));
    transform().SetPosition(pos);
    // The surface follows the way the head really went: a head held at the edge pushes nothing.
    const float moved = pos.x - from.x;
    if (engine::SurfaceEffector2D* e = _surfaceEffector2D.Get()) e->SetSpeed(-(moved * _surfaceSpeedRate));
}

void Player::SelectSkin(int skinId) {
    engine::SurfaceEffector2D* previous = _surfaceEffector2D.Get();
    const float speed = previous ? previous->Speed() : 0.0f;
    for (size_t i = 0; i < Skins.size(); ++i) {
        engine::GameObject* skin = Skins[i].Get();
        if (!skin) continue;
        if (static_cast<int>(i) == skinId) {
            skin->SetActive(true);
            _surfaceEffector2D = skin->GetComponent<engine::SurfaceEffector2D>();
            if (previous && _surfaceEffector2D) _surfaceEffector2D->SetSpeed(speed);
        } else {
            skin->SetActive(false);
        }
    }
}

void Player::DumpState(nlohmann::json& out) const {
    if (engine::SurfaceEffector2D* e = _surfaceEffector2D.Get()) out["surfaceSpeed"] = e->Speed();
    out["isIPX"] = _isIPX;
}
