#pragma once
// An exact decimal number (mantissa × 10^-scale), enough for scores written in decimal: 0.29
// times 100 is exactly 29 here, where a float gives 28.999998.
#include <cstdint>
#include <optional>
#include <string>

class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t mantissa, int scale) : _mantissa(mantissa), _scale(scale < 0 ? 0 : scale) {}

    /// Plain decimal text such as "12", "-0.5" or "1.239" (at most 18 digits); nothing else.
    static std::optional<Decimal> Parse(const std::string& text);

    /// The product with a whole number; empty when it does not fit.
    std::optional<Decimal> Times(std::int64_t factor) const;
    /// The nearest single-precision value.
    float ToFloat() const;
    std::string ToString() const;

private:
    std::int64_t _mantissa = 0;
    int _scale = 0;
};
