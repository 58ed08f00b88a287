/*
 * Measures a WAV clip as it is heard in the game and gives the loudness band for its kind.
 * MeasureClipFile parses the file, splits it into channels, derives the kind from folder and
 * sampler chunk, and passes the samples to MeasureAsPlayed and SmallSpeakerLoss. An empty right
 * channel means mono throughout, and the left one is then used for both sides. BandFor needs the
 * measured in-game music first, because the bands for effects are relative to it.
 */
#include "AsPlayed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "Dsp.h"

namespace sfxgen {

Loudness MeasureAsPlayed(const std::vector<float>& left, const std::vector<float>& right, bool loop, bool music,
                         bool truePeak) {
    Loudness l = MeasureLoudness(left, right.empty() ? left : right, loop, truePeak);
    // Halving the volume lowers each level by the same number of decibels, so the figures are
    // shifted instead of scaling the samples: -10 becomes about -16.02.
    if (music) {
        for (double* v : {&l.integrated, &l.shortTermMax, &l.momentaryMax, &l.truePeak})
            if (*v > SILENCE_LUFS) *v += MUSIC_CHANNEL_DB;
    }
    return l;
}

// Measures the clip twice, as it is and with the low end filtered out, and returns the difference.
// A clip at -14 that falls to -20 has lost 6 LU.
double SmallSpeakerLoss(const std::vector<float>& left, const std::vector<float>& right, bool loop) {
    auto highpass = [loop](std::vector<float> x) {
        // A mono clip's right channel stays empty here, so the fallback to the left one below
        // still works.
        if (x.empty()) return x;
        for (int stage = 0; stage < 2; ++stage) {  // 24 dB per octave
            // Each stage gets its own filter, since the second must not start with the history of
            // the first.
            Biquad f;
            f.Highpass(150.0, 0.707);
            if (loop) ProcessLooped(x, [&f](float v, size_t) { return f.Process(v); });
            else
                for (float& v : x) v = f.Process(v);
        }
        return x;
    };
    const double full = MeasureLoudness(left, right.empty() ? left : right, loop, false).integrated;
    const std::vector<float> l = highpass(left), r = highpass(right);
    return full - MeasureLoudness(l, r.empty() ? l : r, loop, false).integrated;
}

const char* KindName(ClipKind kind) {
    switch (kind) {
    case ClipKind::Music: return "music";
    case ClipKind::OneShot: return "one-shot";
    case ClipKind::Loop: return "loop";
    }
    return "?";
}

// Music has a fixed band and effects follow the in-game tune. With that at -16, a one-shot belongs
// in -12 to -8 and a loop in -19 to -16.
Band BandFor(ClipKind kind, double inGameMusicLufs) {
    switch (kind) {
    case ClipKind::Music: return {-17.0, -15.0};
    // Feedback has to stand out over the music without startling; a loop runs on and on, so it
    // sits just under it.
    case ClipKind::OneShot: return {inGameMusicLufs + 4.0, inGameMusicLufs + 8.0};
    case ClipKind::Loop: return {inGameMusicLufs - 3.0, inGameMusicLufs};
    }
    return {};
}

namespace {
// Reads little-endian whatever the host's byte order. The cast to unsigned char comes first
// because a plain char of 0x80 or more may be negative and would fill the upper bits.
uint32_t U32(const char* p) {
    return static_cast<uint32_t>(static_cast<unsigned char>(p[0])) |
           static_cast<uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}
uint16_t U16(const char* p) {
    return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}
}  // namespace

bool MeasureClipFile(const std::filesystem::path& path, ClipMeasure& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failed without reaching its end.
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path.string();
        return false;
    }
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = path.string() + ": not a WAV file";
        return false;
    }
    int channels = 0, bits = 0;
    uint32_t rate = 0;
    bool loop = false;
    const char* data = nullptr;
    size_t dataBytes = 0;
    // Chunks may come in any order, so all are walked and the format is judged afterwards. The
    // condition guarantees a whole 8-byte chunk header.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = U32(bytes.data() + at + 4);
        const size_t body = at + 8;
        // Written as a subtraction so that a huge size cannot overflow. The loop condition ensures
        // that body is not past the end.
        if (size > bytes.size() - body) {
            error = path.string() + ": chunk '" + id + "' runs past the end of the file";
            return false;
        }
        // The 16 bytes cover the last field read here, the bit depth at offset 14.
        if (id == "fmt " && size >= 16) {
            if (U16(bytes.data() + body) != 1) {
                error = path.string() + ": not PCM";
                return false;
            }
            channels = U16(bytes.data() + body + 2);
            rate = U32(bytes.data() + body + 4);
            bits = U16(bytes.data() + body + 14);
        } else if (id == "data") {
            data = bytes.data() + body;
            dataBytes = size;
        } else if (id == "smpl" && size >= 36) {
            // The number of loops in the sampler chunk; one or more makes the clip a loop.
            loop = U32(bytes.data() + body + 28) > 0;
        }
        // Chunks are padded to an even length, and the padding is not part of the size: 5 bytes of
        // data advance by 6.
        at = body + size + (size & 1);
    }
    if (!data || bits != 16 || (channels != 1 && channels != 2) || rate != static_cast<uint32_t>(RATE)) {
        error = path.string() + ": only 16-bit PCM, mono or stereo, at 44100 Hz";
        return false;
    }
    // The channel count is known to be 1 or 2 by now. An incomplete frame at the end is dropped:
    // 10 bytes of stereo give 2 frames.
    const size_t frames = dataBytes / 2 / static_cast<size_t>(channels);
    std::vector<float> left(frames), right(channels == 2 ? frames : 0);
    float peak = 0.0f;
    for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const float v =
                static_cast<int16_t>(U16(data + (i * static_cast<size_t>(channels) + static_cast<size_t>(c)) * 2)) /
                32768.0f;
            (c == 0 ? left : right)[i] = v;
            peak = std::max(peak, std::fabs(v));
        }
    }
    out.name = path.stem().string();
    const bool music = path.parent_path().filename() == "BGM";
    // The folder outranks the sampler chunk, so music without loop points is still music, and it
    // is measured as looping below.
    out.kind = music ? ClipKind::Music : loop ? ClipKind::Loop : ClipKind::OneShot;
    out.seconds = static_cast<double>(frames) / RATE;
    out.heard = MeasureAsPlayed(left, right, loop || music, music);
    // Takes the channel's gain back out to get the file's own peak: about -7.02 as heard is -1.0
    // in the file. Silence was not shifted, so it is not shifted back.
    out.fileTruePeak =
        music && out.heard.truePeak > SILENCE_LUFS ? out.heard.truePeak - MUSIC_CHANNEL_DB : out.heard.truePeak;
    out.smallSpeakerLoss = SmallSpeakerLoss(left, right, loop || music);
    out.onsetMs = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const float v = std::max(std::fabs(left[i]), right.empty() ? 0.0f : std::fabs(right[i]));
        // 0.0316 is 30 dB down as an amplitude ratio. In a silent clip the first frame passes,
        // which gives an onset of 0.
        if (v >= 0.0316f * peak) {
            out.onsetMs = 1000.0 * static_cast<double>(i) / RATE;
            break;
        }
    }
    return true;
}

}  // namespace sfxgen
