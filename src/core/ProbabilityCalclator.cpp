#include "src/core/ProbabilityCalclator.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
// Draw ranges stay within an int: 10^7 × 100.
constexpr long long MAX_DECIMALS = 7;

struct PercentText {
    long long scale = 1;      // 10^d
    long long threshold = 0;  // the integer part of percent × scale, taken from the text
    bool always = false;      // the threshold is beyond any draw
};

long long Pow10(long long n) {
    long long p = 1;
    for (long long i = 0; i < n; ++i) p *= 10;
    return p;
}

// The general form with up to 7 significant digits and a point, whatever the locale.
PercentText Read(float percent) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, percent, std::chars_format::general, 7);
    const std::string_view s(text, static_cast<size_t>(result.ptr - text));
    PercentText out;
    if (std::isinf(percent)) {
        out.always = percent > 0.0f;
        return out;
    }
    const size_t point = s.find('.');
    long long d = point != std::string_view::npos && point > 0 ? static_cast<long long>(s.size() - point - 1) : 0;
    // Written with an exponent ("1.5e-05") the count takes the exponent's characters too, as the
    // text rule says; it is capped so that the draw range stays within an int.
    if (d > MAX_DECIMALS) d = MAX_DECIMALS;
    out.scale = Pow10(d);

    // The shown decimal as digits × 10^exponent, exactly: the float's binary value lies a little
    // below many decimals (0.7 is 0.69999999), and multiplying it would lose the last digit.
    const size_t e = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, e);
    const bool negative = !mantissa.empty() && mantissa.front() == '-';
    long long digits = 0;
    long long exponent = e == std::string_view::npos ? 0 : std::strtoll(std::string(s.substr(e + 1)).c_str(), nullptr, 10);
    bool afterPoint = false;
    for (char c : mantissa) {
        if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            digits = digits * 10 + (c - '0');  // at most 7 significant digits: no overflow
            if (afterPoint) --exponent;
        }
    }
    exponent += d;  // × scale
    if (digits == 0 || negative) return out;
    if (exponent >= 0) {
        // Beyond 100 × scale every draw is below it; stop multiplying long before an overflow.
        for (long long i = 0; i < exponent; ++i) {
            digits *= 10;
            if (digits >= out.scale * 100) {
                out.always = true;
                return out;
            }
        }
        out.threshold = digits;
    } else {
        out.threshold = -exponent > 18 ? 0 : digits / Pow10(-exponent);
    }
    return out;
}
} // namespace

bool ProbabilityCalclator::DetectFromPercent(int percent) { return DetectFromPercent(static_cast<float>(percent)); }

long long ProbabilityCalclator::PercentScale(float percent) { return Read(percent).scale; }

bool ProbabilityCalclator::DetectFromPercent(float percent) {
    const PercentText p = Read(percent);
    const int r = engine::Random::Range(0, static_cast<int>(p.scale * 100));
    return p.always || r < p.threshold;
}
