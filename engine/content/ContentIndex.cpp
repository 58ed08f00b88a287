/*
 * Answers which files a content root holds, from a sorted list when an index could be read and
 * from the disk otherwise. The constructor makes that choice once by setting _indexed, and Find
 * and List both branch on it. Names pass ValidName first, both the lines of the index and what
 * callers ask for, so a joined path has no part that climbs out of the root.
 */
#include "engine/content/ContentIndex.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/content/ContentFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

bool Hidden(const std::string& name) { return name.empty() || name[0] == '.'; }

// Every runtime and tool reads the same roots again: a root is noted once a process.
bool FirstNoteFor(const std::string& root) {
    static std::mutex mutex;
    static std::set<std::string> noted;
    const std::lock_guard<std::mutex> lock(mutex);
    return noted.insert(root).second;
}

} // namespace

bool ContentIndex::ValidName(const std::string& relativePath) {
    if (relativePath.empty() || relativePath[0] == '/') return false;
    size_t start = 0;
    // The <= lets one more round run after a trailing slash: "a/" has size 2, start becomes 2, and
    // the empty last part is refused.
    while (start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string::npos) end = relativePath.size();
        const std::string_view part(relativePath.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    // The length 2 is needed because the NUL would otherwise end the literal and only the
    // backslash would be searched for.
    return relativePath.find_first_of(std::string_view("\\\0", 2)) == std::string::npos;
}

ContentIndex::ContentIndex(std::string root) : _root(std::move(root)) {
    const std::string indexPath = Join(FILE_NAME);
    std::string text, error;
    if (!ContentFile::Read(indexPath, text, error)) {
        if (!FirstNoteFor(_root)) return;
        std::error_code ec;
        // An index that opens although Read failed is there but unusable, for instance over
        // MAX_BYTES; that is told apart from a root with no index.
        if (ContentFile::Opens(indexPath)) {
            Log::Error(error + "; the content index is left out and the folder's files are looked up on disk");
        } else if (fs::is_directory(_root, ec)) {
            Log::Info("content: " + _root + " has no " + FILE_NAME + "; its files are looked up on disk");
        } else {
            Log::Warning("content: " + _root + " has no " + FILE_NAME + " (the build writes one into every content folder it installs) and is no folder; nothing is read from it");
        }
        return;
    }
    // Set before any line is parsed: an empty index still counts, and the root then holds no
    // files, whatever is on disk.
    _indexed = true;
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (name.empty() || name[0] == '#') continue;
        if (!ValidName(name)) {
            Log::Error(indexPath + ":" + std::to_string(lineNo) + ": '" + name + "' is not a file inside the content folder; left out");
            continue;
        }
        _files.push_back(std::move(name));
    }
    // binary_search in Find and lower_bound in List need this order, and a line given twice would
    // be listed twice.
    std::sort(_files.begin(), _files.end());
    _files.erase(std::unique(_files.begin(), _files.end()), _files.end());
}

std::string ContentIndex::Join(const std::string& relativePath) const {
    if (_root.empty() || _root.back() == '/') return _root + relativePath;
    return _root + "/" + relativePath;
}

std::string ContentIndex::Find(const std::string& relativePath) const {
    if (!ValidName(relativePath)) return {};
    if (_indexed) return std::binary_search(_files.begin(), _files.end(), relativePath) ? Join(relativePath) : std::string{};
    const std::string path = Join(relativePath);
    std::error_code ec;
    return fs::is_regular_file(path, ec) ? path : std::string{};
}

std::optional<std::vector<std::string>> ContentIndex::List(const std::string& folder) const {
    if (!ValidName(folder)) return std::nullopt;
    std::vector<std::string> files;
    // The slash keeps "maps" from matching "maps2/a.json". Names sharing a prefix lie side by side
    // in the sorted list, so the scan can end at the first mismatch.
    const std::string prefix = folder + "/";
    if (_indexed) {
        bool found = false;
        for (auto it = std::lower_bound(_files.begin(), _files.end(), prefix);
             it != _files.end() && it->compare(0, prefix.size(), prefix) == 0; ++it) {
            // Set ahead of the filters, so a folder with only subfolders gives an empty list and
            // not nullopt.
            found = true;
            const std::string name = it->substr(prefix.size());
            if (name.find('/') == std::string::npos && !Hidden(name) && name != FILE_NAME) files.push_back(Join(*it));
        }
        if (!found) return std::nullopt;
        return files;
    }
    std::error_code ec;
    const std::string dir = Join(folder);
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    for (const auto& item : fs::directory_iterator(dir, ec)) {
        const std::string name = item.path().filename().string();
        if (Hidden(name) || name == FILE_NAME || !item.is_regular_file(ec)) continue;
        files.push_back(Join(prefix + name));
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace engine
