#pragma once
// Each component type declares its scene-set fields once; the content loader reads them from
// JSON, object copies copy them, and the dump names the type. A type registers with
//   WIGDROP_COMPONENT(Player)
// in its .cpp, and declares fields (if any) in a static member
//   static void DeclareFields(engine::FieldList<Player>& f) { f.Add("_isMirror", &Player::_isMirror); }
// Supported field types: bool, int, float, double, std::string, Vector2, Vector3, Color,
// enums (AddEnum with names), std::vector of those, Ref<GameObject>, Ref<T> of a component
// type, and std::vector of such references. Sprites, clips and fonts are named by string.
// A field may declare what it accepts, checked at load so that no value reaches the physics or
// the renderer that would crash or hang them:
//   f.Add("_spawnSpan", &Spawner::_spawnSpan).Above(0, 3600).Add("Skins", &Player::Skins).NotNull();
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

/// Maps originals to copies while an object tree is copied.
class CopyMap {
public:
    std::map<const Object*, Object*> map;
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) return {};
        auto it = map.find(target);
        if (it == map.end()) return ref;
        return Ref<T>(static_cast<T*>(it->second));
    }
};

/// Reference resolution and error context while a content file is read.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Throws ContentError naming the file, object path and field.
    [[noreturn]] virtual void Fail(const std::string& message) const = 0;
    /// Resolves the local id once every object of the file exists.
    virtual void Defer(std::string id, std::function<void(GameObject* object, Component* component)> resolve) = 0;
};

struct ContentError : std::exception {
    explicit ContentError(std::string m) : message(std::move(m)) {}
    const char* what() const noexcept override { return message.c_str(); }
    std::string message;
};

// Readers for plain values (defined in FieldReaders.cpp).
void ReadField(const nlohmann::json& j, bool& out, LoadContext& ctx);
void ReadField(const nlohmann::json& j, int& out, LoadContext& ctx);
void ReadField(const nlohmann::json& j, float& out, LoadContext& ctx);
void ReadField(const nlohmann::json& j, double& out, LoadContext& ctx);
void ReadField(const nlohmann::json& j, std::string& out, LoadContext& ctx);
void ReadField(const nlohmann::json& j, Vector2& out, LoadContext& ctx);
void ReadField(const nlohmann::json& j, Vector3& out, LoadContext& ctx);
void ReadField(const nlohmann::json& j, Color& out, LoadContext& ctx);
/// A number that is finite and within ±FieldRule::DEFAULT_LIMIT, as a float.
float ReadFiniteFloat(const nlohmann::json& j, LoadContext& ctx);
std::string ReadRefId(const nlohmann::json& j, LoadContext& ctx);  // "" for null
size_t ReadArraySize(const nlohmann::json& j, LoadContext& ctx);
const nlohmann::json& ArrayItem(const nlohmann::json& j, size_t i);
int ReadEnumField(const nlohmann::json& j, const std::vector<std::pair<std::string, int>>& names, LoadContext& ctx);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
void ReadField(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
    std::string id = ReadRefId(j, ctx);
    out = {};
    if (id.empty()) return;
    ctx.Defer(std::move(id), [&out, &ctx](GameObject* object, Component* component) {
        if constexpr (std::is_same_v<T, GameObject>) {
            out = object;
        } else {
            T* target = ComponentCast<T>(component);
            if (!target && object) target = object->GetComponent<T>();
            if (!target) ctx.Fail("the reference does not lead to a component of the field's type");
            out = target;
        }
    });
}

template <class T>
void ReadField(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
    const size_t n = ReadArraySize(j, ctx);
    out.clear();
    out.resize(n);
    for (size_t i = 0; i < n; ++i) ReadField(ArrayItem(j, i), out[i], ctx);
}

template <class T>
void CopyField(T& dst, const T& src, const CopyMap&) { dst = src; }
template <class T>
void CopyField(Ref<T>& dst, const Ref<T>& src, const CopyMap& map) { dst = map.Remap(src); }
template <class T>
void CopyField(std::vector<T>& dst, const std::vector<T>& src, const CopyMap& map) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) CopyField(dst[i], src[i], map);
}

/// What a field accepts beyond its type, checked as the field is read. Every float is finite and
/// within ±DEFAULT_LIMIT unless its range says otherwise; whole numbers are checked only against a
/// declared range. A range applies to each number of a vector, an array or a list field.
struct FieldRule {
    static constexpr double DEFAULT_LIMIT = 1e6;
    /// The cap of durations, delays and spans: an hour.
    static constexpr double MAX_SECONDS = 3600;
    double min = -DEFAULT_LIMIT;
    double max = DEFAULT_LIMIT;
    bool aboveMin = false;  // min itself is not allowed (spans, rates)
    bool declared = false;
    bool noNull = false;    // a reference, or every reference of a list, must be given
};

// Range checks by field type (defined in FieldReaders.cpp); other types hold no numbers.
void CheckRange(int value, const FieldRule& rule, LoadContext& ctx);
void CheckRange(float value, const FieldRule& rule, LoadContext& ctx);
void CheckRange(double value, const FieldRule& rule, LoadContext& ctx);
void CheckRange(const Vector2& value, const FieldRule& rule, LoadContext& ctx);
void CheckRange(const Vector3& value, const FieldRule& rule, LoadContext& ctx);
template <class T>
void CheckRange(const T&, const FieldRule&, LoadContext&) {}
template <class T>
void CheckRange(const std::vector<T>& values, const FieldRule& rule, LoadContext& ctx) {
    for (const T& v : values) CheckRange(v, rule, ctx);
}
/// Fails on a null reference (or a null entry of a list) when the rule forbids it.
void CheckNotNull(const nlohmann::json& j, const FieldRule& rule, LoadContext& ctx);

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(Component&, const Component&, const CopyMap&)> copy;
    std::shared_ptr<FieldRule> rule = std::make_shared<FieldRule>();
};

/// A condition over several fields of a component, checked once all of them are read; a failure
/// names `field`.
struct FieldCheck {
    std::string field;
    std::string message;
    std::function<bool(const Component&)> holds;
};

template <class C>
class FieldList {
public:
    explicit FieldList(std::vector<FieldInfo>& fields, std::vector<FieldCheck>* checks = nullptr)
        : _fields(fields), _checks(checks) {}

    template <class T>
    FieldList& Add(const char* name, T C::*member) {
        auto rule = std::make_shared<FieldRule>();
        _fields.push_back({name,
                           [member, rule](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                               CheckNotNull(j, *rule, ctx);
                               T& field = static_cast<C&>(c).*member;
                               ReadField(j, field, ctx);
                               CheckRange(field, *rule, ctx);
                           },
                           [member](Component& dst, const Component& src, const CopyMap& map) {
                               CopyField(static_cast<C&>(dst).*member, static_cast<const C&>(src).*member, map);
                           },
                           rule});
        return *this;
    }

    /// The field last added takes values from `min` to `max`.
    FieldList& Range(double min, double max) { return SetRange(min, max, false); }
    /// The field last added takes values above `min` (not `min` itself) up to `max`.
    FieldList& Above(double min, double max) { return SetRange(min, max, true); }
    /// The reference (or each reference of the list) last added must be given.
    FieldList& NotNull() {
        _fields.back().rule->noNull = true;
        return *this;
    }
    /// `holds` must be true of every loaded component; else the load fails naming `field`.
    FieldList& Check(const char* field, const char* message, std::function<bool(const C&)> holds) {
        if (_checks) {
            _checks->push_back({field, message, [holds = std::move(holds)](const Component& c) {
                                    return holds(static_cast<const C&>(c));
                                }});
        }
        return *this;
    }

    /// An enum read from its name (or its number).
    template <class E>
    FieldList& AddEnum(const char* name, E C::*member, std::vector<std::pair<std::string, int>> names) {
        _fields.push_back({name,
                           [member, names](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                               static_cast<C&>(c).*member = static_cast<E>(ReadEnumField(j, names, ctx));
                           },
                           [member](Component& dst, const Component& src, const CopyMap&) {
                               static_cast<C&>(dst).*member = static_cast<const C&>(src).*member;
                           }});
        return *this;
    }

private:
    FieldList& SetRange(double min, double max, bool aboveMin) {
        FieldRule& rule = *_fields.back().rule;
        rule.min = min;
        rule.max = max;
        rule.aboveMin = aboveMin;
        rule.declared = true;
        return *this;
    }

    std::vector<FieldInfo>& _fields;
    std::vector<FieldCheck>* _checks;
};

struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<FieldCheck> checks;
    const FieldInfo* FindField(const std::string& fieldName) const;
};

class ComponentRegistry {
public:
    static void Register(ComponentType type);
    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Find(std::type_index type);
    static std::vector<std::string> Names();
};

template <class C>
bool RegisterComponentType(const char* name) {
    ComponentType t;
    t.name = name;
    t.type = std::type_index(typeid(C));
    t.create = [] {
        auto c = std::unique_ptr<Component>(new C());
        FrameHooks::Note<C>(*c);
        return c;
    };
    if constexpr (requires(FieldList<C>& f) { C::DeclareFields(f); }) {
        FieldList<C> list(t.fields, &t.checks);
        C::DeclareFields(list);
    }
    ComponentRegistry::Register(std::move(t));
    return true;
}

} // namespace engine

#define WIGDROP_COMPONENT(Type) \
    [[maybe_unused]] static const bool wigdrop_registered_##Type = ::engine::RegisterComponentType<Type>(#Type)
#define WIGDROP_COMPONENT_NAMED(Type, Name) \
    [[maybe_unused]] static const bool wigdrop_registered_##Name = ::engine::RegisterComponentType<Type>(#Name)
