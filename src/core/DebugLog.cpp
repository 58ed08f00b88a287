/*
 * Passes log calls to one replaceable sink and fills in composite formats. The logging forms and
 * failed assertions go through Hand, which gives kind, message and context to the sink, or drops
 * them when none is set. Format scans its text once from left to right, so braces inside an
 * inserted argument are not expanded.
 */
#include "src/core/DebugLog.h"

#include <charconv>

#include "engine/core/Object.h"
#include "engine/core/Services.h"

namespace {
// Keeps the sink in the engine's services, where GetSink fetches it for both setting and calling.
struct SinkState final : engine::Service {
    DebugLog::ContextSink sink;
};
DebugLog::ContextSink& GetSink() { return engine::Services::Get<SinkState>().sink; }

template <class F>
std::string ShortestText(F v) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, v);
    // to_chars writes no terminating null, so the length comes from result.ptr.
    return std::string(text, result.ptr);
}
} // namespace

void DebugLog::SetSink(Sink sink) {
    // An empty Sink has to clear the slot: wrapped in the lambda below it would look set, and Hand
    // would end in std::bad_function_call.
    if (!sink) {
        GetSink() = nullptr;
        return;
    }
    GetSink() = [sink = std::move(sink)](Kind kind, const std::string& message, const engine::Object*) { sink(kind, message); };
}
void DebugLog::SetSink(ContextSink sink) { GetSink() = std::move(sink); }

void DebugLog::Hand(Kind kind, const std::string& message, const engine::Object* context) {
    if (GetSink()) GetSink()(kind, message, context);
}

void DebugLog::Assert(bool condition) {
    if (!condition) Hand(Kind::Assert, "Assertion failed", nullptr);
}
void DebugLog::Assert(bool condition, const std::string& message) {
    if (!condition) Hand(Kind::Assert, message, nullptr);
}
void DebugLog::Break() {}
void DebugLog::ClearDeveloperConsole() {}
void DebugLog::DrawLine(engine::Vector3, engine::Vector3, engine::Color, float, bool) {}
void DebugLog::DrawRay(engine::Vector3, engine::Vector3, engine::Color, float, bool) {}
void DebugLog::Log(const std::string& message, const engine::Object* context) { Hand(Kind::Log, message, context); }
void DebugLog::LogWarning(const std::string& message, const engine::Object* context) { Hand(Kind::Warning, message, context); }
void DebugLog::LogError(const std::string& message, const engine::Object* context) { Hand(Kind::Error, message, context); }
void DebugLog::LogException(const std::string& message, const engine::Object* context) {
    Hand(Kind::Exception, message, context);
}
void DebugLog::LogException(const std::exception& exception, const engine::Object* context) {
    Hand(Kind::Exception, exception.what(), context);
}

std::string DebugLog::Text(double v) { return ShortestText(v); }
std::string DebugLog::Text(float v) { return ShortestText(v); }
std::string DebugLog::Text(const engine::Object* o) { return o ? o->Name() : std::string("null"); }

std::string DebugLog::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" becomes "{0}" and takes no
        // argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // "{" index [ "," alignment ] [ ":" format ] "}"
        const size_t close = format.find('}', i + 1);
        size_t index = 0;
        const char* first = format.data() + i + 1;
        // Without a closing brace the range is empty, from_chars reports an error and the brace
        // stays as text.
        const char* last = close == std::string_view::npos ? first : format.data() + close;
        const auto [end, error] = std::from_chars(first, last, index);
        // The index must end at the closing brace, a comma or a colon: "{0:F2}" passes with one
        // argument, "{0x}" and "{1}" do not.
        const bool named = close != std::string_view::npos && error == std::errc() && end != first &&
                           (end == last || *end == ',' || *end == ':') && index < args.size();
        if (!named) {
            // Copies just this brace, so a placeholder further on is still found: "{a{0}" keeps
            // "{a" and fills in the rest.
            out += c;
            ++i;
            continue;
        }
        out += args[index];
        i = close + 1;
    }
    return out;
}
