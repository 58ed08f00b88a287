#include "src/native/DesktopServiceLog.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

bool DesktopServiceLog::Append(const std::filesystem::path& folder, const std::string& fileName, nlohmann::json entry) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto path = folder / fileName;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        engine::Log::Warning("cannot append to '" + path.string() + "'; the entry is not kept");
        return false;
    }
    nlohmann::json line = {{"time", UtcNow()}};
    for (auto it = entry.begin(); it != entry.end(); ++it) line[it.key()] = it.value();
    // One write per line, so a line is never interleaved with another writer's.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
        engine::Log::Warning("cannot append to '" + path.string() + "'; the entry is not kept");
        return false;
    }
    return true;
}

std::string DesktopServiceLog::UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}
