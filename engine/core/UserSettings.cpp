/*
 * Holds one shared copy of the desktop settings, filled from JSON on first use and written back
 * after changes. Getters and setters go through Loaded, which reads the file once for each folder
 * choice. A setter brings its value into range and hands it to Change, which marks the state dirty
 * and raises the event. The disk is reached later, through Update once the delay has passed, or at
 * once through Save or SetFolder; no other call writes pending changes.
 */
#include "engine/core/UserSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/UserFolders.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr int MAX_VOLUME = 100;
// Compared exactly, case included: "zh_cn" is refused.
const char* const LANGUAGES[] = {UserSettings::LANGUAGE_SYSTEM, "en", "zh_CN"};

// The initialisers are the defaults. Load and Parse both start from a fresh Values, so an entry
// the file lacks keeps what stands here.
struct Values {
    UserSettings::WindowPlace window;
    int musicVolume = MAX_VOLUME;
    int effectsVolume = MAX_VOLUME;
    bool pauseOnFocusLoss = true;
    bool reducedMotion = false;
    std::string language = UserSettings::LANGUAGE_SYSTEM;
};

struct SettingsState final : Service {
    fs::path folder;  // empty: the default
    // Set even when the read fails, so a missing file is not looked for again at every getter.
    bool loaded = false;
    Values values;
    bool dirty = false;
    double changedAt = -1.0;  // unscaled time of the first unsaved change; < 0 until Update sees it
    Event<> changed;
    bool Write();
};

SettingsState& TheSettings() { return Services::Get<SettingsState>(); }

// The variable's value is taken as it stands, so unlike the XDG folders it may be a relative path.
// An empty result means there is nowhere to read or save.
fs::path DefaultFolder() {
    if (const char* env = std::getenv(UserSettings::ENV_FOLDER); env && *env) return env;
    const fs::path config = UserFolders::ConfigHome();
    return config.empty() ? fs::path() : config / "wigdrop";
}

// Worked out at each call, so without SetFolder a changed environment variable counts from the
// next read or write.
fs::path FolderOf(const SettingsState& s) { return s.folder.empty() ? DefaultFolder() : s.folder; }

// Reads the entries it knows, each on its own: a bad one keeps its default and is named in the
// one message the load gives.
class Reader {
public:
    explicit Reader(std::vector<std::string>& faults) : _faults(faults) {}

    // An absent key is no fault and leaves `out` alone. The unsigned test matters for
    // 18446744073709551615, which as int64_t would read as -1 and pass for a window offset. A
    // number with a decimal point, such as 80.0, is a fault.
    void Int(const json& object, const char* key, int& out, int min, int max, const std::string& where = "") {
        const auto it = object.find(key);
        if (it == object.end()) return;
        // A huge unsigned number must not wrap round into the range.
        const bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                                   : it->is_number_integer();
        // Converted only when it fits, because get throws on a value that is not a number. The 0
        // is never stored: the next test asks for `fits` again.
        const int64_t n = fits ? it->get<int64_t>() : 0;
        if (fits && n >= min && n <= max) {
            out = static_cast<int>(n);
        } else {
            _faults.push_back(where + key + " (expected a whole number from " + std::to_string(min) + " to " +
                              std::to_string(max) + ")");
        }
    }
    // Only JSON true and false count; 1 or "true" is a fault and leaves the default.
    void Bool(const json& object, const char* key, bool& out, const std::string& where = "") {
        const auto it = object.find(key);
        if (it == object.end()) return;
        if (it->is_boolean()) {
            out = it->get<bool>();
        } else {
            _faults.push_back(where + key + " (expected true or false)");
        }
    }

private:
    std::vector<std::string>& _faults;
};

// Expects an object, which Load has checked. Unknown keys are reported at the top level only;
// inside "window" they pass without a message. Either kind is gone after the next save, since
// ToJson writes only known entries.
Values Parse(const json& root, std::vector<std::string>& faults) {
    Values v;
    Reader r(faults);
    static const char* const KNOWN[] = {"window", "musicVolume", "effectsVolume", "pauseOnFocusLoss", "reducedMotion", "language"};
    for (const auto& item : root.items()) {
        const std::string& key = item.key();
        if (std::none_of(std::begin(KNOWN), std::end(KNOWN), [&](const char* k) { return key == k; }))
            faults.push_back(key + " (not a setting)");
    }
    if (const auto w = root.find("window"); w != root.end()) {
        if (!w->is_object()) {
            faults.push_back("window (expected an object)");
        } else {
            UserSettings::WindowPlace place;
            // The fault count before the window's entries; any growth means that one of them was
            // bad.
            const int before = static_cast<int>(faults.size());
            r.Int(*w, "width", place.width, UserSettings::MIN_WINDOW_EDGE, UserSettings::MAX_WINDOW_EDGE, "window.");
            r.Int(*w, "height", place.height, UserSettings::MIN_WINDOW_EDGE, UserSettings::MAX_WINDOW_EDGE, "window.");
            // Presence is asked separately because 0 is a valid coordinate and cannot stand for
            // "absent".
            const bool hasX = w->contains("x"), hasY = w->contains("y");
            r.Int(*w, "x", place.x, -UserSettings::MAX_WINDOW_OFFSET, UserSettings::MAX_WINDOW_OFFSET, "window.");
            r.Int(*w, "y", place.y, -UserSettings::MAX_WINDOW_OFFSET, UserSettings::MAX_WINDOW_OFFSET, "window.");
            r.Bool(*w, "fullscreen", place.fullscreen, "window.");
            // A size or place is kept only whole: half of one would put the window somewhere odd.
            if (static_cast<int>(faults.size()) == before) {
                // With no new fault, a zero edge can only mean an absent key, as Int refuses
                // anything under MIN_WINDOW_EDGE. A file with width 800 and no height gives 800
                // and 0, so both go back to 0.
                if ((place.width == 0) != (place.height == 0)) {
                    faults.push_back("window (width and height go together)");
                    place.width = place.height = 0;
                }
                // A lone x of 40 is dropped without a fault: placed becomes false and x returns to
                // 0.
                place.placed = hasX && hasY;
                if (!place.placed) place.x = place.y = 0;
                v.window = place;
            } else {
                // A bad size or place does not cost the fullscreen choice; if that entry was the
                // bad one, this is still its default.
                v.window.fullscreen = place.fullscreen;
            }
        }
    }
    r.Int(root, "musicVolume", v.musicVolume, 0, MAX_VOLUME);
    r.Int(root, "effectsVolume", v.effectsVolume, 0, MAX_VOLUME);
    r.Bool(root, "pauseOnFocusLoss", v.pauseOnFocusLoss);
    r.Bool(root, "reducedMotion", v.reducedMotion);
    if (const auto l = root.find("language"); l != root.end()) {
        // The type is tested first because get<std::string> throws on anything else.
        if (l->is_string() && UserSettings::IsLanguage(l->get<std::string>())) {
            v.language = l->get<std::string>();
        } else {
            faults.push_back("language (expected \"system\", \"en\" or \"zh_CN\")");
        }
    }
    return v;
}

// In the order a person reads them, not sorted.
nlohmann::ordered_json ToJson(const Values& v) {
    nlohmann::ordered_json window = {{"width", v.window.width}, {"height", v.window.height}, {"fullscreen", v.window.fullscreen}};
    if (v.window.placed) {
        window["x"] = v.window.x;
        window["y"] = v.window.y;
    }
    // Zero edges are left out, since Int would report them as faults at the next load. Testing the
    // width is enough: Parse and SetWindow zero both edges together.
    if (v.window.width == 0) {
        window.erase("width");
        window.erase("height");
    }
    return nlohmann::ordered_json{{"window", window},
            {"musicVolume", v.musicVolume},
            {"effectsVolume", v.effectsVolume},
            {"pauseOnFocusLoss", v.pauseOnFocusLoss},
            {"reducedMotion", v.reducedMotion},
            {"language", v.language}};
}

// Each early return leaves the defaults set at the top. Loading neither marks the state dirty nor
// raises the changed event.
void Load(SettingsState& s) {
    s.loaded = true;
    s.values = Values{};
    const fs::path folder = FolderOf(s);
    if (folder.empty()) return;
    const fs::path path = folder / UserSettings::FILE_NAME;
    std::string bytes;
    int err = 0;
    switch (AtomicFile::Read(path, bytes, err)) {
        case AtomicFile::ReadResult::Missing: return;
        case AtomicFile::ReadResult::Failed:
            Log::Warning("settings: cannot read " + path.string() + " (" + std::strerror(err) + "); using the defaults");
            return;
        case AtomicFile::ReadResult::Ok: break;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object. It
    // therefore takes the same path as valid JSON of another kind, such as a list.
    const json root = json::parse(bytes, nullptr, false);
    if (!root.is_object()) {
        fs::path aside = path;
        aside += ".damaged";
        std::error_code ec;
        // The error code form does not throw. The message names the kept copy only when the rename
        // worked.
        fs::rename(path, aside, ec);
        Log::Warning("settings: " + path.string() + " is not a settings file" +
                     (ec ? std::string() : " (kept as " + aside.string() + ")") + "; using the defaults");
        return;
    }
    std::vector<std::string> faults;
    s.values = Parse(root, faults);
    if (faults.empty()) return;
    std::string list;
    for (const auto& f : faults) list += (list.empty() ? "" : ", ") + f;
    Log::Warning("settings: " + path.string() + ": default used for " + list);
    // The file is rewritten without the bad entries at the next save.
}

SettingsState& Loaded() {
    SettingsState& s = TheSettings();
    if (!s.loaded) Load(s);
    return s;
}

// `field` must lie inside the shared values. Callers get it through Loaded, so the load is already
// done and cannot overwrite the field here. Setting an equal value neither saves nor raises the
// event, and handlers run with the new value in place.
template <class T>
void Change(T& field, const T& value) {
    SettingsState& s = Loaded();
    if (field == value) return;
    field = value;
    // Only the first unsaved change resets the time. Later ones leave the wait running, so steady
    // changes cannot put the save off for ever.
    if (!s.dirty) s.changedAt = -1.0;
    s.dirty = true;
    s.changed.Invoke();
}
} // namespace

bool SettingsState::Write() {
    const fs::path dir = FolderOf(*this);
    // Cleared before the attempt: otherwise a failing write would be repeated and logged at every
    // Update. The values stay in memory, and the next change marks them for saving again.
    dirty = false;
    if (dir.empty()) {
        Log::Warning("settings: no config folder (HOME is not set); the settings are not saved");
        return false;
    }
    std::error_code ec;
    // An error here is not reported by itself; success is judged by Replace alone.
    fs::create_directories(dir, ec);
    int err = 0;
    const fs::path path = dir / UserSettings::FILE_NAME;
    if (!AtomicFile::Replace(path, ToJson(values).dump(2) + "\n", err)) {
        Log::Error("settings not saved to " + path.string() + ": " + std::strerror(err));
        return false;
    }
    AtomicFile::SyncFolder(dir);
    return true;
}

void UserSettings::SetFolder(const fs::path& folder) {
    SettingsState& s = TheSettings();
    // Must come before the new folder is stored, because Write finds its target through s.folder.
    if (s.dirty) s.Write();
    s.folder = folder;
    s.loaded = false;
}

fs::path UserSettings::Folder() { return FolderOf(TheSettings()); }

// Refers into the shared state, so it shows later changes too; copy it to compare old with new.
// The same goes for Language.
const UserSettings::WindowPlace& UserSettings::Window() { return Loaded().values.window; }
// An edge out of range resets the whole size: 10 x 600 becomes 0 x 0. A far-off coordinate drops
// the place but keeps size and fullscreen. Clearing unused coordinates also keeps Change from
// seeing a difference between two unplaced windows.
void UserSettings::SetWindow(const WindowPlace& place) {
    WindowPlace p = place;
    if (p.width < MIN_WINDOW_EDGE || p.height < MIN_WINDOW_EDGE || p.width > MAX_WINDOW_EDGE || p.height > MAX_WINDOW_EDGE)
        p.width = p.height = 0;
    if (std::abs(p.x) > MAX_WINDOW_OFFSET || std::abs(p.y) > MAX_WINDOW_OFFSET) p.placed = false;
    if (!p.placed) p.x = p.y = 0;
    Change(Loaded().values.window, p);
}
int UserSettings::MusicVolume() { return Loaded().values.musicVolume; }
void UserSettings::SetMusicVolume(int percent) { Change(Loaded().values.musicVolume, std::clamp(percent, 0, MAX_VOLUME)); }
int UserSettings::EffectsVolume() { return Loaded().values.effectsVolume; }
void UserSettings::SetEffectsVolume(int percent) {
    Change(Loaded().values.effectsVolume, std::clamp(percent, 0, MAX_VOLUME));
}
bool UserSettings::PauseOnFocusLoss() { return Loaded().values.pauseOnFocusLoss; }
void UserSettings::SetPauseOnFocusLoss(bool pause) { Change(Loaded().values.pauseOnFocusLoss, pause); }
bool UserSettings::ReducedMotion() { return Loaded().values.reducedMotion; }
void UserSettings::SetReducedMotion(bool reduced) { Change(Loaded().values.reducedMotion, reduced); }
const std::string& UserSettings::Language() { return Loaded().values.language; }
bool UserSettings::SetLanguage(const std::string& language) {
    if (!IsLanguage(language)) return false;
    Change(Loaded().values.language, language);
    return true;
}
bool UserSettings::IsLanguage(const std::string& language) {
    return std::any_of(std::begin(LANGUAGES), std::end(LANGUAGES), [&](const char* l) { return language == l; });
}

// Does not load, so subscribing reads no file.
Event<>& UserSettings::OnChanged() { return TheSettings().changed; }

void UserSettings::Update(double now) {
    SettingsState& s = TheSettings();
    if (!s.dirty) return;
    // The wait starts at the first Update that sees the change. Seen at 10.0, it is written by the
    // first call at 10.5 or later.
    if (s.changedAt < 0.0) s.changedAt = now;
    if (now - s.changedAt >= SAVE_DELAY) s.Write();
}

bool UserSettings::Save() {
    SettingsState& s = TheSettings();
    // With nothing pending this succeeds without touching the disk, so unchanged defaults create
    // no file.
    return !s.dirty || s.Write();
}

bool UserSettings::Dirty() { return TheSettings().dirty; }

} // namespace engine
