/*
 * Sends messages of all three levels through one function, Write. It puts the line in the log file
 * if one is open, then counts an error and emits it as an event, and last hands the message to the
 * sink or, without one, to stderr. The sink, the quiet switch, the error count and the open file
 * are process-wide variables shared by the static methods.
 */
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/EventLog.h"
#include "engine/core/UserFolders.h"

namespace engine {
namespace {
Log::Sink g_sink;
bool g_quiet = false;
int g_errorCount = 0;
std::FILE* g_file = nullptr;
std::filesystem::path g_filePath;

const char* Prefix(Log::Level level) {
    return level == Log::Level::Error ? "error: " : level == Log::Level::Warning ? "warning: " : "";
}

void WriteFile(Log::Level level, const std::string& message) {
    if (!g_file) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // Flushed at once: the line must be on disk if the next thing the process does is crash.
    std::fprintf(g_file, "%s %s%s\n", stamp, Prefix(level), message.c_str());
    std::fflush(g_file);
}

void Write(Log::Level level, const std::string& message) {
    WriteFile(level, message);
    // Counted before the sink is asked, so a test that captures messages still sees ErrorCount
    // rise.
    if (level == Log::Level::Error) {
        ++g_errorCount;
        EventLog::Emit("error", nlohmann::json{{"message", message}});
    }
    if (g_sink) {
        g_sink(level, message);
        // A sink takes the place of stderr and also gets the Info and Warning messages that quiet
        // would hide.
        return;
    }
    if (level != Log::Level::Error && g_quiet) return;
    std::fprintf(stderr, "%s%s\n", Prefix(level), message.c_str());
}
} // namespace

void Log::Info(const std::string& message) { Write(Level::Info, message); }
void Log::Warning(const std::string& message) { Write(Level::Warning, message); }
void Log::Error(const std::string& message) { Write(Level::Error, message); }
void Log::SetSink(Sink sink) { g_sink = std::move(sink); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
int Log::ErrorCount() { return g_errorCount; }
void Log::ResetErrorCount() { g_errorCount = 0; }

bool Log::OpenFile(const std::filesystem::path& path, const std::string& header, std::string& error) {
    // Closing first also clears the path, so after a failed open FilePath is empty and
    // FileDescriptor is -1.
    CloseFile();
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path previous = path;
    // += extends the file name itself, "wigdrop.log" to "wigdrop.log.1"; /= would name a child of
    // it.
    previous += ".1";
    // The last run's log is what a player reports after a crash: it is kept for one more run.
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, previous, ec);
    g_file = std::fopen(path.c_str(), "w");
    if (!g_file) {
        error = "cannot write the log file " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    g_filePath = path;
    WriteFile(Level::Info, header + " started");
    return true;
}

void Log::CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    g_filePath.clear();
}

int Log::FileDescriptor() { return g_file ? fileno(g_file) : -1; }
const std::filesystem::path& Log::FilePath() { return g_filePath; }

std::filesystem::path Log::DefaultFilePath() {
    // An empty folder is returned as it is, since appending to it would give a path relative to
    // the working directory.
    const std::filesystem::path state = UserFolders::StateHome();
    return state.empty() ? state : state / "wigdrop" / "wigdrop.log";
}

} // namespace engine
