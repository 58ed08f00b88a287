#pragma once
// Loudness as the game plays a clip, and the band each kind of clip belongs in. Shared by the
// generator (which sets the levels), the loudness report and the tests (which check them).
#include <filesystem>
#include <string>
#include <vector>

#include "Loudness.h"

namespace sfxgen {

/// The music channel plays at half volume (-6.02 dB).
constexpr double MUSIC_CHANNEL_DB = -6.0206;
/// Peaks between samples stay this far under full scale, so nothing clips on the way out.
constexpr double CEILING_DBTP = -1.0;

/// A mono clip (`right` empty) plays on both channels; music plays at the music channel's volume.
Loudness MeasureAsPlayed(const std::vector<float>& left, const std::vector<float>& right, bool loop, bool music,
                         bool truePeak = true);

enum class ClipKind { Music, OneShot, Loop };
const char* KindName(ClipKind kind);

/// Integrated loudness as heard that a clip of `kind` must keep to, given the in-game music's.
struct Band {
    double low = 0.0;
    double high = 0.0;
    bool Holds(double lufs) const { return lufs >= low && lufs <= high; }
};
Band BandFor(ClipKind kind, double inGameMusicLufs);

/// One generated file measured as played: music is what lies in a "BGM" folder, a loop is a
/// file whose sampler chunk says so.
struct ClipMeasure {
    std::string name;
    ClipKind kind = ClipKind::OneShot;
    double seconds = 0.0;
    Loudness heard;
    double fileTruePeak = SILENCE_LUFS;  // dBTP of the file itself, where the ceiling holds
    double smallSpeakerLoss = 0.0;       // LU lost on a phone speaker (nothing under 150 Hz)
    double onsetMs = 0.0;                // from the start of the file to the first sample 30 dB under the peak
};
/// The integrated loudness lost when everything under 150 Hz is gone, as on a phone's speaker.
double SmallSpeakerLoss(const std::vector<float>& left, const std::vector<float>& right, bool loop);
/// Reads a 16-bit PCM WAV file. Returns false with `error` set when it cannot.
bool MeasureClipFile(const std::filesystem::path& path, ClipMeasure& out, std::string& error);

}  // namespace sfxgen
