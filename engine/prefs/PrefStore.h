#pragma once
// A preference store kept in one folder. Writes change memory at once and reach the disk only on
// Flush, which replaces the file atomically (new file, fsync, rename, fsync of the folder), so a
// process killed at any instant leaves the old or the new content, never a mix. Flushes of several
// processes on one folder are serialised by an advisory lock and merged: a flush writes only the
// keys this store changed over what is on disk at that moment, and a key with a merge rule (a best
// score that must never go down) combines both values instead of taking this store's.
//
// Each flush first keeps the file it replaces as prefs.bin.bak. A damaged or unreadable file is
// reported once and moved aside under a new name; the store then starts from that previous good
// copy, or empty when there is none, so the game goes on and the old bytes stay for inspection.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace engine {

class PrefStore {
public:
    static constexpr const char* FILE_NAME = "prefs.bin";
    static constexpr const char* BACKUP_NAME = "prefs.bin.bak";
    static constexpr const char* LOCK_NAME = "prefs.lock";

    /// ReadOnly never moves or writes a file: a damaged one is only reported (see Damage), and
    /// Flush fails. For tools that inspect a store.
    enum class Access { ReadWrite, ReadOnly };

    /// Opens the store in `folder` (created on the first flush if missing) and reads it.
    explicit PrefStore(std::filesystem::path folder, Access access = Access::ReadWrite);
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// A typed getter gives the default when the key is missing or holds another type.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;
    const PrefValue* Find(const std::string& key) const;
    const PrefEntries& Entries() const { return _entries; }

    /// A setter replaces the entry whatever type it held.
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

    /// Writes pending changes; true when the disk holds them (also when nothing was pending).
    /// A failure is logged and the changes stay pending for the next flush.
    bool Flush();
    bool HasPendingChanges() const { return !_pending.empty(); }

    /// Why the file could not be used when the store opened; empty when it read (or was missing).
    const std::string& Damage() const { return _damage; }

    /// Combines the value on disk with this store's pending one when both exist at a flush; the
    /// result is written and kept. Rules stay for the store's lifetime.
    using MergeRule = std::function<PrefValue(const PrefValue& onDisk, const PrefValue& ours)>;
    void SetMergeRule(const std::string& key, MergeRule rule);

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path FilePath() const { return _folder / FILE_NAME; }

private:
    void Set(const std::string& key, PrefValue value);
    // Reads the file into `entries`, and its bytes into `goodBytes` when it decoded. A damaged one
    // is reported, moved aside and replaced in memory by the backup's entries. False when it could
    // not be moved aside: then it must not be overwritten, and flushes fail.
    bool ReadFile(PrefEntries& entries, std::string* goodBytes = nullptr);
    bool ReadBackup(PrefEntries& entries, std::string& bytes) const;

    std::filesystem::path _folder;
    Access _access = Access::ReadWrite;
    std::string _damage;
    std::map<std::string, MergeRule> _mergeRules;
    PrefEntries _entries;
    // Keys changed since the last flush; an empty value marks a deletion.
    std::map<std::string, std::optional<PrefValue>> _pending;
};

} // namespace engine
