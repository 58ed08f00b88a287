/*
 * Builds each log entry as one line of JSON text and appends it to a file, moving a file that has
 * become too long aside first. The line is finished before the file is touched, because its length
 * decides whether the file must move. Trouble with the folder or the move does not end the call;
 * only a failed open or write makes it return false.
 */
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
    nlohmann::json line = {{"time", UtcNow()}};
    // Copied after the stamp, so an entry with a "time" of its own keeps that one.
    for (auto it = entry.begin(); it != entry.end(); ++it) line[it.key()] = it.value();
    // Invalid UTF-8 in the entry is replaced; with the default handler dump() would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // On the first append there is no file, so ec is set and nothing moves. A file of 1,048,500
    // bytes moves for a line of 100, but stays for one of 76, which fills it exactly to the limit.
    if (!ec && size + text.size() > MAX_LOG_BYTES) {
        const auto older = folder / (path.stem().string() + ".1" + path.extension().string());
        std::filesystem::rename(path, older, ec);
        if (ec) engine::Log::Warning("cannot move '" + path.string() + "' aside to keep it short: " + ec.message());
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        engine::Log::Warning("cannot append to '" + path.string() + "'; the entry is not kept");
        return false;
    }
    // One write per line, so a line is never interleaved with another writer's.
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
