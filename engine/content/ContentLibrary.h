#pragma once
// Finds and parses content files under the content roots (searched in order), caching each
// parsed file. Scenes live in scenes/NAME.json, templates in templates/<resource path>.json; the
// format, with template instances, their overrides and references into them, is described in
// content/scenes/README.md.
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Settings;
class StagedTree;

class ContentLibrary {
public:
    explicit ContentLibrary(std::vector<std::string> roots);
    ~ContentLibrary();

    const std::vector<std::string>& Roots() const { return _roots; }
    /// Full path of a file below a root, or "" when no root has it.
    std::string Find(const std::string& relativePath) const;
    /// The parsed file, or null with `error` set (missing file, malformed JSON).
    const nlohmann::json* LoadJson(const std::string& relativePath, std::string& error);
    bool HasScene(const std::string& name) const;
    bool HasTemplate(const std::string& resourcePath) const;

    /// Builds the scene's objects; false with `error` naming file, object path and field.
    bool BuildScene(const std::string& name, StagedTree& tree, std::string& error);
    bool BuildTemplate(const std::string& resourcePath, StagedTree& tree, std::string& error);

    const Settings& GetSettings();
    /// Drops cached files (tools that edit content).
    void ClearCache();
    /// The files read so far (paths below a root), for watching them.
    std::vector<std::string> CachedFiles() const;
    /// Reads every file read so far again and checks that each scene and template among them
    /// still builds with what is on disk now. When one does not, the files as they were are
    /// kept and `error` says why: nothing of the new versions is used.
    bool Reload(std::string& error);

private:
    std::vector<std::string> _roots;
    std::map<std::string, std::unique_ptr<nlohmann::json>> _cache;
    std::unique_ptr<Settings> _settings;
};

} // namespace engine
