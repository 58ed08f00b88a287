/*
 * Keeps the component types in one table by name, which owns them, and a second by C++ type, which
 * points into the first.
 */
#include "engine/content/ComponentRegistry.h"

#include <map>

namespace engine {
namespace {
struct Tables {
    std::map<std::string, ComponentType> byName;
    std::map<std::type_index, const ComponentType*> byType;
};
Tables& GetTables() {
    // Built on first use, so a static initialiser in another .cpp can register a type whatever the
    // initialisation order.
    static Tables tables;
    return tables;
}
} // namespace

const FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

void ComponentRegistry::Register(ComponentType type) {
    Tables& t = GetTables();
    const std::string name = type.name;
    const std::type_index index = type.type;
    auto [it, inserted] = t.byName.insert_or_assign(name, std::move(type));
    // Map nodes do not move, so this pointer survives later registrations; registering a name
    // again overwrites the same node.
    t.byType[index] = &it->second;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    Tables& t = GetTables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    Tables& t = GetTables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, type] : GetTables().byName) out.push_back(name);
    return out;
}

} // namespace engine
