/*
 * Pins down how numbers turn into text and back under a NumberFormat, which carries the decimal
 * separator and the negative sign. The helpers build a decimal-comma format and one with a longer
 * minus sign, to be compared with the invariant format. Parsing is strict: text that does not fit
 * the format gives an empty result, not an exception or a partial value. The last two tests cover
 * where a format comes from, namely an override, the environment or a named locale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/core/NumberFormat.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Allocations made between the two calls are left out of leak reports, so each disable needs its
// enable.
#define WIGDROP_LSAN_DISABLE() __lsan_disable()
#define WIGDROP_LSAN_ENABLE() __lsan_enable()
#else
// Where __SANITIZE_ADDRESS__ is not defined, the uses below shrink to empty statements.
#define WIGDROP_LSAN_DISABLE()
#define WIGDROP_LSAN_ENABLE()
#endif

using engine::NumberFormat;

namespace {

NumberFormat Comma() {
    // Only the separator changes; the sign keeps its default "-", as the expected "-1,5" shows.
    NumberFormat f;
    f.decimalSeparator = ",";
    return f;
}

// A locale with a multi-byte minus sign, as some Nordic locales use.
NumberFormat UnicodeMinus() {
    NumberFormat f;
    f.decimalSeparator = ",";
    // Three bytes in UTF-8, so the sign has to be matched and written as a string, not as one
    // char.
    f.negativeSign = "\u2212";
    return f;
}

// One value with its expected text under the invariant format and under Comma().
struct FloatCase {
    float value;
    const char* point;
    const char* comma;
};

TEST(NumberFormatTest, FloatTextIsGeneralFormatWithSevenDigits) {
    // With seven significant digits, the exponent form starts at exponent 7 and below -4: 1234567
    // and 0.0001 stay plain, 10000000 and 0.00001 do not. 12345678 has eight digits and rounds to
    // 1.234568E+07. Exponents take at least two digits, and negative zero loses its sign.
    const FloatCase cases[] = {
        {0.7f, "0.7", "0,7"},
        {0.0f, "0", "0"},
        {-0.0f, "0", "0"},
        {12.0f, "12", "12"},
        {-1.5f, "-1.5", "-1,5"},
        {1.0f / 3.0f, "0.3333333", "0,3333333"},
        {123456.7f, "123456.7", "123456,7"},
        {1234567.0f, "1234567", "1234567"},
        {12345678.0f, "1.234568E+07", "1,234568E+07"},
        {10000000.0f, "1E+07", "1E+07"},
        {0.0001f, "0.0001", "0,0001"},
        {0.00001f, "1E-05", "1E-05"},
        {1.5e-7f, "1.5E-07", "1,5E-07"},
        {3.4028235e38f, "3.402823E+38", "3,402823E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity", "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN", "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::Invariant().FormatFloat(c.value), c.point) << c.point;
        EXPECT_EQ(Comma().FormatFloat(c.value), c.comma) << c.comma;
    }
    EXPECT_EQ(UnicodeMinus().FormatFloat(-0.25f), "\u22120,25");
    // The format's sign is used in the exponent too, not just in front of the number.
    EXPECT_EQ(UnicodeMinus().FormatFloat(1e-6f), "1E\u221206");
}

TEST(NumberFormatTest, FloatTextReadsBackInItsOwnFormat) {
    for (const NumberFormat& format : {NumberFormat::Invariant(), Comma(), UnicodeMinus()}) {
        for (float v : {0.7f, -1.5f, 12.0f, 1e-10f, -3.4e38f, 0.3333333f, 1234567.0f}) {
            const auto back = format.ParseFloat(format.FormatFloat(v));
            // Stops the test before an empty result is dereferenced below.
            ASSERT_TRUE(back) << format.FormatFloat(v);
            // Seven digits do not always round-trip a float exactly; they come within one unit.
            EXPECT_NEAR(*back, v, std::fabs(v) * 1e-6f) << format.FormatFloat(v);
        }
    }
}

TEST(NumberFormatTest, FloatParsingFollowsTheFormat) {
    const NumberFormat point = NumberFormat::Invariant();
    // Space around a number is skipped, while space alone or inside it ("1 2") is refused below.
    EXPECT_EQ(point.ParseFloat(" 0.5 "), 0.5f);
    EXPECT_EQ(point.ParseFloat("+2"), 2.0f);
    // Digits may be missing on one side of the point but not on both, as "." is refused.
    EXPECT_EQ(point.ParseFloat(".5"), 0.5f);
    EXPECT_EQ(point.ParseFloat("5."), 5.0f);
    EXPECT_EQ(point.ParseFloat("1e3"), 1000.0f);
    EXPECT_EQ(point.ParseFloat("1E-2"), 0.01f);
    // A value too small for a float reads as zero, but one too large, such as 1e39, is refused.
    EXPECT_EQ(point.ParseFloat("1e-60"), 0.0f);
    EXPECT_TRUE(std::isinf(*point.ParseFloat("-Infinity")));
    // NaN compares unequal even to itself, so EXPECT_EQ would fail here.
    EXPECT_TRUE(std::isnan(*point.ParseFloat("NaN")));
    EXPECT_EQ(Comma().ParseFloat("0,7"), 0.7f);
    EXPECT_EQ(UnicodeMinus().ParseFloat("\u22120,7"), -0.7f);

    // A decimal point under a decimal-comma format is not silently read as a group separator.
    for (const char* bad : {"", " ", "-", ".", "1e", "1e+", "0,7", "1,000.5", "abc", "1.5x", "0x10", "1e39", "--1", "1 2"})
        EXPECT_FALSE(point.ParseFloat(bad)) << bad;
    for (const char* bad : {"0.7", "1.000,5", "-0,7.1"}) EXPECT_FALSE(Comma().ParseFloat(bad)) << bad;
}

TEST(NumberFormatTest, IntegersUseTheNegativeSignAndRejectOverflow) {
    const NumberFormat point = NumberFormat::Invariant();
    EXPECT_EQ(point.FormatInt(-42), "-42");
    // The lowest 64-bit value has no positive counterpart in its type, so its digits cannot be had
    // by simply negating it.
    EXPECT_EQ(point.FormatInt(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(UnicodeMinus().FormatInt(-42), "\u221242");
    EXPECT_EQ(point.ParseInt32(" -2147483648\n"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(point.ParseInt32("+2147483647"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(point.ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(UnicodeMinus().ParseInt32("\u22127"), -7);
    // The limits are tested one step outside the range. The last entry carries the sign of another
    // format, which the invariant one does not accept.
    for (const char* bad : {"", "-", "2147483648", "-2147483649", "1.0", "12a", "1 2", "0x1", "\u22127"})
        EXPECT_FALSE(point.ParseInt32(bad)) << bad;
    EXPECT_FALSE(point.ParseInt64("9223372036854775808"));
}

TEST(NumberFormatTest, OverrideReplacesTheEnvironmentUntilCleared) {
    NumberFormat::SetCurrent(Comma());
    EXPECT_EQ(NumberFormat::Current().decimalSeparator, ",");
    // The override outlives the call that set it, so it has to be cleared or later tests in the
    // process would see a decimal comma.
    NumberFormat::SetCurrent(std::nullopt);
    EXPECT_EQ(NumberFormat::Current(), NumberFormat::FromEnvironment());
}

// One check against a real German locale, compiled into a scratch folder so that the machine
// needs no generated system locales.
TEST(NumberFormatTest, GermanSystemLocaleUsesADecimalComma) {
    // The process id keeps test programs running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("wigdrop-locale-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    // A machine without the tool or the locale source skips the test. Cleaning up comes first
    // because GTEST_SKIP returns.
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(dir / "de_DE.UTF-8")) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "localedef or the de_DE locale source is not installed";
    }
    const char* oldLocPath = std::getenv("LOCPATH");
    // Copied because setenv may invalidate the pointer from getenv. The pointer is still used
    // later, but just to tell an unset variable from an empty one.
    const std::string saved = oldLocPath ? oldLocPath : "";
    setenv("LOCPATH", dir.c_str(), 1);
    // The C library keeps a locale loaded from LOCPATH for the rest of the process.
    WIGDROP_LSAN_DISABLE();
    const auto german = NumberFormat::FromLocale("de_DE.UTF-8");
    WIGDROP_LSAN_ENABLE();
    // The environment and the folder are put back before the first assertion, since a failing
    // ASSERT_TRUE returns at once and would leave LOCPATH pointing at the scratch folder.
    if (oldLocPath) setenv("LOCPATH", saved.c_str(), 1);
    else unsetenv("LOCPATH");
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(german);
    EXPECT_EQ(german->decimalSeparator, ",");
    EXPECT_EQ(german->negativeSign, "-");
    EXPECT_EQ(german->FormatFloat(0.7f), "0,7");
    EXPECT_FALSE(NumberFormat::FromLocale("xx_NOWHERE.UTF-8"));
}

} // namespace
