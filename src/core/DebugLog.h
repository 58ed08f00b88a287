#pragma once
// The game's debug-log facade. Every operation returns at once and does nothing for the game;
// callers still build their texts. A sink (a test, or a developer switch that routes the log)
// may be attached to see what was handed over.
//
// The format forms take composite format texts as the platform's own log does: "{0}" is the
// first argument, "{1}" the second, "{{" and "}}" stand for single braces. An alignment or
// format after the index ("{0,5}", "{0:F2}") is accepted and ignored. A placeholder that names
// no argument, or a lone brace, stays in the text as written.
#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Object;
}

class DebugLog {
public:
    enum class Kind { Log, Warning, Error, Exception, Assert };
    using Sink = std::function<void(Kind, const std::string&)>;
    /// Also told the object a context form named (null for the other forms).
    using ContextSink = std::function<void(Kind, const std::string&, const engine::Object* context)>;
    static void SetSink(Sink sink);
    static void SetSink(ContextSink sink);
    static void SetSink(std::nullptr_t) { SetSink(ContextSink{}); }

    static void Assert(bool condition);
    static void Assert(bool condition, const std::string& message);
    template <class A, class... More>
    static void Assert(bool condition, std::string_view format, const A& arg, const More&... more) {
        if (!condition) Hand(Kind::Assert, Format(format, {Text(arg), Text(more)...}), nullptr);
    }
    static void Break();
    static void ClearDeveloperConsole();
    static void DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color = engine::Color::White(),
                         float duration = 0.0f, bool depthTest = true);
    static void DrawRay(engine::Vector3 start, engine::Vector3 dir, engine::Color color = engine::Color::White(),
                        float duration = 0.0f, bool depthTest = true);

    static void Log(const std::string& message, const engine::Object* context = nullptr);
    static void LogWarning(const std::string& message, const engine::Object* context = nullptr);
    static void LogError(const std::string& message, const engine::Object* context = nullptr);
    static void LogException(const std::string& message, const engine::Object* context = nullptr);
    static void LogException(const std::exception& exception, const engine::Object* context = nullptr);

    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Hand(Kind::Log, Format(format, {Text(args)...}), nullptr);
    }
    template <class... Args>
    static void LogFormat(const engine::Object* context, std::string_view format, const Args&... args) {
        Hand(Kind::Log, Format(format, {Text(args)...}), context);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        Hand(Kind::Warning, Format(format, {Text(args)...}), nullptr);
    }
    template <class... Args>
    static void LogWarningFormat(const engine::Object* context, std::string_view format, const Args&... args) {
        Hand(Kind::Warning, Format(format, {Text(args)...}), context);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        Hand(Kind::Error, Format(format, {Text(args)...}), nullptr);
    }
    template <class... Args>
    static void LogErrorFormat(const engine::Object* context, std::string_view format, const Args&... args) {
        Hand(Kind::Error, Format(format, {Text(args)...}), context);
    }

    /// The composite format with its arguments filled in (see the top of this file).
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    // An argument as the log writes it: numbers in the shortest form that reads back the same,
    // with a point; booleans as "True" / "False"; objects by name ("null" for none).
    static std::string Text(std::string_view s) { return std::string(s); }
    static std::string Text(const char* s) { return s ? std::string(s) : std::string("null"); }
    static std::string Text(const std::string& s) { return s; }
    static std::string Text(bool b) { return b ? "True" : "False"; }
    static std::string Text(char c) { return std::string(1, c); }
    static std::string Text(double v);
    static std::string Text(float v);
    static std::string Text(const engine::Object* o);
    template <std::integral T>
    static std::string Text(T v) {
        return std::to_string(v);
    }
    template <class T>
        requires std::derived_from<T, engine::Object>
    static std::string Text(T* o) {
        return Text(static_cast<const engine::Object*>(o));
    }

private:
    static void Hand(Kind kind, const std::string& message, const engine::Object* context);
};
