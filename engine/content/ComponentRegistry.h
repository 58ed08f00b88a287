#pragma once
// Each component type declares its scene-set fields once; the content loader reads them from
// JSON, object copies copy them, and the dump names the type. A type registers with
//   WIGDROP_COMPONENT(Player)
// in its .cpp, and declares fields (if any) in a static member
//   static void DeclareFields(engine::FieldList<Player>& f) { f.Add("_isMirror", &Player::_isMirror); }
// Supported field types: bool, int, float, double, std::string, Vector2, Vector3, Color,
// enums (AddEnum with names), std::vector of those, Ref<GameObject>, Ref<T> of a component
// type, and std::vector of such references. Sprites, clips and fonts are named by string.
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
            T* target = component ? dynamic_cast<T*>(component) : nullptr;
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

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(Component&, const Component&, const CopyMap&)> copy;
};

template <class C>
class FieldList {
public:
    explicit FieldList(std::vector<FieldInfo>& fields) : _fields(fields) {}

    template <class T>
    FieldList& Add(const char* name, T C::*member) {
        _fields.push_back({name,
                           [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                               ReadField(j, static_cast<C&>(c).*member, ctx);
                           },
                           [member](Component& dst, const Component& src, const CopyMap& map) {
                               CopyField(static_cast<C&>(dst).*member, static_cast<const C&>(src).*member, map);
                           }});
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
    std::vector<FieldInfo>& _fields;
};

struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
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
    t.create = [] { return std::unique_ptr<Component>(new C()); };
    if constexpr (requires(FieldList<C>& f) { C::DeclareFields(f); }) {
        FieldList<C> list(t.fields);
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
