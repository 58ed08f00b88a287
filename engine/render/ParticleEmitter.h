#pragma once
// A simple particle system. Particles are emitted at the object's position (within `radius`),
// fly off in a direction within `spreadAngle` of `angle` (degrees, 90 = up) at `speed`, fall with
// `gravity` (world units/s², added to the velocity), and live `lifetime` seconds, shrinking from
// `size` to `endSize` and fading from `startColor` to its alpha times `endAlpha`.
// Particles live in world space: moving the emitter leaves emitted particles where they are.
// The simulation runs in Update on the game clock (unless unscaledTime), so it stands still at
// time scale 0 and is the same with or without a window.
//
// Scene fields: sprite ("" draws squares), startColor, endAlpha (1), looping (true),
// playOnStart (true), duration (5 s: one emission cycle), emissionRate (10 /s), burst (count
// emitted at the start of each cycle, 0), lifetime (2), speed (2), speedVariation (0, ±),
// angle (90), spreadAngle (30, total cone), gravity ([0, 0]), size (0.2), endSize (-1: = size),
// rotationSpeed (0, deg/s), radius (0), maxParticles (500), unscaledTime (false),
// seed (0: from the creation order), sortingLayerName, sortingOrder.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Renderable.h"

namespace engine {

class ParticleEmitter : public Renderable {
public:
    /// Content caps: beyond these an emitter spends whole frames creating particles.
    static constexpr double MAX_EMISSION_RATE = 1e4;  // per second
    static constexpr double MAX_PARTICLES = 1e4;
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float rotation = 0.0f;
    };

    /// Starts a new cycle (restarting the burst); live particles stay.
    void Play();
    /// Stops emitting; live particles run out. With `clear`, they go at once.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    /// Emitting, or still showing particles.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }
    /// Emits `count` particles now (not limited by the cycle).
    void Emit(int count);
    /// Advances by `dt` seconds (Update calls it with the frame time).
    void Simulate(float dt);

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

    Color StartColor() const { return _startColor; }
    void SetStartColor(Color c) { _startColor = c; }
    bool Looping() const { return _looping; }
    void SetLooping(bool v) { _looping = v; }
    float EmissionRate() const { return _emissionRate; }
    void SetEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float Lifetime() const { return _lifetime; }
    void SetLifetime(float s) { _lifetime = s; }
    float Speed() const { return _speed; }
    void SetSpeed(float v) { _speed = v; }
    Vector2 Gravity() const { return _gravity; }
    void SetGravity(Vector2 g) { _gravity = g; }
    float Size() const { return _size; }
    void SetSize(float s) { _size = s; }
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    int Burst() const { return _burst; }
    void SetBurst(int count) { _burst = count; }

    Bounds GetBounds() const override;
    void Collect(const CameraView& view, DrawList& list) const override;

    void Start() override;
    void Update() override;
    void DumpState(nlohmann::json& out) const override;
    static void DeclareFields(FieldList<ParticleEmitter>& f);

private:
    void EmitOne();
    float Random01();

    std::string _sprite;
    Color _startColor = Color::White();
    float _endAlpha = 1.0f;
    bool _looping = true;
    bool _playOnStart = true;
    float _duration = 5.0f;
    float _emissionRate = 10.0f;
    int _burst = 0;
    float _lifetime = 2.0f;
    float _speed = 2.0f;
    float _speedVariation = 0.0f;
    float _angle = 90.0f;
    float _spreadAngle = 30.0f;
    Vector2 _gravity;
    float _size = 0.2f;
    float _endSize = -1.0f;
    float _rotationSpeed = 0.0f;
    float _radius = 0.0f;
    int _maxParticles = 500;
    bool _unscaledTime = false;
    int _seed = 0;

    std::vector<Particle> _particles;
    bool _emitting = false;
    float _cycleTime = 0.0f;
    float _emitDebt = 0.0f;
    bool _seeded = false;
    std::minstd_rand _random;
};

} // namespace engine
