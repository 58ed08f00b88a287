#pragma once
// Whole-file reads and crash-safe replacement of small files (records, settings): the new bytes
// go to a temporary file beside the target, which is synced and renamed over it, so a reader
// sees the old file or the new one, never a torn mix; then the folder is synced so that the
// rename itself survives a power cut.
#include <filesystem>
#include <string>

namespace engine {

class AtomicFile {
public:
    enum class ReadResult { Ok, Missing, Failed };
    /// The whole file into `out`; `err` is the errno of a failure.
    static ReadResult Read(const std::filesystem::path& path, std::string& out, int& err);
    /// Replaces `path` with `bytes` through `<path>.tmp-PID-N`; the temporary is removed on
    /// failure. The folder is not synced (several replacements may share one SyncFolder).
    /// False with `err` set on failure, and the old file is left as it was.
    static bool Replace(const std::filesystem::path& path, const std::string& bytes, int& err);
    /// Makes the folder's entries (a rename) durable.
    static bool SyncFolder(const std::filesystem::path& folder);
    /// The prefix of the temporaries Replace makes for `fileName` (to sweep stale ones).
    static std::string TempPrefix(const std::string& fileName) { return fileName + ".tmp-"; }
};

} // namespace engine
