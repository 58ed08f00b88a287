// The sound effects. One-shots start from silence and fade to silence; loops are built from
// periodic parts (tones with a whole number of cycles per loop, noise repeated every loop and
// filtered in a loop, events wrapped around the end) so they repeat without a seam.
#include <algorithm>
#include <cmath>
#include <functional>

#include "Sounds.h"

namespace sfxgen {
namespace {

// Sweep and Ping start from this buffer too, so its frame count sets how long they run.
Mono Silence(double seconds) { return Mono(static_cast<size_t>(Frames(seconds)), 0.0f); }

// The cast comes before the division, since dividing integers would give 0 for the whole first
// second. Sample 22050 is at 0.5 s.
double T(size_t i) { return static_cast<double>(i) / RATE; }

// Adds `sound` into `mix` from `start` seconds; a loop wraps what runs past its end.
void AddAt(Mono& mix, const Mono& sound, double start, bool wrap, float gain = 1.0f) {
    // From here on the position is counted in samples, so a sound begins on a whole frame of the
    // mix.
    const size_t first = static_cast<size_t>(Frames(start));
    for (size_t k = 0; k < sound.size(); ++k) {
        size_t at = first + k;
        // The remainder handles a sound of any length, even one longer than the mix. In a mix of
        // 88200 samples, position 88205 lands on 5. The mix must not be empty here, as the
        // remainder by zero is undefined.
        if (wrap) at %= mix.size();
        else if (at >= mix.size()) break;
        // Samples are summed, not replaced, so layers may overlap freely. The sum can pass 1 at
        // this stage.
        mix[at] += sound[k] * gain;
    }
}

// Every call moves the shared generator on by n draws, so two layers made from one generator get
// different noise. Adding, removing or reordering calls changes all the noise drawn after them in
// that effect.
Mono WhiteNoise(size_t n, Rng& rng) {
    Mono out(n);
    for (float& x : out) x = rng.Noise();
    return out;
}

// Filters a signal; `tune` sets the filter for sample i (for sweeps) and may be empty.
Mono Filter(Mono signal, bool loop, const std::function<void(Biquad&, size_t)>& tune, int stages = 1) {
    // Each stage is a fresh filter run over the previous stage's output, so two stages give twice
    // the slope of one.
    for (int s = 0; s < stages; ++s) {
        Biquad f;
        if (tune) tune(f, 0);
        auto step = [&](float x, size_t i) {
            // Sweeps work out pow or sin in `tune`, so it runs once in 16 samples, about every
            // 0.36 ms, which is fine enough for a smooth glide. In a loop the index starts again
            // at 0 for the second pass, so a sweep must itself repeat over the loop.
            if (tune && i % 16 == 0) tune(f, i);
            return f.Process(x);
        };
        // `step` holds the filter by reference, so the state left by the first pass carries into
        // the second even though ProcessLooped takes its process by value.
        if (loop) ProcessLooped(signal, step);
        else for (size_t i = 0; i < signal.size(); ++i) signal[i] = step(signal[i], i);
    }
    return signal;
}

// A sine whose frequency glides exponentially from `from` to `to` over `glide` seconds.
Mono Sweep(double seconds, double from, double to, double glide, const std::function<float(double)>& envelope) {
    Mono out = Silence(seconds);
    // Phase is counted in cycles and summed sample by sample. With a moving frequency, sin(2 * PI
    // * hz * t) would give the wrong pitch, because it applies the current frequency to all the
    // time already passed.
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        // Past the end of the glide x stays at 1, so the tone holds at `to` for the rest of the
        // sound.
        const double x = std::min(1.0, T(i) / glide);
        // Equal times give equal musical intervals. From 1400 to 900 Hz the halfway pitch is about
        // 1122 Hz, the geometric mean, not 1150. Both ends must be above zero.
        const double hz = from * std::pow(to / from, x);
        out[i] = static_cast<float>(std::sin(2 * PI * phase)) * envelope(T(i));
        phase += hz / RATE;
    }
    return out;
}

// A struck metal or glass partial.
Mono Ping(double hz, double decay, float level) {
    // Decay is at 1/1000 after `decay` seconds; the extra fifth lets it fall to about 1/4000, so
    // the end of the buffer is not heard as a cut.
    Mono out = Silence(decay * 1.2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = level * static_cast<float>(std::sin(2 * PI * hz * T(i))) * Decay(T(i), decay) * Envelope(T(i), 0.0008, decay * 1.2, 0.01);
    return out;
}

// A phone's speaker gives nothing under about 150 Hz, where booms have their weight. The
// overtones of a saturated copy, kept to the mid-range, carry the boom's pitch and punch there
// (the ear hears the missing fundamental).
Mono Overtones(const Mono& low, double drive, double centreHz, bool loop = false) {
    Mono out(low.size());
    // tanh flattens the peaks, and being symmetric it adds odd harmonics. With a drive of 6, a
    // sample of 0.5 becomes tanh(3), about 0.995. The result is a separate buffer, so a caller can
    // add it back into the very mix it was made from.
    for (size_t i = 0; i < low.size(); ++i) out[i] = static_cast<float>(std::tanh(drive * low[i]));
    return Filter(out, loop, [centreHz](Biquad& f, size_t) { f.Bandpass(centreHz, 0.7); }, 2);
}

Mono NoiseBurst(double seconds, double attack, double decay, Rng& rng, const std::function<void(Biquad&, size_t)>& tune) {
    // The noise is filtered before it is shaped, so the envelope also fades whatever the filter
    // rings on with. Shaping first would let the filter smear the sharp attack.
    Mono out = Filter(WhiteNoise(static_cast<size_t>(Frames(seconds)), rng), false, tune);
    for (size_t i = 0; i < out.size(); ++i) out[i] *= Envelope(T(i), attack, seconds, 0.01) * Decay(T(i), decay);
    return out;
}

// The level is set afterwards, by loudness (Mastering.h).
Sound Finish(Mono mix, bool loop) { return {{std::move(mix), {}}, loop, loop ? LOOP_LUFS : FEEDBACK_LUFS}; }

Sound Button() {
    // Each effect that uses noise seeds its own generator with its own number, so its sound does
    // not depend on which effects ran before it, and changing one leaves the others as they were.
    Rng rng(11);
    Mono mix = Sweep(0.09, 1400, 900, 0.05, [](double t) { return Decay(t, 0.06); });
    AddAt(mix, NoiseBurst(0.004, 0.0005, 0.003, rng, [](Biquad& f, size_t) { f.Bandpass(4000, 1.0); }), 0, false, 0.4f);
    return Finish(mix, false);
}

Mono Snip(Rng& rng, float level) {
    Mono snip = NoiseBurst(0.05, 0.001, 0.025, rng, [](Biquad& f, size_t) { f.Bandpass(5500, 2.5); });
    // These pings last 60 ms but the snip is 50 ms long, so AddAt drops their last 10 ms, by then
    // about 60 dB down.
    for (double hz : {3200.0, 4700.0, 6100.0}) AddAt(snip, Ping(hz, 0.05, 0.25f), 0, false);
    for (float& x : snip) x *= level;
    return snip;
}

Sound Cut() {
    Rng rng(12);
    Mono mix = Silence(0.25);
    AddAt(mix, Snip(rng, 0.8f), 0.0, false);
    // The first snip is over after 50 ms, so the two blades' strokes stay apart. The shared
    // generator has moved on, which gives the second one different noise.
    AddAt(mix, Snip(rng, 1.0f), 0.09, false);
    return Finish(mix, false);
}

Sound Cut2() {
    Rng rng(13);
    // The band's centre climbs in a straight line from 3000 to 7000 Hz in 0.15 s and then stays
    // there; at 0.075 s it is at 5000 Hz.
    Mono mix = Filter(WhiteNoise(static_cast<size_t>(Frames(0.4)), rng), false,
                      [](Biquad& f, size_t i) { f.Bandpass(3000 + 4000 * std::min(1.0, T(i) / 0.15), 3.0); });
    for (size_t i = 0; i < mix.size(); ++i) mix[i] *= Envelope(T(i), 0.03, 0.4, 0.02) * Decay(T(i), 0.25);
    // Both pings would run past the 0.4 s mix and lose their tails there, when they have already
    // decayed to a few thousandths of their start level or less.
    AddAt(mix, Ping(5000, 0.3, 0.2f), 0.12, false);
    AddAt(mix, Ping(7300, 0.25, 0.12f), 0.12, false);
    return Finish(mix, false);
}

Sound BrokenMirror() {
    Rng rng(14);
    Mono mix = Silence(1.2);
    AddAt(mix, NoiseBurst(0.4, 0.001, 0.25, rng, [](Biquad& f, size_t) { f.Highpass(2500, 0.7); }), 0, false, 0.7f);
    AddAt(mix, Sweep(0.15, 120, 70, 0.1, [](double t) { return Decay(t, 0.1); }), 0, false, 0.4f);
    for (int k = 0; k < 45; ++k) {
        // The random values are drawn one per statement. Inside a single argument list C++ leaves
        // the order of evaluation open, and another compiler could then give another sound.
        const double u = rng.Unit();
        // Squaring crowds the shards towards the start: u = 0.5 gives 0.175 s, so about half of
        // them fall in the first quarter of the 0.7 s spread. The latest, with the longest decay,
        // ends by 1.06 s and fits in the mix.
        const double start = 0.7 * u * u;
        // Later shards are quieter: before the random factor, the level goes from 0.5 at u = 0
        // down towards 0.15 as u nears 1.
        const double level = 0.5 * (1.0 - u * 0.7) * rng.Range(0.4, 1.0);
        const double hz = rng.Range(2500, 9000);
        const double decay = rng.Range(0.08, 0.3);
        AddAt(mix, Ping(hz, decay, static_cast<float>(level)), start, false);
    }
    return Finish(mix, false);
}

Mono Flap(Rng& rng) {
    const double length = 0.16;
    // The cutoff follows the wing stroke, from 400 Hz at the ends up to 2000 Hz in the middle at
    // 0.08 s, so the air sounds brightest when the wing is fastest.
    Mono flap = Filter(WhiteNoise(static_cast<size_t>(Frames(length)), rng), false,
                       [length](Biquad& f, size_t i) { f.Lowpass(400 + 1600 * Smooth(std::sin(PI * T(i) / length)), 0.9); }, 2);
    // The squared half sine starts and ends at zero with a level slope, so a flap needs no
    // separate fades.
    for (size_t i = 0; i < flap.size(); ++i) flap[i] *= static_cast<float>(std::pow(std::sin(PI * T(i) / length), 2.0));
    AddAt(flap, Sweep(0.12, 90, 60, 0.1, [](double t) { return Envelope(t, 0.02, 0.12, 0.08); }), 0.02, false, 0.4f);
    return flap;
}

Sound FlapWing() {
    Rng rng(15);
    Mono mix = Silence(0.5);
    AddAt(mix, Flap(rng), 0.0, false);
    AddAt(mix, Flap(rng), 0.24, false, 0.85f);
    return Finish(mix, false);
}

Sound Launch() {
    Rng rng(16);
    Mono mix = Sweep(0.9, 110, 38, 0.4, [](double t) { return Decay(t, 0.55); });
    // This must come before the noise layers are added: the overtones are made from the mix as it
    // stands, here the bare sweep. Later on, the saturation would grind noise and tone together.
    AddAt(mix, Overtones(mix, 6.0, 380), 0, false, 1.6f);
    AddAt(mix, NoiseBurst(0.25, 0.001, 0.12, rng, [](Biquad& f, size_t) { f.Bandpass(450, 0.8); }), 0, false, 0.8f);
    // The cutoff closes from 1200 to 200 Hz over 0.4 s, passing about 490 Hz halfway, so the blast
    // dulls as it moves off.
    AddAt(mix, NoiseBurst(0.6, 0.002, 0.35, rng,
                          [](Biquad& f, size_t i) { f.Lowpass(1200 * std::pow(200.0 / 1200.0, std::min(1.0, T(i) / 0.4)), 0.7); }),
          0, false, 0.8f);
    AddAt(mix, NoiseBurst(0.03, 0.0005, 0.02, rng, [](Biquad& f, size_t) { f.Highpass(1000, 0.7); }), 0, false, 0.5f);
    return Finish(mix, false);
}

Sound Quake() {
    // Played as a loop while the screen shakes.
    Rng rng(17);
    // The modulation rates below depend on this length: 1.5, 2.5 and 6 Hz make 3, 5 and 12 cycles
    // in 2 s. Another length needs rates that again give whole cycles, or the level jumps at the
    // join.
    const double length = 2.0;
    const size_t n = static_cast<size_t>(Frames(length));
    Mono rumble = Filter(WhiteNoise(n, rng), true, [](Biquad& f, size_t) { f.Lowpass(90, 0.8); }, 2);
    Mono body = Filter(WhiteNoise(n, rng), true, [](Biquad& f, size_t) { f.Bandpass(180, 1.2); });
    Mono rattle = Filter(WhiteNoise(n, rng), true, [](Biquad& f, size_t) { f.Bandpass(900, 2.0); });
    Mono mix(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = T(i);
        // The three parts add up to between 0.3 and 1.0 at the extremes, so the rumble never drops
        // out.
        const double swell = 0.65 + 0.2 * std::sin(2 * PI * 1.5 * t) + 0.15 * std::sin(2 * PI * 2.5 * t + 1.0);
        // The eighth power turns the sine into 12 short rattles a second; where the sine is at
        // 0.707 the result is already down to 1/16.
        const double shake = std::pow(std::fabs(std::sin(2 * PI * 6.0 * t)), 8.0);
        mix[i] = static_cast<float>((4.0 * rumble[i] + 1.2 * body[i]) * swell + 0.25 * rattle[i] * shake);
    }
    // The overtones are filtered as a loop as well. A filter starting from rest would put a seam
    // into a mix that had none.
    AddAt(mix, Overtones(mix, 3.0, 320, true), 0, true, 0.8f);
    return Finish(mix, true);
}

Sound Balloon() {
    Rng rng(18);
    Mono mix = NoiseBurst(0.35, 0.0003, 0.1, rng, [](Biquad& f, size_t) { f.Highpass(600, 0.7); });
    // The thump is kept apart from the mix so that its overtones come from the tone alone and not
    // from the burst of noise.
    const Mono thump = Sweep(0.15, 120, 60, 0.05, [](double t) { return Decay(t, 0.09); });
    AddAt(mix, thump, 0, false, 0.5f);
    AddAt(mix, Overtones(thump, 5.0, 500), 0, false, 0.4f);
    // The torn rubber flaps for a moment after the bang.
    AddAt(mix, NoiseBurst(0.25, 0.005, 0.12, rng, [](Biquad& f, size_t) { f.Bandpass(1100, 1.5); }), 0.03, false, 0.8f);
    return Finish(mix, false);
}

Sound Cap() {
    Rng rng(19);
    Mono mix = Sweep(0.12, 480, 900, 0.05, [](double t) { return Envelope(t, 0.002, 0.12, 0.05) * Decay(t, 0.08); });
    mix.resize(static_cast<size_t>(Frames(0.4)), 0.0f);  // room for the clinks after the pop
    AddAt(mix, NoiseBurst(0.01, 0.0005, 0.006, rng, [](Biquad& f, size_t) { f.Bandpass(2500, 0.8); }), 0, false, 0.6f);
    for (double at : {0.13, 0.22}) {
        // The second clink, at 0.22 s, is the same pair of pings at half level. The longer ping
        // ends at about 0.364 s, inside the 0.4 s made above.
        AddAt(mix, Ping(3100, 0.12, 0.3f), at, false, at > 0.2 ? 0.5f : 1.0f);
        AddAt(mix, Ping(4900, 0.08, 0.2f), at, false, at > 0.2 ? 0.5f : 1.0f);
    }
    return Finish(mix, false);
}

Mono Bloop(double from, double to) {
    return Sweep(0.14, from, to, 0.1, [](double t) { return Envelope(t, 0.01, 0.14, 0.05); });
}

Sound Oil() {
    Rng rng(20);
    Mono mix = Silence(0.6);
    AddAt(mix, Bloop(180, 520), 0.0, false);
    AddAt(mix, Bloop(150, 420), 0.2, false, 0.8f);
    // This bloop begins just as the second one ends, at 0.2 + 0.14 s, while the first pair has a
    // gap of 60 ms, so the bubbles seem to hurry.
    AddAt(mix, Bloop(220, 600), 0.34, false, 0.5f);
    AddAt(mix, NoiseBurst(0.5, 0.02, 0.3, rng, [](Biquad& f, size_t) { f.Lowpass(400, 1.5); }), 0, false, 0.6f);
    return Finish(mix, false);
}

Sound DryerLoop() {
    Rng rng(21);
    const size_t n = static_cast<size_t>(Frames(2.0));
    Mono air = Filter(WhiteNoise(n, rng), true, [](Biquad& f, size_t) { f.Bandpass(1800, 0.5); });
    air = Filter(air, true, [](Biquad& f, size_t) { f.Lowpass(5000, 0.7); });
    Mono mix(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = T(i);
        double hum = 0.0;
        // Harmonics falling off as 1/k make a saw-like hum from 150 up to 1200 Hz. Being multiples
        // of 150 Hz, they all fit the loop too.
        for (int k = 1; k <= 8; ++k) hum += std::sin(2 * PI * 150.0 * k * t) / k;  // 300 cycles in 2 s
        const double flutter = 1.0 + 0.08 * std::sin(2 * PI * 25.0 * t);
        // The 25 Hz flutter makes 50 cycles in the loop and the faint 2250 Hz whine 4500, so both
        // join cleanly.
        mix[i] = static_cast<float>((0.9 * air[i] * flutter) + 0.06 * hum + 0.015 * std::sin(2 * PI * 2250.0 * t));
    }
    return Finish(mix, true);
}

Sound Fire() {
    Rng rng(22);
    const double length = 0.8;
    Mono mix = Filter(WhiteNoise(static_cast<size_t>(Frames(length)), rng), false,
                      [](Biquad& f, size_t i) { f.Lowpass(300 * std::pow(3500.0 / 300.0, std::min(1.0, T(i) / 0.25)), 0.9); });
    // The decay's clock starts when the attack ends. Decay(0) is 1, so the two halves meet without
    // a step; counted from the start, the flame would be down to about a quarter by its peak.
    for (size_t i = 0; i < mix.size(); ++i) mix[i] *= Envelope(T(i), 0.12, length, 0.1) * (T(i) < 0.12 ? 1.0f : Decay(T(i) - 0.12, 0.6));
    AddAt(mix, NoiseBurst(length, 0.05, 0.5, rng, [](Biquad& f, size_t) { f.Lowpass(120, 0.8); }), 0, false, 1.5f);
    return Finish(mix, false);
}

Mono Crackle(Rng& rng, double hz, double decay) {
    // At 1.5 times the decay the noise has fallen by about 90 dB, so the length only needs to
    // follow the decay.
    return NoiseBurst(decay * 1.5, 0.0003, decay, rng, [hz](Biquad& f, size_t) { f.Bandpass(hz, 1.5); });
}

Sound FireLoop() {
    Rng rng(23);
    const double length = 3.0;
    const size_t n = static_cast<size_t>(Frames(length));
    Mono roar = Filter(WhiteNoise(n, rng), true, [](Biquad& f, size_t) { f.Lowpass(500, 0.8); }, 2);
    Mono mix(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = T(i);
        // Over 3 s the two flickers make 2 and 7 whole cycles; since these share no factor, the
        // pattern does not repeat within the loop. The level stays between 0.5 and 1.0.
        const double flicker = 0.75 + 0.15 * std::sin(2 * PI * t / 1.5) + 0.1 * std::sin(2 * PI * t * 7.0 / 3.0 + 0.5);
        mix[i] = static_cast<float>(2.0 * roar[i] * flicker);
    }
    for (int k = 0; k < 70; ++k) {
        const double hz = rng.Range(1500, 5000);
        const double decay = rng.Range(0.004, 0.02);
        const double at = rng.Range(0, length);
        const auto gain = static_cast<float>(rng.Range(0.3, 1.0));
        // A crackle can start right before the end of the loop; wrapping puts the rest of it, up
        // to 30 ms, at the beginning, where cutting it would click.
        AddAt(mix, Crackle(rng, hz, decay), at, true, gain);
    }
    return Finish(mix, true);
}

Sound WaterLoop() {
    Rng rng(24);
    const double length = 3.0;
    const size_t n = static_cast<size_t>(Frames(length));
    Mono hiss = Filter(WhiteNoise(n, rng), true, [](Biquad& f, size_t) { f.Highpass(1500, 0.7); });
    Mono spray = Filter(WhiteNoise(n, rng), true, [](Biquad& f, size_t) { f.Bandpass(5000, 0.7); });
    Mono mix(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = T(i);
        // Two whole cycles in 3 s, moving the level between 0.8 and 1.0.
        const double surge = 0.9 + 0.1 * std::sin(2 * PI * t * 2.0 / 3.0);
        mix[i] = static_cast<float>((0.35 * hiss[i] + 0.6 * spray[i]) * surge);
    }
    for (int k = 0; k < 140; ++k) {
        const double hz = rng.Range(1500, 4000);
        const double decay = rng.Range(0.008, 0.02);
        const double at = rng.Range(0, length);
        const auto gain = static_cast<float>(rng.Range(0.03, 0.12));
        // Drops of 10 to 24 ms, on average one about every 21 ms, run together into a patter. They
        // wrap round the end for the same reason as the fire's crackles.
        AddAt(mix, Ping(hz, decay, 1.0f), at, true, gain);
    }
    return Finish(mix, true);
}

Sound ExploM() {
    Rng rng(25);
    const double length = 1.4;
    Mono mix = Sweep(length, 80, 30, 0.6, [](double t) { return Decay(t, 0.8); });
    // The cutoff falls from 4000 to 300 Hz over 0.6 s, through about 1095 Hz halfway, so the bang
    // turns into a rumble.
    Mono blast = Filter(WhiteNoise(static_cast<size_t>(Frames(length)), rng), false,
                        [](Biquad& f, size_t i) { f.Lowpass(4000 * std::pow(300.0 / 4000.0, std::min(1.0, T(i) / 0.6)), 0.7); });
    for (size_t i = 0; i < blast.size(); ++i) blast[i] *= Envelope(T(i), 0.003, length, 0.2) * Decay(T(i), 1.0);
    AddAt(mix, blast, 0, false, 1.2f);
    // Here the blast is already in the mix, so the saturation works on noise and tone together and
    // the overtones come out rougher than in Launch. Moving this line changes the character of the
    // sound.
    AddAt(mix, Overtones(mix, 4.0, 350), 0, false, 1.0f);
    for (int k = 0; k < 20; ++k) {
        const double hz = rng.Range(1000, 4000);
        const double decay = rng.Range(0.005, 0.02);
        const double at = rng.Range(0.1, 0.8);
        const auto gain = static_cast<float>(rng.Range(0.1, 0.3));
        AddAt(mix, Crackle(rng, hz, decay), at, false, gain);
    }
    return Finish(mix, false);
}

Sound Flash() {
    Rng rng(26);
    Mono mix = Sweep(0.3, 800, 3200, 0.25, [](double t) { return Envelope(t, 0.02, 0.3, 0.08) * 0.5f; });
    mix.resize(static_cast<size_t>(Frames(0.75)), 0.0f);  // the chime rings on after the sweep
    // The notes C, E and G, a major chord. Each bell lasts 0.54 s from 0.2 s on, so it ends just
    // inside the 0.75 s mix.
    for (double hz : {2093.0, 2637.0, 3136.0}) {
        Mono bell = Ping(hz, 0.45, 0.35f);
        // A 14 Hz tremolo between half and full level makes the chime glitter.
        for (size_t i = 0; i < bell.size(); ++i) bell[i] *= static_cast<float>(0.75 + 0.25 * std::sin(2 * PI * 14.0 * T(i)));
        AddAt(mix, bell, 0.2, false);
    }
    AddAt(mix, NoiseBurst(0.2, 0.05, 0.1, rng, [](Biquad& f, size_t) { f.Highpass(5000, 0.7); }), 0.05, false, 0.3f);
    return Finish(mix, false);
}

Sound AuraLoop() {
    Rng rng(27);
    const double length = 2.0;
    const size_t n = static_cast<size_t>(Frames(length));
    Mono drone(n);
    // Every partial makes a whole number of cycles in the 2 s loop.
    Oscillator saws[] = {Oscillator(Oscillator::Shape::Saw), Oscillator(Oscillator::Shape::Saw),
                         Oscillator(Oscillator::Shape::Saw), Oscillator(Oscillator::Shape::Saw)};
    // In 2 s these make 220, 221, 219 and 330 cycles. The half-hertz detuning gives slow beats
    // that also close within the loop; a finer one, such as 110.3 Hz, would break the join.
    const double hz[] = {110.0, 110.5, 109.5, 165.0};
    for (size_t i = 0; i < n; ++i) {
        double v = 0;
        for (int k = 0; k < 4; ++k) v += saws[k].Next(hz[k]) * (k == 3 ? 0.5 : 1.0);
        drone[i] = static_cast<float>(v);
    }
    // The cutoff swings between 400 and 1400 Hz once a second, two full turns per loop, so the
    // filter's setting matches at the join as well as its state.
    drone = Filter(drone, true, [](Biquad& f, size_t i) { f.Lowpass(900 + 500 * std::sin(2 * PI * 1.0 * T(i)), 2.5); });
    Mono shimmer = Filter(WhiteNoise(n, rng), true, [](Biquad& f, size_t) { f.Highpass(3000, 0.7); });
    Mono mix(n);
    for (size_t i = 0; i < n; ++i) {
        // The shimmer swells from nothing to full four times per loop.
        const double pulse = 0.5 + 0.5 * std::sin(2 * PI * 2.0 * T(i));
        mix[i] = drone[i] + static_cast<float>(0.25 * shimmer[i] * pulse);
    }
    return Finish(mix, true);
}

Sound Cracker() {
    Rng rng(28);
    Mono mix = Silence(0.7);
    AddAt(mix, NoiseBurst(0.15, 0.0003, 0.06, rng, [](Biquad& f, size_t) { f.Highpass(800, 0.7); }), 0, false);
    AddAt(mix, Sweep(0.12, 150, 70, 0.08, [](double t) { return Decay(t, 0.08); }), 0, false, 0.6f);
    AddAt(mix, NoiseBurst(0.45, 0.02, 0.3, rng, [](Biquad& f, size_t) { f.Bandpass(4000, 1.0); }), 0.05, false, 0.15f);
    for (int k = 0; k < 25; ++k) {
        const double hz = rng.Range(2500, 7000);
        const double decay = rng.Range(0.003, 0.01);
        const double at = rng.Range(0.05, 0.5);
        const auto gain = static_cast<float>(rng.Range(0.1, 0.35));
        // The last crackle starts before 0.5 s and lasts at most 15 ms, so none is cut off by the
        // end of the mix.
        AddAt(mix, Crackle(rng, hz, decay), at, false, gain);
    }
    return Finish(mix, false);
}

Sound Attack() {
    Rng rng(29);
    Mono mix = Sweep(0.35, 140, 55, 0.12, [](double t) { return Decay(t, 0.18); });
    // As in Launch, taken while the mix holds nothing but the sweep.
    AddAt(mix, Overtones(mix, 6.0, 420), 0, false, 1.6f);
    AddAt(mix, NoiseBurst(0.15, 0.0005, 0.08, rng, [](Biquad& f, size_t) { f.Bandpass(1200, 0.9); }), 0, false, 0.9f);
    AddAt(mix, NoiseBurst(0.02, 0.0005, 0.01, rng, [](Biquad& f, size_t) { f.Highpass(3000, 0.7); }), 0, false, 0.4f);
    return Finish(mix, false);
}

Sound FallWig() {
    // A soft landing: a muffled "pof" with a little low body.
    Rng rng(30);
    Mono mix = NoiseBurst(0.25, 0.005, 0.08, rng, [](Biquad& f, size_t) { f.Lowpass(700, 0.8); });
    const Mono body = Sweep(0.2, 160, 90, 0.1, [](double t) { return Envelope(t, 0.004, 0.2, 0.05) * Decay(t, 0.1); });
    AddAt(mix, body, 0, false, 0.6f);
    // The overtones get three times the gain of the body itself, so the low thud still carries on
    // a small speaker.
    AddAt(mix, Overtones(body, 4.0, 450), 0, false, 1.8f);
    return Finish(mix, false);
}

Sound Fall() {
    // The cartoon falling whistle.
    Mono mix = Silence(0.8);
    double phase = 0.0;
    for (size_t i = 0; i < mix.size(); ++i) {
        const double t = T(i);
        // No clamp is needed as t stays below the 0.8 s length. The pitch passes about 949 Hz at
        // 0.4 s, and the 7 Hz vibrato moves it by 0.6 percent, there about 6 Hz either way.
        const double hz = 1800 * std::pow(500.0 / 1800.0, t / 0.8) * (1.0 + 0.006 * std::sin(2 * PI * 7 * t));
        mix[i] = static_cast<float>(std::sin(2 * PI * phase)) * Envelope(t, 0.03, 0.8, 0.12);
        phase += hz / RATE;
    }
    return Finish(mix, false);
}

} // namespace

std::vector<Recipe> Effects() {
    // The functions are named here, not called. Whether a sound loops comes from what it passes to
    // Finish, not from its name: SE_Quake is a loop too.
    return {
        {"SE", "SE_Button", Button},       {"SE", "SE_Cut", Cut},
        {"SE", "SE_Cut2", Cut2},           {"SE", "SE_BrokenMirror", BrokenMirror},
        {"SE", "SE_FlapWing", FlapWing},   {"SE", "SE_Launch", Launch},
        {"SE", "SE_Quake", Quake},         {"SE", "SE_Balloon", Balloon},
        {"SE", "SE_Cap", Cap},             {"SE", "SE_Oil", Oil},
        {"SE", "SE_Dryer_Loop", DryerLoop}, {"SE", "SE_Fire", Fire},
        {"SE", "SE_Fire_Loop", FireLoop},  {"SE", "SE_WaterLoop", WaterLoop},
        {"SE", "SE_ExploM", ExploM},       {"SE", "SE_Flash", Flash},
        {"SE", "SE_Aura_Loop", AuraLoop},  {"SE", "SE_Cracker", Cracker},
        {"SE", "SE_Attack", Attack},       {"SE", "SE_FallWig", FallWig},
        {"SE", "SE_Fall", Fall},
    };
}

} // namespace sfxgen
