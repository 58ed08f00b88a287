#pragma once
// A calendar moment as the platform keeps it: 100-nanosecond ticks since 0001-01-01 00:00:00 and
// a kind (unspecified, UTC or local), with the platform's 64-bit binary form. Local offsets come
// from the C library's time zone (TZ), including daylight saving.
#include <cstdint>
#include <string>

namespace engine {

class DateTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 86400 * TICKS_PER_SECOND;
    /// 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    DateTime() = default;
    /// `ticks` is clamped to 0..MAX_TICKS.
    DateTime(std::int64_t ticks, Kind kind);
    /// A calendar date and time; an invalid date gives 0001-01-01 00:00:00 and false in `ok`.
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second, Kind kind,
                              bool* ok = nullptr);
    static DateTime Now();
    static DateTime UtcNow();

    std::int64_t Ticks() const { return _ticks; }
    Kind GetKind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    /// The binary form: bits 0-61 ticks, bits 62-63 the kind; a local moment is stored as its UTC
    /// ticks with bit 63 set (negative UTC ticks wrap by adding 2^62).
    std::int64_t ToBinary() const;
    /// The inverse of ToBinary (a local moment comes back in the current time zone). False in
    /// `ok` for a value no moment has.
    static DateTime FromBinary(std::int64_t data, bool* ok = nullptr);

    /// "YYYY-MM-DD hh:mm:ss"
    std::string ToString() const;

    /// Whole and fractional days from `other` to this moment, comparing ticks as they stand.
    double DaysSince(const DateTime& other) const;

    bool operator==(const DateTime&) const = default;

private:
    std::int64_t _ticks = 0;
    Kind _kind = Kind::Unspecified;
};

} // namespace engine
