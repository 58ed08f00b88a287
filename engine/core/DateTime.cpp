/*
 * Converts between a tick count since 0001-01-01, calendar parts, UTC and local time, and a packed
 * 64-bit form. Dates go through a pair of inverse day-count helpers; the time of day is what
 * remains of the ticks after whole days. Zone changes apply an offset from the C library, looked
 * up one way for UTC moments and another for wall-clock ones. The constructor clamps its tick
 * count, so the accessors can rely on 0 to MAX_TICKS.
 */
#include "engine/core/DateTime.h"

#include <sys/time.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// 2^62 lies above MAX_TICKS, so ticks fit in bits 0-61 and leave the top two bits for the kind.
constexpr std::int64_t TICKS_CEILING = std::int64_t(1) << 62;
constexpr std::uint64_t TICKS_MASK = (std::uint64_t(1) << 62) - 1;
constexpr std::uint64_t LOCAL_MASK = std::uint64_t(1) << 63;
constexpr std::uint64_t UTC_FLAG = std::uint64_t(1) << 62;
// Ticks of 1970-01-01 00:00:00.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

// Days from 0001-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's algorithms,
// shifted from the Unix epoch).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day comes last and shifts no other month.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0 and February 11; (153 * month + 2) / 5 gives the days before that
    // month: 0, 31, 61 and so on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The two constants net to -306, the days from 0000-03-01 to 0001-01-01. For 0001-01-01 the
    // year becomes 0 and doy 306, so the result is 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    const std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next calendar year. Day 0 gives z = 306 and mp = 10,
    // hence day 1, month 1 and year 0 + 1.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// C++ division rounds towards zero, this rounds down: -5 by 10 gives -1, not 0. Moments before
// 1970 need it to land in the right second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The local offset from UTC, in ticks, at a UTC moment.
std::int64_t OffsetAtUtc(std::int64_t utcTicks) {
    const std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - UNIX_EPOCH_TICKS, DateTime::TICKS_PER_SECOND));
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::TICKS_PER_SECOND;
}

// The local offset from UTC, in ticks, for a local wall-clock moment.
std::int64_t OffsetAtLocal(std::int64_t localTicks) {
    const std::int64_t localSeconds = FloorDiv(localTicks - UNIX_EPOCH_TICKS, DateTime::TICKS_PER_SECOND);
    int year = 0, month = 0, day = 0;
    const std::int64_t days = FloorDiv(localTicks, DateTime::TICKS_PER_DAY);
    CivilFromDays(days, year, month, day);
    const std::int64_t secondOfDay = (localTicks - days * DateTime::TICKS_PER_DAY) / DateTime::TICKS_PER_SECOND;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = static_cast<int>(secondOfDay / 3600);
    tm.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    tm.tm_sec = static_cast<int>(secondOfDay % 60);
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return OffsetAtUtc(localTicks);
    // Wall-clock seconds read as if they were UTC, less the true UTC seconds: 12:00 local that is
    // 10:00 UTC gives 7200 seconds.
    return (localSeconds - static_cast<std::int64_t>(t)) * DateTime::TICKS_PER_SECOND;
}

std::int64_t NowUtcTicks() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return UNIX_EPOCH_TICKS + static_cast<std::int64_t>(tv.tv_sec) * DateTime::TICKS_PER_SECOND +
           static_cast<std::int64_t>(tv.tv_usec) * 10;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, Kind kind) : _ticks(std::clamp<std::int64_t>(ticks, 0, MAX_TICKS)), _kind(kind) {}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, Kind kind, bool* ok) {
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       day <= monthDays[std::clamp(month, 1, 12) - 1] + (month == 2 && leap) && hour >= 0 && hour < 24 &&
                       minute >= 0 && minute < 60 && second >= 0 && second < 60;
    if (ok) *ok = valid;
    if (!valid) return DateTime(0, kind);
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime(days * TICKS_PER_DAY + ((hour * 60 + minute) * 60 + second) * TICKS_PER_SECOND, kind);
}

DateTime DateTime::UtcNow() { return DateTime(NowUtcTicks(), Kind::Utc); }

// The offset is looked up from the UTC moment, which stays unambiguous in the hour that repeats
// when daylight saving ends.
DateTime DateTime::Now() {
    const std::int64_t utc = NowUtcTicks();
    return DateTime(utc + OffsetAtUtc(utc), Kind::Local);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(_ticks / TICKS_PER_DAY, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(_ticks / TICKS_PER_DAY, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(_ticks / TICKS_PER_DAY, y, m, d);
    return d;
}
int DateTime::Hour() const { return static_cast<int>(_ticks % TICKS_PER_DAY / (3600 * TICKS_PER_SECOND)); }
// 13:45:30 is 49530 seconds into the day: 825 whole minutes, and 825 % 60 = 45.
int DateTime::Minute() const { return static_cast<int>(_ticks % TICKS_PER_DAY / (60 * TICKS_PER_SECOND) % 60); }
int DateTime::Second() const { return static_cast<int>(_ticks % TICKS_PER_DAY / TICKS_PER_SECOND % 60); }

// An unspecified moment is read as local here, while ToLocalTime reads it as UTC.
DateTime DateTime::ToUniversalTime() const {
    if (_kind == Kind::Utc) return *this;
    return DateTime(_ticks - OffsetAtLocal(_ticks), Kind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == Kind::Local) return *this;
    return DateTime(_ticks + OffsetAtUtc(_ticks), Kind::Local);
}

std::int64_t DateTime::ToBinary() const {
    if (_kind == Kind::Local) {
        std::int64_t stored = _ticks - OffsetAtLocal(_ticks);
        // The first hours of year 1 in a zone east of UTC fall before tick 0. One hour before is
        // stored as 2^62 - 36,000,000,000, far above MAX_TICKS, so FromBinary can tell it from a
        // real date.
        if (stored < 0) stored += TICKS_CEILING;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | LOCAL_MASK);
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(_ticks) | (_kind == Kind::Utc ? UTC_FLAG : 0));
}

DateTime DateTime::FromBinary(std::int64_t data, bool* ok) {
    if (ok) *ok = true;
    const auto bits = static_cast<std::uint64_t>(data);
    if (bits & LOCAL_MASK) {
        std::int64_t ticks = static_cast<std::int64_t>(bits & TICKS_MASK);
        // Negative UTC ticks were stored in the top of the range.
        if (ticks > TICKS_CEILING - TICKS_PER_DAY) ticks -= TICKS_CEILING;
        // Only the offset lookup gets the clamped value; the ticks stay negative, so -1 hour with
        // a 2 hour offset comes back as 01:00 on the first day.
        ticks += OffsetAtUtc(std::clamp<std::int64_t>(ticks, 0, MAX_TICKS));
        // Moments just before year 1 in zones east of UTC wrap to the first day.
        if (ticks < 0) ticks += TICKS_PER_DAY;
        if (ticks < 0 || ticks > MAX_TICKS) {
            if (ok) *ok = false;
            return DateTime();
        }
        return DateTime(ticks, Kind::Local);
    }
    const std::int64_t ticks = static_cast<std::int64_t>(bits & TICKS_MASK);
    // Values from MAX_TICKS + 1 up to 2^62 - 1 fit the bit field but name no date. They are
    // refused before the constructor could clamp them to the last moment.
    if (ticks > MAX_TICKS) {
        if (ok) *ok = false;
        return DateTime();
    }
    return DateTime(ticks, (bits & UTC_FLAG) ? Kind::Utc : Kind::Unspecified);
}

std::string DateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return text;
}

// Kinds are ignored, so moments of different kinds need converting first. 36 hours after `other`
// gives 1.5; a moment before it gives a negative number.
double DateTime::DaysSince(const DateTime& other) const {
    return static_cast<double>(_ticks - other._ticks) / static_cast<double>(TICKS_PER_DAY);
}

} // namespace engine
