#pragma once
// The `--events` stream: one JSON object per line, each with "event" and "frame".
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class EventLog {
public:
    /// Opens the stream: "-" is standard output, anything else a file (truncated). Returns false
    /// with a message when the file cannot be opened.
    static bool Open(const std::string& target);
    static void Close();
    static bool IsOpen();

    /// Writes one line: {"event": kind, "frame": <current frame>, ...fields}.
    static void Emit(const std::string& kind, const nlohmann::json& fields);
    static void Emit(const std::string& kind);

    /// Tests observe events without a file.
    using Listener = void (*)(const std::string& line);
    static void SetListener(Listener listener);
};

} // namespace engine
