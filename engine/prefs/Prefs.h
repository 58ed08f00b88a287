#pragma once
// The process-wide preference store the game uses. It opens lazily in the per-user data folder,
// or in the folder given with SetFolder (the app passes `--prefs DIR`). Writes are kept in memory
// until Flush; Close, called by the app at a normal quit, flushes whatever is still pending.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace engine {

class Prefs {
public:
    /// Uses `folder` from now on; a store already open is flushed and closed first. An empty
    /// path goes back to the per-user data folder.
    static void SetFolder(const std::filesystem::path& folder);
    /// The folder in use: the one set, else the per-user data folder.
    static std::filesystem::path Folder();
    /// The per-user data folder: <XDG data folder>/wigdrop/wigdrop.
    static std::filesystem::path DefaultFolder();

    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);

    /// A merge rule for `key` in every store opened from now on, and in the open one (see
    /// PrefStore::SetMergeRule).
    static void SetMergeRule(const std::string& key, PrefStore::MergeRule rule);

    /// Writes pending entries to disk now; false (and logged) on failure.
    static bool Flush();
    /// Flushes and closes the store; the next access opens it again. Call at a normal quit.
    static bool Close();

    /// The open store (opened on first use).
    static PrefStore& Store();
};

} // namespace engine
