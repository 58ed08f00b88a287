/*
 * Writes and reads numbers with the separators and negative sign of a NumberFormat. Current picks
 * the format: an override if one is set, else the environment's locale, read on first use and
 * kept. Formatting produces plain digits first and then puts the format's own signs in. Parsing
 * goes the other way, rewriting text into the plain form with '.' and '-' that std::from_chars
 * reads. Text that does not match in full gives no value.
 */
#include "engine/core/NumberFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Services.h"

namespace engine {
namespace {

// The two are kept apart so that dropping the override returns to the cached environment format
// without reading the locale again.
struct FormatState final : Service {
    std::optional<NumberFormat> override;
    std::optional<NumberFormat> environment;  // read from the locale on first use
};
FormatState& TheFormats() { return Services::Get<FormatState>(); }

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Strips a leading sign; true when it was the negative one.
bool TakeSign(std::string_view& text, const std::string& negativeSign) {
    // The sign is compared as a string because a locale may use one of several bytes, such as the
    // UTF-8 minus sign.
    if (!negativeSign.empty() && text.substr(0, negativeSign.size()) == negativeSign) {
        text.remove_prefix(negativeSign.size());
        return true;
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return false;
}

// Shared by both integer widths. A lone sign, inner spaces and group separators fail, as nothing
// but digits may follow the sign.
template <typename Int>
std::optional<Int> ParseInteger(std::string_view text, const std::string& negativeSign) {
    text = Trim(text);
    const bool negative = TakeSign(text, negativeSign);
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!IsDigit(c)) return std::nullopt;
    // Accumulate towards the negative side so that the minimum value parses too.
    Int value = 0;
    for (char c : text) {
        const Int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. For 32 bits and digit 8
        // the limit is -214748364, so "-2147483648" passes; for digit 9 it is -214748363, so
        // "-2147483649" fails here.
        if (value < (std::numeric_limits<Int>::min() + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart: "2147483648" without a sign gets this far and
        // must fail.
        if (value == std::numeric_limits<Int>::min()) return std::nullopt;
        value = -value;
    }
    return value;
}

} // namespace

NumberFormat NumberFormat::Invariant() { return NumberFormat{}; }

std::optional<NumberFormat> NumberFormat::FromLocale(const std::string& name) {
    // A separate locale object leaves the process-wide locale alone. The monetary category is
    // loaded for the negative sign.
    locale_t locale = newlocale(LC_NUMERIC_MASK | LC_MONETARY_MASK, name.c_str(), locale_t(0));
    if (locale == locale_t(0)) return std::nullopt;
    NumberFormat format;
    const char* separator = nl_langinfo_l(RADIXCHAR, locale);
    if (separator && *separator) format.decimalSeparator = separator;
    // The C library keeps the negative sign with the monetary conventions; the C locale leaves it
    // empty, which means the plain hyphen-minus.
    const char* negative = nl_langinfo_l(NEGATIVE_SIGN, locale);
    if (negative && *negative) format.negativeSign = negative;
    // The C locale has no group separator; the invariant comma stands in for it.
    const char* group = nl_langinfo_l(THOUSEP, locale);
    if (group && *group) format.groupSeparator = group;
    // The nl_langinfo_l strings belong to the locale, so they are copied into the format before
    // this.
    freelocale(locale);
    return format;
}

// The empty name makes newlocale read the environment variables.
NumberFormat NumberFormat::FromEnvironment() { return FromLocale("").value_or(Invariant()); }

// The reference points into the shared state, so don't hold it across a SetCurrent call.
const NumberFormat& NumberFormat::Current() {
    if (TheFormats().override) return *TheFormats().override;
    if (!TheFormats().environment) TheFormats().environment = FromEnvironment();
    return *TheFormats().environment;
}

void NumberFormat::SetCurrent(std::optional<NumberFormat> format) { TheFormats().override = std::move(format); }

std::string NumberFormat::FormatInt(std::int64_t value) const {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view digits(buffer, end - buffer);
    // Swaps the '-' that to_chars wrote for the format's sign. The value itself is never negated,
    // so the 64-bit minimum works too.
    if (value < 0) return negativeSign + std::string(digits.substr(1));
    return std::string(digits);
}

std::string NumberFormat::FormatFloat(float value) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? negativeSign + "Infinity" : "Infinity";
    // Negative zero compares equal to 0 and leaves here without a sign.
    if (value == 0) return "0";

    // Seven significant digits, rounded from the exact value, then laid out as the general format
    // does: fixed notation for exponents from -4 to 6, scientific otherwise.
    char buffer[32];
    // The text has a fixed layout: a digit, the point, six digits, 'e', then the signed exponent
    // from index 9. 1234.5 gives "1.234500e+03", so the digits become "12345" once zeros are
    // stripped, with exponent 3.
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(std::fabs(value)));
    std::string digits;
    digits += buffer[0];
    digits.append(buffer + 2, 6);
    const int exponent = std::atoi(buffer + 9);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? negativeSign : std::string();
    if (exponent > -5 && exponent < 7) {
        if (exponent >= 0) {
            const size_t whole = static_cast<size_t>(exponent) + 1;
            // Zeros stripped above are put back when they belong to the whole part: 1200 has
            // digits "12" and four whole places.
            if (digits.size() <= whole) {
                text += digits + std::string(whole - digits.size(), '0');
            } else {
                text += digits.substr(0, whole) + decimalSeparator + digits.substr(whole);
            }
        } else {
            // For 0.00015 the exponent is -4, so three zeros come between the separator and "15".
            text += "0" + decimalSeparator + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
        return text;
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += decimalSeparator + digits.substr(1);
    text += 'E';
    text += exponent < 0 ? negativeSign : std::string("+");
    const int magnitude = std::abs(exponent);
    // The exponent has at least two digits, as in "1E+07".
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

std::string NumberFormat::FormatGrouped(double value, int decimals) const {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? negativeSign + "Infinity" : "Infinity";
    decimals = std::clamp(decimals, 0, 15);
    // Room enough for the largest double: 309 whole digits, the point and 15 decimals.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    const std::string plain = buffer;
    const size_t point = plain.find('.');
    const std::string whole = plain.substr(0, point);
    std::string text;
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in where a multiple of three digits is left: in "1234" that is before
        // the 2.
        if (i > 0 && (whole.size() - i) % 3 == 0) text += groupSeparator;
        text += whole[i];
    }
    if (point != std::string::npos) text += decimalSeparator + plain.substr(point + 1);
    // Decided on the rounded text, so -0.004 with 2 decimals is "0.00" without a sign.
    const bool zero = plain.find_first_not_of("0.") == std::string::npos;
    return value < 0 && !zero ? negativeSign + text : text;
}

std::optional<std::int32_t> NumberFormat::ParseInt32(std::string_view text) const {
    return ParseInteger<std::int32_t>(text, negativeSign);
}

std::optional<std::int64_t> NumberFormat::ParseInt64(std::string_view text) const {
    return ParseInteger<std::int64_t>(text, negativeSign);
}

std::optional<float> NumberFormat::ParseFloat(std::string_view text) const {
    text = Trim(text);
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == negativeSign + "Infinity") return -std::numeric_limits<float>::infinity();

    // Rewrite into the plain form the standard parser reads, checking the shape on the way.
    std::string plain;
    // A leading '+' is dropped, because from_chars does not accept one.
    if (TakeSign(text, negativeSign)) plain += '-';
    size_t digitCount = 0;
    while (!text.empty() && IsDigit(text.front())) {
        plain += text.front();
        text.remove_prefix(1);
        ++digitCount;
    }
    // With a decimal comma "0,7" becomes "0.7", while "0.7" stops at the point and fails below as
    // leftover text.
    if (!decimalSeparator.empty() && text.substr(0, decimalSeparator.size()) == decimalSeparator) {
        text.remove_prefix(decimalSeparator.size());
        plain += '.';
        while (!text.empty() && IsDigit(text.front())) {
            plain += text.front();
            text.remove_prefix(1);
            ++digitCount;
        }
    }
    // Digits on one side of the separator are enough, so ".5" and "5." pass and a lone separator
    // fails.
    if (digitCount == 0) return std::nullopt;
    bool negativeExponent = false;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        plain += 'e';
        negativeExponent = TakeSign(text, negativeSign);
        if (negativeExponent) plain += '-';
        // An exponent mark needs digits: "1e" and "1e-" both end here.
        if (text.empty()) return std::nullopt;
        while (!text.empty() && IsDigit(text.front())) {
            plain += text.front();
            text.remove_prefix(1);
        }
    }
    if (!text.empty()) return std::nullopt;

    float value = 0;
    const char* begin = plain.data();
    const char* end = begin + plain.size();
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (stop != end) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large has no float and fails.
        double wide = 0;
        // Reading again as a double tells the two cases apart: 1e-50 fits and is below 1, so it
        // becomes zero, while 1e50 fails. When a double cannot hold it either, as with 1e-400, the
        // exponent's sign decides.
        const bool wideFits = std::from_chars(begin, end, wide).ec == std::errc();
        const bool tiny = wideFits ? std::fabs(wide) < 1.0 : negativeExponent;
        if (!tiny) return std::nullopt;
        return plain.front() == '-' ? -0.0f : 0.0f;
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

} // namespace engine
