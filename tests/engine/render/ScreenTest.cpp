/*
 * Checks how Screen, which is static state, derives the language from a locale's name and bounds
 * its size; each test ends by replacing the values it set.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"

using engine::Screen;

TEST(Screen, LanguageComesFromTheLocale) {
    // An unlisted language such as xx keeps its code, while C and POSIX give none.
    struct Case {
        const char* locale;
        const char* language;
        const char* code;
    } cases[] = {{"ja_JP.UTF-8", "Japanese", "ja"}, {"en_US.UTF-8", "English", "en"}, {"zh_CN", "Chinese", "zh"},
                 {"pt_BR.UTF-8", "Portuguese", "pt"}, {"C", "Unknown", ""},           {"POSIX", "Unknown", ""},
                 {"xx_XX", "Unknown", "xx"}};
    for (const Case& c : cases) {
        Screen::OverrideDevice("Pixel 7", c.locale);
        EXPECT_EQ(Screen::SystemLanguage(), c.language) << c.locale;
        EXPECT_EQ(Screen::LanguageCode(), c.code) << c.locale;
        EXPECT_EQ(Screen::DeviceModel(), "Pixel 7");
    }
    // Empty strings end the override, and a model is still reported.
    Screen::OverrideDevice("", "");
    EXPECT_FALSE(Screen::DeviceModel().empty());
}

TEST(Screen, SizeIsAtLeastOnePixel) {
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
    Screen::SetSize(540, 960);
}
