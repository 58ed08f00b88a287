/*
 * Simulates particles in world coordinates and hands them to the draw list as sprites, or as plain
 * rectangles when no sprite is named. Update drives Simulate, which moves and ages the live
 * particles, drops the expired ones and then, while `_emitting` is set, creates new ones. Play and
 * Stop switch that flag, and every new particle passes through EmitOne, which enforces the cap.
 * Collect and GetBounds only read the particles.
 */
#include "engine/render/ParticleEmitter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

WIGDROP_COMPONENT(ParticleEmitter);

void ParticleEmitter::DeclareFields(FieldList<ParticleEmitter>& f) {
    f.Add("sprite", &ParticleEmitter::_sprite)
        .Add("startColor", &ParticleEmitter::_startColor)
        .Add("endAlpha", &ParticleEmitter::_endAlpha)
        .Add("looping", &ParticleEmitter::_looping)
        .Add("playOnStart", &ParticleEmitter::_playOnStart)
        .Add("duration", &ParticleEmitter::_duration).Range(0, 3600)
        .Add("emissionRate", &ParticleEmitter::_emissionRate).Range(0, MAX_EMISSION_RATE)
        .Add("burst", &ParticleEmitter::_burst).Range(0, MAX_PARTICLES)
        .Add("lifetime", &ParticleEmitter::_lifetime).Range(0, 3600)
        .Add("speed", &ParticleEmitter::_speed)
        .Add("speedVariation", &ParticleEmitter::_speedVariation)
        .Add("angle", &ParticleEmitter::_angle)
        .Add("spreadAngle", &ParticleEmitter::_spreadAngle)
        .Add("gravity", &ParticleEmitter::_gravity)
        .Add("size", &ParticleEmitter::_size).Range(0, 1e4)
        .Add("endSize", &ParticleEmitter::_endSize).Range(0, 1e4)
        .Add("rotationSpeed", &ParticleEmitter::_rotationSpeed)
        .Add("radius", &ParticleEmitter::_radius).Range(0, 1e4)
        .Add("maxParticles", &ParticleEmitter::_maxParticles).Range(0, MAX_PARTICLES)
        .Add("unscaledTime", &ParticleEmitter::_unscaledTime)
        .Add("seed", &ParticleEmitter::_seed);
    DeclareSortingFields(f);
}

float ParticleEmitter::Random01() {
    // Seeding waits for the first draw, so a `_seed` set before then counts and a later change has
    // no effect. With 0 the seed is derived from Sequence().
    if (!_seeded) {
        // A fixed seed per emitter keeps runs repeatable without touching the game's draws.
        _random.seed(static_cast<uint32_t>(_seed != 0 ? _seed : static_cast<int>(Sequence() * 2654435761u % 2147483646u + 1)));
        _seeded = true;
    }
    // Subtracting the generator's minimum maps its range onto 0 to 1, both ends included.
    return static_cast<float>(_random() - _random.min()) / static_cast<float>(_random.max() - _random.min());
}

// Restarts the cycle and drops any fraction of a particle still owed, but particles already alive
// stay. The burst appears at once, without waiting for the next Update.
void ParticleEmitter::Play() {
    _emitting = true;
    _cycleTime = 0.0f;
    _emitDebt = 0.0f;
    Emit(_burst);
}

// Without `clear` the live particles finish their lives, since Simulate ages them before it looks
// at `_emitting`.
void ParticleEmitter::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleEmitter::Start() {
    if (_playOnStart) Play();
}

void ParticleEmitter::Update() { Simulate(_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleEmitter::EmitOne() {
    // At the cap the new particle is dropped, not queued.
    if (static_cast<int>(_particles.size()) >= std::max(0, _maxParticles)) return;
    Particle p;
    const Vector3 origin = gameObject() ? gameObject()->transform().Position() : Vector3{};
    // The square root spreads particles evenly over the disc: a quarter of the draws land within
    // half the radius, which holds a quarter of the area. Without it they would crowd the centre.
    const float r = _radius > 0.0f ? _radius * std::sqrt(Random01()) : 0.0f;
    const float ra = Random01() * 2.0f * Mathf::PI;
    p.position = {origin.x + r * std::cos(ra), origin.y + r * std::sin(ra)};
    // The spread is centred on the angle: 90 with a spread of 30 gives 75 to 105 degrees.
    const float a = (_angle + (Random01() - 0.5f) * _spreadAngle) * Mathf::DEG2RAD;
    const float v = std::max(0.0f, _speed + (Random01() * 2.0f - 1.0f) * _speedVariation);
    p.velocity = {std::cos(a) * v, std::sin(a) * v};
    // The floor keeps Collect from dividing by zero when the lifetime is 0.
    p.lifetime = std::max(1e-3f, _lifetime);
    p.rotation = Random01() * 360.0f;
    _particles.push_back(p);
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : _particles) {
        p.age += dt;
        // Exact for constant gravity, so the path does not depend on the frame rate.
        p.position += p.velocity * dt + _gravity * (0.5f * dt * dt);
        // Must follow the position update, which needs the velocity from the start of the step.
        p.velocity += _gravity * dt;
        p.rotation += _rotationSpeed * dt;
    }
    // Expired particles go before emission, which frees room under the cap for new ones.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     _particles.end());
    if (!_emitting) return;
    // Emission follows the cycle exactly even when one frame spans a cycle's end.
    float remaining = dt;
    // Each turn runs to the end of the frame or of the cycle, whichever is nearer. With duration
    // 1, cycle time 0.9 and 0.3 left, it takes 0.1, wraps if looping, then takes 0.2. A duration
    // of 0 has no cycle end, so one step uses up everything.
    while (_emitting && remaining > 0.0f) {
        float step = remaining;
        if (_duration > 0.0f) step = std::max(0.0f, std::min(step, _duration - _cycleTime));
        _emitDebt += step * std::max(0.0f, _emissionRate);
        // Whole particles are emitted and the fraction carries over: a rate of 10 over 0.25
        // seconds owes 2.5, so two appear and 0.5 waits for the next step.
        while (_emitDebt >= 1.0f) {
            _emitDebt -= 1.0f;
            EmitOne();
        }
        _cycleTime += step;
        remaining -= step;
        // The small tolerance lets a cycle end despite float rounding in `_cycleTime`.
        if (_duration > 0.0f && _cycleTime >= _duration - 1e-6f) {
            if (_looping) {
                _cycleTime = 0.0f;
                Emit(_burst);
            } else {
                _emitting = false;
            }
        }
    }
}

Bounds ParticleEmitter::GetBounds() const {
    const Vector3 origin = gameObject()->transform().Position();
    if (_particles.empty()) return {origin, {}};
    float x0 = _particles[0].position.x, x1 = x0, y0 = _particles[0].position.y, y1 = y0;
    for (const Particle& p : _particles) {
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    // The box spans particle centres, so half of the larger size is added on each side: centres at
    // x 0 and 4 with size 1 give a width of 5.
    const float pad = std::max(_size, _endSize);
    return {{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, origin.z}, {x1 - x0 + pad, y1 - y0 + pad, 0.0f}};
}

void ParticleEmitter::Collect(const CameraView& view, DrawList& list) const {
    if (_particles.empty()) return;
    const float z = gameObject()->transform().Position().z;
    const float scale = view.ScaleAt(z);
    if (scale <= 0.0f) return;
    const SpriteInfo* info = _sprite.empty() ? nullptr : SpriteLibrary::Find(_sprite);
    // A negative end size means the particle keeps its start size.
    const float endSize = _endSize >= 0.0f ? _endSize : _size;
    const int layer = SortingLayerIndex();
    uint32_t index = 0;
    for (const Particle& p : _particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = Mathf::Lerp(_size, endSize, t);
        DrawItem item;
        item.kind = info ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect;
        item.sprite = info;
        item.center = view.ToScreen({p.position.x, p.position.y, z});
        // A sprite keeps its aspect: `size` is its larger side.
        float w = size, h = size;
        if (info && info->artWidth > 0.0f && info->artHeight > 0.0f) {
            // Art of 200 by 100 at size 2 becomes 2 wide and 1 high.
            if (info->artWidth >= info->artHeight) {
                h = size * info->artHeight / info->artWidth;
            } else {
                w = size * info->artWidth / info->artHeight;
            }
        }
        item.width = w * scale * view.xStretch;
        item.height = h * scale;
        item.rotation = -p.rotation;
        item.color = _startColor;
        // Fades relative to the start alpha: 0.8 with an end alpha of 0.5 is 0.8 * 0.75 = 0.6 at
        // half life.
        item.color.a *= Mathf::Lerp(1.0f, _endAlpha, t);
        item.layer = layer;
        item.order = _sortingOrder;
        item.sequence = Sequence();
        // All particles share the emitter's sequence, so this index tells them apart.
        item.sub = index++;
        // Width plus height is at least the diagonal, so the extent covers the particle at any
        // rotation. Fully transparent or vanishingly thin ones are left out.
        if (item.color.a > 0.0f && item.width > 0.01f && view.Visible(item.center, item.width + item.height)) list.Add(item);
    }
}

void ParticleEmitter::DumpState(nlohmann::json& out) const {
    out["particles"] = _particles.size();
    out["emitting"] = _emitting;
    out["looping"] = _looping;
}

} // namespace engine
