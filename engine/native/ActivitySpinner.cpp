/*
 * Keeps the spinner's style and running state in two file-wide variables, and emits a `spinner`
 * event only when the running state flips, so a repeated Start or Stop adds nothing to the stream.
 */
#include "engine/native/ActivitySpinner.h"

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"

namespace engine {
namespace {
int g_style = 0;
bool g_spinning = false;
} // namespace

void ActivitySpinner::SetStyle(int style) { g_style = style; }
int ActivitySpinner::Style() { return g_style; }

void ActivitySpinner::Start() {
    if (g_spinning) return;
    g_spinning = true;
    EventLog::Emit("spinner", {{"shown", true}});
}

void ActivitySpinner::Stop() {
    if (!g_spinning) return;
    g_spinning = false;
    EventLog::Emit("spinner", {{"shown", false}});
}

bool ActivitySpinner::IsSpinning() { return g_spinning; }

} // namespace engine
