#pragma once
// Append-only JSON-lines logs in the data folder: what the desktop host "sent" to services it
// stands in for (analytics, shares). Nothing leaves the machine.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

class DesktopServiceLog {
public:
    /// Appends `entry` with a "time" field (UTC, ISO 8601) as one line of `folder`/`fileName`,
    /// creating the folder if needed. False, with a warning logged, when it cannot be written.
    static bool Append(const std::filesystem::path& folder, const std::string& fileName, nlohmann::json entry);
    /// Now as "YYYY-MM-DDTHH:MM:SSZ".
    static std::string UtcNow();
};
