#pragma once
// The device's number format: the decimal separator and negative sign of the current locale.
// Numbers the game writes as text (preference records, labels) go through it so that a phone set
// to German stores 0.7 as "0,7" and reads it back. Tests replace the current format with
// SetCurrent instead of depending on an installed system locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class NumberFormat {
public:
    std::string decimalSeparator = ".";
    std::string negativeSign = "-";
    /// Between groups of three whole digits in grouped numbers ("1,234.50").
    std::string groupSeparator = ",";

    /// The invariant format: "." and "-".
    static NumberFormat Invariant();
    /// The format of the process environment's locale (LC_ALL, LC_NUMERIC, LANG); the invariant
    /// format when that locale is not installed.
    static NumberFormat FromEnvironment();
    /// The format of a named system locale, or nothing when that locale is not installed.
    static std::optional<NumberFormat> FromLocale(const std::string& name);

    /// The device's current format: the environment's, read once, unless overridden.
    static const NumberFormat& Current();
    /// Overrides the current format (tests, or a platform that knows better); `std::nullopt`
    /// goes back to the environment's.
    static void SetCurrent(std::optional<NumberFormat> format);

    /// Decimal digits with this negative sign, no grouping.
    std::string FormatInt(std::int64_t value) const;
    /// General format with at most 7 significant digits, as a 32-bit float's default text:
    /// 0.7, 1E+07, 1.5E-05, NaN, Infinity. Negative zero is written as 0.
    std::string FormatFloat(float value) const;

    /// Grouped fixed-point text with exactly `decimals` digits after the separator (0–15),
    /// rounded half away from zero as printf does on the exact binary value: 1234.5 with 2
    /// decimals is "1,234.50". A value that rounds to zero carries no sign.
    std::string FormatGrouped(double value, int decimals) const;
    /// Optional surrounding white space, an optional leading sign and decimal digits; nothing on
    /// any other text or when the value does not fit.
    std::optional<std::int32_t> ParseInt32(std::string_view text) const;
    std::optional<std::int64_t> ParseInt64(std::string_view text) const;
    /// Optional white space and sign, digits with at most one decimal separator, an optional
    /// exponent, or the NaN / Infinity symbols. Group separators are not accepted: text written
    /// under another locale ("0.7" read with a decimal comma) fails instead of reading as 7.
    /// Values beyond the float range fail too.
    std::optional<float> ParseFloat(std::string_view text) const;

    bool operator==(const NumberFormat&) const = default;
};

} // namespace engine
