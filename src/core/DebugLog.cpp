#include "src/core/DebugLog.h"

namespace {
DebugLog::Sink& GetSink() {
    static DebugLog::Sink sink;
    return sink;
}
void Hand(DebugLog::Kind kind, const std::string& message) {
    if (GetSink()) GetSink()(kind, message);
}
} // namespace

void DebugLog::SetSink(Sink sink) { GetSink() = std::move(sink); }
void DebugLog::Assert(bool condition) {
    if (!condition) Hand(Kind::Assert, "Assertion failed");
}
void DebugLog::Assert(bool condition, const std::string& message) {
    if (!condition) Hand(Kind::Assert, message);
}
void DebugLog::Break() {}
void DebugLog::ClearDeveloperConsole() {}
void DebugLog::DrawLine(engine::Vector3, engine::Vector3, engine::Color, float, bool) {}
void DebugLog::DrawRay(engine::Vector3, engine::Vector3, engine::Color, float, bool) {}
void DebugLog::Log(const std::string& message) { Hand(Kind::Log, message); }
void DebugLog::LogWarning(const std::string& message) { Hand(Kind::Warning, message); }
void DebugLog::LogError(const std::string& message) { Hand(Kind::Error, message); }
void DebugLog::LogException(const std::string& message) { Hand(Kind::Exception, message); }
