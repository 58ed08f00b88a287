#pragma once
// .NET's List<T> and Dictionary<TKey,TValue> of int, float, bool and string in the record layout
// the .NET binary formatter uses for them (mscorlib type names, the lists' capacity and the
// dictionaries' bucket count as if built by adding one item at a time), so that either side reads
// what the other wrote. A null string element read from .NET becomes an empty string; a
// dictionary's comparer is not kept (ours compare by value, as .NET's default ones do).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/prefs/NrbfGraph.h"
#include "engine/prefs/NrbfWriter.h"

namespace engine {

enum class NrbfScalarType { Int32, Single, Boolean, String };
using NrbfScalar = std::variant<std::int32_t, float, bool, std::string>;

template <typename T>
constexpr NrbfScalarType NrbfScalarTypeOf() {
    if constexpr (std::is_same_v<T, std::int32_t>) return NrbfScalarType::Int32;
    else if constexpr (std::is_same_v<T, float>) return NrbfScalarType::Single;
    else if constexpr (std::is_same_v<T, bool>) return NrbfScalarType::Boolean;
    else {
        static_assert(std::is_same_v<T, std::string>, "lists and dictionaries hold int, float, bool or string");
        return NrbfScalarType::String;
    }
}

class NrbfCollections {
public:
    /// The assembly-qualified .NET name of the type, such as
    /// "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089".
    static std::string QualifiedName(NrbfScalarType type);

    static NrbfWriter WriteList(NrbfScalarType type, const std::vector<NrbfScalar>& items);
    static NrbfWriter WriteDictionary(NrbfScalarType keyType, NrbfScalarType valueType,
                                      const std::vector<std::pair<NrbfScalar, NrbfScalar>>& entries);
    /// NrbfError unless the graph's root is a list (dictionary) of exactly these types.
    static std::vector<NrbfScalar> ReadList(const NrbfGraph& graph, NrbfScalarType type);
    static std::vector<std::pair<NrbfScalar, NrbfScalar>> ReadDictionary(const NrbfGraph& graph,
                                                                         NrbfScalarType keyType,
                                                                         NrbfScalarType valueType);

    template <typename E>
    static NrbfWriter Write(const std::vector<E>& list) {
        std::vector<NrbfScalar> items(list.begin(), list.end());
        return WriteList(NrbfScalarTypeOf<E>(), items);
    }
    template <typename K, typename V>
    static NrbfWriter Write(const std::map<K, V>& dictionary) {
        std::vector<std::pair<NrbfScalar, NrbfScalar>> entries;
        for (const auto& [k, v] : dictionary) entries.emplace_back(k, v);
        return WriteDictionary(NrbfScalarTypeOf<K>(), NrbfScalarTypeOf<V>(), entries);
    }

    template <typename C>
    static C Read(const NrbfGraph& graph);
};

namespace nrbf_detail {
template <typename T>
struct Container;
template <typename E>
struct Container<std::vector<E>> {
    static std::vector<E> Read(const NrbfGraph& graph) {
        std::vector<E> out;
        for (auto& item : NrbfCollections::ReadList(graph, NrbfScalarTypeOf<E>())) out.push_back(std::get<E>(std::move(item)));
        return out;
    }
};
template <typename K, typename V>
struct Container<std::map<K, V>> {
    static std::map<K, V> Read(const NrbfGraph& graph) {
        std::map<K, V> out;
        for (auto& [k, v] : NrbfCollections::ReadDictionary(graph, NrbfScalarTypeOf<K>(), NrbfScalarTypeOf<V>())) {
            if (!out.emplace(std::get<K>(std::move(k)), std::get<V>(std::move(v))).second)
                throw NrbfError("dictionary holds a key twice");
        }
        return out;
    }
};
} // namespace nrbf_detail

template <typename C>
C NrbfCollections::Read(const NrbfGraph& graph) {
    return nrbf_detail::Container<C>::Read(graph);
}

} // namespace engine
