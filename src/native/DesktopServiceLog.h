#pragma once
// Append-only JSON-lines logs in the data folder: what the desktop host "sent" to services it
// stands in for (analytics, shares). Nothing leaves the machine. A log is kept below
// MAX_LOG_BYTES: the line that would take it past that first moves it to NAME.1.EXT (replacing
// the older one there), so a log never holds more than the last one to two megabytes.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

class DesktopServiceLog {
public:
    static constexpr std::uintmax_t MAX_LOG_BYTES = 1u << 20;

    /// Appends `entry` with a "time" field (UTC, ISO 8601) as one line of `folder`/`fileName`,
    /// creating the folder if needed. False, with a warning logged, when it cannot be written.
    static bool Append(const std::filesystem::path& folder, const std::string& fileName, nlohmann::json entry);
    /// Now as "YYYY-MM-DDTHH:MM:SSZ".
    static std::string UtcNow();
};
