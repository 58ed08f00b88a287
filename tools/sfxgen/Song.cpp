/*
 * Turns note strings, chord names and step patterns into timed events and renders them to stereo.
 * Melody, Chords, Bass and Drums convert grid positions to seconds and add events through Note and
 * Hit. Render then sorts the events into four-bar parts, lets worker threads synthesise them with
 * RenderPart, sums the parts and adds echo and DC removal. Each event carries a seed taken from a
 * running counter, so the sound depends on the order in which events were added but not on which
 * thread renders them.
 */
#include "Song.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace sfxgen {
namespace {

// Semitones above C. Throws on anything but a capital A to G, which is how a misspelt note or
// chord surfaces.
int PitchClass(char letter) {
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: throw std::runtime_error(std::string("not a note letter: ") + letter);
    }
}

// Chord name → pitch classes of its triad, root first.
std::vector<int> Triad(const std::string& name) {
    if (name.empty()) throw std::runtime_error("empty chord");
    int root = PitchClass(name[0]);
    size_t i = 1;
    if (i < name.size() && name[i] == '#') ++root, ++i;
    else if (i < name.size() && name[i] == 'b') --root, ++i;
    // Only an 'm' straight after the root and its accidental counts; later characters are ignored,
    // so "Am7" gives the plain minor triad 9, 0, 4.
    const bool minor = i < name.size() && name[i] == 'm';
    // An accidental can step outside the octave: "Cb" gives -1, which becomes 11, and "B#" gives
    // 12, which becomes 0.
    root = (root + 12) % 12;
    return {root, (root + (minor ? 3 : 4)) % 12, (root + 7) % 12};
}

// Places a pitch class in [low, low + 12).
int InRange(int pitchClass, int low) {
    // The remainder of a negative number is negative in C++, hence the second +12 and %12. Pitch
    // class 0 with low 55: -55 % 12 is -7, plus 12 is 5, so the note is 60.
    int note = low + ((pitchClass - low) % 12 + 12) % 12;
    return note;
}

// Synthesises one note into its own buffer, longer than the written length by the release and the
// ring. Oscillators and filter are local, so notes share no state and can be rendered on different
// threads; the only randomness comes from the caller's rng.
Mono RenderInstrument(Instrument instrument, double length, double midi, float velocity, Rng& rng) {
    const double hz = MidiToHz(midi);
    double release = 0.06;
    double ring = 0.0;  // how long the note sounds on after its written length
    switch (instrument) {
    case Instrument::Keys: ring = 0.35; break;
    case Instrument::Marimba: ring = 0.6; break;
    case Instrument::Bell: ring = 1.4; break;
    case Instrument::Pad: release = 0.3; break;
    default: break;
    }
    const double total = length + release + ring;
    Mono out(static_cast<size_t>(Frames(total)));
    Oscillator a(Oscillator::Shape::Square, 0.25), b(Oscillator::Shape::Saw), b2(Oscillator::Shape::Saw),
        c(Oscillator::Shape::Triangle);
    Oscillator s1(Oscillator::Shape::Sine), s2(Oscillator::Shape::Sine), s3(Oscillator::Shape::Sine);
    Biquad filter;
    if (instrument == Instrument::Pad) filter.Lowpass(1400, 0.7);
    // At most 0.2 % either way, about 3.5 cents, drawn once per note so that the second oscillator
    // beats slowly against the first.
    const double detune = 1.0 + rng.Range(-0.002, 0.002);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Filter sweeps move slowly next to the sample rate: new coefficients every 16 samples.
        const bool retune = i % 16 == 0;
        // Covers the written length and the release but not the ring; the instruments that ring on
        // build their envelope over total instead.
        const float gate = Envelope(t, 0.004, length + release, release);
        float v = 0.0f;
        switch (instrument) {
        case Instrument::Lead: {
            // Vibrato waits 0.15 s and reaches its full 0.4 % depth at 0.4 s, so short notes stay
            // steady.
            const double vibrato = t > 0.15 ? 0.004 * std::sin(2 * PI * 5.5 * t) * std::min(1.0, (t - 0.15) * 4) : 0.0;
            const float body = 0.7f + 0.3f * Decay(t, 0.25);
            if (retune) filter.Lowpass(2500 + 3000 * Decay(t, 0.3), 0.8);
            v = filter.Process(0.55f * a.Next(hz * (1 + vibrato)) + 0.35f * b.Next(hz * detune * (1 + vibrato))) * body * gate;
            break;
        }
        case Instrument::Keys: {
            const float env = Decay(t, 0.9) * Envelope(t, 0.003, total, 0.05);
            // The overtones at two and three times the pitch decay faster than the fundamental, so
            // the note starts bright and mellows.
            v = (s1.Next(hz) + 0.35f * Decay(t, 0.25) * s2.Next(hz * 2) + 0.12f * Decay(t, 0.08) * s3.Next(hz * 3)) * env;
            break;
        }
        case Instrument::Pad: {
            const float env = Envelope(t, 0.15, length + release, release);
            v = filter.Process(0.6f * c.Next(hz) + 0.25f * b.Next(hz * detune)) * env;
            break;
        }
        case Instrument::Bass: {
            if (retune) filter.Lowpass(700 + 900 * Decay(t, 0.12), 0.9);
            const float env = (0.6f + 0.4f * Decay(t, 0.3)) * gate;
            v = filter.Process(0.8f * c.Next(hz) + 0.5f * s1.Next(hz) + 0.2f * a.Next(hz)) * env;
            break;
        }
        case Instrument::Marimba: {
            const float env = Decay(t, 0.7) * Envelope(t, 0.002, total, 0.05);
            v = (s1.Next(hz) + 0.3f * Decay(t, 0.05) * s2.Next(hz * 4.0) + 0.08f * Decay(t, 0.02) * s3.Next(hz * 9.9)) * env;
            break;
        }
        case Instrument::Bell: {
            const float env = Decay(t, 1.6) * Envelope(t, 0.002, total, 0.1);
            // The ratios 2.76 and 5.4 are not whole numbers, which gives the clang of metal rather
            // than a sung pitch.
            v = (s1.Next(hz) + 0.45f * Decay(t, 0.5) * s2.Next(hz * 2.76) + 0.2f * Decay(t, 0.2) * s3.Next(hz * 5.4)) * env;
            break;
        }
        case Instrument::Brass: {
            // The "wah": the filter opens as the note swells and closes again.
            const double wah = std::sin(PI * std::min(1.0, t / std::max(0.05, length)));
            // wah goes from 0 to 1 at half the length and back to 0, moving the cutoff from 400 to
            // 2200 Hz and down again. The min holds the phase at PI during the release, where the
            // sine would otherwise turn negative; the max avoids dividing by a zero length.
            if (retune) filter.Lowpass(400 + 1800 * wah, 2.0);
            const double vibrato = t > 0.3 ? 0.01 * std::sin(2 * PI * 6.0 * t) : 0.0;
            // The second saw is 0.5 % sharp and has no vibrato, so the two drift against each
            // other.
            v = filter.Process(b.Next(hz * (1 + vibrato)) + 0.6f * b2.Next(hz * 1.005)) * Envelope(t, 0.03, length + release, release);
            break;
        }
        }
        out[i] = v * velocity;
    }
    return out;
}

// Synthesises one hit of fixed length; unlike a note, a drum has no written length. The filter is
// set once before the loop because its cutoff doesn't move.
Mono RenderDrum(Drum drum, float velocity, Rng& rng) {
    double length = 0.3;
    switch (drum) {
    case Drum::Kick: length = 0.35; break;
    case Drum::Snare: length = 0.25; break;
    case Drum::Hat: length = 0.06; break;
    case Drum::OpenHat: length = 0.3; break;
    case Drum::Shaker: length = 0.1; break;
    case Drum::Clap: length = 0.25; break;
    }
    Mono out(static_cast<size_t>(Frames(length)));
    Biquad filter;
    Oscillator sine(Oscillator::Shape::Sine);
    switch (drum) {
    case Drum::Hat:
    case Drum::OpenHat: filter.Highpass(7500, 0.8); break;
    case Drum::Snare: filter.Bandpass(2500, 0.6); break;
    case Drum::Shaker: filter.Bandpass(6500, 1.2); break;
    case Drum::Clap: filter.Bandpass(1300, 1.0); break;
    default: break;
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        const float tail = Envelope(t, 0.0005, length, 0.02);
        float v = 0.0f;
        switch (drum) {
        case Drum::Kick: {
            // The pitch drops from 158 Hz towards 48 Hz, passing about 88 Hz after 30 ms; the fall
            // makes the thump.
            const double hz = 48 + 110 * std::exp(-t / 0.03);
            v = sine.Next(hz) * Decay(t, 0.32) + 0.3f * rng.Noise() * Decay(t, 0.004);
            break;
        }
        case Drum::Snare:
            v = 0.8f * filter.Process(rng.Noise()) * Decay(t, 0.2) + 0.5f * sine.Next(190) * Decay(t, 0.08);
            break;
        case Drum::Hat: v = 0.6f * filter.Process(rng.Noise()) * Decay(t, 0.05); break;
        case Drum::OpenHat: v = 0.5f * filter.Process(rng.Noise()) * Decay(t, 0.3); break;
        case Drum::Shaker: v = 0.7f * filter.Process(rng.Noise()) * Envelope(t, 0.012, length, 0.08); break;
        case Drum::Clap: {
            // Three quick claps smeared into one.
            const double local = std::fmod(t, 0.011);
            // The burst restarts at 0, 11 and 22 ms, and from 33 ms on a single longer decay forms
            // the tail.
            const float burst = t < 0.033 ? Decay(local, 0.01) : Decay(t - 0.033, 0.18);
            v = filter.Process(rng.Noise()) * burst;
            break;
        }
        }
        out[i] = v * tail * velocity;
    }
    return out;
}

} // namespace

// C4 is 60 and A4 is 69. The accidental is not wrapped as in Triad, so "Cb4" correctly lands on
// 59, just below C4. An empty name or a missing octave throws from the standard library.
int ParseNote(const std::string& name) {
    if (name == "r") return -1;
    int pc = PitchClass(name.at(0));
    size_t i = 1;
    if (i < name.size() && name[i] == '#') ++pc, ++i;
    else if (i < name.size() && name[i] == 'b') --pc, ++i;
    const int octave = std::stoi(name.substr(i));
    return 12 * (octave + 1) + pc;
}

// A tick is a sixteenth note: 0.125 s at 120 bpm, so eight bars last 16 s. The tail is ignored for
// a loop, whose length must be exactly its bars.
Song::Song(double bpm, int bars, bool loop, double tailSeconds) : _tick(60.0 / bpm / 4.0), _loop(loop) {
    _frames = static_cast<size_t>(Frames(bars * 16 * _tick + (loop ? 0.0 : tailSeconds)));
}

void Song::Note(Instrument instrument, double start, double length, double midi, float velocity, float pan, float echo) {
    // The counter is shared with Hit and raised before use, so the first event gets 2 * 7919.
    // Inserting an event changes the seeds of those added after it.
    _events.push_back({.instrument = instrument, .start = start, .length = length, .midi = midi, .velocity = velocity,
                       .pan = pan, .echo = echo, .seed = ++_seed * 7919});
}

void Song::Hit(Drum drum, double start, float velocity, float pan) {
    _events.push_back({.drum = true, .hit = drum, .start = start, .velocity = velocity, .pan = pan, .seed = ++_seed * 104729});
}

// Runs on several threads at once: it only reads the events and writes nothing but its own part.
void Song::RenderPart(const std::vector<const Event*>& events, Part& part) const {
    for (const Event* e : events) {
        Rng rng(e->seed);
        const Mono sound = e->drum ? RenderDrum(e->hit, e->velocity, rng) : RenderInstrument(e->instrument, e->length, e->midi, e->velocity, rng);
        // Pan -1 to 1 becomes an angle from 0 to a quarter turn, for constant power. The factor of
        // root two makes both gains 1 in the centre; a hard-panned sound gets 1.41 on one side and
        // 0 on the other.
        const double angle = (std::clamp(e->pan, -1.0f, 1.0f) + 1.0) * PI / 4.0;
        const auto gl = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
        const auto gr = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
        // Unsigned subtraction: it relies on Render having set part.first no later than any event
        // of the part.
        const size_t at = static_cast<size_t>(Frames(e->start)) - part.first;
        // The four buffers grow together, so checking one is enough, and the mix can index send by
        // dry's size even when nothing has echo.
        if (part.dry.left.size() < at + sound.size()) {
            for (Stereo* buffer : {&part.dry, &part.send}) {
                buffer->left.resize(at + sound.size(), 0.0f);
                buffer->right.resize(at + sound.size(), 0.0f);
            }
        }
        for (size_t k = 0; k < sound.size(); ++k) {
            part.dry.left[at + k] += sound[k] * gl;
            part.dry.right[at + k] += sound[k] * gr;
            if (e->echo > 0.0f) {
                part.send.left[at + k] += sound[k] * gl * e->echo;
                part.send.right[at + k] += sound[k] * gr * e->echo;
            }
        }
    }
}

// Walks the string with a running position in ticks. "C5:4 r:4 E5:8" at bar 2 starts its notes at
// ticks 32 and 40. Lengths may be fractional, and transpose is added after the rest test, so it
// can't turn a rest into a note or back.
void Song::Melody(Instrument instrument, const std::string& notes, int bar, float velocity, float pan, float echo,
                  int transpose) {
    std::istringstream in(notes);
    std::string token;
    double tick = bar * 16.0;
    while (in >> token) {
        const auto colon = token.find(':');
        if (colon == std::string::npos) throw std::runtime_error("note without a length: " + token);
        const int midi = ParseNote(token.substr(0, colon));
        const double ticks = std::stod(token.substr(colon + 1));
        // Slightly detached, so repeated notes are heard as repeats.
        if (midi >= 0) Note(instrument, tick * _tick, ticks * _tick * 0.85, midi + transpose, velocity, pan, echo);
        // Rests move the position too, and the full written length counts, not the shortened one.
        tick += ticks;
    }
}

// Yields exactly two triads per bar, the same one twice without a slash: "C Am/G" gives C, C, Am,
// G. Chords relies on this pairing when it looks at h + 1.
std::vector<std::vector<int>> Song::ParseProgression(const std::string& progression) {
    std::vector<std::vector<int>> halves;  // two entries per bar
    std::istringstream in(progression);
    std::string bar;
    while (in >> bar) {
        const auto slash = bar.find('/');
        if (slash == std::string::npos) {
            halves.push_back(Triad(bar));
            halves.push_back(Triad(bar));
        } else {
            halves.push_back(Triad(bar.substr(0, slash)));
            halves.push_back(Triad(bar.substr(slash + 1)));
        }
    }
    return halves;
}

void Song::Chords(const std::string& progression, int bar, ChordStyle style, float velocity, float pan) {
    const auto halves = ParseProgression(progression);
    for (size_t h = 0; h < halves.size(); ++h) {
        const double start = (bar * 16.0 + static_cast<double>(h) * 8.0) * _tick;
        for (int pc : halves[h]) {
            // Folding each tone into 55 to 66 picks the inversion and keeps changes of chord close
            // together: C major becomes 55, 60, 64.
            const int note = InRange(pc, 55);
            switch (style) {
            // Ticks 2 and 6 of the half bar, the eighths between the beats.
            case ChordStyle::Offbeat:
                for (int beat = 0; beat < 2; ++beat)
                    Note(Instrument::Keys, start + (beat * 4 + 2) * _tick, 1.5 * _tick, note, velocity, pan);
                break;
            // Four eighths per half bar, with those off the beat at full velocity and those on it
            // at 0.7.
            case ChordStyle::Stab8:
                for (int step = 0; step < 4; ++step)
                    Note(Instrument::Keys, start + step * 2 * _tick, 1.0 * _tick, note, velocity * (step % 2 ? 1.0f : 0.7f), pan);
                break;
            // h is even whenever h + 1 is read, so the index stays inside the pair. Only the
            // halves of one bar are tied; a chord kept into the next bar is struck again.
            case ChordStyle::Pad:
                // A pad note per half bar, tied over when the chord stays.
                if (h % 2 == 0 && halves[h] == halves[h + 1]) Note(Instrument::Pad, start, 15.5 * _tick, note, velocity, pan);
                else Note(Instrument::Pad, start, 7.5 * _tick, note, velocity, pan);
                break;
            }
        }
        // Skips the second half of a tied bar. This has to wait until all three tones are placed,
        // since they share h.
        if (style == ChordStyle::Pad && h % 2 == 0 && halves[h] == halves[h + 1]) ++h;
    }
}

void Song::Bass(const std::string& progression, int bar, BassStyle style, float velocity) {
    const auto halves = ParseProgression(progression);
    for (size_t h = 0; h < halves.size(); ++h) {
        const double start = (bar * 16.0 + static_cast<double>(h) * 8.0) * _tick;
        const int root = InRange(halves[h][0], 33);
        // Searching upwards from the root puts the fifth above it: for C the root is 36 and the
        // fifth 43.
        const int fifth = InRange(halves[h][2], root);
        switch (style) {
        case BassStyle::Bounce: {
            // For C this plays 36, 48, 43, 48.
            const int line[4] = {root, root + 12, fifth, root + 12};
            for (int step = 0; step < 4; ++step) Note(Instrument::Bass, start + step * 2 * _tick, 1.6 * _tick, line[step], velocity, 0.0f);
            break;
        }
        case BassStyle::Drive:
            for (int step = 0; step < 4; ++step)
                Note(Instrument::Bass, start + step * 2 * _tick, 1.4 * _tick, step == 3 ? root + 12 : root, velocity, 0.0f);
            break;
        // A long root, then a softer fifth on tick 6 that leads into the next half bar.
        case BassStyle::Half:
            Note(Instrument::Bass, start, 5.5 * _tick, root, velocity, 0.0f);
            Note(Instrument::Bass, start + 6 * _tick, 1.5 * _tick, fifth, velocity * 0.8f, 0.0f);
            break;
        }
    }
}

void Song::Drums(Drum drum, const std::string& steps, int bar, int bars, float velocity, float pan) {
    // An empty pattern would make the remainder below divide by zero.
    if (steps.empty()) return;
    for (int b = 0; b < bars; ++b) {
        for (size_t s = 0; s < 16; ++s) {
            // Steps count on from the call's first bar rather than restarting at each one, so a
            // 32-step pattern spans two bars and a 12-step one shifts against the bar lines.
            const char c = steps[(static_cast<size_t>(b) * 16 + s) % steps.size()];
            if (c != 'x' && c != 'o') continue;
            Hit(drum, ((bar + b) * 16.0 + static_cast<double>(s)) * _tick, c == 'x' ? velocity : velocity * 0.5f, pan);
        }
    }
}

Stereo Song::Render() {
    // Notes are rendered in parts of four bars, each into buffers of its own, on as many threads
    // as there are; the parts are then added in order, so the sum is the same on any machine.
    const double partSeconds = 4 * 16 * _tick;
    // Two full parts of music give three here. The spare one takes events that start at or after
    // the end, and the min below sends still later ones there too.
    const size_t partCount = static_cast<size_t>(std::ceil(static_cast<double>(_frames) / RATE / partSeconds)) + 1;
    // Holds pointers into _events, so no event may be added until the workers are done.
    std::vector<std::vector<const Event*>> byPart(partCount);
    for (const Event& e : _events)
        byPart[std::min(partCount - 1, static_cast<size_t>(std::max(0.0, e.start) / partSeconds))].push_back(&e);
    std::vector<Part> parts(partCount);
    for (size_t p = 0; p < partCount; ++p) {
        parts[p].first = static_cast<size_t>(Frames(static_cast<double>(p) * partSeconds));
        // Dividing seconds and rounding to frames can disagree at a part's edge, so first is
        // lowered to the earliest event to keep the offset in RenderPart from going below zero.
        for (const Event* e : byPart[p]) parts[p].first = std::min(parts[p].first, static_cast<size_t>(Frames(e->start)));
    }
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    // Between one and eight threads, never more than there are parts; hardware_concurrency may
    // return 0 when the count is unknown.
    const size_t threads = std::min<size_t>(partCount, std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    for (size_t w = 0; w < threads; ++w) {
        workers.emplace_back([&] {
            // The atomic counter gives each part to exactly one thread, so the parts need no lock.
            for (size_t p = next++; p < partCount; p = next++) RenderPart(byPart[p], parts[p]);
        });
    }
    // The buffers may be read only after every worker has finished.
    for (auto& t : workers) t.join();
    Stereo dry{Mono(_frames, 0.0f), Mono(_frames, 0.0f)}, send{Mono(_frames, 0.0f), Mono(_frames, 0.0f)};
    for (const Part& part : parts) {
        // A part's buffers run past its four bars when notes ring on, so neighbouring parts
        // overlap and are added, not copied.
        for (size_t k = 0; k < part.dry.left.size(); ++k) {
            size_t at = part.first + k;
            // A looping song is rendered onto a circle; a one-shot ends with its last frame.
            if (_loop) at %= _frames;
            else if (at >= _frames) break;
            dry.left[at] += part.dry.left[k];
            dry.right[at] += part.dry.right[k];
            send.left[at] += part.send.left[k];
            send.right[at] += part.send.right[k];
        }
    }
    // Ping-pong echo of a dotted eighth on the send, fed back across the channels.
    const size_t delay = static_cast<size_t>(Frames(3 * _tick));
    const size_t n = _frames;
    Mono echoL(n, 0.0f), echoR(n, 0.0f);
    const int passes = _loop ? 2 : 1;  // a loop's echo wraps: run twice so its start hears its end
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            // Adding n before subtracting keeps the unsigned value from wrapping: with n 100,
            // delay 30 and i 10 this is 80, the frame 30 earlier on the circle.
            const size_t j = (i + n - delay % n) % n;
            // For a one-shot there is nothing before the first frame, so the wrapped index must
            // not be read as sound.
            const bool fromBefore = i < delay;
            const float prevL = (fromBefore && !_loop) ? 0.0f : echoL[j];
            const float prevR = (fromBefore && !_loop) ? 0.0f : echoR[j];
            const float inL = (fromBefore && !_loop) ? 0.0f : send.left[j];
            const float inR = (fromBefore && !_loop) ? 0.0f : send.right[j];
            // Each side is fed from the other, so a sound sent on the left repeats on the right at
            // 0.45, then on the left at about 0.2. The second pass assigns rather than adds, so it
            // doesn't double the echo.
            echoL[i] = 0.45f * (inR + prevR);
            echoR[i] = 0.45f * (inL + prevL);
        }
    }
    Stereo out{Mono(n), Mono(n)};
    for (size_t i = 0; i < n; ++i) {
        out.left[i] = dry.left[i] + echoL[i];
        out.right[i] = dry.right[i] + echoR[i];
    }
    // Remove DC with a gentle high-pass (the triangle's integrator leaves a little).
    for (Mono* channel : {&out.left, &out.right}) {
        // A fresh filter per channel, so the left channel's state doesn't leak into the right.
        Biquad dc;
        dc.Highpass(25.0, 0.7);
        if (_loop) ProcessLooped(*channel, [&dc](float x, size_t) { return dc.Process(x); });
        else for (float& x : *channel) x = dc.Process(x);
    }
    // A loop is left alone, since fading its ends would leave a dip at the join.
    if (!_loop) {
        SoftenEdges(out.left, 0.002, 0.05);
        SoftenEdges(out.right, 0.002, 0.05);
    }
    return out;
}

} // namespace sfxgen
