/*
 * Writes the JSON lines that Replay::Load reads, so the two must agree on keys and number forms.
 * Open writes the header through the JSON library; Frame then builds each line by hand and flushes
 * it. The first failed write sets _failed, after which Frame writes nothing more.
 */
#include "engine/app/RunRecorder.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include "engine/app/Replay.h"
#include "engine/core/Log.h"
#include "engine/prefs/Base64.h"

namespace engine {

std::unique_ptr<RunRecorder> RunRecorder::Open(const std::string& path, const Replay& header, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "--record " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // From here the recorder owns the file, so the early return below closes it too.
    std::unique_ptr<RunRecorder> recorder(new RunRecorder(file, path));
    nlohmann::json j = {{"wigdrop_replay", Replay::FORMAT},
                              {"version", header.version},
                              {"build", header.build},
                              {"content", header.content},
                              {"seed", header.seed},
                              {"screen", {header.screenWidth, header.screenHeight}},
                              {"scene", header.scene},
                              {"args", header.args},
                              {"pause_on_focus_loss", header.pauseOnFocusLoss}};
    if (!header.prefs.empty()) j["prefs"] = Base64::Encode(header.prefs);
    if (!header.settings.empty()) j["settings"] = Base64::Encode(header.settings);
    if (header.start.given) {
        // Each word goes out as a string of 16 hex digits, which Load reads back in base 16.
        nlohmann::json words = nlohmann::json::array();
        for (uint64_t w : header.start.random) {
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(w));
            words.push_back(hex);
        }
        j["start"] = {{"random", words}, {"physics_time", header.start.physicsTime}, {"time_scale", header.start.timeScale}};
    }
    // The note has to be valid JSON text already; it is stored as a value, not as a quoted string.
    if (!header.note.empty()) j["note"] = nlohmann::json::parse(header.note, nullptr, false);
    const std::string line = j.dump() + "\n";
    if (std::fputs(line.c_str(), file) < 0 || std::fflush(file) != 0) {
        error = "--record " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return recorder;
}

RunRecorder::~RunRecorder() {
    if (_file) std::fclose(_file);
}

std::string RunRecorder::EventLine(const ScriptedInput::Event& e) { return ScriptedInput::Line(e); }

// Frame numbers have to start at 1 and rise by one, as Load refuses a gap.
bool RunRecorder::Frame(int64_t frame, float dt, std::optional<uint64_t> checksum,
                        const std::vector<ScriptedInput::Event>& input) {
    if (_failed) return false;
    char head[96];
    // Nine significant digits are enough to read a float back exactly: a sixtieth of a second is
    // written as 0.0166666675.
    std::snprintf(head, sizeof head, "{\"f\":%lld,\"dt\":%.9g", static_cast<long long>(frame), static_cast<double>(dt));
    std::string line = head;
    if (checksum) {
        std::snprintf(head, sizeof head, ",\"c\":\"%016llx\"", static_cast<unsigned long long>(*checksum));
        line += head;
    }
    if (!input.empty()) {
        line += ",\"in\":[";
        for (size_t i = 0; i < input.size(); ++i) line += (i ? "," : "") + EventLine(input[i]);
        line += "]";
    }
    // The line end comes last, so a line cut short lacks it and Load drops that frame.
    line += "}\n";
    if (std::fputs(line.c_str(), _file) < 0 || std::fflush(_file) != 0) {
        Log::Error("--record " + _path + ": " + std::strerror(errno) + "; the recording stops at frame " +
                   std::to_string(frame - 1));
        // Later calls return false at the top, so the message appears once.
        _failed = true;
        return false;
    }
    return true;
}

} // namespace engine
