#pragma once
// Diagnostics for the runtime and the game. Errors go to stderr and, when an event log is open,
// into it as `error` lines, so headless runs and tests can see them. With a log file open, every
// message also goes there, time-stamped, whatever the sink or the quiet switch says: a desktop
// launcher shows no terminal, and a bug report needs what the terminal would have said.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);

    /// Replaces the sink (tests capture messages with it); an empty sink restores the default.
    static void SetSink(Sink sink);
    /// Silences stderr output of Info/Warning (errors are always printed unless a sink is set).
    static void SetQuiet(bool quiet);
    /// Number of errors reported since start (or since ResetErrorCount).
    static int ErrorCount();
    static void ResetErrorCount();

    /// Opens `path` as the log file (its folder made if missing), keeping a file already there
    /// as `path.1` (replacing the older one), and writes `header` as its first line. False with
    /// `error` when it cannot be written; messages then go where they went before.
    static bool OpenFile(const std::filesystem::path& path, const std::string& header, std::string& error);
    static void CloseFile();
    /// The open log file's descriptor, -1 without one (the crash handler writes to it).
    static int FileDescriptor();
    static const std::filesystem::path& FilePath();
    /// $XDG_STATE_HOME/wigdrop/wigdrop.log (or the default state folder); empty when there is no
    /// home to put it in.
    static std::filesystem::path DefaultFilePath();
};

} // namespace engine
