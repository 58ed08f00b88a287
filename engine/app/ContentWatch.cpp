#include "engine/app/ContentWatch.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/content/ContentFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
constexpr int PASS_WATCH_ERROR = Graphics::PASS_UI + 60;

// The first time the watcher sees a file its time says nothing about the version that was read:
// an editor may have saved between the read and this look. So the file is compared with what was
// parsed from it, once.
bool SameAsRead(ContentLibrary& content, const std::string& relative, const std::string& path) {
    std::string text, error;
    if (path.empty() || !ContentFile::Read(path, text, error)) return false;
    const nlohmann::json now = nlohmann::json::parse(text, nullptr, false, true);
    const nlohmann::json* read = content.LoadJson(relative, error);
    return read && !now.is_discarded() && now == *read;
}
}

ContentWatch::ContentWatch(Runtime& runtime, uint64_t seed) : _runtime(runtime), _seed(seed) {}

ContentWatch::~ContentWatch() {
    if (_pass) Graphics::RemoveRenderPass(_pass);
}

void ContentWatch::EndOfFrame() {
    const auto now = std::chrono::steady_clock::now();
    if (now < _nextPoll) return;
    _nextPoll = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(POLL_SECONDS));
    Poll();
}

bool ContentWatch::Poll() {
    ContentLibrary& content = _runtime.Content();
    nlohmann::json changed = nlohmann::json::array();
    for (const std::string& relative : content.CachedFiles()) {
        const std::string path = content.Find(relative);
        std::error_code ec;
        // A file gone counts as changed once; the rebuild says what is missing.
        auto time = path.empty() ? std::filesystem::file_time_type::min() : std::filesystem::last_write_time(path, ec);
        if (ec) time = std::filesystem::file_time_type::min();
        auto [it, added] = _seen.emplace(path.empty() ? relative : path, time);
        if (added ? !SameAsRead(content, relative, path) : it->second != time) {
            it->second = time;
            changed.push_back(relative);
        }
    }
    if (changed.empty()) return false;
    std::string error;
    if (!content.Reload(error)) {
        // Once per edit: the times are taken, so the same broken file is not reported again.
        ShowError(error);
        return false;
    }
    ShowError("");
    const Scene* active = _runtime.GetActiveScene();
    if (!active) return false;
    const std::string name = active->Name();
    Log::Info("--watch: " + changed.dump() + " changed; " + name + " reloaded");
    EventLog::Emit("content_reloaded", {{"files", changed}, {"scene", name}});
    // The attempt starts again as the run did: the same seed, so the same draws.
    Random::Seed(_seed);
    _runtime.LoadScene(name, LoadSceneMode::Single);
    return true;
}

void ContentWatch::ShowError(const std::string& error) {
    _error = error;
    if (!error.empty()) Log::Error("--watch: " + error + " (the last good version keeps running)");
    if (!error.empty() && !_pass) {
        _pass = Graphics::AddRenderPass(PASS_WATCH_ERROR, [this] {
            TextStyle style;
            style.fontSize = std::max(14.0f, static_cast<float>(Screen::Width()) / 36.0f);
            style.color = Color{1.0f, 0.9f, 0.3f, 1.0f};
            style.maxWidth = static_cast<float>(Screen::Width()) - 16.0f;
            const Vector2 size = Graphics::MeasureText(_error, style);
            Graphics::DrawRect({0.0f, 0.0f, static_cast<float>(Screen::Width()), size.y + 16.0f}, Color{0.0f, 0.0f, 0.0f, 0.75f});
            Graphics::DrawText(_error, {8.0f, 8.0f}, style);
        });
    } else if (error.empty() && _pass) {
        Graphics::RemoveRenderPass(_pass);
        _pass = 0;
    }
}

} // namespace engine
