#include "engine/core/EventLog.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
std::FILE* g_out = nullptr;
bool g_ownsFile = false;
EventLog::Listener g_listener = nullptr;
} // namespace

bool EventLog::Open(const std::string& target) {
    Close();
    if (target == "-") {
        g_out = stdout;
        g_ownsFile = false;
        return true;
    }
    g_out = std::fopen(target.c_str(), "w");
    if (!g_out) {
        Log::Error("cannot open the event log '" + target + "' for writing");
        return false;
    }
    g_ownsFile = true;
    // Each line reaches the file when it is emitted, so a watcher (or a process killed right
    // after) sees every event up to that moment, in order with what the game wrote before it.
    std::setvbuf(g_out, nullptr, _IOLBF, 0);
    return true;
}

void EventLog::Close() {
    if (g_out && g_ownsFile) std::fclose(g_out);
    else if (g_out) std::fflush(g_out);
    g_out = nullptr;
    g_ownsFile = false;
}

bool EventLog::IsOpen() { return g_out != nullptr || g_listener != nullptr; }

void EventLog::Emit(const std::string& kind, const nlohmann::json& fields) {
    if (!g_out && !g_listener) return;
    nlohmann::json line = {{"event", kind}, {"frame", Time::FrameCount()}};
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    }
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (g_out) {
        std::fputs(text.c_str(), g_out);
        std::fputc('\n', g_out);
    }
    if (g_listener) g_listener(text);
}

void EventLog::Emit(const std::string& kind) { Emit(kind, nlohmann::json::object()); }

void EventLog::SetListener(Listener listener) { g_listener = listener; }

} // namespace engine
