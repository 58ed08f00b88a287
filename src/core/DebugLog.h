#pragma once
// The game's debug-log facade. Every operation returns at once and does nothing for the game;
// callers still build their texts. A test (or a developer build) may attach a sink to see what
// was handed over.
#include <functional>
#include <string>

#include "engine/core/Math.h"

class DebugLog {
public:
    enum class Kind { Log, Warning, Error, Exception, Assert };
    using Sink = std::function<void(Kind, const std::string&)>;
    static void SetSink(Sink sink);

    static void Assert(bool condition);
    static void Assert(bool condition, const std::string& message);
    static void Break();
    static void ClearDeveloperConsole();
    static void DrawLine(engine::Vector3 start, engine::Vector3 end, engine::Color color = engine::Color::White(),
                         float duration = 0.0f, bool depthTest = true);
    static void DrawRay(engine::Vector3 start, engine::Vector3 dir, engine::Color color = engine::Color::White(),
                        float duration = 0.0f, bool depthTest = true);
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::string& message);
};
