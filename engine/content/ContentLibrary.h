#pragma once
// Finds and parses content files under the content roots (searched in order), caching each
// parsed file. What a root holds comes from its index (ContentIndex): no content file is found
// by testing or listing folders where a root carries one. Scenes live in scenes/NAME.json, templates in templates/<resource path>.json; the
// format, with template instances, their overrides and references into them, is described in
// content/scenes/README.md.
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ContentIndex;
class Settings;
class StagedTree;

class ContentLibrary {
public:
    explicit ContentLibrary(std::vector<std::string> roots);
    ~ContentLibrary();

    const std::vector<std::string>& Roots() const { return _roots; }
    /// Full path of a file below a root, or "" when no root has it; names that leave their root
    /// ("../x", "/etc/x") are refused.
    std::string Find(const std::string& relativePath) const;
    /// The files directly inside `folder`, root by root, first root first (each root's sorted
    /// full paths); roots without the folder are left out, so no folder anywhere gives nothing.
    std::vector<std::vector<std::string>> ListFolder(const std::string& folder) const;
    /// The parsed file, or null with `error` set (missing file, malformed JSON).
    const nlohmann::json* LoadJson(const std::string& relativePath, std::string& error);
    bool HasScene(const std::string& name) const;
    bool HasTemplate(const std::string& resourcePath) const;

    /// Builds the scene's objects; false with `error` naming file, object path and field.
    bool BuildScene(const std::string& name, StagedTree& tree, std::string& error);
    bool BuildTemplate(const std::string& resourcePath, StagedTree& tree, std::string& error);

    const Settings& GetSettings();
    /// Drops cached files and reads the roots' indexes again (tools that edit content).
    void ClearCache();
    /// The files read so far (paths below a root), for watching them.
    std::vector<std::string> CachedFiles() const;
    /// Reads every file read so far again and checks that each scene and template among them
    /// still builds with what is on disk now. When one does not, the files as they were are
    /// kept and `error` says why: nothing of the new versions is used.
    bool Reload(std::string& error);

private:
    std::vector<std::string> _roots;
    std::vector<ContentIndex> _indexes;  // one a root, in the same order
    std::map<std::string, std::unique_ptr<nlohmann::json>> _cache;
    std::unique_ptr<Settings> _settings;
};

} // namespace engine
