/*
 * Checks the command-line table by parsing argument lists and looking at the variables the options
 * were registered with. Options are added first, each bound to a variable of its owner, then a
 * parse writes into those variables and returns Run, Help, Version or Bad, with a message for a
 * bad argument. Values stay in their owners between parses, so tests that need the defaults build
 * a new table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/OptionTable.h"

namespace {
using engine::OptionTable;
using G = OptionTable::Group;

struct Parsed {
    OptionTable::Result result;
    std::string error;
};

// The engine's table plus a small game part, as main builds it.
struct Table {
    // The option table writes straight into these members, so it must not be used after they are
    // gone. Their initial values are the defaults that hold when an option is not given.
    engine::AppOptions app;
    int stage = 0;
    bool fast = false;
    std::string mode = "a";
    OptionTable table;

    Table() {
        engine::App::AddOptions(table, app);
        table.Integer(G::Game, "--stage", "N", "a stage", stage, 1, 36);
        table.Flag(G::Game, "--fast", "go fast", fast);
        table.Choice(G::Game, "--mode", {"a", "b"}, "a mode", mode);
    }
    Parsed Parse(std::vector<const char*> args) {
        // The parser expects argv as main gets it, with the program's name first, so the tests can
        // list just the options.
        args.insert(args.begin(), "wigdrop");
        Parsed p;
        p.result = table.Parse(static_cast<int>(args.size()), args.data(), p.error);
        return p;
    }
};

TEST(OptionTable, EngineAndGameOptionsWriteIntoTheirOwners) {
    Table t;
    // A repeated --content adds a root in the order given instead of replacing the last one. A
    // negative seed is accepted and wraps into the unsigned type, so -3 becomes 2^64 - 3.
    const Parsed p = t.Parse({"--headless", "--screen", "1080x2340", "--stage", "7", "--fast", "--mode", "b", "--content",
                              "/", "--content", "/tmp", "--seconds", "2.5", "--seed", "-3", "--vsync", "off", "--fps-cap", "0"});
    ASSERT_EQ(p.result, OptionTable::Result::Run) << p.error;
    EXPECT_TRUE(t.app.headless);
    EXPECT_EQ(t.app.screenWidth, 1080);
    EXPECT_EQ(t.app.screenHeight, 2340);
    EXPECT_TRUE(t.app.screenGiven);
    EXPECT_EQ(t.stage, 7);
    EXPECT_TRUE(t.fast);
    EXPECT_EQ(t.mode, "b");
    EXPECT_EQ(t.app.contentRoots, (std::vector<std::string>{"/", "/tmp"}));
    EXPECT_DOUBLE_EQ(t.app.seconds, 2.5);
    EXPECT_TRUE(t.app.seedGiven);
    EXPECT_EQ(t.app.seed, static_cast<uint64_t>(-3));
    EXPECT_FALSE(t.app.vsync);
    EXPECT_EQ(t.app.fpsCap, 0) << "uncapped";
    Table defaults;
    ASSERT_EQ(defaults.Parse({}).result, OptionTable::Result::Run);
    EXPECT_TRUE(defaults.app.vsync);
    // -1 marks a cap that was not given, which keeps it apart from an explicit 0.
    EXPECT_EQ(defaults.app.fpsCap, -1) << "the game's own frame rate";
}

TEST(OptionTable, BadArgumentsNameTheOption) {
    const struct {
        std::vector<const char*> args;
        // Just the start of the expected message, so the wording after it may change freely.
        std::string error;
    } cases[] = {
        {{"--nope"}, "unknown option --nope"},
        {{"--stage"}, "--stage needs a value"},
        {{"--stage", "0"}, "--stage takes a whole number from 1 to 36"},
        {{"--stage", "3x"}, "--stage takes a whole number from 1 to 36"},
        {{"--frames", "-1"}, "--frames takes a whole number"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds"},
        {{"--screen", "10x2000"}, "--screen takes WxH"},
        {{"--scene", "../etc"}, "--scene takes a scene name"},
        {{"--mode", "c"}, "--mode takes one of a|b"},
        {{"--vsync", "yes"}, "--vsync takes on or off"},
        {{"--fps-cap", "-5"}, "--fps-cap takes a whole number"},
        // A flag takes no value: the next word is read as an option of its own.
        {{"--fast", "yes"}, "unknown option yes"},
    };
    for (const auto& c : cases) {
        // A new table for each case, so no value written by an earlier one carries over.
        Table t;
        const Parsed p = t.Parse(c.args);
        EXPECT_EQ(p.result, OptionTable::Result::Bad) << c.args[0];
        EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << p.error;
    }
}

TEST(OptionTable, HelpAndVersionWinOverLaterArgumentsAndChecksRunLast) {
    Table t;
    // Parsing goes left to right and stops at the first option that settles the result, so --nope
    // is not reached here but wins two lines down, where it comes first.
    EXPECT_EQ(t.Parse({"--headless", "--help", "--nope"}).result, OptionTable::Result::Help);
    EXPECT_EQ(t.Parse({"--headless", "--version", "--nope"}).result, OptionTable::Result::Version);
    EXPECT_EQ(t.Parse({"--nope", "--version"}).result, OptionTable::Result::Bad);
    // The stage is still 0, since no parse so far has set it, and the option's range of 1 to 36
    // keeps a player from giving 0.
    t.table.AddCheck([&t] { return t.fast && t.stage == 0 ? std::string("--fast needs --stage") : std::string(); });
    EXPECT_EQ(t.Parse({"--fast"}).error, "--fast needs --stage");
    // Passes because checks run after the last argument: one run right after --fast would still
    // see stage 0.
    EXPECT_EQ(t.Parse({"--fast", "--stage", "2"}).result, OptionTable::Result::Run);
}

TEST(OptionTable, UsageListsTheTwoGroupsAndARepeatedNameIsRefused) {
    Table t;
    const std::string usage = t.table.Usage("wigdrop");
    const auto engine = usage.find("engine options:"), game = usage.find("game options:");
    ASSERT_NE(engine, std::string::npos);
    ASSERT_NE(game, std::string::npos);
    EXPECT_LT(engine, usage.find("--headless"));
    EXPECT_LT(usage.find("--headless"), game);
    EXPECT_LT(game, usage.find("--mode a|b"));
    // Names are unique across both groups: --headless is already an engine option, so adding it to
    // the game group throws.
    EXPECT_THROW(t.table.Flag(G::Game, "--headless", "again", t.fast), std::logic_error);
}

} // namespace
