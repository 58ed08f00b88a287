#pragma once
// Diagnostics for the runtime and the game. Errors go to stderr and, when an event log is open,
// into it as `error` lines, so headless runs and tests can see them.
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
};

} // namespace engine
