#pragma once
// Writes a run as it goes for --record FILE (the format is in Replay.h): the header when the
// run starts, then one line per frame, flushed at once so that a crash loses nothing already
// played.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"

namespace engine {

class Replay;

class RunRecorder {
public:
    /// Creates (or replaces) `path` and writes the header; null with `error` when it cannot.
    static std::unique_ptr<RunRecorder> Open(const std::string& path, const Replay& header, std::string& error);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    /// One frame after it ran (no checksum: none is written). False (and a message, once) when
    /// the disk refuses the line.
    bool Frame(int64_t frame, float dt, std::optional<uint64_t> checksum, const std::vector<ScriptedInput::Event>& input);
    const std::string& Path() const { return _path; }
    /// The --input line of one event.
    static std::string EventLine(const ScriptedInput::Event& event);

private:
    RunRecorder(std::FILE* file, std::string path) : _file(file), _path(std::move(path)) {}
    std::FILE* _file = nullptr;
    std::string _path;
    bool _failed = false;
};

} // namespace engine
