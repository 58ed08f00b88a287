/*
 * Runs the wigdrop-prefs command-line tool as a separate process against a temporary directory and
 * checks its standard output and exit status. Some tests write with the tool and read back through
 * engine::PrefStore, or the other way round, so both sides have to agree on the stored file. The
 * statuses expected are 0 for success, 1 for a key or store that cannot serve the request, and 2
 * for malformed arguments.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/prefs/Base64.h"
#include "engine/prefs/NrbfCollections.h"
#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;

namespace {

class PrefsToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's stores.
        _dir = fs::temp_directory_path() /
               ("wigdrop-tool-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        _tool = fs::path(WIGDROP_BIN).parent_path() / "wigdrop-prefs";
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs a missing
        // tool.
        ASSERT_TRUE(fs::exists(_tool)) << _tool << " is not built";
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Runs the tool with `--prefs DIR` and the arguments; returns stdout and sets the status.
    std::string Tool(const std::string& arguments, int& status) {
        std::string command = "'";
        command += _tool.string();
        command += "' --prefs '";
        command += _dir.string();
        command += "' ";
        // Appended unquoted, so the shell splits it into words and a test can bring its own
        // quotes, as 'two words' does.
        command += arguments;
        command += " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        // Reads to end of file before pclose, so output larger than the buffer arrives whole.
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        const int raw = pclose(pipe);
        // A tool killed by a signal gives -1, which matches none of the statuses expected here.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return out;
    }
    std::string Tool(const std::string& arguments) {
        int status = 0;
        std::string out = Tool(arguments, status);
        EXPECT_EQ(status, 0) << arguments;
        return out;
    }

    fs::path _dir;
    fs::path _tool;
};

TEST_F(PrefsToolTest, SetThenGetOverTheSameStore) {
    Tool("set-int HIGH_SCORE_KEY 5");
    EXPECT_EQ(Tool("get HIGH_SCORE_KEY"), "5\n");
    Tool("set-float PLAYER_SIZE 0.7");
    Tool("set-string NAME 'two words'");
    // Sorted by key, not by order of setting: NAME was set last but comes second.
    EXPECT_EQ(Tool("list"), "HIGH_SCORE_KEY\tint\t5\nNAME\tstring\ttwo words\nPLAYER_SIZE\tfloat\t0.7\n");
    // The game's own store reads what the tool flushed.
    engine::PrefStore store(_dir);
    EXPECT_EQ(store.GetInt("HIGH_SCORE_KEY"), 5);
    EXPECT_EQ(store.GetFloat("PLAYER_SIZE"), 0.7f);
    Tool("delete NAME");
    int status = 0;
    Tool("get NAME", status);
    EXPECT_EQ(status, 1);
    Tool("delete NAME", status);
    EXPECT_EQ(status, 1);
}

TEST_F(PrefsToolTest, DecodeShowsListsAndDictionariesAsJson) {
    engine::PrefStore store(_dir);
    store.SetString("list", engine::Base64::Encode(
                                engine::NrbfCollections::Write(std::vector<float>{0.7f, -2.0f}).WholeBuffer()));
    store.SetString("dict", engine::Base64::Encode(
                                engine::NrbfCollections::Write(std::map<std::int32_t, std::string>{{1, "a"}, {2, "b"}}).Bytes()));
    store.SetString("junk", "bm90IHJlY29yZHM=");
    store.SetInt("number", 3);
    // The tool is another process and sees only what has reached the disk, so the flush must come
    // before the first decode.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Tool("decode list"), "[\n  0.7,\n  -2.0\n]\n");
    EXPECT_EQ(Tool("decode dict"), "{\n  \"1\": \"a\",\n  \"2\": \"b\"\n}\n");
    int status = 0;
    Tool("decode junk", status);
    EXPECT_EQ(status, 1);
    Tool("decode number", status);
    EXPECT_EQ(status, 1);
}

TEST_F(PrefsToolTest, BadArgumentsGiveUsageAndStatusTwo) {
    // Values must parse whole and fit: 1.5 is no integer, 99999999999 exceeds 32 bits, and 0,7 has
    // a decimal comma.
    for (const char* bad : {"", "frobnicate", "get", "get a b", "set-int K", "set-int K 1.5", "set-int K 99999999999",
                            "set-float K abc", "set-float K 0,7", "list extra", "--nope list"}) {
        int status = 0;
        Tool(bad, status);
        EXPECT_EQ(status, 2) << bad;
    }
    EXPECT_FALSE(fs::exists(_dir / engine::PrefStore::FILE_NAME));
}

} // namespace

TEST_F(PrefsToolTest, LookingAtADamagedStoreFailsAndLeavesItAlone) {
    // SetUp only removes the directory, and an ofstream does not create one.
    fs::create_directories(_dir);
    { std::ofstream(_dir / engine::PrefStore::FILE_NAME, std::ios::binary) << "torn"; }
    for (const char* command : {"list", "get HIGH_SCORE_KEY"}) {
        int status = 0;
        Tool(command, status);
        EXPECT_EQ(status, 1) << command;
    }
    EXPECT_TRUE(fs::exists(_dir / engine::PrefStore::FILE_NAME));
    for (const auto& e : fs::directory_iterator(_dir))
        EXPECT_EQ(e.path().filename().string().rfind("prefs.bin.", 0), std::string::npos) << "moved aside: " << e.path();
}
