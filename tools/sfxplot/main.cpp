// sfxplot: draws a sound (WAV or Ogg Vorbis, decoded as the game decodes it) as a PNG for looking at sounds without listening: the waveform, a
// spectrogram (log frequency, 30 Hz to 16 kHz) and, for loops, the samples around the point
// where the end joins the start.
//   sfxplot IN.wav|IN.ogg OUT.png [FROM_S TO_S]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

constexpr int WIDTH = 1200;
constexpr int WAVE_H = 200;
constexpr int SPEC_H = 260;
constexpr int SEAM_H = 160;
constexpr double PI = 3.14159265358979323846;

// In-place radix-2 transform. The length must be a power of two, and the result is not scaled, so
// callers divide by what suits their window.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order, which the passes below rely on. j counts up from its
    // top bit while i counts from the bottom: for n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping
    // only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of len / 2 into one of len; wn steps round the unit
    // circle by w, so the two halves combine with the right phase.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

// Points outside the image are dropped, so callers need not clip. The pitch is in bytes and a
// pixel takes four, hence the division; this holds only for 32-bit surfaces.
void Put(SDL_Surface* s, int x, int y, Uint32 c) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = c;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: sfxplot IN.wav|IN.ogg OUT.png [FROM_S TO_S]\n");
        return 2;
    }
    std::string error;
    const auto clip = engine::AudioClip::FromFile(argv[1], error);
    if (!clip) {
        std::fprintf(stderr, "sfxplot: %s\n", error.c_str());
        return 1;
    }
    const int rate = engine::AudioClip::SAMPLE_RATE;
    const int ch = engine::AudioClip::CHANNELS;
    const auto samples = clip->SamplesAt(1.0f, false);
    // Points into the data behind `samples`, which has to stay in scope for as long as pcm is
    // read.
    const int16_t* pcm = samples->data();
    const size_t frames = static_cast<size_t>(clip->FrameCount());
    size_t from = 0, to = frames;
    if (argc == 5) {
        from = std::min(frames, static_cast<size_t>(std::atof(argv[3]) * rate));
        to = std::clamp(static_cast<size_t>(std::atof(argv[4]) * rate), from + 1, frames);
    }
    const size_t shown = to - from;
    std::vector<double> mono(frames);
    // The peak is taken per channel over the whole clip, even when a range is given; averaging
    // first would hide a peak that only one channel has.
    int peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < ch; ++c) {
            sum += pcm[i * static_cast<size_t>(ch) + static_cast<size_t>(c)];
            peak = std::max(peak, std::abs(static_cast<int>(pcm[i * static_cast<size_t>(ch) + static_cast<size_t>(c)])));
        }
        // Scales to -1.0 up to just under 1.0, the range the drawing below expects.
        mono[i] = sum / ch / 32768.0;
    }
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, WAVE_H + SPEC_H + SEAM_H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(img, nullptr, 0xFF101018);
    // Waveform: min/max per column.
    for (int x = 0; x < WIDTH; ++x) {
        // Column x covers frames a up to but not including b. With 48000 frames shown, column 0
        // takes frames 0 to 39. When there are fewer frames than columns, the max still gives each
        // column one frame to look at.
        const size_t a = from + shown * static_cast<size_t>(x) / WIDTH, b = std::max(a + 1, from + shown * static_cast<size_t>(x + 1) / WIDTH);
        // Starting both at zero makes each bar reach the centre line, even where the signal stays
        // on one side of it.
        double lo = 0, hi = 0;
        for (size_t i = a; i < b && i < frames; ++i) lo = std::min(lo, mono[i]), hi = std::max(hi, mono[i]);
        // +1 lands on row 0, silence on row 100 and -1 on row 200. Louder means a smaller y, so
        // the loop runs from hi to lo.
        for (int y = static_cast<int>((1 - hi) * WAVE_H / 2); y <= static_cast<int>((1 - lo) * WAVE_H / 2); ++y) Put(img, x, y, 0xFF60D0FF);
        Put(img, x, WAVE_H / 2, 0xFF404050);
    }
    // Spectrogram.
    const size_t n = 2048;
    for (int x = 0; x < WIDTH; ++x) {
        const size_t centre = from + shown * static_cast<size_t>(x) / WIDTH;
        std::vector<std::complex<double>> buf(n);
        for (size_t k = 0; k < n; ++k) {
            // The window is centred on the column's frame, so it can begin before the clip or end
            // after it. The index is signed for that reason, and frames outside count as silence.
            const long i = static_cast<long>(centre) + static_cast<long>(k) - static_cast<long>(n / 2);
            // Hann weights fade both ends of the window to zero, which keeps the cut edges from
            // spreading energy over all bins.
            const double w = 0.5 - 0.5 * std::cos(2 * PI * static_cast<double>(k) / n);
            buf[k] = (i >= 0 && i < static_cast<long>(frames)) ? mono[static_cast<size_t>(i)] * w : 0.0;
        }
        Fft(buf);
        for (int y = 0; y < SPEC_H; ++y) {
            // Equal steps in y are equal musical intervals: the top row is 16000 Hz and the middle
            // one (y = 130) about 693 Hz, the geometric mean of the two ends.
            const double hz = 30.0 * std::pow(16000.0 / 30.0, 1.0 - static_cast<double>(y) / SPEC_H);
            // Bins are rate / n apart, so several of the lowest rows can share one bin. The cap
            // stays in the lower half, as the upper half mirrors it for real input.
            const size_t bin = std::min(n / 2 - 1, static_cast<size_t>(hz * n / rate));
            // 0 dB is a full-scale sine under the Hann window; show 80 dB below it.
            const double db = 20 * std::log10(std::abs(buf[bin]) / (n / 4.0) + 1e-12);
            // -80 dB maps to 0, -40 dB to 127 and 0 dB to 255; anything beyond is clamped so it
            // cannot spill into the next colour channel.
            const int v = std::clamp(static_cast<int>((db + 80) * 255 / 80), 0, 255);
            Put(img, x, WAVE_H + y, 0xFF000000u | static_cast<Uint32>(v << 16) | static_cast<Uint32>((v * 3 / 4) << 8) | static_cast<Uint32>(v / 3));
        }
    }
    // Seam: the last 300 and first 300 frames side by side (a loop must run straight through).
    const int seamTop = WAVE_H + SPEC_H;
    for (int x = 0; x < WIDTH; ++x) {
        // Two columns per frame: x = 0 is 300 frames before the end, and x = 600 reaches the frame
        // count, which the modulo below wraps to frame 0. This panel ignores FROM_S and TO_S.
        const long i = static_cast<long>(frames) - 300 + x * 600 / WIDTH;
        const size_t at = static_cast<size_t>((i + static_cast<long>(frames)) % static_cast<long>(frames));
        const int y = seamTop + static_cast<int>((1 - mono[at]) * SEAM_H / 2);
        Put(img, x, y, 0xFFFFD060);
        // Marks the join. x runs past SEAM_H several times, so the modulo fills the full height of
        // the line.
        Put(img, WIDTH / 2, seamTop + x % SEAM_H, 0xFF803030);
    }
    // The seam jump compares the first channel's last and first samples, in 16-bit steps. A silent
    // clip prints -240 dBFS because of the added 1e-12.
    std::printf("%s: %.3f s, %d ch, peak %d (%.1f dBFS), seam jump %d\n", argv[1], static_cast<double>(frames) / rate, ch, peak,
                20 * std::log10(peak / 32768.0 + 1e-12),
                std::abs(static_cast<int>(pcm[0]) - static_cast<int>(pcm[(frames - 1) * static_cast<size_t>(ch)])));
    const int rc = IMG_SavePNG(img, argv[2]);
    SDL_FreeSurface(img);
    return rc == 0 ? 0 : 1;
}
