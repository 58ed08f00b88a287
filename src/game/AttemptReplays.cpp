/*
 * Ties the recording of an attempt to scene loads and frame ends. A single-mode load keeps the
 * recording in progress and, for the game scene, begins a new one; EndOfFrame appends frames until
 * Finish has set an outcome, then calls Keep. Finish merely marks the result, because the frame in
 * which it falls must still be written. The recorder, stage, frame count and outcome belong
 * together: Begin sets them up and Keep uses them up.
 */
#include "src/game/AttemptReplays.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>

#include "engine/app/CrashHandler.h"
#include "engine/app/Platform.h"
#include "engine/app/Replay.h"
#include "engine/app/ReplayPlayer.h"
#include "engine/app/RunRecorder.h"
#include "engine/app/Version.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "src/core/SceneName.h"
#include "src/game/CacheManager.h"
#include "src/scenes/SceneManager.h"

namespace fs = std::filesystem;

namespace {
AttemptReplays* g_instance = nullptr;

// A file that cannot be opened gives an empty text, which Keep then turns away for having no
// header line.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Through a new file, synced, and a rename: the old file or the new one, never half of one.
bool WriteAtomically(const fs::path& path, const std::string& bytes, std::string& error) {
    // The new file lies in the same folder, so the rename stays within one file system; the
    // process id keeps games that share the folder from writing to the same one.
    const fs::path temp = path.string() + ".new-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        // A write may take fewer bytes than offered: if 4096 of 10000 are taken, the next round
        // starts at byte 4096.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // Synced before the rename; otherwise a power loss could leave the final name on data that
    // never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        // The message is built before the unlink, which could change errno.
        error = path.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
    }
    return ok;
}

// The content hash walks every file: once a run is enough, the content does not change under it
// (except with --watch, whose edits a kept attempt then knows nothing of). It is worked out on a
// thread of its own from the game's start, while the first scenes load, and waited for by the
// first attempt that needs it.
struct KeptHash {
    std::vector<std::string> of;
    std::shared_future<std::string> hash;
};
KeptHash& Kept() {
    static KeptHash kept;
    return kept;
}

void StartContentHash(const std::vector<std::string>& roots) {
    KeptHash& kept = Kept();
    // With the same roots the existing future is reused, whether its work is done or still
    // running.
    if (kept.hash.valid() && kept.of == roots) return;
    kept.of = roots;
    // Worked out here and now if no thread can be had.
    kept.hash = std::async(std::launch::async | std::launch::deferred, [roots] { return engine::Replay::ContentHash(roots); })
                    .share();
}

// Blocks until the hash is ready. The returned reference points into the shared state held by
// Kept, so it must not be held across a start with other roots.
const std::string& ContentHash(engine::Runtime& runtime) {
    StartContentHash(runtime.Content().Roots());
    return Kept().hash.get();
}

// Attempts of games that ended without keeping them (killed, crashed) are dropped once their
// game is gone; a crash report names its file, so it is left for an hour.
void DropStaleAttempts(const fs::path& folder) {
    // The error_code forms end the walk on a failure, such as a missing folder, instead of
    // throwing.
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("attempt-", 0) != 0) continue;
        // The prefix is 8 characters long and atoi stops at the dot: "attempt-1234.rec" gives
        // 1234. A name without a number gives 0, which the next line must not pass to kill, where
        // 0 means the caller's own process group.
        const int pid = std::atoi(name.c_str() + 8);
        // Signal 0 delivers nothing and just tests for the process; EPERM means that it exists but
        // belongs to another user.
        const bool alive = pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
        std::error_code tec;
        const auto age = fs::file_time_type::clock::now() - fs::last_write_time(it->path(), tec);
        if (!alive && !tec && age > std::chrono::hours(1)) fs::remove(it->path(), tec);
    }
}

int CurrentStage() {
    const CacheManager* cache = CacheManager::Instance();
    return cache ? cache->StageNo : 1;
}
} // namespace

AttemptReplays::AttemptReplays(engine::Runtime& runtime, std::vector<std::string> runArgs)
    : _runtime(runtime), _runArgs(std::move(runArgs)) {
    g_instance = this;
    StartContentHash(runtime.Content().Roots());
    _onLoaded = runtime.OnSceneLoaded.Add([this](engine::Scene* scene, engine::LoadSceneMode mode) {
        // Scenes added to the running one leave the recording alone.
        if (mode != engine::LoadSceneMode::Single) return;
        _lastOnDisk.clear();
        // Left before its result (retried from the pause panel, gone home): still the last one.
        if (_recorder) Keep();
        // Comes after Keep, because Begin uses the same running file name and clears the outcome.
        if (scene && scene->Name() == SceneName::GAME && !engine::ReplayPlayer::Active()) Begin(CurrentStage());
    });
}

AttemptReplays::~AttemptReplays() {
    // Cleared only while it still points here, so that a newer instance stays registered.
    if (g_instance == this) g_instance = nullptr;
}

AttemptReplays* AttemptReplays::Instance() { return g_instance; }

fs::path AttemptReplays::Folder() { return engine::Prefs::Folder() / FOLDER; }
fs::path AttemptReplays::LastPath(int stage) { return Folder() / ("stage" + std::to_string(stage) + "-last.rec"); }
fs::path AttemptReplays::BestPath(int stage) { return Folder() / ("stage" + std::to_string(stage) + "-best.rec"); }

void AttemptReplays::Begin(int stage) {
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    DropStaleAttempts(Folder());
    engine::Replay header;
    header.version = engine::Version::Text();
    header.build = engine::Replay::BuildId();
    header.content = ContentHash(_runtime);
    header.seed = engine::Random::CurrentSeed();
    header.screenWidth = engine::Screen::Width();
    header.screenHeight = engine::Screen::Height();
    header.scene = SceneName::GAME;
    // The arguments form a command line of their own: stage 7 on a 1080 by 1920 screen gives
    // "--stage 7 --screen 1080x1920", followed by the run's options.
    header.args = {"--stage", std::to_string(stage), "--screen",
                   std::to_string(header.screenWidth) + "x" + std::to_string(header.screenHeight)};
    header.args.insert(header.args.end(), _runArgs.begin(), _runArgs.end());
    header.start = engine::Replay::Start::Now(_runtime);
    header.note = nlohmann::json{{"stage", stage}}.dump();
    std::string error;
    const fs::path running = Folder() / ("attempt-" + std::to_string(::getpid()) + ".rec");
    _recorder = engine::RunRecorder::Open(running.string(), header, error);
    // Without a recorder, Finish and EndOfFrame do nothing, so the game plays on unrecorded.
    if (!_recorder) {
        engine::Log::Warning("the attempt is not kept: " + error);
        return;
    }
    _stage = stage;
    _startFrame = engine::Time::FrameCount();
    _frames = 0;
    _finished.reset();
    engine::CrashHandler::SetNote("replay", running.string());
}

void AttemptReplays::Finish(bool cleared, const std::string& cause) {
    if (_recorder) _finished = Outcome{cleared, cause};
}

bool AttemptReplays::HasLast(int stage) const {
    std::error_code ec;
    if (_recorder && _finished && _stage == stage) return true;
    auto it = _lastOnDisk.find(stage);
    // A "no" is remembered as well as a "yes", so repeated questions do not touch the disk.
    if (it == _lastOnDisk.end()) it = _lastOnDisk.emplace(stage, fs::exists(LastPath(stage), ec)).first;
    return it->second;
}

void AttemptReplays::EndOfFrame() {
    // The frame that loaded the scene is left out: with a load in frame 100, frame 101 is the
    // first recorded, as number 1.
    if (!_recorder || engine::Time::FrameCount() <= _startFrame) return;
    static const std::vector<engine::ScriptedInput::Event> none;
    const engine::Platform* platform = engine::Platform::Current();
    _recorder->Frame(++_frames, engine::Time::UnscaledDeltaTime(), std::nullopt, platform ? platform->FrameInput() : none);
    if (_finished) Keep();
}

// The running file, its outcome written into the header, becomes the stage's last attempt, and
// its best clear when it is one.
void AttemptReplays::Keep() {
    // Copied out, since the recorder is destroyed next and the path is still needed to read and
    // remove the file.
    const std::string path = _recorder->Path();
    _recorder.reset();
    // Cleared so that a later crash report does not name a file that is about to go.
    engine::CrashHandler::SetNote("replay", "");
    std::string text = ReadAll(path);
    const size_t headerEnd = text.find('\n');
    // A recording without a complete header line or without frames replaces nothing; the stage's
    // earlier last attempt stays.
    if (headerEnd == std::string::npos || _frames == 0) return;
    // With exceptions turned off, broken JSON gives a discarded value, which fails the object test
    // below.
    nlohmann::json header = nlohmann::json::parse(text.substr(0, headerEnd), nullptr, false);
    if (!header.is_object()) return;
    const bool cleared = _finished && _finished->cleared;
    // An attempt left early has finished and cleared both false, and no cause.
    header["note"] = {{"stage", _stage}, {"frames", _frames}, {"finished", _finished.has_value()}, {"cleared", cleared}};
    if (_finished) header["note"]["cause"] = _finished->cause;
    // The rest starts at the newline itself, so the frame lines follow the new header unchanged.
    text = header.dump() + text.substr(headerEnd);
    _finished.reset();
    std::string error;
    if (!WriteAtomically(LastPath(_stage), text, error)) {
        engine::Log::Warning("the last attempt is not kept: " + error);
        // An older file may still be there, so the next HasLast must look at the disk again.
        _lastOnDisk.erase(_stage);
        return;
    }
    _lastOnDisk[_stage] = true;
    std::error_code ec;
    // Removed after the copy is in place, so a failed write above leaves the running file.
    fs::remove(path, ec);
    if (!cleared) return;
    // The best clear is the quickest one.
    std::string ignored;
    const std::optional<engine::Replay> best = engine::Replay::Load(BestPath(_stage).string(), ignored);
    // A tie keeps the older clear: against a best of 300 frames, 300 changes nothing and 299
    // replaces it. A best that cannot be loaded is replaced by any clear.
    if (best && best->frames.size() <= static_cast<size_t>(_frames)) return;
    if (!WriteAtomically(BestPath(_stage), text, error)) engine::Log::Warning("the best clear is not kept: " + error);
}

bool AttemptReplays::Watch(int stage, std::string& error) {
    std::optional<engine::Replay> replay = engine::Replay::Load(LastPath(stage).string(), error);
    if (!replay) return false;
    // A replay repeats inputs rather than results, so under other code or content the same moves
    // could end differently.
    if (replay->build != engine::Replay::BuildId() || replay->content != ContentHash(_runtime)) {
        error = "the last attempt was played with another build or other content";
        return false;
    }
    // Started before the scene loads, because the load handler asks ReplayPlayer::Active whether
    // to record.
    if (!engine::ReplayPlayer::Start(std::move(*replay), error)) return false;
    if (CacheManager* cache = CacheManager::Instance()) {
        // Set before the load, so that the game scene comes up with the replay's stage.
        cache->StageNo = stage;
        cache->NeetToShowHelp = false;
    }
    // Without a SceneManager the scene is loaded directly, with no fade.
    if (SceneManager* scenes = SceneManager::Instance()) {
        scenes->MoveSceneFade(SceneName::GAME);
    } else {
        _runtime.LoadScene(SceneName::GAME);
    }
    return true;
}
