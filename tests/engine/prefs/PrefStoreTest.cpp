/*
 * Tests a preference store that keeps typed entries in one file of a folder, often with several
 * stores or processes on the same folder. Set and delete calls change memory until Flush merges
 * them over what the disk holds by then; a freshly opened store shows what really arrived. The
 * fixture gives each test its own folder and collects logged errors, so a test can demand one
 * report or none. The file encoding and the static Prefs facade are also tested directly.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefFile.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::PrefEntries;
using engine::PrefFile;
using engine::PrefStore;
using engine::Prefs;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs apart. Forked children inherit the finished path,
        // so they work in the parent's folder despite their own process id.
        _dir = fs::temp_directory_path() /
               ("wigdrop-prefs-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is cleared but not created: a store has to open without it, and the first
        // flush has to make it.
        fs::remove_all(_dir);
        Log::SetSink([this](Log::Level level, const std::string& message) {
            if (level == Log::Level::Error) _errors.push_back(message);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed.
        Log::SetSink(nullptr);
        fs::remove_all(_dir);
    }

    // Returns the raw bytes, or an empty string when the file cannot be opened.
    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the bytes are in
        // the file when Write returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::vector<fs::path> AsideFiles() {
        std::vector<fs::path> found;
        // rfind with position 0 tries just the start of the name, which makes it a prefix test.
        // The folder has to exist, or the iterator throws.
        for (const auto& e : fs::directory_iterator(_dir))
            if (e.path().filename().string().rfind("prefs.bin.damaged-", 0) == 0) found.push_back(e.path());
        return found;
    }

    fs::path _dir;
    std::vector<std::string> _errors;
};

TEST_F(PrefStoreTest, TypedEntriesSurviveAFlushAndReopen) {
    {
        PrefStore store(_dir);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", 7), 7);
        store.SetInt("a", -5);
        store.SetFloat("f", 0.7f);
        // The length is given because the text holds a zero byte, at which a plain C string would
        // end.
        store.SetString("s", std::string("x\0y\n\xff", 5));
        store.SetString("empty", "");
        EXPECT_EQ(store.GetInt("a"), -5);
        // An empty string is still an entry, distinct from a missing key.
        EXPECT_TRUE(store.HasKey("empty"));
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    // The first store is gone by now, so these values can come from the file alone.
    PrefStore again(_dir);
    EXPECT_EQ(again.GetInt("a"), -5);
    EXPECT_EQ(again.GetFloat("f"), 0.7f);
    EXPECT_EQ(again.GetString("s"), std::string("x\0y\n\xff", 5));
    EXPECT_TRUE(again.HasKey("empty"));
    // Another type's getter gives its default; a setter of another type replaces the entry.
    EXPECT_EQ(again.GetString("a", "d"), "d");
    EXPECT_EQ(again.GetFloat("a", 1.5f), 1.5f);
    again.SetString("a", "now text");
    // The integer under "a" was replaced, not kept beside the text, so the default comes back.
    EXPECT_EQ(again.GetInt("a", 3), 3);
    EXPECT_TRUE(_errors.empty());
}

TEST_F(PrefStoreTest, UnflushedWritesAndDeletionsStayInMemory) {
    PrefStore store(_dir);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Flush());
    store.SetInt("later", 2);
    // The deletion has to be remembered as a change of its own; otherwise the merge at the next
    // flush would bring "kept" back from the disk.
    store.DeleteKey("kept");
    EXPECT_FALSE(store.HasKey("kept"));
    {
        PrefStore other(_dir);
        EXPECT_EQ(other.GetInt("kept"), 1);
        EXPECT_FALSE(other.HasKey("later"));
    }
    ASSERT_TRUE(store.Flush());
    PrefStore other(_dir);
    EXPECT_FALSE(other.HasKey("kept"));
    EXPECT_EQ(other.GetInt("later"), 2);
}

TEST_F(PrefStoreTest, TwoInstancesMergeTheirChanges) {
    // Both stores open before either flushes, so neither starts out knowing the other's key.
    PrefStore first(_dir);
    PrefStore second(_dir);
    first.SetInt("score", 5);
    second.SetInt("mute", 1);
    ASSERT_TRUE(first.Flush());
    ASSERT_TRUE(second.Flush());
    // The second flush picked up the first's key instead of writing over it.
    EXPECT_EQ(second.GetInt("score"), 5);
    first.SetInt("score", 6);
    ASSERT_TRUE(first.Flush());
    PrefStore reader(_dir);
    EXPECT_EQ(reader.GetInt("score"), 6);
    // The first store did not set "mute"; its second flush had to carry the key over from the
    // disk.
    EXPECT_EQ(reader.GetInt("mute"), 1);
}

// Two processes flushing their own keys at the same time: each flush is serialised by the lock
// and merged over the other's, so both end with their last value and the file is never damaged.
TEST_F(PrefStoreTest, ConcurrentProcessesKeepEachOthersKeys) {
    std::vector<pid_t> children;
    for (const char* key : {"first", "second"}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens its own store after the fork, so the two processes share nothing but
            // the folder.
            PrefStore store(_dir);
            for (int i = 1; i <= 200; ++i) {
                store.SetInt(key, i);
                store.SetString(std::string(key) + "-text", std::string(5000, char('a' + i % 26)));
                // Exit code 3 passes the failure to the parent; a failed expectation in here would
                // be recorded in the child's memory and lost.
                if (!store.Flush()) _exit(3);
            }
            // _exit keeps the child from returning into the test runner, where TearDown would
            // delete the folder under the other processes.
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal fails this as well, not just one with a bad exit code.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    PrefStore store(_dir);
    EXPECT_EQ(store.GetInt("first"), 200);
    EXPECT_EQ(store.GetInt("second"), 200);
    // After the fork each child logs into its own copy of _errors, so this covers the parent's
    // opening of the final file.
    EXPECT_TRUE(_errors.empty());
}

TEST_F(PrefStoreTest, DamagedFilesAreReportedKeptAsideAndReplacedByDefaults) {
    PrefEntries entries{{"HIGH_SCORE_KEY", std::string("12")}, {"n", 3}};
    const std::string good = PrefFile::Encode(entries);
    std::string flipped = good;
    // Flips a single bit in the middle of the file and leaves the size as it was.
    flipped[flipped.size() / 2] ^= 0x10;
    // Foreign content, three bytes cut from the end, one flipped bit, and an empty file, which
    // counts as damaged and not as missing.
    const std::string cases[] = {"garbage that is no preference file", good.substr(0, good.size() - 3), flipped,
                                 std::string()};
    for (const std::string& damaged : cases) {
        // Each case starts from an empty folder and error list, since exactly one file aside and
        // one error are expected per case.
        fs::remove_all(_dir);
        _errors.clear();
        Write(_dir / PrefStore::FILE_NAME, damaged);
        PrefStore store(_dir);
        EXPECT_FALSE(store.HasKey("HIGH_SCORE_KEY"));
        ASSERT_EQ(_errors.size(), 1u);
        EXPECT_NE(_errors[0].find("damaged"), std::string::npos) << _errors[0];
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The damaged bytes are kept unchanged.
        EXPECT_EQ(Read(aside[0]), damaged);
        // The game goes on and saves normally afterwards.
        store.SetInt("n", 4);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(PrefStore(_dir).GetInt("n"), 4);
        // Still the one error: saving and reopening after the damage report nothing new.
        EXPECT_EQ(_errors.size(), 1u);
    }
}

TEST_F(PrefStoreTest, UnreadableFileIsMovedAsideToo) {
    // A folder where the file should be cannot be read as one (file modes do not stop root).
    fs::create_directories(_dir / PrefStore::FILE_NAME);
    PrefStore store(_dir);
    ASSERT_EQ(_errors.size(), 1u);
    EXPECT_NE(_errors[0].find("cannot be read"), std::string::npos) << _errors[0];
    // Moving the folder aside frees the name, so the flush below can create a real file.
    EXPECT_EQ(AsideFiles().size(), 1u);
    store.SetInt("n", 1);
    EXPECT_TRUE(store.Flush());
}

TEST_F(PrefStoreTest, FlushFailureIsReportedAndKeepsChangesPending) {
    // With a regular file at the folder's path, no folder can be made there and the flush has to
    // fail.
    Write(_dir, "a plain file where the folder should be");
    PrefStore store(_dir);
    store.SetInt("n", 1);
    EXPECT_FALSE(store.Flush());
    // The change stays pending, so a later flush can try again.
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(_errors.size(), 1u);
    EXPECT_EQ(store.GetInt("n"), 1);
}

TEST(PrefFileTest, EveryTruncationAndEveryFlippedByteIsDetected) {
    const std::string good = PrefFile::Encode({{"k", 1}, {"f", 2.5f}, {"s", std::string("text")}});
    PrefEntries entries;
    std::string error;
    ASSERT_TRUE(PrefFile::Decode(good, entries, error));
    EXPECT_EQ(entries.size(), 3u);
    // n serves twice: as the length of the cut and as the position of the flipped byte.
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(PrefFile::Decode(good.substr(0, n), entries, error)) << n;
        // A failed decode empties the output. On the first pass it still held the three entries
        // decoded above.
        EXPECT_TRUE(entries.empty());
        std::string flipped = good;
        flipped[n] ^= 0x01;
        EXPECT_FALSE(PrefFile::Decode(flipped, entries, error)) << n;
    }
}

TEST_F(PrefStoreTest, FacadeUsesTheFolderGivenAndFlushesAtClose) {
    Prefs::SetFolder(_dir);
    EXPECT_EQ(Prefs::Folder(), _dir);
    Prefs::SetInt("HIGH_SCORE_KEY", 5);
    // Setting a value through the facade writes nothing until it is closed.
    EXPECT_FALSE(fs::exists(_dir / PrefStore::FILE_NAME));
    EXPECT_TRUE(Prefs::Close());
    EXPECT_EQ(PrefStore(_dir).GetInt("HIGH_SCORE_KEY"), 5);
    // Close is not final: the facade can still be read afterwards.
    EXPECT_EQ(Prefs::GetInt("HIGH_SCORE_KEY"), 5);
    // An empty path drops the test folder, so later users of the facade are not sent to it.
    Prefs::SetFolder({});
    EXPECT_NE(Prefs::Folder(), _dir);
}

// A child flushes in a loop while the parent kills it at random moments; whatever instant the
// kill lands on, the file holds one complete generation (key "n" and the payload agree). The
// child reports each finished flush through a pipe, so every round kills a writer that has made
// progress, however loaded the machine is.
TEST_F(PrefStoreTest, KilledWriterLeavesOldOrNewContentNeverTorn) {
    // Length and letter both follow from the generation, so a payload paired with the wrong n
    // shows up: generation 30 gives 100002 times 'e'. The pair repeats after 182 generations.
    auto payload = [](int generation) { return std::string(100000 + generation % 7, char('a' + generation % 26)); };
    // The fixed seed repeats the same series of delays in each run, though the moment a kill lands
    // still varies.
    std::mt19937 random(12345);
    int lastSeen = 0;
    int midFlushKills = 0;  // rounds whose kill left a half-written temporary file
    for (int round = 0; round < 40; ++round) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            // The parent polls the pipe but does not read it. A blocking write would stall the
            // child once the pipe is full.
            fcntl(progress[1], F_SETFL, O_NONBLOCK);
            PrefStore store(_dir);
            // Continues from the number on disk, so generations keep rising over the rounds. The
            // loop ends by the kill or by a failed flush.
            for (int generation = store.GetInt("n") + 1;; ++generation) {
                store.SetString("payload", payload(generation));
                store.SetInt("n", generation);
                if (!store.Flush()) _exit(3);
                [[maybe_unused]] const ssize_t ignored = write(progress[1], "f", 1);
            }
        }
        // The parent gives up its write end so that a child that dies early closes the pipe; poll
        // then returns at once instead of waiting 30 seconds.
        close(progress[1]);
        pollfd ready{progress[0], POLLIN, 0};
        const bool flushed = poll(&ready, 1, 30000) == 1;
        // Waits up to 3 ms, so that the kill can land at different points of a flush.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before its files are examined.
        waitpid(child, &status, 0);
        close(progress[0]);
        // Checked after the kill and the wait, because a failing assertion returns and would leave
        // the child running.
        ASSERT_TRUE(flushed) << "the writer made no flush in 30 s";
        // Catches a child that left through _exit(3): the late SIGKILL does not change its exit
        // status.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

        for (const auto& e : fs::directory_iterator(_dir))
            if (e.path().filename().string().find(".tmp-") != std::string::npos) ++midFlushKills;
        PrefStore store(_dir);
        ASSERT_TRUE(_errors.empty()) << _errors[0];
        const int n = store.GetInt("n");
        // The child finished at least one flush past the number it found, so n has to grow in each
        // round.
        EXPECT_GT(n, lastSeen);
        EXPECT_EQ(store.GetString("payload"), payload(n)) << "generation " << n;
        lastSeen = n;
    }
    // The count depends on timing, so it goes into the test report and is not asserted.
    RecordProperty("mid_flush_kills", midFlushKills);
    // Files of killed writers are cleared by the next flush.
    PrefStore store(_dir);
    store.SetInt("done", 1);
    ASSERT_TRUE(store.Flush());
    for (const auto& e : fs::directory_iterator(_dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

} // namespace

namespace {
// Both values have to hold an int32, or std::get throws. On a tie ours is returned.
engine::PrefValue KeepLargerInt(const engine::PrefValue& disk, const engine::PrefValue& ours) {
    return std::get<std::int32_t>(disk) > std::get<std::int32_t>(ours) ? disk : ours;
}
} // namespace

// The best score of two games on one store: whichever flushes last, the larger survives, and a
// key without a rule still takes the last flush.
TEST_F(PrefStoreTest, AMergeRuleCombinesTheDiskValueWithOurs) {
    PrefStore low(_dir);
    PrefStore high(_dir);
    // A rule belongs to the store it is set on, so both stores need it.
    low.SetMergeRule("best", KeepLargerInt);
    high.SetMergeRule("best", KeepLargerInt);
    high.SetInt("best", 12);
    high.SetInt("plain", 12);
    ASSERT_TRUE(high.Flush());
    // This store opened before the flush above and has not seen the 12. At its flush the rule gets
    // 12 from disk and 3 from here and keeps 12, while "plain" drops to 3.
    low.SetInt("best", 3);
    low.SetInt("plain", 3);
    ASSERT_TRUE(low.Flush());
    EXPECT_EQ(low.GetInt("best"), 12);  // the merged value is what the store holds now
    PrefStore reader(_dir);
    EXPECT_EQ(reader.GetInt("best"), 12);
    EXPECT_EQ(reader.GetInt("plain"), 3);
}

TEST_F(PrefStoreTest, ADamagedFileFallsBackToThePreviousGoodCopy) {
    {
        PrefStore store(_dir);
        store.SetInt("first", 1);
        ASSERT_TRUE(store.Flush());
        store.SetInt("second", 2);
        ASSERT_TRUE(store.Flush());
    }
    // The copy holds the state before the last flush; now the file itself is torn.
    EXPECT_EQ(Read(_dir / PrefStore::BACKUP_NAME), PrefFile::Encode({{"first", 1}}));
    const std::string current = Read(_dir / PrefStore::FILE_NAME);
    Write(_dir / PrefStore::FILE_NAME, current.substr(0, current.size() / 2));
    {
        PrefStore store(_dir);
        ASSERT_EQ(_errors.size(), 1u);
        EXPECT_NE(_errors[0].find("previous good copy"), std::string::npos) << _errors[0];
        // The value comes from the copy, which was made before "second" was flushed.
        EXPECT_EQ(store.GetInt("first"), 1);
        EXPECT_EQ(AsideFiles().size(), 1u);
        // The copy is the file again, so a flush of one key keeps the others.
        store.SetInt("third", 3);
        ASSERT_TRUE(store.Flush());
    }
    PrefStore reader(_dir);
    EXPECT_EQ(reader.GetInt("first"), 1);
    EXPECT_EQ(reader.GetInt("third"), 3);
    EXPECT_EQ(_errors.size(), 1u);
}

TEST_F(PrefStoreTest, ReadOnlyReportsDamageAndChangesNothing) {
    Write(_dir / PrefStore::FILE_NAME, "no preference file");
    PrefStore store(_dir, PrefStore::Access::ReadOnly);
    // The reason is available from the store itself, and the file stays in place instead of being
    // moved aside.
    EXPECT_FALSE(store.Damage().empty());
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(Read(_dir / PrefStore::FILE_NAME), "no preference file");
    store.SetInt("n", 1);
    // A read-only store accepts changes in memory but refuses to write them.
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(Read(_dir / PrefStore::FILE_NAME), "no preference file");
}
