// The music: three looping tunes, the clear jingle and the game-over sting. Melodies are written
// as note:sixteenths; chords one per bar.
#include "Sounds.h"

namespace sfxgen {
namespace {

// The reward for a clear stands out from every other effect.
constexpr double CLEAR_JINGLE_LUFS = FEEDBACK_LUFS + 1.5;

Sound Title() {
    // C major, bouncy: verse and a lift that turns back to the top on G.
    Song song(124, 16, true);
    const std::string chords = "C G Am F C G F/G C F G Em Am F G C/Am Dm/G";
    song.Melody(Instrument::Lead,
                "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4 "
                "D5:2 G5:2 B5:4 A5:2 G5:2 D5:4 "
                "C5:2 E5:2 A5:4 G5:2 E5:2 C5:2 E5:2 "
                "F5:4 E5:2 D5:2 C5:4 r:4 "
                "E5:2 G5:2 C6:4 D6:2 C6:2 G5:4 "
                "B5:2 A5:2 G5:2 A5:2 B5:4 D6:4 "
                "C6:2 A5:2 F5:4 B5:2 G5:2 D5:4 "
                "C6:8 r:8 "
                "A5:3 G5:1 F5:2 A5:2 C6:4 A5:4 "
                "B5:3 A5:1 G5:2 B5:2 D6:4 B5:4 "
                "G5:2 E5:2 B4:2 E5:2 G5:4 B5:4 "
                "A5:6 G5:2 E5:4 C5:4 "
                "F5:2 A5:2 C6:2 A5:2 F5:2 A5:2 C6:4 "
                "D6:2 B5:2 G5:2 B5:2 D6:4 G5:4 "
                "E6:4 C6:4 A5:4 C6:4 "
                "D6:4 C6:2 B5:2 A5:2 B5:2 G5:4",
                0, 0.34f, -0.25f, 0.35f);
    song.Chords(chords, 0, ChordStyle::Offbeat, 0.16f, 0.35f);
    song.Bass(chords, 0, BassStyle::Bounce, 0.42f);
    song.Drums(Drum::Kick, "x.......x.x.....", 0, 16, 0.75f);
    song.Drums(Drum::Snare, "....x.......x...", 0, 15, 0.45f);
    song.Drums(Drum::Snare, "....x.......x.oo", 15, 1, 0.45f);
    song.Drums(Drum::Hat, "x.o.x.o.x.o.x.o.", 0, 16, 0.35f, 0.3f);
    song.Drums(Drum::Clap, "....x.......x...", 8, 8, 0.2f, -0.2f);
    return {song.Render(), true, MUSIC_LUFS};
}

Sound InGame() {
    // F major at a running pace, staccato hook, four-on-the-floor.
    Song song(140, 16, true);
    const std::string chords = "F C Dm Bb F C Bb C Dm Bb F C Dm Bb Gm C";
    song.Melody(Instrument::Lead,
                "A5:1 r:1 A5:1 r:1 C6:2 A5:2 F5:2 G5:2 A5:4 "
                "G5:1 r:1 G5:1 r:1 E5:2 G5:2 C6:4 r:4 "
                "F5:1 r:1 F5:1 r:1 A5:2 F5:2 D5:2 E5:2 F5:4 "
                "D5:2 F5:2 Bb5:4 A5:2 G5:2 F5:2 G5:2 "
                "A5:1 r:1 A5:1 r:1 C6:2 A5:2 F6:4 E6:2 D6:2 "
                "C6:2 G5:2 E5:2 G5:2 C6:4 r:4 "
                "D6:2 C6:2 Bb5:2 A5:2 G5:2 F5:2 G5:2 A5:2 "
                "G5:4 E5:2 C5:2 E5:4 G5:4 "
                "D6:3 C6:1 A5:2 F5:2 D5:4 F5:4 "
                "D6:3 C6:1 Bb5:2 F5:2 D5:4 F5:4 "
                "C6:2 A5:2 C6:2 F6:2 E6:2 D6:2 C6:4 "
                "Bb5:2 A5:2 G5:2 E5:2 C5:4 r:4 "
                "A5:1 r:1 A5:1 r:1 D6:2 A5:2 F5:2 A5:2 D6:4 "
                "Bb5:1 r:1 Bb5:1 r:1 D6:2 Bb5:2 F5:2 Bb5:2 D6:4 "
                "G5:2 Bb5:2 D6:2 G6:2 F6:2 D6:2 Bb5:4 "
                "C6:2 E6:2 G6:2 E6:2 C6:2 Bb5:2 G5:2 E5:2",
                0, 0.28f, -0.2f, 0.3f, -12);
    song.Chords(chords, 0, ChordStyle::Stab8, 0.14f, 0.35f);
    song.Bass(chords, 0, BassStyle::Drive, 0.45f);
    song.Drums(Drum::Kick, "x...x...x...x...", 0, 16, 0.7f);
    song.Drums(Drum::Snare, "....x.......x...", 0, 7, 0.45f);
    song.Drums(Drum::Snare, "....x.......x.x.", 7, 1, 0.45f);
    song.Drums(Drum::Snare, "....x.......x...", 8, 7, 0.45f);
    song.Drums(Drum::Snare, "....x...x.x.xxxx", 15, 1, 0.42f);
    song.Drums(Drum::Hat, "oxoxoxoxoxoxoxox", 0, 16, 0.28f, 0.3f);
    song.Drums(Drum::OpenHat, "..............x.", 3, 1, 0.25f, 0.3f);
    song.Drums(Drum::OpenHat, "..............x.", 11, 1, 0.25f, 0.3f);
    return {song.Render(), true, MUSIC_LUFS};
}

Sound Result() {
    // G major, relaxed: marimba over a soft pad, light shaker.
    Song song(100, 12, true);
    const std::string chords = "G Em C D G Em Am/D G C D Bm/Em Am/D";
    song.Melody(Instrument::Marimba,
                "B4:2 D5:2 G5:4 F#5:2 G5:2 A5:4 "
                "G5:2 E5:2 B4:4 E5:2 G5:2 B5:4 "
                "A5:2 G5:2 E5:2 C5:2 E5:4 G5:4 "
                "F#5:2 E5:2 D5:2 A4:2 D5:4 F#5:4 "
                "B4:2 D5:2 G5:4 A5:2 B5:2 D6:4 "
                "B5:2 G5:2 E5:4 G5:2 B5:2 E6:4 "
                "C6:2 B5:2 A5:4 D5:2 F#5:2 A5:4 "
                "G5:8 r:8 "
                "E5:2 G5:2 C6:4 B5:2 A5:2 G5:4 "
                "F#5:2 A5:2 D6:4 C6:2 B5:2 A5:4 "
                "B5:2 F#5:2 D5:4 E5:2 G5:2 B5:4 "
                "A5:4 C6:2 B5:2 A5:2 F#5:2 D5:4",
                0, 0.42f, -0.2f, 0.3f);
    song.Chords(chords, 0, ChordStyle::Pad, 0.12f, 0.3f);
    song.Bass(chords, 0, BassStyle::Half, 0.4f);
    song.Drums(Drum::Kick, "x.......x.......", 0, 12, 0.6f);
    song.Drums(Drum::Clap, "........x.......", 0, 12, 0.18f, -0.2f);
    song.Drums(Drum::Shaker, "xoxoxoxoxoxoxoxo", 0, 12, 0.18f, 0.4f);
    return {song.Render(), true, MUSIC_LUFS};
}

Sound ClearJingle() {
    // A rising fanfare into a bright held chord with a bell sparkle on top.
    Song song(150, 1, false, 1.6);
    const double t = song.TickSeconds();
    const int arp[] = {ParseNote("G4"), ParseNote("C5"), ParseNote("E5"), ParseNote("G5")};
    for (int i = 0; i < 4; ++i) song.Note(Instrument::Lead, i * 1.5 * t, 1.3 * t, arp[i], 0.32f, -0.15f, 0.2f);
    song.Note(Instrument::Lead, 6 * t, 2.0 * t, ParseNote("E5"), 0.3f, -0.15f, 0.2f);
    song.Note(Instrument::Lead, 8 * t, 12 * t, ParseNote("C6"), 0.34f, -0.15f, 0.3f);
    for (const char* n : {"C4", "E4", "G4", "C5"}) song.Note(Instrument::Pad, 8 * t, 12 * t, ParseNote(n), 0.14f, 0.3f);
    const char* sparkle[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i) song.Note(Instrument::Bell, (8 + i) * t, 2 * t, ParseNote(sparkle[i]), 0.16f, 0.4f, 0.3f);
    song.Note(Instrument::Bass, 0, 6 * t, ParseNote("C3"), 0.4f, 0.0f);
    song.Note(Instrument::Bass, 8 * t, 12 * t, ParseNote("C2"), 0.45f, 0.0f);
    song.Hit(Drum::Kick, 0, 0.8f, 0.0f);
    song.Hit(Drum::Kick, 8 * t, 0.9f, 0.0f);
    song.Hit(Drum::Clap, 8 * t, 0.5f, 0.0f);
    song.Hit(Drum::OpenHat, 8 * t, 0.4f, 0.3f);
    return {song.Render(), false, CLEAR_JINGLE_LUFS};
}

Sound GameOver() {
    // The sad trombone: three falling steps and a wobbling last note, over before the result
    // music comes in (1.8 s after a miss).
    Song song(150, 1, false, 0.1);
    const double t = song.TickSeconds();
    const char* notes[] = {"G3", "F#3", "F3"};
    for (int i = 0; i < 3; ++i) song.Note(Instrument::Brass, i * 2.5 * t, 2.2 * t, ParseNote(notes[i]), 0.5f, 0.0f, 0.1f);
    song.Note(Instrument::Brass, 7.5 * t, 6.5 * t, ParseNote("E3"), 0.55f, 0.0f, 0.05f);
    // A miss is told plainly but without a shout: under the clear jingle.
    return {song.Render(), false, CLEAR_JINGLE_LUFS - 3.0};
}

} // namespace

std::vector<Recipe> Tunes() {
    return {
        {"BGM", "BGM_Title", Title},
        {"BGM", "BGM_InGame", InGame},
        {"BGM", "BGM_Result", Result},
        {"SE", "Jingle_Clear", ClearJingle},
        {"SE", "SE_GameOver", GameOver},
    };
}

} // namespace sfxgen
