#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/core/EventLog.h"

namespace engine {
namespace {
Log::Sink g_sink;
bool g_quiet = false;
int g_errorCount = 0;

void Write(Log::Level level, const std::string& message) {
    if (level == Log::Level::Error) {
        ++g_errorCount;
        EventLog::Emit("error", nlohmann::json{{"message", message}});
    }
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    if (level != Log::Level::Error && g_quiet) return;
    const char* prefix = level == Log::Level::Error ? "error: " : level == Log::Level::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}
} // namespace

void Log::Info(const std::string& message) { Write(Level::Info, message); }
void Log::Warning(const std::string& message) { Write(Level::Warning, message); }
void Log::Error(const std::string& message) { Write(Level::Error, message); }
void Log::SetSink(Sink sink) { g_sink = std::move(sink); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
int Log::ErrorCount() { return g_errorCount; }
void Log::ResetErrorCount() { g_errorCount = 0; }

} // namespace engine
