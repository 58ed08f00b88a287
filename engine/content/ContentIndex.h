#pragma once
// The files of one content root. An installed or packaged root carries FILE_NAME, written by the
// build: every file below the root, one relative path a line ('/' between folders). Folders
// inside an Android APK's assets cannot be listed or tested for files, so the index is the only
// way to know what such a root holds; it is read through SDL's file access like the content.
// A root without an index is a folder on disk (the source tree's content, a --content folder, a
// test's fixture): its files are looked up and listed on disk, as they stand at each call.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ContentIndex {
public:
    static constexpr const char* FILE_NAME = "index.txt";

    /// Reads `root`'s index. Reports (Log, once a process for each root) a root without one: on
    /// disk, as a note; nowhere, as a warning; an index that cannot be read, as an error (the
    /// root is then looked up on disk). Lines naming a path outside the root are reported and left out.
    explicit ContentIndex(std::string root);

    const std::string& Root() const { return _root; }
    bool Indexed() const { return _indexed; }

    /// Full path of a file of this root, or "" when the root has no such file or the name is not
    /// one of a file inside a root (see ValidName).
    std::string Find(const std::string& relativePath) const;
    /// Full paths of the files directly inside `folder` (not in its subfolders; hidden files and
    /// index files left out), sorted; nullopt when the root has no such folder.
    std::optional<std::vector<std::string>> List(const std::string& folder) const;

    /// A relative name that stays inside its root: not empty, no leading '/', no empty, "." or
    /// ".." parts, no backslash or NUL.
    static bool ValidName(const std::string& relativePath);

private:
    std::string Join(const std::string& relativePath) const;

    std::string _root;
    bool _indexed = false;
    std::vector<std::string> _files;  // relative, sorted; only when indexed
};

} // namespace engine
