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

// The in-game tune plays under every stage, so it runs long (80 bars, about 2 min 17 s) and
// moves through sections: intro, the hook, a half-time break, the hook with bells, a new
// section on B flat, the hook again and a turnaround into the intro. The lead sits on top.
constexpr float IN_GAME_LEAD = 0.46f;

// Drums of the sections that drive: four on the floor, snare on two and four.
void DrivingDrums(Song& song, int bar, int bars) {
    song.Drums(Drum::Kick, "x...x...x...x...", bar, bars, 0.55f);
    song.Drums(Drum::Snare, "....x.......x...", bar, bars - 1, 0.4f);
    song.Drums(Drum::Snare, "....x.......x.x.", bar + bars - 1, 1, 0.4f);
    song.Drums(Drum::Hat, "oxoxoxoxoxoxoxox", bar, bars, 0.26f, 0.3f);
}

// The hook: 16 bars of staccato verse and its answer.
void InGameHook(Song& song, int bar, bool bells, bool lift) {
    const std::string chords = "F C Dm Bb F C Bb C Dm Bb F C Dm Bb Gm C";
    const std::string melody =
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
        "C6:2 E6:2 G6:2 E6:2 C6:2 Bb5:2 G5:2 E5:2";
    song.Melody(Instrument::Lead, melody, bar, IN_GAME_LEAD, -0.15f, 0.3f, -12);
    // The bells double the hook an octave up, quietly, the second time round.
    if (bells) song.Melody(Instrument::Bell, melody, bar, 0.1f, 0.45f, 0.35f);
    song.Chords(chords, bar, ChordStyle::Stab8, 0.12f, 0.35f);
    song.Bass(chords, bar, BassStyle::Drive, 0.3f);
    DrivingDrums(song, bar, 8);
    DrivingDrums(song, bar + 8, 8);
    song.Drums(Drum::OpenHat, "..............x.", bar + 3, 1, 0.25f, 0.3f);
    song.Drums(Drum::OpenHat, "..............x.", bar + 11, 1, 0.25f, 0.3f);
    if (lift) {
        // The last time round: claps on the backbeat and a fill into the turnaround.
        song.Drums(Drum::Clap, "....x.......x...", bar, 15, 0.2f, -0.2f);
        song.Drums(Drum::Snare, "....x...x.x.xxxx", bar + 15, 1, 0.38f);
    }
}

Sound InGame() {
    Song song(140, 80, true);

    // Intro (bars 0-3): the band without the lead, a bell figure answering each chord.
    const std::string intro = "F C Dm Bb";
    song.Melody(Instrument::Bell, "r:8 C6:2 A5:2 F5:4 r:8 C6:2 G5:2 E5:4 r:8 D6:2 A5:2 F5:4 r:8 D6:2 Bb5:2 F5:4", 0, 0.22f,
                0.3f, 0.35f);
    song.Chords(intro, 0, ChordStyle::Stab8, 0.12f, 0.35f);
    song.Bass(intro, 0, BassStyle::Drive, 0.3f);
    song.Drums(Drum::Kick, "x...x...x...x...", 0, 4, 0.55f);
    song.Drums(Drum::Hat, "oxoxoxoxoxoxoxox", 2, 2, 0.26f, 0.3f);
    song.Drums(Drum::Snare, "............x.xx", 3, 1, 0.4f);

    InGameHook(song, 4, false, false);

    // Break (bars 20-27): half time, marimba over a pad, shaker instead of hats.
    const std::string breakChords = "Dm Bb F C Dm Bb Gm C";
    song.Melody(Instrument::Marimba,
                "D5:4 F5:4 A5:6 G5:2 F5:4 D5:4 Bb4:8 A4:2 C5:2 F5:4 A5:4 G5:4 E5:6 D5:2 C5:8 "
                "D5:4 F5:4 A5:4 D6:4 C6:4 Bb5:4 F5:8 G5:4 Bb5:4 D6:4 C6:2 Bb5:2 A5:4 G5:4 E5:4 C5:4",
                20, 0.5f, -0.15f, 0.3f);
    song.Chords(breakChords, 20, ChordStyle::Pad, 0.12f, 0.3f);
    song.Bass(breakChords, 20, BassStyle::Half, 0.3f);
    song.Drums(Drum::Kick, "x.........x.....", 20, 8, 0.5f);
    song.Drums(Drum::Clap, "........x.......", 20, 8, 0.22f, -0.2f);
    song.Drums(Drum::Shaker, "xoxoxoxoxoxoxoxo", 20, 8, 0.2f, 0.4f);
    song.Drums(Drum::Snare, "........x.x.xxxx", 27, 1, 0.35f);

    InGameHook(song, 28, true, false);

    // Bars 44-59: a new tune on B flat, bouncing bass, claps with the snare.
    const std::string second = "Bb C Am Dm Bb C F F Gm Am Bb C Dm Bb Gm C";
    song.Melody(Instrument::Lead,
                "D6:3 C6:1 Bb5:2 F5:2 D6:4 F6:4 "
                "E6:3 D6:1 C6:2 G5:2 E6:4 C6:4 "
                "C6:2 A5:2 E5:2 A5:2 C6:2 E6:2 D6:2 C6:2 "
                "D6:6 A5:2 F5:8 "
                "F5:2 Bb5:2 D6:2 F6:2 E6:2 D6:2 C6:2 Bb5:2 "
                "C6:2 E6:2 G6:4 F6:2 E6:2 D6:2 C6:2 "
                "A5:4 C6:4 F6:8 "
                "r:8 C6:2 D6:2 E6:2 F6:2 "
                "G6:3 F6:1 D6:2 Bb5:2 G5:4 Bb5:4 "
                "A5:3 C6:1 E6:2 A6:2 G6:4 E6:4 "
                "F6:2 D6:2 Bb5:2 D6:2 F6:4 D6:4 "
                "E6:4 G6:4 C6:8 "
                "D6:2 F6:2 A6:4 G6:2 F6:2 E6:2 D6:2 "
                "D6:4 C6:2 Bb5:2 F5:8 "
                "G5:2 Bb5:2 D6:2 G6:2 F6:2 D6:2 Bb5:2 G5:2 "
                "C6:4 E6:4 G6:4 C6:4",
                44, IN_GAME_LEAD, -0.15f, 0.3f, -12);
    song.Chords(second, 44, ChordStyle::Offbeat, 0.14f, 0.35f);
    song.Bass(second, 44, BassStyle::Bounce, 0.3f);
    DrivingDrums(song, 44, 8);
    DrivingDrums(song, 52, 8);
    song.Drums(Drum::Clap, "....x.......x...", 44, 16, 0.18f, -0.2f);
    song.Drums(Drum::OpenHat, "..x...x...x...x.", 52, 8, 0.12f, 0.3f);

    InGameHook(song, 60, false, true);

    // Turnaround (bars 76-79) back into the intro.
    const std::string turn = "Dm Bb Gm C";
    song.Melody(Instrument::Lead,
                "D6:2 C6:2 A5:2 F5:2 r:8 D6:2 Bb5:2 F5:2 D5:2 r:8 "
                "G5:2 Bb5:2 D6:2 G6:2 F6:4 r:4 E6:2 D6:2 C6:2 Bb5:2 G5:2 E5:2 C5:4",
                76, IN_GAME_LEAD, -0.15f, 0.3f, -12);
    song.Chords(turn, 76, ChordStyle::Stab8, 0.12f, 0.35f);
    song.Bass(turn, 76, BassStyle::Drive, 0.3f);
    DrivingDrums(song, 76, 4);
    song.Drums(Drum::Snare, "x.x.x.x.xxxxxxxx", 79, 1, 0.3f);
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
