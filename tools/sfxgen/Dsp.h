#pragma once
// The building blocks of the synthesiser: a seeded noise source, band-limited oscillators,
// filters and envelope shapes. Everything is plain float maths at 44100 Hz, so the same build
// always writes the same files.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfxgen {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
using Mono = std::vector<float>;

/// xorshift64*: small, fast and the same on every platform (unlike std distributions).
class Rng {
public:
    explicit Rng(uint64_t seed) : _state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next();
    /// Uniform in [0, 1).
    double Unit();
    /// Uniform in [-1, 1).
    float Noise() { return static_cast<float>(Unit() * 2.0 - 1.0); }
    double Range(double low, double high) { return low + (high - low) * Unit(); }

private:
    uint64_t _state = 0;
};

/// RBJ biquad; coefficients can be changed between samples for sweeps.
class Biquad {
public:
    void Lowpass(double hz, double q = 0.707);
    void Highpass(double hz, double q = 0.707);
    void Bandpass(double hz, double q);
    float Process(float x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

/// A phase accumulator with band-limited (polyBLEP) square and saw, so high notes do not buzz.
class Oscillator {
public:
    enum class Shape { Sine, Triangle, Square, Saw };
    explicit Oscillator(Shape shape, double duty = 0.5) : _shape(shape), _duty(duty) {}
    float Next(double hz);
    void SetPhase(double phase) { _phase = phase; }

private:
    Shape _shape = Shape::Sine;
    double _duty = 0.5;
    double _phase = 0.0;
    double _triangle = 0.0;
};

double MidiToHz(double midi);
/// Exponential decay reaching 1/1000 (-60 dB) after `seconds`.
float Decay(double t, double seconds);
/// Attack ramp of `attack` seconds, hold, and a release of `release` seconds ending at `length`.
float Envelope(double t, double attack, double length, double release);
/// Smooth 0→1 over [0, 1] (raised cosine).
float Smooth(double x);

int Frames(double seconds);
/// Scales so the loudest sample is `peak` (of full scale 1).
void Normalise(Mono& signal, float peak);
/// Short fades at both ends so a one-shot starts and stops without a click.
void SoftenEdges(Mono& signal, double fadeIn, double fadeOut);
/// Runs a stateful per-sample process over a loop twice and keeps the second pass, so the
/// process's state at the loop's start is the state it had at the loop's end: the loop joins
/// without a seam (for processes whose memory is shorter than the loop).
template <typename Process>
void ProcessLooped(Mono& loop, Process process) {
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) (void)process(loop[i], i);
    Mono out(n);
    for (size_t i = 0; i < n; ++i) out[i] = process(loop[i], i);
    loop.swap(out);
}

} // namespace sfxgen
