/*
 * Hashes a program, its content and a running game's state, and reads a recording back into a
 * Replay. Each hash is one 64-bit value that Mix and its helpers fold bytes into, so the order of
 * those calls is part of the result. Load walks the text line by line: the first line fills the
 * header, each later one adds a Frame, and the input events gather in one script that is parsed
 * after the last line. Start::Now and Start::Apply take and put back the random state, physics
 * time and time scale of a part-of-a-run recording.
 */
#include "engine/app/Replay.h"

#include <nlohmann/json.hpp>
#if defined(__ELF__)
#include <elf.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Base64.h"

namespace engine {
namespace {
constexpr uint64_t FNV_OFFSET = 1469598103934665603ull;
constexpr uint64_t FNV_PRIME = 1099511628211ull;

// Folds the bytes in one at a time, by XOR and then a multiplication that wraps at 64 bits. A size
// of zero leaves h as it was.
void Mix(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * FNV_PRIME;
}
// Hashes the value's bytes as they lie in memory, so T has to be a plain type without padding or
// pointers, or equal values could hash differently.
template <class T>
void MixValue(uint64_t& h, T value) {
    Mix(h, &value, sizeof value);
}

std::string Hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Eight bytes a step (the content hash reads every data file of the content as each stage
// starts); any change of one word still changes the result, each step being one-to-one. Replays
// are refused across builds anyway, so the value need only be stable within a build.
void MixWords(uint64_t& h, const char* data, size_t size) {
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
        uint64_t word = 0;
        // Copied rather than read through a cast pointer, since data + i need not be aligned for a
        // uint64_t.
        std::memcpy(&word, data + i, sizeof word);
        h = (h ^ word) * FNV_PRIME;
    }
    // The bytes left over, seven at most: of 20 bytes, 16 go in as two words and the last 4 one by
    // one.
    Mix(h, data + i, size - i);
}

bool MixFile(uint64_t& h, const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> buffer(1 << 16);  // whole words: only a file's last read ends mid-word
    // The read that meets the end of the file puts the stream in a failed state, which ends the
    // loop, but gcount still tells how many bytes it brought (none when the file fills the buffer
    // exactly).
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        MixWords(h, buffer.data(), static_cast<size_t>(in.gcount()));
    }
    return true;
}

// Picks the files whose bytes ContentHash reads; the others count by path and size alone. The
// comparison is exact, so an extension in capitals does not match.
bool IsDataFile(const std::filesystem::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".json" || ext == ".svg" || ext == ".txt";
}

#if defined(__ELF__)
// The linker's build ID of the running program (.note.gnu.build-id), a digest of everything it
// linked: found in memory, where hashing the executable would read all of its megabytes at the
// start of every stage.
bool MixLinkerBuildId(uint64_t& h) {
    struct Found {
        uint64_t* h;
        bool found;
    } found{&h, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* f = static_cast<Found*>(data);
            // The first object is the program itself.
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_NOTE) continue;
                const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
                const unsigned char* end = at + ph.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) note;
                    std::memcpy(&note, at, sizeof note);
                    const unsigned char* name = at + sizeof note;
                    // Name and descriptor are each padded to a multiple of four bytes: a size of 5
                    // takes up 8, a size of 4 stays 4.
                    const unsigned char* desc = name + ((note.n_namesz + 3u) & ~3u);
                    const unsigned char* next = desc + ((note.n_descsz + 3u) & ~3u);
                    // A note that claims to reach past its segment ends the scan of that segment
                    // before its name or descriptor is read.
                    if (next > end) break;
                    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                        note.n_descsz > 0) {
                        // h changes only here, so when no build ID is found BuildId goes on with
                        // an untouched starting value.
                        Mix(*f->h, desc, note.n_descsz);
                        f->found = true;
                        return 1;
                    }
                    at = next;
                }
            }
            // A non-zero return ends the walk, so the libraries listed after the program are not
            // looked at.
            return 1;
        },
        &found);
    return found.found;
}
#endif
} // namespace

const std::string& Replay::BuildId() {
    static const std::string id = [] {
        uint64_t h = FNV_OFFSET;
#if defined(__ELF__)
        if (MixLinkerBuildId(h)) return Hex(h);
#endif
        // A program linked without a build ID is known by its bytes.
        if (!MixFile(h, "/proc/self/exe")) return std::string("unknown");
        return Hex(h);
    }();
    return id;
}

std::string Replay::ContentHash(const std::vector<std::string>& roots) {
    uint64_t h = FNV_OFFSET;
    for (const std::string& root : roots) {
        std::error_code ec;
        // A root that is not a directory adds nothing to the hash, not even its name.
        if (!std::filesystem::is_directory(root, ec)) continue;
        std::vector<std::filesystem::path> files;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec)) files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());  // the walk's order is the file system's
        // The walk's paths start with the root, so the name under it needs no look-up of links
        // (which cost a few system calls per file).
        std::filesystem::path base = std::filesystem::path(root).lexically_normal();
        // A root with a trailing slash has an empty last part; dropping it makes "data/" and
        // "data" give the same relative names.
        if (!base.has_filename()) base = base.parent_path();
        for (const auto& file : files) {
            const std::string relative = file.lexically_normal().lexically_relative(base).generic_string();
            // The extra byte is the string's terminating zero, which marks where the name ends and
            // the size begins.
            Mix(h, relative.data(), relative.size() + 1);
            MixValue(h, static_cast<uint64_t>(std::filesystem::file_size(file, ec)));
            if (IsDataFile(file)) MixFile(h, file);
        }
    }
    return Hex(h);
}

uint64_t Replay::StateChecksum(const Runtime& runtime) {
    uint64_t h = FNV_OFFSET;
    MixValue(h, Time::FrameCount());
    MixValue(h, static_cast<uint64_t>(runtime.ObjectCount()));
    // Mix depends on order, so two runs agree only if the bodies are listed in the same order in
    // both.
    for (const Rigidbody2D* body : runtime.FindObjectsOfType<Rigidbody2D>()) {
        // The transform, not Box2D's pose: code moves bodies in Update, before the next step.
        const Vector3 p = body->transform().Position();
        const Quaternion q = body->transform().Rotation();
        const Vector2 v = body->Velocity();
        // Ten floats side by side, hashed by their exact bits: a difference in the last bit of one
        // value shows, and 0.0 and -0.0 count as different.
        const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, body->AngularVelocity()};
        Mix(h, values, sizeof values);
    }
    return h;
}

Replay::Start Replay::Start::Now(const Runtime& runtime) {
    Start start;
    start.given = true;
    start.random = Random::GetState();
    start.physicsTime = runtime.FixedAccumulator();
    start.timeScale = Time::TimeScale();
    return start;
}

void Replay::Start::Apply(Runtime& runtime) const {
    // A recording without a "start" block leaves the run's state alone.
    if (!given) return;
    Random::SetState(random);
    runtime.SetFixedAccumulator(physicsTime);
    Time::SetTimeScale(timeScale);
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the replay '" + path + "'";
        return std::nullopt;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    Replay replay;
    std::string script;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        // A run that died while writing leaves its last line without an end: that frame never
        // finished, so it is not part of the recording.
        if (end == std::string::npos) break;
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        // With exceptions switched off, text that does not parse gives a discarded value, which
        // the next check refuses because it is not an object.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) return fail("not a JSON object");
        try {
            if (lineNumber == 1) {
                // A missing key counts as 0, which does not match FORMAT; a key of the wrong type
                // throws and is reported as a damaged header.
                if (j.value("wigdrop_replay", 0) != FORMAT) return fail("not a wigdrop replay (of format " + std::to_string(FORMAT) + ")");
                replay.version = j.value("version", std::string());
                // at() throws on a missing key, so these fields are required, while those read
                // with value() may be absent.
                replay.build = j.at("build").get<std::string>();
                replay.content = j.at("content").get<std::string>();
                replay.seed = j.at("seed").get<uint64_t>();
                replay.screenWidth = j.at("screen").at(0).get<int>();
                replay.screenHeight = j.at("screen").at(1).get<int>();
                replay.scene = j.value("scene", std::string());
                replay.args = j.at("args").get<std::vector<std::string>>();
                if (j.contains("prefs")) {
                    std::optional<std::string> bytes = Base64::Decode(j.at("prefs").get<std::string>());
                    if (!bytes) return fail("the recorded preference store is damaged");
                    replay.prefs = std::move(*bytes);
                }
                if (j.contains("settings")) {
                    std::optional<std::string> bytes = Base64::Decode(j.at("settings").get<std::string>());
                    if (!bytes) return fail("the recorded settings are damaged");
                    replay.settings = std::move(*bytes);
                }
                replay.pauseOnFocusLoss = j.value("pause_on_focus_loss", true);
                if (j.contains("start")) {
                    const nlohmann::json& start = j.at("start");
                    for (size_t i = 0; i < replay.start.random.size(); ++i)
                        replay.start.random[i] = std::stoull(start.at("random").at(i).get<std::string>(), nullptr, 16);
                    replay.start.physicsTime = start.at("physics_time").get<double>();
                    replay.start.timeScale = start.at("time_scale").get<float>();
                    replay.start.given = true;
                }
                if (j.contains("note")) replay.note = j.at("note").dump();
                continue;
            }
            Frame f;
            f.frame = j.at("f").get<int64_t>();
            f.dt = j.at("dt").get<float>();
            f.checked = j.contains("c");
            if (f.checked) f.checksum = std::stoull(j.at("c").get<std::string>(), nullptr, 16);
            // Frames count from 1 without gaps: after frame 2, a line for frame 4 is refused
            // because 3 was due. ReplayPlayer relies on this when it uses its index as the frame
            // number.
            const int64_t expected = replay.frames.empty() ? 1 : replay.frames.back().frame + 1;
            if (f.frame != expected) return fail("frame " + std::to_string(f.frame) + " where " + std::to_string(expected) + " was due");
            // Written as a negation so that NaN, for which both comparisons are false, is refused
            // too.
            if (!(f.dt >= 0.0f && f.dt < 10.0f)) return fail("a time step must be from 0 to 10 seconds");
            if (j.contains("in")) {
                // Each event is a copy, because it is changed before it joins the script: it gets
                // the number of the frame that holds it, replacing any it carried.
                for (nlohmann::json e : j.at("in")) {
                    if (!e.is_object()) return fail("\"in\" holds input events");
                    e["frame"] = f.frame;
                    script += e.dump() + "\n";
                }
            }
            replay.frames.push_back(f);
        } catch (const std::exception&) {
            return fail(lineNumber == 1 ? "a damaged header" : "a damaged frame");
        }
    }
    // Also reached when the file's only line has no line end, since the loop leaves before
    // counting it.
    if (lineNumber == 0) {
        error = path + ": empty, not a replay";
        return std::nullopt;
    }
    // The input is checked as --input checks its lines: the same rules, the same messages.
    std::optional<ScriptedInput> input = ScriptedInput::Parse(script, path + " (input)", error);
    if (!input) return std::nullopt;
    replay.input = std::move(*input);
    return replay;
}

} // namespace engine
