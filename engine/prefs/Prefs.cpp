#include "engine/prefs/Prefs.h"

#include <SDL.h>

#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::filesystem::path g_folder;
std::unique_ptr<PrefStore> g_store;

std::map<std::string, PrefStore::MergeRule>& MergeRules() {
    static std::map<std::string, PrefStore::MergeRule> rules;
    return rules;
}
} // namespace

std::filesystem::path Prefs::DefaultFolder() {
    char* path = SDL_GetPrefPath("wigdrop", "wigdrop");
    if (!path) {
        Log::Warning(std::string("no per-user data folder (") + SDL_GetError() + "); keeping preferences in .wigdrop-prefs");
        return std::filesystem::path(".wigdrop-prefs");
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

void Prefs::SetFolder(const std::filesystem::path& folder) {
    Close();
    g_folder = folder;
}

std::filesystem::path Prefs::Folder() { return g_folder.empty() ? DefaultFolder() : g_folder; }


PrefStore& Prefs::Store() {
    if (!g_store) {
        g_store = std::make_unique<PrefStore>(Folder());
        for (const auto& [key, rule] : MergeRules()) g_store->SetMergeRule(key, rule);
    }
    return *g_store;
}

void Prefs::SetMergeRule(const std::string& key, PrefStore::MergeRule rule) {
    if (g_store) g_store->SetMergeRule(key, rule);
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
    if (!g_store) return true;
    const bool ok = g_store->Flush();
    g_store.reset();
    return ok;
}

} // namespace engine
