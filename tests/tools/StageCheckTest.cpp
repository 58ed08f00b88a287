// The stage checker: how it reads one game's events, how it sums them up, and the real tool
// playing real stages.
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/stagecheck/StageReport.h"
#include "tools/stagecheck/StageRun.h"

namespace {

using nlohmann::json;

// Runs hand-written event lists through StageRun::FromEvents, with no game behind them; each row
// pins the cleared flag, the cause and the seconds of one way a run can finish.
TEST(StageRunOutcome, TheEndOfTheGameAndTheHazardsBeforeItNameTheOutcome) {
    const json start = {{"event", "game_start"}, {"frame", 1}};
    // Seconds come from frames counted from game_start at 60 a second: (361 - 1) / 60 = 6.0 here,
    // and (601 - 1) / 60 = 10.0 for the miss below.
    const json clear = {{"event", "game_end"}, {"frame", 361}, {"cleared", true}, {"cause", "riding"}};
    const json fellOff = {{"event", "game_end"}, {"frame", 601}, {"cleared", false}, {"cause", "fallen off"}};
    const json cut = {{"event", "wig_lost"}, {"frame", 200}, {"cause", "cut"}};
    const json eaten = {{"event", "wig_lost"}, {"frame", 100}, {"cause", "eaten"}};
    // In the third row the wig is eaten at frame 100 and cut at frame 200, and the later loss has
    // to win over both the earlier one and the cause in game_end. Without a game_end the time
    // stays 0.0, and the cause is the lost wig or, failing that, timeout.
    const struct {
        const char* name;
        std::vector<json> events;
        bool cleared;
        const char* cause;
        double seconds;
    } cases[] = {
        {"clear", {start, clear}, true, "riding", 6.0},
        {"miss", {start, fellOff}, false, "fallen off", 10.0},
        {"a wig taken before a miss names it", {start, eaten, cut, fellOff}, false, "cut", 10.0},
        {"a clear after a wig was taken is a clear", {start, eaten, clear}, true, "riding", 6.0},
        {"no end after a wig was taken", {start, cut}, false, "cut", 0.0},
        {"no end at all", {start}, false, "timeout", 0.0},
    };
    for (const auto& c : cases) {
        const RunOutcome out = StageRun::FromEvents(c.events);
        EXPECT_EQ(out.cleared, c.cleared) << c.name;
        EXPECT_EQ(out.cause, c.cause) << c.name;
        EXPECT_NEAR(out.seconds, c.seconds, 1e-9) << c.name;
    }
}

// Stage 1 is marked built and gets runs; stage 22 gets neither, so it shows how a stage that was
// never played still appears in both outputs.
TEST(StageReportSums, RatesMediansAndStagesNotBuilt) {
    StageReport report({1, 22}, {"expert", "idle"});
    report.MarkBuilt(1, true);
    // The times are out of order and even in number, so the median has to sort them to 4, 5, 6, 8
    // and average the middle pair: (5 + 6) / 2 = 5.5.
    for (double seconds : {8.0, 4.0, 6.0, 5.0}) report.Add({1, "expert", 1, 60}, {true, seconds, "riding", ""});
    report.Add({1, "idle", 1, 60}, {false, 3.0, "bottom line", ""});
    report.Add({1, "idle", 2, 60}, {false, 0.0, "timeout", ""});

    const PlayerStats& expert = report.Find(1)->players.at("expert");
    EXPECT_DOUBLE_EQ(expert.ClearRate(), 1.0);
    EXPECT_DOUBLE_EQ(expert.MedianClearSeconds(), 5.5);
    const PlayerStats& idle = report.Find(1)->players.at("idle");
    EXPECT_DOUBLE_EQ(idle.ClearRate(), 0.0);
    // A negative median stands for no clears at all; the CSV row for idle leaves that field empty.
    EXPECT_LT(idle.MedianClearSeconds(), 0.0) << "no clear, no median";

    std::ostringstream table, csv;
    report.PrintTable(table);
    report.WriteCsv(csv);
    EXPECT_NE(table.str().find("Stage 22 (Stage25): not built"), std::string::npos) << table.str();
    EXPECT_NE(csv.str().find("1,Stage1,yes,expert,4,4,1.000,5.50,0,0,0,0,0,0,0\n"), std::string::npos) << csv.str();
    // After the empty median come seven counts of causes: the bottom line run lands in the first
    // and the timeout in the sixth. The expert's clears add nothing to them.
    EXPECT_NE(csv.str().find("1,Stage1,yes,idle,2,0,0.000,,1,0,0,0,0,1,0\n"), std::string::npos) << csv.str();
    EXPECT_NE(csv.str().find("22,Stage25,no,expert,0,0,0.000,"), std::string::npos) << csv.str();
}

namespace fs = std::filesystem;

// std::system returns a wait status, not an exit code, so it has to be unpacked; a command that
// did not exit normally, for example one ended by a signal, gives -1.
int Shell(const std::string& cmd) {
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The real tool on the first stage: the expert clears it with every seed, the idle player with
// none, and the CSV and the chart are written.
TEST(StageCheckTool, PlaysAStageAndWritesTheTableAndTheChart) {
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("wigdrop-stagecheck-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path csv = dir / "report.csv", chart = dir / "curve.png", out = dir / "table.txt";
    const int status = Shell(std::string(WIGDROP_STAGECHECK_BIN) + " --stages 1 --seeds 3 --players expert,idle --jobs 3 --csv " +
                           csv.string() + " --chart " + chart.string() + " > " + out.string());
    ASSERT_EQ(status, 0);
    std::ifstream in(csv);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("1,Stage1,yes,expert,3,3,1.000,"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("1,Stage1,yes,idle,3,0,0.000,"), std::string::npos) << text.str();
    SDL_Surface* picture = IMG_Load(chart.string().c_str());
    // This has to be an ASSERT, since the next line reads through the pointer.
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1280);
    SDL_FreeSurface(picture);

    // Bad arguments must end with status 2. Shell returns the exact code, so a crash (-1) or a
    // failed run (1) would not pass for a refusal.
    EXPECT_EQ(Shell(std::string(WIGDROP_STAGECHECK_BIN) + " --stages 0-40 2> /dev/null"), 2);
    EXPECT_EQ(Shell(std::string(WIGDROP_STAGECHECK_BIN) + " --players clumsy 2> /dev/null"), 2);
    fs::remove_all(dir);
}

TEST(StageCheckTool, TheGameRefusesAnUnknownSkill) {
    const std::string err = (fs::temp_directory_path() / ("wigdrop-skill-" + std::to_string(::getpid()))).string();
    // Any non-zero status passes here, so the check on the message below is what ties the refusal
    // to the skill name.
    EXPECT_NE(Shell(std::string(WIGDROP_BIN) + " --headless --stage 1 --frames 1 --autoplay-skill clumsy 2> " + err), 0);
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("expert, good, casual or beginner"), std::string::npos) << text.str();
    fs::remove(err);
}

} // namespace
