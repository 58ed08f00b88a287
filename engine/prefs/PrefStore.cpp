/*
 * Keeps preferences in memory and merges changes into a file shared between processes. The
 * constructor loads _entries; setters and deletions change it and record the same change in
 * _pending. Flush takes the folder lock, rereads the file, applies just _pending to that content,
 * copies the old bytes to the backup, replaces the file and then adopts the merged result as
 * _entries. ReadFile serves both opening and flushing, so damage is handled in either place; when
 * it returns false, Flush gives up before writing.
 */
#include "engine/prefs/PrefStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefFile.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* ASIDE_PREFIX = ".damaged-";

std::string ErrnoText(int err) { return std::strerror(err); }

// Holds the folder's advisory lock for its lifetime. Without a lock file (read-only folder) it
// holds nothing; the atomic rename still keeps the file whole.
class FolderLock {
public:
    explicit FolderLock(const fs::path& folder) {
        // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor, which could
        // hold the lock beyond this object's life.
        _fd = ::open((folder / PrefStore::LOCK_NAME).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (_fd < 0) return;
        while (::flock(_fd, LOCK_EX) != 0) {
            // A signal can interrupt the wait, which is then resumed; any other error leaves the
            // object without a lock.
            if (errno != EINTR) {
                ::close(_fd);
                _fd = -1;
                return;
            }
        }
    }
    ~FolderLock() {
        // Closing the descriptor releases the lock. The lock file stays, since deleting it would
        // let two processes lock different files of the same name.
        if (_fd >= 0) ::close(_fd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool Held() const { return _fd >= 0; }

private:
    int _fd = -1;
};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Temporary files found while the lock is held belong to a writer that died mid-flush.
void RemoveStaleTemporaries(const fs::path& folder) {
    const std::string prefixes[] = {AtomicFile::TempPrefix(PrefStore::FILE_NAME),
                                    AtomicFile::TempPrefix(PrefStore::BACKUP_NAME)};
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string& prefix : prefixes) {
            if (name.rfind(prefix, 0) != 0) continue;
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

} // namespace

PrefStore::PrefStore(fs::path folder, Access access) : _folder(std::move(folder)), _access(access) {
    std::error_code ec;
    // With no folder yet there is nothing to read or lock; Flush creates it.
    if (fs::is_directory(_folder, ec)) {
        // Held while reading, because handling a damaged file renames and rewrites files that
        // another process may be flushing.
        FolderLock lock(_folder);
        ReadFile(_entries);
    }
}

void PrefStore::SetMergeRule(const std::string& key, MergeRule rule) { _mergeRules[key] = std::move(rule); }

bool PrefStore::ReadBackup(PrefEntries& entries, std::string& bytes) const {
    std::string reason;
    int err = 0;
    return AtomicFile::Read(_folder / BACKUP_NAME, bytes, err) == AtomicFile::ReadResult::Ok && PrefFile::Decode(bytes, entries, reason);
}

bool PrefStore::ReadFile(PrefEntries& entries, std::string* goodBytes) {
    entries.clear();
    const fs::path path = FilePath();
    std::string bytes;
    int err = 0;
    const AtomicFile::ReadResult result = AtomicFile::Read(path, bytes, err);
    // No file is the normal state of a new store, not damage, so entries stay empty and the backup
    // isn't consulted.
    if (result == AtomicFile::ReadResult::Missing) return true;
    std::string reason;
    if (result == AtomicFile::ReadResult::Ok) {
        if (PrefFile::Decode(bytes, entries, reason)) {
            if (goodBytes) *goodBytes = std::move(bytes);
            return true;
        }
    } else {
        reason = "cannot be read: " + ErrnoText(err);
    }
    _damage = reason;
    // At this point entries are empty, so a read-only caller sees an empty store with the reason
    // in Damage.
    if (_access == Access::ReadOnly) return false;

    PrefEntries backup;
    std::string backupBytes;
    const bool restored = ReadBackup(backup, backupBytes);
    const std::string startedWith = restored ? std::string("started from the previous good copy ") + BACKUP_NAME
                                             : std::string("started with default settings");
    const std::string base = std::string(FILE_NAME) + ASIDE_PREFIX + Timestamp();
    fs::path aside = _folder / base;
    std::error_code ec;
    // rename replaces an existing target without asking, so a name already taken gets -2, then -3,
    // and earlier damaged files survive.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = _folder / (base + "-" + std::to_string(n));
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        AtomicFile::SyncFolder(_folder);
        Log::Error("preferences: " + path.string() + " is damaged (" + reason + "); kept it as " +
                   aside.filename().string() + " and " + startedWith);
        // The copy becomes the file again, so that what it holds is on disk for the next reader and
        // for this store's next flush, which merges over the file.
        int err = 0;
        // goodBytes is filled only once the backup is in place as the file. If that fails, Flush
        // sees no previous bytes and leaves the backup alone, while the restored entries are still
        // used.
        if (restored && AtomicFile::Replace(path, backupBytes, err)) {
            AtomicFile::SyncFolder(_folder);
            if (goodBytes) *goodBytes = std::move(backupBytes);
        }
        if (restored) entries = std::move(backup);
        return true;
    }
    Log::Error("preferences: " + path.string() + " is damaged (" + reason + ") and could not be moved aside (" +
               ErrnoText(errno) + "); using default settings and leaving the file untouched, so changes are not saved");
    return false;
}

const PrefValue* PrefStore::Find(const std::string& key) const {
    const auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

bool PrefStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::int32_t PrefStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const PrefValue* value = Find(key);
    const auto* typed = value ? std::get_if<std::int32_t>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

float PrefStore::GetFloat(const std::string& key, float defaultValue) const {
    const PrefValue* value = Find(key);
    const auto* typed = value ? std::get_if<float>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const PrefValue* value = Find(key);
    const auto* typed = value ? std::get_if<std::string>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

void PrefStore::Set(const std::string& key, PrefValue value) {
    // Both maps change together: _entries answers reads at once, _pending tells Flush what to
    // write. Several writes to one key leave just the last.
    _entries[key] = value;
    _pending[key] = std::move(value);
}

void PrefStore::SetInt(const std::string& key, std::int32_t value) { Set(key, value); }
void PrefStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PrefStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PrefStore::DeleteKey(const std::string& key) {
    _entries.erase(key);
    // The empty optional has to be stored; dropping the key from _pending would let the value on
    // disk return at the next flush.
    _pending[key] = std::nullopt;
}

bool PrefStore::Flush() {
    if (_pending.empty()) return true;
    const fs::path path = FilePath();
    if (_access == Access::ReadOnly) {
        Log::Error("preferences not saved: " + path.string() + " was opened read-only");
        return false;
    }
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) {
        Log::Error("preferences not saved: cannot create " + _folder.string() + ": " + ec.message());
        return false;
    }

    // Held to the end of the function. If it were released between the read and the replace,
    // another process's flush could land in between and be overwritten.
    FolderLock lock(_folder);
    // Without the lock, a temporary file may belong to a flush still running in another process.
    if (lock.Held()) RemoveStaleTemporaries(_folder);
    // Start from what is on disk now, so that another process's flushes since we read survive.
    PrefEntries merged;
    std::string previous;
    if (!ReadFile(merged, &previous)) {
        Log::Error("preferences not saved: " + path.string() + " is in the way");
        return false;
    }
    for (const auto& [key, value] : _pending) {
        if (!value) {
            // A deletion wins over whatever is on disk, without asking a merge rule.
            merged.erase(key);
            continue;
        }
        const auto rule = _mergeRules.find(key);
        const auto onDisk = merged.find(key);
        if (rule != _mergeRules.end() && onDisk != merged.end()) {
            // With a rule that keeps the larger number, 900 on disk and 700 pending stay 900,
            // which this store also reads back after the flush.
            onDisk->second = rule->second(onDisk->second, *value);
        } else {
            merged[key] = *value;
        }
    }

    int err = 0;
    // The file about to be replaced is the last good one: keep it, so that damage to the new file
    // later loses only this flush. A failure here costs the copy, not the flush.
    if (!previous.empty() && !AtomicFile::Replace(_folder / BACKUP_NAME, previous, err))
        Log::Warning("preferences: could not keep a copy in " + (_folder / BACKUP_NAME).string() + ": " + ErrnoText(err));
    // Returning here leaves _pending and _entries untouched, so the next Flush retries the same
    // changes.
    if (!AtomicFile::Replace(path, PrefFile::Encode(merged), err)) {
        Log::Error("preferences not saved to " + path.string() + ": " + ErrnoText(err));
        return false;
    }
    // The rename is durable only once the folder's entry is on disk.
    if (!AtomicFile::SyncFolder(_folder)) Log::Warning("preferences: could not sync folder " + _folder.string());

    // Done only after the file is replaced; from here getters also see what other processes wrote.
    _entries = std::move(merged);
    _pending.clear();
    return true;
}

} // namespace engine
