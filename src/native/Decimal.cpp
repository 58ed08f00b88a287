/*
 * Keeps decimals exact by storing all digits as one integer and counting those after the point.
 * Parse builds that pair, Times changes only the integer, and ToString puts the point back.
 */
#include "src/native/Decimal.h"

#include <cstdlib>
#include <limits>

// "-1.25" becomes mantissa -125 with scale 2. A missing side of the point is accepted, as in ".5"
// or "5.", but at least one digit is needed.
std::optional<Decimal> Decimal::Parse(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t mantissa = 0;
    int digits = 0;
    int scale = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        // Eighteen digits always fit in 64 bits, so the next step cannot overflow; leading zeros
        // count too.
        if (++digits > 18) return std::nullopt;
        mantissa = mantissa * 10 + (c - '0');
        if (point) ++scale;
    }
    if (digits == 0) return std::nullopt;
    return Decimal(negative ? -mantissa : mantissa, scale);
}

std::optional<Decimal> Decimal::Times(std::int64_t factor) const {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(_mantissa, factor, &product)) return std::nullopt;
    return Decimal(product, _scale);
}

std::string Decimal::ToString() const {
    const bool negative = _mantissa < 0;
    // Negating INT64_MIN overflows; go through the unsigned magnitude.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(_mantissa) : static_cast<std::uint64_t>(_mantissa);
    std::string digits = std::to_string(magnitude);
    const size_t scale = static_cast<size_t>(_scale);
    // Pads so that one digit stays before the point: mantissa 5 with scale 2 becomes "005" and
    // then "0.05".
    if (digits.size() <= scale) digits = std::string(scale + 1 - digits.size(), '0') + digits;
    std::string out;
    if (negative) out += '-';
    const size_t whole = digits.size() - scale;
    out.append(digits, 0, whole);
    if (scale > 0) {
        out += '.';
        out.append(digits, whole, scale);
    }
    return out;
}

float Decimal::ToFloat() const { return std::strtof(ToString().c_str(), nullptr); }
