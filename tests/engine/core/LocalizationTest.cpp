/*
 * Checks text lookup against small string tables written to a temporary content folder. A test
 * writes .po files with Table, then calls Use, which opens the folder as a content library and
 * picks a language for the Text and Format calls that follow. The chosen language is process-wide
 * state behind static calls, so it outlasts a test. Warnings and errors collect in messages, and
 * the last test maps locale names and environment variables to a language.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Localization.h"
#include "engine/core/Log.h"

using engine::Localization;

namespace {
namespace fs = std::filesystem;

// A content folder holding the given string tables.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("wigdrop-i18n-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_dir / "i18n");
        // A fixture folder has no content index, which the library notes at Info: only what a
        // player would be told counts.
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& m) {
            if (level != engine::Log::Level::Info) messages.push_back(m);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must go before the object does.
        engine::Log::SetSink({});
        fs::remove_all(_dir);
    }
    void Table(const std::string& language, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a later Use reads it.
        std::ofstream(_dir / "i18n" / (language + ".po")) << text;
    }
    void RemoveTable(const std::string& language) { fs::remove(_dir / "i18n" / (language + ".po")); }
    void Use(const std::string& setting) {
        // A new library per call sees tables written or removed since the last one. It is gone
        // when Use returns, so the lookups that follow run without it.
        const engine::ContentLibrary content({_dir.string()});
        Localization::Use(setting, content);
    }
    std::vector<std::string> messages;

private:
    fs::path _dir;
};

TEST_F(LocalizationTest, TextsComeFromTheLanguageThenEnglishThenTheKey) {
    Table("en", "msgid \"关卡{0}\"\nmsgstr \"Stage {0}\"\n");
    Table("zh_CN", "msgid \"Sound\"\nmsgstr \"声音\"\nmsgid \"关卡{0}\"\nmsgstr \"关卡{0}\"\n");
    EXPECT_EQ(Localization::Text("Sound"), "Sound") << "no language chosen: every text is its key";
    const uint64_t before = Localization::Generation();

    Use("zh_CN");
    EXPECT_EQ(Localization::Current(), "zh_CN");
    EXPECT_NE(Localization::Generation(), before) << "labels must look again";
    EXPECT_EQ(Localization::Text("Sound"), "声音");
    EXPECT_EQ(Localization::Text("Vibration"), "Vibration") << "a missing translation is the English text";
    EXPECT_EQ(Localization::Format("关卡{0}", {"07"}), "关卡07");

    Use("en");
    EXPECT_EQ(Localization::Text("Sound"), "Sound");
    EXPECT_EQ(Localization::Format("关卡{0}", {"07"}), "Stage 07") << "a key that is not English has its English form";
    // This pattern is in neither table, so the key itself is filled in: {0} becomes 3 in both
    // places and {1} becomes 36.
    EXPECT_EQ(Localization::Format("{0} of {1}, {0}", {"3", "36"}), "3 of 36, 3");
    EXPECT_TRUE(messages.empty());
}

TEST_F(LocalizationTest, AMissingOrDamagedTableIsOneMessageAndEnglish) {
    Table("en", "msgid \"关卡{0}\"\nmsgstr \"Stage {0}\"\n");
    Table("zh_CN", "msgid \"Sound\"\nmsgstr \"声音\"\nmsgid \"Sound\"\nmsgstr \"音\"\n");
    Use("zh_CN");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("zh_CN.po: line 3: msgid \"Sound\" appears twice"), std::string::npos) << messages[0];
    EXPECT_EQ(Localization::Text("Sound"), "Sound");
    EXPECT_EQ(Localization::Format("关卡{0}", {"01"}), "Stage 01") << "English still applies";

    messages.clear();
    RemoveTable("zh_CN");
    Use("zh_CN");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("no i18n/zh_CN.po"), std::string::npos) << messages[0];
    EXPECT_EQ(Localization::Format("关卡{0}", {"01"}), "Stage 01");
}

TEST(LocalizationSystem, TheLocaleChoosesAmongTheTablesWeHave) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // A Chinese locale of another region or spelling gets the table we have, and an empty result
    // means no table fits.
    for (const Case& c : {Case{"zh_CN.UTF-8", "zh_CN"}, Case{"zh_TW", "zh_CN"}, Case{"zh-Hans", "zh_CN"},
                          Case{"en_GB.UTF-8", "en"}, Case{"fr_FR", ""}, Case{"C.UTF-8", ""}, Case{"", ""}}) {
        EXPECT_EQ(Localization::LanguageOfLocale(c.locale), c.language) << c.locale;
    }
    // The first locale variable set decides: LC_ALL over LANG.
    const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    // Copied because setenv may invalidate what getenv returned; afterwards the saved pointers are
    // only tested for null.
    const std::string keep[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "", saved[2] ? saved[2] : ""};
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(Localization::SystemLanguage(), "zh_CN");
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Localization::SystemLanguage(), "en") << "a language without a table is shown in English";
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // A null pointer means the variable was unset, which is not the same as set to empty, so the
    // two are restored differently. The checks above are EXPECTs, which carry on after a failure,
    // so this loop is still reached.
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            setenv(names[i], keep[i].c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

} // namespace
