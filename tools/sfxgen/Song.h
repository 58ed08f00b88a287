#pragma once
// A small sequencer for the game's tunes: notes on a grid of sixteenth notes, a few instruments
// and a drum kit, rendered to stereo. A looping song is rendered onto a circle: a note that rings
// past the last bar sounds on over the first one, as it would when the tune repeats, so the loop
// joins without a seam.
#include <string>
#include <vector>

#include "Dsp.h"

namespace sfxgen {

struct Stereo {
    Mono left;
    Mono right;
};

enum class Instrument { Lead, Keys, Pad, Bass, Marimba, Bell, Brass };
enum class Drum { Kick, Snare, Hat, OpenHat, Shaker, Clap };
enum class BassStyle { Bounce, Drive, Half };
enum class ChordStyle { Offbeat, Pad, Stab8 };

class Song {
public:
    /// `bars` of 4/4 at `bpm`. A non-looping song gets `tailSeconds` after its last bar.
    Song(double bpm, int bars, bool loop, double tailSeconds = 0.0);

    double TickSeconds() const { return _tick; }
    /// Notes as "E5:2 G5:2 r:4" (name and octave, or r for a rest, then sixteenths), from `bar`.
    void Melody(Instrument instrument, const std::string& notes, int bar, float velocity, float pan,
                float echo = 0.0f, int transpose = 0);
    /// One chord name per bar, two halves joined by '/': "C G Am F/G".
    void Chords(const std::string& progression, int bar, ChordStyle style, float velocity, float pan);
    void Bass(const std::string& progression, int bar, BassStyle style, float velocity);
    /// 16 steps per bar: 'x' hit, 'o' soft hit, anything else rest; the pattern repeats over `bars`.
    void Drums(Drum drum, const std::string& steps, int bar, int bars, float velocity, float pan = 0.0f);

    void Note(Instrument instrument, double start, double length, double midi, float velocity, float pan,
              float echo = 0.0f);
    void Hit(Drum drum, double start, float velocity, float pan);

    /// Renders the notes (a few bars at a time, side by side), mixes and adds the echo, removes
    /// any DC offset; the level is set by the mastering.
    Stereo Render();

private:
    struct Event {
        bool drum = false;
        Instrument instrument = Instrument::Lead;
        Drum hit = Drum::Kick;
        double start = 0.0, length = 0.0, midi = 0.0;
        float velocity = 0.0f, pan = 0.0f, echo = 0.0f;
        uint64_t seed = 0;
    };
    struct Part {
        size_t first = 0;  // frame of the song where the part's buffers begin
        Stereo dry, send;
    };
    void RenderPart(const std::vector<const Event*>& events, Part& part) const;
    static std::vector<std::vector<int>> ParseProgression(const std::string& progression);

    double _tick = 0.0;
    bool _loop = false;
    size_t _frames = 0;
    std::vector<Event> _events;
    uint64_t _seed = 1;
};

/// Parses "C5", "F#4", "Bb3" into a MIDI number; -1 for "r".
int ParseNote(const std::string& name);

} // namespace sfxgen
