/*
 * Finds content files across an ordered list of roots, caches their parsed JSON, and turns scene
 * and template files into staged object trees. BuildScene and BuildTemplate get a document from
 * LoadJson and give it to a FileLoader, which walks the objects, starts a further FileLoader for
 * each template instance, and connects references by id once the file has been read. The loader
 * reports faults by throwing ContentError, which the two build methods turn into false and an
 * error text. Documents stay in the cache until ClearCache or a successful Reload drops them.
 */
#include "engine/content/ContentLibrary.h"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentFile.h"
#include "engine/content/ContentIndex.h"
#include "engine/content/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

ContentLibrary::ContentLibrary(std::vector<std::string> roots) : _roots(std::move(roots)) {
    _indexes.reserve(_roots.size());
    for (const std::string& root : _roots) _indexes.emplace_back(root);
}
ContentLibrary::~ContentLibrary() = default;

std::string ContentLibrary::Find(const std::string& relativePath) const {
    // The first root that has the file wins: with roots A and B both holding x.json, the copy in A
    // is used.
    for (const ContentIndex& index : _indexes) {
        if (std::string path = index.Find(relativePath); !path.empty()) return path;
    }
    return {};
}

// One listing for each root that has the folder, in root order and not merged. Roots without it
// add nothing, so a listing's position does not tell its root, and a name held by two roots is in
// both listings.
std::vector<std::vector<std::string>> ContentLibrary::ListFolder(const std::string& folder) const {
    std::vector<std::vector<std::string>> listings;
    for (const ContentIndex& index : _indexes) {
        if (auto files = index.List(folder)) listings.push_back(std::move(*files));
    }
    return listings;
}

// The pointer belongs to the cache and stays good while other files are loaded, since each
// document has its own heap allocation; ClearCache or a successful Reload ends it. Failures are
// not cached, so the next call tries again.
const nlohmann::json* ContentLibrary::LoadJson(const std::string& relativePath, std::string& error) {
    auto it = _cache.find(relativePath);
    if (it != _cache.end()) return it->second.get();
    const std::string path = Find(relativePath);
    if (path.empty()) {
        error = relativePath + ": no such content file";
        return nullptr;
    }
    std::string text;
    if (!ContentFile::Read(path, text, error)) return nullptr;
    std::unique_ptr<nlohmann::json> doc;
    try {
        doc = std::make_unique<nlohmann::json>(nlohmann::json::parse(text, nullptr, true, true));
    } catch (const nlohmann::json::exception& e) {
        // Syntax faults, and numbers too large for a double (1e400), which the parser reports as
        // out of range rather than as a syntax fault.
        error = path + ": malformed JSON: " + e.what();
        return nullptr;
    }
    const nlohmann::json* raw = doc.get();
    _cache[relativePath] = std::move(doc);
    return raw;
}

bool ContentLibrary::HasScene(const std::string& name) const { return !Find("scenes/" + name + ".json").empty(); }

bool ContentLibrary::HasTemplate(const std::string& resourcePath) const {
    return !Find("templates/" + resourcePath + ".json").empty();
}

// Ends the life of each document and of the settings, so pointers from LoadJson and the reference
// from GetSettings must not be used afterwards. The indexes are read again, which picks up names
// added to or removed from them.
void ContentLibrary::ClearCache() {
    _cache.clear();
    _indexes.clear();
    for (const std::string& root : _roots) _indexes.emplace_back(root);
    _settings.reset();
}

std::vector<std::string> ContentLibrary::CachedFiles() const {
    std::vector<std::string> files;
    for (const auto& [path, doc] : _cache) files.push_back(path);
    return files;
}

// Tries the cached files afresh and keeps the new documents only if all of them load. Scenes and
// templates are built in full into a scratch tree, which finds faults beyond bad JSON, such as an
// unknown component type. On the first failure the old cache goes back with its documents at the
// same addresses; on success they are freed on return.
bool ContentLibrary::Reload(std::string& error) {
    std::map<std::string, std::unique_ptr<nlohmann::json>> previous = std::move(_cache);
    _cache.clear();
    const auto named = [](const std::string& path, const char* folder, std::string& name) {
        const std::string prefix = folder, suffix = ".json";
        // The length test keeps the name from being empty and the subtraction from wrapping. For
        // "scenes/town.json", 16 characters less 7 and 5 leave the 4 of "town".
        if (path.size() <= prefix.size() + suffix.size() || path.compare(0, prefix.size(), prefix) != 0 ||
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
            return false;
        name = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
        return true;
    };
    for (const auto& [path, doc] : previous) {
        StagedTree scratch;
        std::string name;
        bool built = true;
        if (named(path, "scenes/", name)) {
            built = BuildScene(name, scratch, error);
        } else if (named(path, "templates/", name)) {
            built = BuildTemplate(name, scratch, error);
        } else {
            built = LoadJson(path, error) != nullptr;
        }
        if (!built) {
            _cache = std::move(previous);
            return false;
        }
    }
    return true;
}

// Made on the first call and then kept, so a fault in the file is logged once and not at each use.
// A project without the file gets defaults silently.
const Settings& ContentLibrary::GetSettings() {
    if (!_settings) {
        _settings = std::make_unique<Settings>();
        if (!Find("settings.json").empty()) {
            std::string error;
            const nlohmann::json* doc = LoadJson("settings.json", error);
            if (!doc) {
                Log::Error("project settings: " + error + " (defaults used)");
            } else if (!_settings->Load(*doc, error)) {
                Log::Error("project settings: " + Find("settings.json") + ": " + error + " (defaults used)");
            }
        }
    }
    return *_settings;
}

namespace {

/// Reads one file's objects into a staged tree, with ids scoped to the file.
class FileLoader final : public LoadContext {
public:
    // Objects may nest this deep in all, templates included: the loader and the runtime walk
    // the tree recursively, and a file nested thousands deep would overflow the stack.
    static constexpr size_t MAX_OBJECT_DEPTH = 100;

    FileLoader(ContentLibrary& library, std::string file, StagedTree& tree, int depth, size_t objectDepth = 0)
        : _library(library), _file(std::move(file)), _tree(tree), _depth(depth), _objectDepth(objectDepth) {}

    // For file f.json, path Car and Wheel, and field tag, the text reads "f.json: Car/Wheel > tag:
    // message". The throw leaves _path and _field as they are, so a loader must not be used again
    // after a failure.
    [[noreturn]] void Fail(const std::string& message) const override {
        std::string where = _file;
        if (!_path.empty()) {
            where += ": ";
            for (size_t i = 0; i < _path.size(); ++i) where += (i ? "/" : "") + _path[i];
        }
        if (!_field.empty()) where += " > " + _field;
        throw ContentError(where + ": " + message);
    }

    // Keeps the position along with the request, because by the time ResolveAll runs _path and
    // _field have moved on.
    void Defer(std::string id, std::function<void(GameObject*, Component*)> resolve) override {
        _deferred.push_back({std::move(id), std::move(resolve), _path, _field});
    }

    GameObject* ReadObject(const nlohmann::json& j, GameObject* parent) {
        if (!j.is_object()) Fail("an object entry must be a JSON object");
        // A name that is not text gets the fallback only to give errors a path; the loop below
        // then refuses it.
        const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
        _path.push_back(name);
        if (_objectDepth + _path.size() > MAX_OBJECT_DEPTH)
            Fail("objects nest more than " + std::to_string(MAX_OBJECT_DEPTH) + " deep");
        GameObject* object = nullptr;
        if (j.contains("template")) {
            object = ReadTemplateInstance(j, parent);
            if (j.contains("name")) object->SetName(name);
        } else {
            object = _tree.Create(name, parent);
        }
        // nlohmann::json walks keys in sorted order, not in file order, so children are read
        // before components and no branch may count on the order written in the file.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json& v = it.value();
            _field = key;
            if (key == "name" || key == "template") {
                if (!v.is_string()) Fail("expected a text");
            } else if (key == "id") {
                if (!v.is_string()) Fail("expected a text");
                AddId(v.get<std::string>(), object, nullptr);
            } else if (key == "overrides") {
                if (!j.contains("template")) Fail("only a template instance takes overrides");
            } else if (key == "components") {
                // On a template instance these come after the template's own, as its children do.
                if (!v.is_array()) Fail("expected an array of components");
                for (const auto& cj : v) ReadComponent(cj, object);
            } else if (key == "children") {
                if (!v.is_array()) Fail("expected an array of objects");
                _field.clear();
                for (const auto& child : v) ReadObject(child, object);
            } else if (!ReadObjectProperty(key, v, *object)) {
                Fail("unknown object field");
            }
        }
        _field.clear();
        _path.pop_back();
        return object;
    }

    /// The object properties a scene and an override can both set; false for any other key.
    bool ReadObjectProperty(const std::string& key, const nlohmann::json& v, GameObject& object) {
        if (key == "name") {
            std::string name;
            ReadField(v, name, *this);
            object.SetName(name);
        } else if (key == "tag") {
            std::string tag;
            ReadField(v, tag, *this);
            const Settings& settings = _library.GetSettings();
            if (!settings.Tags().empty() && !settings.HasTag(tag)) Fail("unknown tag \"" + tag + "\"");
            object.SetTag(tag);
        } else if (key == "layer") {
            int layer = 0;
            if (v.is_string()) {
                layer = _library.GetSettings().LayerFromName(v.get<std::string>());
                if (layer < 0) Fail("unknown layer \"" + v.get<std::string>() + "\"");
            } else {
                ReadField(v, layer, *this);
                if (layer < 0 || layer > 31) Fail("a layer is 0-31");
            }
            object.SetLayer(layer);
        } else if (key == "active") {
            bool active = true;
            ReadField(v, active, *this);
            object.SetActive(active);
        } else if (key == "position") {
            Vector3 p;
            ReadField(v, p, *this);
            object.transform().SetLocalPosition(p);
        } else if (key == "rotation") {
            if (v.is_number()) {
                // A single number turns about z: 90 gives Euler(0, 0, 90).
                object.transform().SetLocalRotation(Quaternion::Euler(0, 0, ReadFiniteFloat(v, *this)));
            } else {
                Vector3 e;
                ReadField(v, e, *this);
                object.transform().SetLocalRotation(Quaternion::Euler(e));
            }
        } else if (key == "scale") {
            if (v.is_number()) {
                const float s = ReadFiniteFloat(v, *this);
                object.transform().SetLocalScale({s, s, s});
            } else {
                Vector3 s;
                ReadField(v, s, *this);
                // [2, 3] becomes (2, 3, 1), which leaves the depth unscaled.
                if (v.size() == 2) s.z = 1.0f;
                object.transform().SetLocalScale(s);
            }
        } else {
            return false;
        }
        return true;
    }

    // Runs after the last object is read, so a reference may name an id that comes later in the
    // file. Resolvers must not call Defer, since adding to _deferred while it is being walked can
    // invalidate the loop.
    void ResolveAll() {
        for (const Deferred& d : _deferred) {
            _path = d.path;
            _field = d.field;
            auto it = _ids.find(d.id);
            if (it == _ids.end()) Fail("no object or component with id \"" + d.id + "\" in this file");
            d.resolve(it->second.first, it->second.second);
        }
        _path.clear();
        _field.clear();
    }

private:
    struct Deferred {
        std::string id;
        std::function<void(GameObject*, Component*)> resolve;
        std::vector<std::string> path;
        std::string field;
    };

    // Also used for the prefixed ids of template instances, so an id written as "head/hat" clashes
    // with hat inside the instance head.
    void AddId(const std::string& id, GameObject* object, Component* component) {
        if (id.empty()) Fail("an id may not be empty");
        if (!_ids.emplace(id, std::make_pair(object, component)).second) Fail("the id \"" + id + "\" is used twice");
    }

    void ReadComponent(const nlohmann::json& cj, GameObject* object) {
        _field = "components";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) Fail("each component needs a \"type\"");
        const std::string typeName = cj["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) Fail("unknown component type \"" + typeName + "\"");
        // Owned here until AddComponentInstance, so a Fail in between frees it. Field readers
        // therefore run on a component not yet attached to the object.
        std::unique_ptr<Component> component = type->create();
        Component* raw = component.get();
        for (auto it = cj.begin(); it != cj.end(); ++it) {
            const std::string& key = it.key();
            _field = typeName + "." + key;
            if (key == "type") continue;
            if (key == "id") {
                if (!it.value().is_string()) Fail("expected a text");
                AddId(it.value().get<std::string>(), object, raw);
            } else if (key == "enabled") {
                bool enabled = true;
                ReadField(it.value(), enabled, *this);
                raw->SetEnabled(enabled);
            } else if (const FieldInfo* f = type->FindField(key)) {
                f->read(*raw, it.value(), *this);
            } else {
                Fail("unknown field");
            }
        }
        // After the loop, because a check may compare fields that are read in any order.
        CheckFields(*type, *raw);
        object->AddComponentInstance(std::move(component));
        _field.clear();
    }

    GameObject* ReadTemplateInstance(const nlohmann::json& j, GameObject* parent) {
        const std::string path = j["template"].is_string() ? j["template"].get<std::string>() : "";
        // This stops a template whose root is an instance of itself: its object depth does not
        // grow, so MAX_OBJECT_DEPTH alone would let it recurse without end. Loaders at depth 0 to
        // 16 may open a template; one at 17 fails.
        if (_depth > 16) Fail("templates nest too deeply (a template that includes itself?)");
        std::string error;
        const std::string rel = "templates/" + path + ".json";
        const nlohmann::json* doc = _library.LoadJson(rel, error);
        if (!doc) Fail("template \"" + path + "\": " + error);
        // The template's root takes the place of the instance, so the instance must not be counted
        // twice: an instance at depth 3 passes on 2, and the root's own name makes it 3 again.
        FileLoader inner(_library, _library.Find(rel), _tree, _depth + 1, _objectDepth + _path.size() - 1);
        GameObject* root = inner.ReadTemplateRoot(*doc, parent);
        // Comes after the inner loader has resolved its own references. A reference deferred by an
        // override goes to this loader, so it names an id of this file and is set last.
        if (j.contains("overrides")) ApplyOverrides(j["overrides"], path, inner, *root);
        // "<instance id>/<inner id>" names an object or component inside the instance; nested
        // instances compose, so "head/hat/brim" reaches into a template of a template.
        if (j.contains("id") && j["id"].is_string()) {
            // An instance without an id loses its inner ids together with inner, and references in
            // this file cannot reach them; its overrides still can.
            const std::string prefix = j["id"].get<std::string>() + "/";
            for (const auto& [innerId, target] : inner._ids) AddId(prefix + innerId, target.first, target.second);
        }
        return root;
    }

    /// Changes written in this file to objects of a template instance, read with the same
    /// readers and checks as the template's own fields. Errors name this file, the instance
    /// path with the inner id, and the key.
    void ApplyOverrides(const nlohmann::json& overrides, const std::string& templatePath, const FileLoader& inner,
                        GameObject& root) {
        _field = "overrides";
        if (!overrides.is_object()) Fail("expected a map from inner id to changes");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string& innerId = it.key();
            // An empty key means the template's root. It gets no entry on _path, which already
            // ends with the instance.
            GameObject* object = &root;
            if (!innerId.empty()) {
                auto found = inner._ids.find(innerId);
                if (found == inner._ids.end()) {
                    _field = "overrides > " + innerId;
                    Fail("template \"" + templatePath + "\" has no inner id \"" + innerId + "\"");
                }
                object = found->second.second ? found->second.second->gameObject() : found->second.first;
            }
            if (!innerId.empty()) _path.push_back(innerId);
            _field.clear();
            if (!it.value().is_object()) Fail("expected a map of changes");
            for (auto change = it.value().begin(); change != it.value().end(); ++change) {
                _field = change.key();
                // Split at the first dot: "Door.speed" is field speed of component Door, while
                // "layer" is a property of the object itself.
                const size_t dot = change.key().find('.');
                if (dot == std::string::npos) {
                    if (!ReadObjectProperty(change.key(), change.value(), *object)) Fail("unknown object property");
                } else {
                    OverrideComponentField(change.key().substr(0, dot), change.key().substr(dot + 1), change.value(),
                                           *object);
                }
            }
            if (!innerId.empty()) _path.pop_back();
        }
        _field.clear();
    }

    void OverrideComponentField(const std::string& typeName, const std::string& fieldName, const nlohmann::json& v,
                                GameObject& object) {
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) Fail("unknown component type \"" + typeName + "\"");
        Component* component = nullptr;
        for (const auto& owned : object.Components()) {
            Component& c = *owned;
            // typeid gives the dynamic type, so a subclass does not match, and of several
            // components of the type the first is changed.
            if (std::type_index(typeid(c)) == type->type) {
                component = &c;
                break;
            }
        }
        if (!component) Fail("the object has no " + typeName + " component");
        if (fieldName == "enabled") {
            bool enabled = true;
            ReadField(v, enabled, *this);
            component->SetEnabled(enabled);
        } else if (const FieldInfo* f = type->FindField(fieldName)) {
            f->read(*component, v, *this);
            CheckFields(*type, *component);
        } else {
            Fail("unknown field");
        }
    }

    // The conditions over several fields of a component, once its fields are read or overridden.
    void CheckFields(const ComponentType& type, const Component& component) {
        for (const FieldCheck& check : type.checks) {
            _field = type.name + "." + check.field;
            if (!check.holds(component)) Fail(check.message);
        }
    }

public:
    // Resolves before returning, so references inside a template see only the ids of that template
    // file and those of its own instances.
    GameObject* ReadTemplateRoot(const nlohmann::json& doc, GameObject* parent) {
        if (!doc.is_object() || !doc.contains("object")) Fail("a template file holds one \"object\"");
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "object") Fail("unknown top-level field \"" + it.key() + "\"");
        }
        GameObject* root = ReadObject(doc["object"], parent);
        ResolveAll();
        return root;
    }

    void ReadSceneObjects(const nlohmann::json& doc) {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) Fail("a scene file holds an \"objects\" array");
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "objects") Fail("unknown top-level field \"" + it.key() + "\"");
        }
        for (const auto& o : doc["objects"]) ReadObject(o, nullptr);
        ResolveAll();
    }

private:
    ContentLibrary& _library;
    std::string _file;
    StagedTree& _tree;
    // 0 for the file being built, one more for each template file entered below it.
    int _depth;
    size_t _objectDepth;  // objects above this file's root, in the files that include it
    std::vector<std::string> _path;
    std::string _field;
    // The component is null for an id given to an object; for one given to a component, the object
    // is its holder.
    std::map<std::string, std::pair<GameObject*, Component*>> _ids;
    std::vector<Deferred> _deferred;
};

} // namespace
} // namespace engine

namespace engine {

// A failure after the document has loaded leaves tree empty and no half-built scene; objects the
// caller had put in it go too. If loading the document itself fails, tree is untouched.
bool ContentLibrary::BuildScene(const std::string& name, StagedTree& tree, std::string& error) {
    const std::string rel = "scenes/" + name + ".json";
    const nlohmann::json* doc = LoadJson(rel, error);
    if (!doc) return false;
    try {
        // The loader lives inside the try block, so its raw pointers into the tree are gone before
        // tree is replaced.
        FileLoader loader(*this, Find(rel), tree, 0);
        loader.ReadSceneObjects(*doc);
    } catch (const ContentError& e) {
        error = e.message;
        tree = StagedTree{};
        return false;
    }
    return true;
}

bool ContentLibrary::BuildTemplate(const std::string& resourcePath, StagedTree& tree, std::string& error) {
    const std::string rel = "templates/" + resourcePath + ".json";
    const nlohmann::json* doc = LoadJson(rel, error);
    if (!doc) return false;
    try {
        // Depth starts at 0 here as for a scene, so a template built by itself may nest one file
        // level deeper than the same template used in a scene.
        FileLoader loader(*this, Find(rel), tree, 0);
        loader.ReadTemplateRoot(*doc, nullptr);
    } catch (const ContentError& e) {
        error = e.message;
        tree = StagedTree{};
        return false;
    }
    return true;
}

} // namespace engine
