/*
 * Saves and loads the game's records through the preference store and checks both the values and
 * the text that is stored. Each record test gets a folder and number format of its own, set before
 * its components are made, and gives both back at the end. The typed operations of DataManager are
 * tried first, then the game and settings records, with UserData as a static way to the play
 * count. Writes stay in memory until a flush, which is proved by opening a second PrefStore on the
 * same folder. The last test covers the binary date form that one settings entry uses.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/NumberFormat.h"
#include "engine/prefs/Base64.h"
#include "engine/prefs/Prefs.h"
#include "src/data/DataManager.h"
#include "src/data/GameDataManager.h"
#include "src/data/SettingDataManager.h"
#include "src/data/UserData.h"
#include "tests/engine/core/RuntimeFixture.h"

namespace fs = std::filesystem;
using engine::DateTime;
using engine::GameObject;
using engine::NumberFormat;
using engine::Prefs;

namespace {

// Opens the protected typed operations to the tests.
class TestRecords : public DataManager<TestRecords> {
public:
    using DataManager::Load;
    using DataManager::LoadDict;
    using DataManager::LoadList;
    using DataManager::Save;
    using DataManager::SaveDict;
    using DataManager::SaveList;
};

// Stands for a device whose numbers use a decimal comma; the other fields keep their defaults.
NumberFormat Comma() {
    NumberFormat f;
    f.decimalSeparator = ",";
    return f;
}

// Runs a test in a fixed time zone; POSIX rules need no zone database.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // The old value is copied, because the pointer from getenv may not survive the setenv
        // below; an unset TZ leaves _old empty, and the destructor then unsets it again.
        if (const char* old = std::getenv("TZ")) _old = old;
        setenv("TZ", tz, 1);
        // The C library reads TZ again here; without it, conversions could go on using the old
        // zone.
        tzset();
    }
    ~ScopedTimeZone() {
        if (_old) setenv("TZ", _old->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> _old;
};

class Records : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The process id and test name keep parallel runs and neighbouring tests out of each
        // other's folder.
        _dir = fs::temp_directory_path() /
               ("wigdrop-records-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        // The folder and format come first, so the component made below does not work with the
        // user's own store or locale.
        Prefs::SetFolder(_dir);
        NumberFormat::SetCurrent(NumberFormat::Invariant());
        runtime->CreateScene("Main");
        records = runtime->CreateObject("records")->AddComponent<TestRecords>();
    }
    void TearDown() override {
        // The store is closed before its folder is switched and deleted, so that it is no longer
        // open on files that go away.
        Prefs::Close();
        Prefs::SetFolder({});
        NumberFormat::SetCurrent(std::nullopt);
        fs::remove_all(_dir);
        RuntimeTest::TearDown();
    }

    fs::path _dir;
    TestRecords* records = nullptr;
};

TEST_F(Records, BooleansStoreTheKeyOrNothing) {
    records->Save("A", true);
    records->Save("B", false);
    EXPECT_EQ(Prefs::GetString("A"), "A");
    EXPECT_TRUE(Prefs::HasKey("B"));
    EXPECT_EQ(Prefs::GetString("B", "unset"), "");
    EXPECT_TRUE(records->Load("A", false));
    // A stored false wins over the default true, because the key exists although its text is
    // empty.
    EXPECT_FALSE(records->Load("B", true));
    EXPECT_TRUE(records->Load("never", true));
    EXPECT_FALSE(records->Load("never", false));
}

TEST_F(Records, ScalarsAreTextAndEmptyTextGivesTheDefault) {
    records->Save("i", -12);
    records->Save("f", 0.25f);
    records->Save("s", "text");
    EXPECT_EQ(Prefs::GetString("i"), "-12");
    EXPECT_EQ(Prefs::GetString("f"), "0.25");
    EXPECT_EQ(records->Load("i", 0), -12);
    EXPECT_EQ(records->Load("f", 0.0f), 0.25f);
    EXPECT_EQ(records->Load("s", "d"), "text");
    Prefs::SetString("empty", "");
    // For numbers and strings, unlike booleans, empty text counts as no value: it gives the
    // default although the key exists.
    EXPECT_EQ(records->Load("empty", 7), 7);
    EXPECT_EQ(records->Load("empty", 1.5f), 1.5f);
    EXPECT_EQ(records->Load("empty", "d"), "d");
    EXPECT_EQ(records->Load("missing", 7), 7);
    // Text that is not a number reaches the caller as an error, not as a default.
    Prefs::SetString("bad", "12abc");
    EXPECT_THROW(records->Load("bad", 0), DataFormatError);
    EXPECT_THROW(records->Load("bad", 0.0f), DataFormatError);
}

TEST_F(Records, FloatsUseTheDecimalCommaOfTheDeviceFormat) {
    NumberFormat::SetCurrent(Comma());
    records->Save("size", 0.7f);
    EXPECT_EQ(Prefs::GetString("size"), "0,7");
    EXPECT_EQ(records->Load("size", 0.0f), 0.7f);
    // Text written with a decimal point does not silently read as seven.
    Prefs::SetString("size", "0.7");
    EXPECT_THROW(records->Load("size", 0.0f), DataFormatError);
}

TEST_F(Records, ListsAndDictionariesAreBase64OfTheWholeBuffer) {
    records->SaveList("list", std::vector<std::int32_t>{3, 1, 2});
    const std::string stored = Prefs::GetString("list");
    // Three numbers are stored as a 256-byte buffer. Base64 turns each started group of three
    // bytes into four characters, so 86 groups give 344.
    EXPECT_EQ(stored.size(), 344u);
    EXPECT_EQ(engine::Base64::Decode(stored)->size(), 256u);
    EXPECT_EQ(records->LoadList<std::int32_t>("list"), (std::vector<std::int32_t>{3, 1, 2}));
    // A missing key gives an empty container; the cases further down show that a key with
    // unreadable text throws instead.
    EXPECT_TRUE(records->LoadList<std::string>("missing").empty());

    const std::map<std::string, float> dict{{"a", 0.5f}, {"b", -2.0f}};
    records->SaveDict("dict", dict);
    EXPECT_EQ((records->LoadDict<std::string, float>("dict")), dict);
    EXPECT_TRUE((records->LoadDict<std::int32_t, bool>("missing").empty()));

    // An existing key with empty or foreign text, or a container of another type, is an error.
    Prefs::SetString("empty", "");
    EXPECT_THROW(records->LoadList<std::int32_t>("empty"), DataFormatError);
    Prefs::SetString("junk", "not base64!");
    EXPECT_THROW(records->LoadList<std::int32_t>("junk"), DataFormatError);
    // The stored form knows its element type, so integers are not read back as floats of the same
    // size.
    EXPECT_THROW(records->LoadList<float>("list"), DataFormatError);
    EXPECT_THROW((records->LoadDict<std::string, std::int32_t>("dict")), DataFormatError);
}

TEST_F(Records, SynchronismFlushesToDisk) {
    records->Save("k", 5);
    // A new PrefStore reads the files, not the open store: before Synchronism the saved 5 is only
    // in memory.
    EXPECT_EQ(engine::PrefStore(_dir).GetString("k"), "");
    records->Synchronism();
    EXPECT_EQ(engine::PrefStore(_dir).GetString("k"), "5");
}

TEST_F(Records, FirstRecordComponentPersistsAndLaterOnesRemoveThemselves) {
    auto* first = runtime->CreateObject("first")->AddComponent<GameDataManager>();
    auto* secondObject = runtime->CreateObject("second");
    secondObject->AddComponent<GameDataManager>();
    // The duplicate removes itself within a frame, so the checks have to wait for one.
    Frames(1);
    EXPECT_EQ(first->gameObject()->GetScene(), runtime->PersistentScene());
    EXPECT_EQ(secondObject->GetComponent<GameDataManager>(), nullptr);
    // Only the component goes; the object that carried it stays in its scene.
    EXPECT_EQ(runtime->FindGameObject("second"), secondObject);
    // A single scene load replaces "Main" and keeps the persistent record.
    ASSERT_TRUE(runtime->LoadSceneNow("Alpha"));
    // The second object was still in Main and went with it, while the first had moved to the
    // persistent scene.
    EXPECT_EQ(runtime->FindGameObject("second"), nullptr);
    EXPECT_EQ(GameDataManager::Instance(), first);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Records, RecordComponentsOfASceneFileKeepTheFirstOfEachType) {
    ASSERT_TRUE(runtime->LoadSceneNow("Records"));
    Frames(1);
    // Here the components come from the scene content rather than from AddComponent, and the same
    // rule holds: the first record stays and persists, the later one loses its component.
    GameObject* kept = runtime->FindGameObject("GameRecords");
    GameObject* late = runtime->FindGameObject("LateRecords");
    ASSERT_TRUE(kept && late);
    EXPECT_EQ(GameDataManager::Instance(), kept->GetComponent<GameDataManager>());
    EXPECT_EQ(late->GetComponent<GameDataManager>(), nullptr);
    EXPECT_NE(SettingDataManager::Instance(), nullptr);
    ASSERT_TRUE(runtime->LoadSceneNow("Alpha"));
    EXPECT_EQ(runtime->FindGameObject("GameRecords"), kept);
    EXPECT_EQ(runtime->FindGameObject("LateRecords"), nullptr);
    EXPECT_TRUE(errors.empty());
}

class GameRecords : public Records {
protected:
    void SetUp() override {
        Records::SetUp();
        game = runtime->CreateObject("game")->AddComponent<GameDataManager>();
        settings = runtime->CreateObject("settings")->AddComponent<SettingDataManager>();
    }
    GameDataManager* game = nullptr;
    SettingDataManager* settings = nullptr;
};

TEST_F(GameRecords, FreshInstallGivesTheDefaults) {
    EXPECT_EQ(game->LoadPlayCount(), 0);
    EXPECT_EQ(game->LoadHighScore(), 0);
    EXPECT_EQ(game->LoadPlayerSkin(), 0);
    EXPECT_EQ(game->LoadPlayerSize(), 0.7f);
    EXPECT_EQ(game->LoadPlayerFriction(), 0.0f);
    EXPECT_EQ(game->LoadWigFriction(), 0.0f);
    EXPECT_FALSE(settings->LoadIsMute());
    EXPECT_FALSE(settings->LoadIsHaptic());
    EXPECT_EQ(UserData::FirstCount(), 0);
    EXPECT_EQ(UserData::PlayCount(), 0);
    const DateTime last = settings->LoadLastViewDateMoreApps();
    EXPECT_EQ(last.ToString(), "2000-01-01 16:32:00");
    EXPECT_EQ(last.GetKind(), DateTime::Kind::Local);
}

TEST_F(GameRecords, HighScoreOnlyRisesAndIsStoredAsPlainDigits) {
    EXPECT_TRUE(game->UpdateHighScore(5));
    EXPECT_FALSE(game->UpdateHighScore(5));
    EXPECT_EQ(game->LoadHighScore(), 5);
    EXPECT_TRUE(game->UpdateHighScore(6));
    EXPECT_EQ(Prefs::GetString(GameDataManager::HIGH_SCORE_KEY), "6");
    EXPECT_FALSE(game->UpdateHighScore(0));
    EXPECT_EQ(game->LoadHighScore(), 6);
    NumberFormat::SetCurrent(Comma());
    EXPECT_TRUE(game->UpdateHighScore(36));
    EXPECT_EQ(game->LoadHighScore(), 36);
}

TEST_F(GameRecords, PlayCountIsCapped) {
    // One above the cap is stored as the cap, and an increase at the cap stays there: 999999999,
    // not 1000000000.
    game->SavePlayCount(1000000000);
    EXPECT_EQ(Prefs::GetString(GameDataManager::PLAY_COUNT_KEY), "999999999");
    game->IncreasePlayCount();
    EXPECT_EQ(game->LoadPlayCount(), 999999999);
    // UserData writes the same entry that the game record increases: 41 becomes 42.
    UserData::SetPlayCount(41);
    game->IncreasePlayCount();
    EXPECT_EQ(UserData::PlayCount(), 42);
}

TEST_F(GameRecords, SkinAndSizeAreTextEntries) {
    game->SavePlayerSkin(3);
    game->SavePlayerSize(1.25f);
    EXPECT_EQ(Prefs::GetString(GameDataManager::PLAYER_SKIN_KEY), "3");
    EXPECT_EQ(Prefs::GetString(GameDataManager::PLAYER_SIZE_KEY), "1.25");
    EXPECT_EQ(game->LoadPlayerSkin(), 3);
    EXPECT_EQ(game->LoadPlayerSize(), 1.25f);
}

TEST_F(GameRecords, SettingsAreIntegersAndRaiseTheirEventOnEverySave) {
    std::vector<bool> mutes, haptics;
    settings->OnChangeMute.Add([&](bool v) { mutes.push_back(v); });
    settings->OnChangeHaptic.Add([&](bool v) { haptics.push_back(v); });
    EXPECT_EQ(settings->OnChangeMute.Count(), 2u);
    settings->SaveIsMute(true);
    // The fallback of -1 tells a missing entry from a stored 0 or 1.
    EXPECT_EQ(Prefs::GetInt(SettingDataManager::IS_MUTE_KEY, -1), 1);
    EXPECT_TRUE(settings->LoadIsMute());
    settings->SaveIsMute(true);
    settings->SaveIsHaptic(false);
    EXPECT_EQ(Prefs::GetInt(SettingDataManager::IS_HAPTIC_KEY, -1), 0);
    // Two saves of the same value raise the event twice; handlers must bear being told what they
    // already know.
    EXPECT_EQ(mutes, (std::vector<bool>{true, true}));
    EXPECT_EQ(haptics, (std::vector<bool>{false}));
    Prefs::SetInt(SettingDataManager::IS_MUTE_KEY, 2);
    EXPECT_FALSE(settings->LoadIsMute());
}

TEST_F(GameRecords, FirstCountIsAnIntegerEntry) {
    UserData::SetFirstCount(1);
    EXPECT_EQ(Prefs::GetInt(UserData::FirstCountKey, -1), 1);
    EXPECT_EQ(UserData::FirstCount(), 1);
}

TEST_F(GameRecords, LastMoreAppsViewIsTheLocalBinaryDate) {
    ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    const DateTime before = DateTime::Now();
    settings->SaveLastViewDateMoreApps();
    const std::string text = Prefs::GetString(SettingDataManager::LAST_VIEW_DATA_MOVE_APPS_KEY);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text[0], '-');  // the local-kind bit makes it negative
    const DateTime loaded = settings->LoadLastViewDateMoreApps();
    EXPECT_EQ(loaded.GetKind(), DateTime::Kind::Local);
    EXPECT_GE(loaded.Ticks(), before.Ticks());
    // DaysSince gives days, and 1.0 / 86400 is one second, so the limit is five seconds.
    EXPECT_LT(loaded.DaysSince(before), 1.0 / 86400 * 5);

    // Text that is no moment reads as the default, with one message.
    Prefs::SetString(SettingDataManager::LAST_VIEW_DATA_MOVE_APPS_KEY, "yesterday");
    EXPECT_EQ(settings->LoadLastViewDateMoreApps().Year(), 2000);
    EXPECT_EQ(settings->LoadLastViewDateMoreApps().Year(), 2000);
    EXPECT_EQ(errors.size(), 1u);
}

// A stored record the game cannot use is one message and the default, and the next save mends
// it: "abc" as the best stage no longer stops every clear from being recorded.
TEST_F(GameRecords, UnusableRecordsReadAsTheirDefaultWithOneMessage) {
    struct Case {
        const char* key;
        const char* text;
    };
    for (const Case& c : {Case{GameDataManager::HIGH_SCORE_KEY, "abc"}, Case{GameDataManager::HIGH_SCORE_KEY, "-3"},
                          Case{GameDataManager::PLAYER_SKIN_KEY, "999"}, Case{GameDataManager::PLAYER_SKIN_KEY, "-1"},
                          Case{GameDataManager::PLAYER_SIZE_KEY, "nan"}, Case{GameDataManager::PLAYER_SIZE_KEY, "0"},
                          Case{GameDataManager::PLAY_COUNT_KEY, "1e99"}}) {
        errors.clear();
        // A new component per case, so that a key that comes up twice is reported for each of its
        // texts.
        GameDataManager* fresh = runtime->CreateObject("fresh")->AddComponent<GameDataManager>();
        Prefs::SetString(c.key, c.text);
        // Three rounds of loading show that the message comes once, not on each read.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fresh->LoadHighScore() + fresh->LoadPlayerSkin() + fresh->LoadPlayCount(), 0) << c.key << " " << c.text;
            EXPECT_EQ(fresh->LoadPlayerSize(), GameDataManager::PLAYER_SIZE_DFT) << c.text;
        }
        ASSERT_EQ(errors.size(), 1u) << c.key << " " << c.text;
        EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
        // Otherwise the bad text would still be there for the next case and could add its own
        // message.
        Prefs::DeleteKey(c.key);
    }
    Prefs::SetString(GameDataManager::HIGH_SCORE_KEY, "abc");
    // The unusable text counts as 0, so 4 is a new best and replaces it.
    EXPECT_TRUE(game->UpdateHighScore(4));
    EXPECT_EQ(Prefs::GetString(GameDataManager::HIGH_SCORE_KEY), "4");
}

// Two games on one store: the one that clears a lower stage and flushes last keeps the other's
// higher best, and the play count does not go back either.
TEST_F(GameRecords, TwoGamesOnOneStoreKeepTheHigherBestAndCount) {
    // Plays the part of a second running game: it has its own memory but shares the files.
    engine::PrefStore other(_dir);
    game->UpdateHighScore(3);
    game->SavePlayCount(7);
    other.SetString(GameDataManager::HIGH_SCORE_KEY, "12");
    other.SetString(GameDataManager::PLAY_COUNT_KEY, "9");
    ASSERT_TRUE(other.Flush());
    // The flush meets 12 against 3 and 9 against 7, and the larger of each is what the game loads
    // afterwards.
    game->Synchronism();
    EXPECT_EQ(game->LoadHighScore(), 12);
    EXPECT_EQ(game->LoadPlayCount(), 9);
    EXPECT_EQ(engine::PrefStore(_dir).GetString(GameDataManager::HIGH_SCORE_KEY), "12");
    // A real new best still wins.
    game->UpdateHighScore(13);
    game->Synchronism();
    EXPECT_EQ(engine::PrefStore(_dir).GetString(GameDataManager::HIGH_SCORE_KEY), "13");
}

TEST_F(Records, UserDataWithoutRecordsReadsZeroAndDropsWrites) {
    // Only the bare test records exist here, no GameDataManager, so UserData has nowhere to write
    // and answers 0.
    UserData::SetPlayCount(5);
    EXPECT_EQ(UserData::PlayCount(), 0);
    EXPECT_FALSE(Prefs::HasKey(GameDataManager::PLAY_COUNT_KEY));
}

struct DateCase {
    const char* tz;
    int year, month, day, hour, minute;
    std::int64_t binary;
};

TEST(DateTimeTest, BinaryFormMatchesThePlatformsAndRoundTrips) {
    // 2000-01-01 16:32:00 is 630823411200000000 ticks; a local moment stores its UTC ticks with
    // the top bit set.
    const std::int64_t localBit = std::numeric_limits<std::int64_t>::min();
    // A tick is 100 nanoseconds, so an hour is 36000000000. At UTC+1 local 16:32 is 15:32 UTC, one
    // hour less; in July summer time makes it two, and 1 July is 182 days after 1 January in 2000.
    // EST5 lies five hours behind UTC, so five are added. Half past midnight on the very first day
    // is minus 30 minutes in UTC, -18000000000, which is why 2^62 is added.
    const DateCase cases[] = {
        {"UTC0", 2000, 1, 1, 16, 32, 630823411200000000 + localBit},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 2000, 1, 1, 16, 32, 630823411200000000 - 36000000000 + localBit},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 2000, 7, 1, 16, 32, 630823411200000000 + 182 * DateTime::TICKS_PER_DAY - 72000000000 + localBit},
        {"EST5", 2000, 1, 1, 16, 32, 630823411200000000 + 180000000000 + localBit},
        // Before the first UTC tick: stored plus 2^62.
        {"CET-1", 1, 1, 1, 0, 30, -18000000000 + (std::int64_t(1) << 62) + localBit},
    };
    for (const DateCase& c : cases) {
        // The zone must be set before the moment is made, since both directions convert with the
        // current zone.
        ScopedTimeZone tz(c.tz);
        const DateTime local = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, 0, DateTime::Kind::Local);
        EXPECT_EQ(local.ToBinary(), c.binary) << c.tz << " " << local.ToString();
        bool ok = false;
        const DateTime back = DateTime::FromBinary(c.binary, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(back, local) << c.tz << " " << back.ToString();
    }
    // 29 February exists in 2020 but not in 2021, which the last check uses.
    const DateTime utc = DateTime::FromParts(2020, 2, 29, 23, 59, 59, DateTime::Kind::Utc);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);
    bool ok = true;
    DateTime::FromBinary(DateTime::MAX_TICKS + 1, &ok);
    EXPECT_FALSE(ok);
    DateTime::FromParts(2021, 2, 29, 0, 0, 0, DateTime::Kind::Utc, &ok);
    EXPECT_FALSE(ok);
}

} // namespace
