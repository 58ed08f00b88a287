// loudness: the loudness report of the game's sounds, measured as the game plays them (music at
// the music channel's half volume, mono effects on both channels), each against its band.
//   loudness CONTENT_DIR      (the folder holding Audio/BGM and Audio/SE, e.g. build/release/content)
// The true peak is as played too; "file peak" is the file's own, which the -1 dBTP ceiling holds.
// "phone" is the loudness lost on a small speaker that gives nothing under 150 Hz.
// Exits 1 when a clip is out of its band or its true peak passes the ceiling.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AsPlayed.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: loudness CONTENT_DIR\n");
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"BGM", "SE"}) {
        const auto dir = std::filesystem::path(argv[1]) / "Audio" / folder;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".wav") files.push_back(entry.path());
        if (ec) {
            std::fprintf(stderr, "loudness: cannot list %s: %s\n", dir.string().c_str(), ec.message().c_str());
            return 1;
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<sfxgen::ClipMeasure> clips;
    double inGame = sfxgen::MUSIC_CHANNEL_DB;  // replaced by the in-game tune's figure
    bool haveInGame = false;
    for (const auto& file : files) {
        sfxgen::ClipMeasure m;
        std::string error;
        if (!sfxgen::MeasureClipFile(file, m, error)) {
            std::fprintf(stderr, "loudness: %s\n", error.c_str());
            return 1;
        }
        if (m.name == "BGM_InGame") inGame = m.heard.integrated, haveInGame = true;
        clips.push_back(m);
    }
    if (!haveInGame) {
        std::fprintf(stderr, "loudness: no BGM_InGame under %s: the effects have nothing to be set against\n", argv[1]);
        return 1;
    }
    std::printf("%-16s %-8s %7s %11s %9s %10s %10s %10s %8s %7s  %s\n", "clip", "kind", "length", "integrated",
                "vs music", "short max", "true peak", "file peak", "onset", "phone", "band");
    std::printf("%-16s %-8s %7s %11s %9s %10s %10s %10s %8s %7s\n", "", "", "s", "LUFS", "LU", "LUFS", "dBTP", "dBTP",
                "ms", "-LU");
    int outside = 0;
    for (const auto& m : clips) {
        const sfxgen::Band band = sfxgen::BandFor(m.kind, inGame);
        const bool peakOk = m.fileTruePeak <= sfxgen::CEILING_DBTP + 0.01;
        const bool ok = band.Holds(m.heard.integrated) && peakOk;
        if (!ok) ++outside;
        std::printf("%-16s %-8s %7.2f %11.1f %+9.1f %10.1f %10.2f %10.2f %8.1f %7.1f  %.1f..%.1f %s\n", m.name.c_str(),
                    sfxgen::KindName(m.kind), m.seconds, m.heard.integrated, m.heard.integrated - inGame,
                    m.heard.shortTermMax, m.heard.truePeak, m.fileTruePeak, m.onsetMs, m.smallSpeakerLoss, band.low,
                    band.high,
                    ok       ? "ok"
                    : peakOk ? "OUT"
                             : "PEAK");
    }
    if (outside) std::printf("%d clip(s) outside their band\n", outside);
    return outside ? 1 : 0;
}
