/*
 * Gives the process one shared PrefStore and forwards the typed calls to it. Store creates it on
 * first access from Folder and hands it the merge rules registered so far, so even a read opens
 * the file. The store and the chosen folder live in PrefsState, while the rules live in a separate
 * static map and so outlast a closed store. Close flushes and drops the store, and the next access
 * opens a new one.
 */
#include "engine/prefs/Prefs.h"

#include <SDL.h>

#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/UserFolders.h"

namespace engine {
namespace {
struct PrefsState final : Service {
    std::filesystem::path folder;
    std::unique_ptr<PrefStore> store;
    // A phone may end a backgrounded app without a word: what was written so far is kept then.
    void OnApplicationPause(bool paused) override {
        if (paused && store) store->Flush();
    }
};
PrefsState& TheState() { return Services::Get<PrefsState>(); }

// Registered by static initialisers beside the records they protect: not run state.
std::map<std::string, PrefStore::MergeRule>& MergeRules() {
    // A local static is built on first use, so an initialiser in another source file can register
    // a rule whatever order the files are initialised in.
    static std::map<std::string, PrefStore::MergeRule> rules;
    return rules;
}
} // namespace

std::filesystem::path Prefs::DefaultFolder() {
#if defined(_WIN32) || defined(__APPLE__)
    char* path = SDL_GetPrefPath("wigdrop", "wigdrop");
    std::filesystem::path folder(path ? path : "");
    SDL_free(path);
#else
    // SDL's own layout (organisation and game both "wigdrop"), so stores made before are found;
    // SDL itself takes an empty XDG_DATA_HOME for a folder at the root.
    const std::filesystem::path home = UserFolders::DataHome();
    // An empty home must stay empty: appending to it would give the relative path wigdrop/wigdrop
    // and bypass the fallback below.
    const std::filesystem::path folder = home.empty() ? home : home / "wigdrop" / "wigdrop";
#endif
    if (folder.empty()) {
        Log::Warning("no per-user data folder (neither XDG_DATA_HOME nor HOME names one); keeping preferences in .wigdrop-prefs");
        return std::filesystem::path(".wigdrop-prefs");
    }
    return folder;
}

void Prefs::SetFolder(const std::filesystem::path& folder) {
    // Comes first, so that pending changes go to the old folder.
    Close();
    TheState().folder = folder;
}

std::filesystem::path Prefs::Folder() { return TheState().folder.empty() ? DefaultFolder() : TheState().folder; }

PrefStore& Prefs::Store() {
    std::unique_ptr<PrefStore>& store = TheState().store;
    if (!store) {
        store = std::make_unique<PrefStore>(Folder());
        for (const auto& [key, rule] : MergeRules()) store->SetMergeRule(key, rule);
    }
    return *store;
}

void Prefs::SetMergeRule(const std::string& key, PrefStore::MergeRule rule) {
    // The open store gets its copy first, because the move below gives rule away.
    if (TheState().store) TheState().store->SetMergeRule(key, rule);
    MergeRules()[key] = std::move(rule);
}

std::int32_t Prefs::GetInt(const std::string& key, std::int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Prefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void Prefs::SetInt(const std::string& key, std::int32_t value) { Store().SetInt(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void Prefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
bool Prefs::Flush() { return Store().Flush(); }

bool Prefs::Close() {
    if (!TheState().store) return true;
    const bool ok = TheState().store->Flush();
    // The store goes even when the flush failed, and its pending changes with it; the result tells
    // the caller.
    TheState().store.reset();
    return ok;
}

} // namespace engine
