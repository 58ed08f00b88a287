#pragma once
// --watch: a level designer's edit-and-play loop. A few times a second (real time) it looks at
// the files the running scenes were read from (scenes, the templates they use, settings); when
// one changed on disk, every scene and template read so far is rebuilt from the new files first,
// and only when they all build is the active scene loaded again (restarting a stage's attempt)
// with the run's seed.
// A file with an error keeps the last good version running: its one error goes to the log and
// stays on screen, along the top, until an edit builds again.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/Runtime.h"

namespace engine {

class ContentWatch final : public Subsystem {
public:
    static constexpr double POLL_SECONDS = 0.25;

    ContentWatch(Runtime& runtime, uint64_t seed);
    ~ContentWatch() override;
    ContentWatch(const ContentWatch&) = delete;
    ContentWatch& operator=(const ContentWatch&) = delete;

    void EndOfFrame() override;
    /// Looks at the files now, whatever the time; true when something was reloaded.
    bool Poll();
    /// The error of the last edit that did not build; empty once one builds again.
    const std::string& Error() const { return _error; }

private:
    void ShowError(const std::string& error);

    Runtime& _runtime;
    uint64_t _seed = 0;
    std::map<std::string, std::filesystem::file_time_type> _seen;  // full path → its time when read
    std::chrono::steady_clock::time_point _nextPoll{};
    std::string _error;
    uint64_t _pass = 0;
};

} // namespace engine
