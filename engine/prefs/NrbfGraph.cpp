/*
 * Looks up members by name and follows ids to objects; the references and pointers handed out
 * point into the graph and hold only while it lives.
 */
#include "engine/prefs/NrbfGraph.h"

namespace engine {

const std::string& NrbfObject::TypeName() const { return classInfo ? classInfo->name : elementTypeName; }

const std::vector<std::string>& NrbfObject::MemberNames() const {
    // Static, since the caller gets a reference that must outlive the call.
    static const std::vector<std::string> none;
    return classInfo ? classInfo->memberNames : none;
}

const NrbfValue* NrbfObject::Member(const std::string& name) const {
    const auto& names = MemberNames();
    // Stops at the shorter list, so a name without a value counts as missing; the first of equal
    // names wins.
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (names[i] == name) return &values[i];
    return nullptr;
}

const NrbfObject& NrbfGraph::Root() const {
    const auto it = objects.find(rootId);
    if (it == objects.end()) throw NrbfError("record stream has no root object");
    return it->second;
}

const NrbfObject* NrbfGraph::Resolve(const NrbfValue& value) const {
    if (value.IsNull()) return nullptr;
    const NrbfRef* ref = value.Ref();
    if (!ref) throw NrbfError("expected an object, found a primitive value");
    const auto it = objects.find(ref->id);
    if (it == objects.end()) throw NrbfError("reference to missing object " + std::to_string(ref->id));
    return &it->second;
}

} // namespace engine
