/*
 * Checks how the clips of one folder are gathered from several search roots, which file wins when
 * names clash, and what is logged as an error. Each test writes a small tree under a temporary
 * root, points the library at it, loads a folder and compares the clips with the errors the
 * fixture collected. Search roots and log sink are process-wide, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"
#include "AudioTestSupport.h"

using engine::AudioLibrary;
using engine::Log;

namespace {

class AudioLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        _root = std::filesystem::temp_directory_path() / ("wigdrop-audio-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        Log::SetSink([this](Log::Level level, const std::string& message) {
            if (level == Log::Level::Error) _errors.push_back(message);
        });
    }
    void TearDown() override {
        // The sink holds `this`, so it must be gone before the fixture is destroyed.
        Log::SetSink({});
        AudioLibrary::ResetSearchRoots();
        std::filesystem::remove_all(_root);
    }
    // Silence of n stereo frames, two samples each.
    static std::vector<int16_t> Frames(size_t n) { return std::vector<int16_t>(n * 2, 0); }

    std::filesystem::path _root;
    std::vector<std::string> _errors;
};

} // namespace

TEST_F(AudioLibraryTest, EarlierRootsWinForClipsOfTheSameNameAndOddFilesAreReported) {
    audio_test::WriteWav(_root / "gen/Audio/SE/SE_Cut.wav", Frames(100), 44100, 2);
    audio_test::WriteWav(_root / "gen/Audio/SE/SE_Fire.wav", Frames(100), 44100, 2);
    audio_test::WriteWav(_root / "src/Audio/SE/SE_Cut.wav", Frames(300), 44100, 2);
    // An ofstream creates no folders; the WriteWav just above has made this one.
    std::ofstream(_root / "src/Audio/SE/notes.txt") << "not a sound";
    std::ofstream(_root / "src/Audio/SE/Broken.wav") << "RIFF....";
    std::ofstream(_root / "src/Audio/SE/.gitkeep");
    AudioLibrary::SetSearchRoots({_root / "src", _root / "gen"});

    const auto clips = AudioLibrary::LoadFolder("Audio/SE");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->Name(), "SE_Cut");
    EXPECT_EQ(clips[0]->FrameCount(), 300) << "the source content's clip wins";
    EXPECT_EQ(clips[1]->Name(), "SE_Fire");
    // One error each for the broken WAV and the text file; .gitkeep is passed over without one.
    ASSERT_EQ(_errors.size(), 2u);
    EXPECT_NE(_errors[0].find("Broken.wav"), std::string::npos);
    EXPECT_NE(_errors[1].find("notes.txt"), std::string::npos);
}

TEST_F(AudioLibraryTest, AMissingFolderIsAnErrorAndGivesNothing) {
    AudioLibrary::SetSearchRoots({_root / "nowhere"});
    EXPECT_TRUE(AudioLibrary::LoadFolder("Audio/BGM").empty());
    ASSERT_EQ(_errors.size(), 1u);
    EXPECT_NE(_errors[0].find("Audio/BGM"), std::string::npos);
}

TEST_F(AudioLibraryTest, TheRootsIndexNamesTheClipsInsteadOfTheListing) {
    audio_test::WriteWav(_root / "gen/Audio/SE/SE_Cut.wav", Frames(100), 44100, 2);
    audio_test::WriteWav(_root / "gen/Audio/SE/SE_Unlisted.wav", Frames(100), 44100, 2);
    // The index mixes a comment, a CRLF line end, a blank line and an entry of another folder.
    // Song.ogg does not exist either, but loading Audio/SE must not report it.
    std::ofstream(_root / "gen/index.txt") << "# generated\nAudio/SE/SE_Cut.wav\r\n\nAudio/SE/SE_Gone.wav\nAudio/BGM/Song.ogg\n";
    AudioLibrary::SetSearchRoots({_root / "gen"});

    const auto clips = AudioLibrary::LoadFolder("Audio/SE");
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->Name(), "SE_Cut");
    ASSERT_EQ(_errors.size(), 1u);
    EXPECT_NE(_errors[0].find("SE_Gone.wav"), std::string::npos) << "a listed file that is missing is reported";
}
