/*
 * Writes lists and dictionaries of scalars as .NET binary serialization streams, and reads them
 * back from a parsed object graph. The write methods check the element types, then use a
 * GraphWriter to emit the header, the root's class record and the objects the root refers to.
 * Object ids come from one counter, so the order of NextId calls and string writes shapes the
 * output. The read methods compare the root's generic type name with the requested one, then
 * convert the elements through ToScalar. Input that does not fit throws NrbfError.
 */
#include "engine/prefs/NrbfCollections.h"

#include <cmath>
#include <cstring>
#include <set>

namespace engine {
namespace {

constexpr const char* MSCORLIB = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr const char* LIST = "System.Collections.Generic.List`1";
constexpr const char* DICTIONARY = "System.Collections.Generic.Dictionary`2";
constexpr const char* KEY_VALUE_PAIR = "System.Collections.Generic.KeyValuePair`2";
constexpr const char* COMPARER = "System.Collections.Generic.GenericEqualityComparer`1";

// The byte that opens a record and tells its kind. The values are fixed by the format and must not
// be renumbered.
enum : std::uint8_t {
    HEADER = 0,
    CLASS_WITH_ID = 1,
    SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4,
    BINARY_OBJECT_STRING = 6,
    BINARY_ARRAY = 7,
    MEMBER_REFERENCE = 9,
    OBJECT_NULL = 10,
    MESSAGE_END = 11,
    OBJECT_NULL_MULTIPLE_256 = 13,
    OBJECT_NULL_MULTIPLE = 14,
    ARRAY_SINGLE_PRIMITIVE = 15,
    ARRAY_SINGLE_STRING = 17,
};
// Kinds of member in a class record. The kinds of a record's members are written together,
// followed by the extra information some of them need, such as a primitive's type or a class name.
enum : std::uint8_t { BT_PRIMITIVE = 0, BT_STRING = 1, BT_SYSTEM_CLASS = 3, BT_STRING_ARRAY = 6, BT_PRIMITIVE_ARRAY = 7 };

// Names without their assembly: MatchesGeneric compares against them, and QualifiedName adds the
// assembly for writing.
const char* FullName(NrbfScalarType type) {
    switch (type) {
    case NrbfScalarType::Int32: return "System.Int32";
    case NrbfScalarType::Single: return "System.Single";
    case NrbfScalarType::Boolean: return "System.Boolean";
    case NrbfScalarType::String: return "System.String";
    }
    return "";
}

NrbfPrimitive PrimitiveOf(NrbfScalarType type) {
    switch (type) {
    case NrbfScalarType::Int32: return NrbfPrimitive::Int32;
    case NrbfScalarType::Single: return NrbfPrimitive::Single;
    case NrbfScalarType::Boolean: return NrbfPrimitive::Boolean;
    case NrbfScalarType::String: return NrbfPrimitive::String;
    }
    return NrbfPrimitive::None;
}

// Each argument gets its own brackets inside the outer pair, as in "List`1[[System.Int32,
// mscorlib, ...]]", because the commas in an assembly-qualified name would otherwise look like
// separators.
std::string Generic(const char* name, std::initializer_list<NrbfScalarType> arguments) {
    std::string text = std::string(name) + "[";
    bool first = true;
    for (NrbfScalarType a : arguments) {
        if (!first) text += ",";
        first = false;
        text += '[';
        text += NrbfCollections::QualifiedName(a);
        text += ']';
    }
    return text + "]";
}

// The full names of a generic type's arguments, or nothing when `typeName` is not an instance of
// the generic type `name`. Assembly names are not compared, so that .NET Core's names read too.
bool MatchesGeneric(const std::string& typeName, const char* name, std::initializer_list<NrbfScalarType> arguments) {
    // Including the bracket in the prefix keeps a longer type name that merely starts with `name`
    // from matching.
    const std::string prefix = std::string(name) + "[";
    if (typeName.rfind(prefix, 0) != 0 || typeName.back() != ']') return false;
    std::vector<std::string> found;
    size_t at = prefix.size();
    while (at < typeName.size() && typeName[at] == '[') {
        int depth = 0;
        size_t end = at;
        for (; end < typeName.size(); ++end) {
            // Counting depth finds the bracket that closes this argument, even when the argument
            // is itself generic and has brackets inside.
            if (typeName[end] == '[') ++depth;
            else if (typeName[end] == ']' && --depth == 0) break;
        }
        if (end >= typeName.size()) return false;
        const std::string argument = typeName.substr(at + 1, end - at - 1);
        // Cuts "System.Int32, mscorlib, ..." at the first comma, leaving "System.Int32".
        found.push_back(argument.substr(0, argument.find(',')));
        at = end + 1;
        if (at < typeName.size() && typeName[at] == ',') ++at;
    }
    // The scan must stop exactly at the outer closing bracket, so text left between the arguments
    // and the end is a mismatch.
    if (at != typeName.size() - 1 || found.size() != arguments.size()) return false;
    size_t i = 0;
    for (NrbfScalarType a : arguments)
        if (found[i++] != FullName(a)) return false;
    return true;
}

// Writes values and assigns object ids the way the formatter does: one counter for all objects,
// value types written inline get the negated number, a string seen before becomes a reference.
class GraphWriter {
public:
    // Public because the write methods mix single bytes and numbers with whole records; keeping
    // the two in the right order is up to them.
    NrbfWriter out;

    // Ids start at 1. The root must draw first, since Header names object 1 as the root.
    std::int32_t NextId() { return _nextId++; }

    // After the record byte come the root id 1, the header id -1, and the format version 1.0.
    void Header() {
        out.U8(HEADER);
        out.I32(1);
        out.I32(-1);
        out.I32(1);
        out.I32(0);
    }

    // Opens a class record only: the caller must follow it with the member kinds, their extra
    // information and then the values, in the order of `members`.
    void ClassHeader(std::int32_t id, const std::string& name, const std::vector<std::string>& members) {
        out.U8(SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES);
        out.I32(id);
        out.Text(name);
        out.I32(static_cast<std::int32_t>(members.size()));
        for (const auto& m : members) out.Text(m);
    }

    void Reference(std::int32_t id) {
        out.U8(MEMBER_REFERENCE);
        out.I32(id);
    }

    // Writing "a", "b", "a" produces two string records with new ids and then a reference to the
    // first. A repeated string draws no id, so the ids of later objects depend on the repeats
    // before them.
    void String(const std::string& text) {
        const auto it = _strings.find(text);
        if (it != _strings.end()) {
            Reference(it->second);
            return;
        }
        const std::int32_t id = NextId();
        _strings.emplace(text, id);
        out.U8(BINARY_OBJECT_STRING);
        out.I32(id);
        out.Text(text);
    }

    // Picks the shortest record for a run of nulls: 255 still fits the one-byte count, 256 needs
    // the four-byte one.
    void Nulls(size_t count) {
        if (count == 0) return;
        if (count == 1) {
            out.U8(OBJECT_NULL);
        } else if (count < 256) {
            out.U8(OBJECT_NULL_MULTIPLE_256);
            out.U8(static_cast<std::uint8_t>(count));
        } else {
            out.U8(OBJECT_NULL_MULTIPLE);
            out.I32(static_cast<std::int32_t>(count));
        }
    }

    // A primitive value in a member slot typed as that primitive.
    void Raw(const NrbfScalar& value) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out.I32(*i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            // Copies the float's bit pattern; a cast would convert the number instead.
            std::uint32_t bits = 0;
            std::memcpy(&bits, f, sizeof bits);
            out.U32(bits);
        } else if (const auto* b = std::get_if<bool>(&value)) {
            out.U8(*b ? 1 : 0);
        }
    }

    // A member typed as the scalar type: raw for primitives, a string record for strings.
    void Member(const NrbfScalar& value) {
        if (const auto* s = std::get_if<std::string>(&value)) String(*s);
        else Raw(value);
    }

    // Call this for all members of a record before MemberInfo for any of them. Strings have no
    // extra information, so MemberInfo writes nothing for them.
    void MemberType(NrbfScalarType type) { out.U8(type == NrbfScalarType::String ? BT_STRING : BT_PRIMITIVE); }
    void MemberInfo(NrbfScalarType type) {
        if (type != NrbfScalarType::String) out.U8(static_cast<std::uint8_t>(PrimitiveOf(type)));
    }

private:
    std::int32_t _nextId = 1;
    std::map<std::string, std::int32_t> _strings;
};

// Compares the variant's index with the enum value, so the alternatives of NrbfScalar must stay in
// the order of NrbfScalarType.
void CheckType(const NrbfScalar& value, NrbfScalarType type) {
    if (value.index() != static_cast<size_t>(type)) throw NrbfError("value of another type than the container's");
}

// The bucket count a .NET dictionary has after `count` additions.
std::int32_t HashSize(size_t count) {
    static const std::int32_t primes[] = {
        3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
        131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
        1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
        12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
        108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
        968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
    auto isPrime = [](std::int64_t n) {
        if (n < 2 || n % 2 == 0) return n == 2;
        for (std::int64_t d = 3; d * d <= n; d += 2)
            if (n % d == 0) return false;
        return true;
    };
    auto getPrime = [&](std::int64_t min) -> std::int64_t {
        for (std::int32_t p : primes)
            if (p >= min) return p;
        // Beyond the table, odd numbers are tried upwards. Primes one above a multiple of 101 are
        // skipped, as in .NET's own prime search.
        for (std::int64_t i = min | 1; i < std::numeric_limits<std::int32_t>::max(); i += 2)
            if (isPrime(i) && (i - 1) % 101 != 0) return i;
        return min;
    };
    // An empty dictionary has no buckets, and ReadDictionary takes this 0 as the sign of
    // emptiness.
    if (count == 0) return 0;
    // Starts at 3 and grows to the first prime not below twice the size: 4 entries give 3, then 7;
    // 8 entries give 3, 7, then 17, as 14 rounds up to 17.
    std::int64_t size = 3;
    while (static_cast<std::int64_t>(count) > size) size = getPrime(2 * size);
    return static_cast<std::int32_t>(size);
}

// Converts one stored value to the requested type without coercion: an integer where a float is
// expected throws.
NrbfScalar ToScalar(const NrbfGraph& graph, const NrbfValue& value, NrbfScalarType type) {
    if (type == NrbfScalarType::String) {
        // A null string reads as empty text, so null and empty cannot be told apart afterwards.
        if (value.IsNull()) return std::string();
        // A string may sit in the value itself or be a separate object reached through the graph.
        if (value.primitive == NrbfPrimitive::String) return std::get<std::string>(value.data);
        const NrbfObject* object = graph.Resolve(value);
        if (object->kind != NrbfObject::Kind::String) throw NrbfError("expected a string element");
        return object->text;
    }
    if (value.primitive != PrimitiveOf(type)) throw NrbfError(std::string("expected a ") + FullName(type) + " element");
    switch (type) {
    // The graph holds integers as 64-bit values; the check above has made sure that this one was
    // stored as Int32.
    case NrbfScalarType::Int32: return static_cast<std::int32_t>(std::get<std::int64_t>(value.data));
    case NrbfScalarType::Single: return std::get<float>(value.data);
    case NrbfScalarType::Boolean: return std::get<bool>(value.data);
    default: break;
    }
    return {};
}

// Throws when the member is absent or of another type, so a damaged object does not pass as one
// with a zero.
std::int32_t IntMember(const NrbfObject& object, const char* name) {
    const NrbfValue* value = object.Member(name);
    if (!value || value->primitive != NrbfPrimitive::Int32) throw NrbfError(std::string("missing integer member ") + name);
    return static_cast<std::int32_t>(std::get<std::int64_t>(value->data));
}

} // namespace

std::string NrbfCollections::QualifiedName(NrbfScalarType type) { return std::string(FullName(type)) + MSCORLIB; }

// Types are checked before anything is written. The root list takes id 1, its item array id 2, and
// new strings the ids from 3 on.
NrbfWriter NrbfCollections::WriteList(NrbfScalarType type, const std::vector<NrbfScalar>& items) {
    for (const auto& item : items) CheckType(item, type);
    // Mirrors how a .NET list grows: 0 when empty, then 4, doubling as needed, so 5 items give 8.
    // The spare slots are written too.
    size_t capacity = items.empty() ? 0 : 4;
    while (capacity < items.size()) capacity *= 2;

    GraphWriter w;
    w.Header();
    const std::int32_t listId = w.NextId();
    w.ClassHeader(listId, Generic(LIST, {type}), {"_items", "_size", "_version"});
    const bool strings = type == NrbfScalarType::String;
    // Member kinds for `_items`, `_size` and `_version` first, then their primitive types. A
    // string array needs no further type, hence the condition below.
    w.out.U8(strings ? BT_STRING_ARRAY : BT_PRIMITIVE_ARRAY);
    w.out.U8(BT_PRIMITIVE);
    w.out.U8(BT_PRIMITIVE);
    if (!strings) w.out.U8(static_cast<std::uint8_t>(PrimitiveOf(type)));
    w.out.U8(static_cast<std::uint8_t>(NrbfPrimitive::Int32));
    w.out.U8(static_cast<std::uint8_t>(NrbfPrimitive::Int32));
    // The id is drawn and referred to before the array exists in the stream; the array record
    // below must carry the same id.
    const std::int32_t itemsId = w.NextId();
    w.Reference(itemsId);
    w.out.I32(static_cast<std::int32_t>(items.size()));
    w.out.I32(static_cast<std::int32_t>(items.size())); // one change per addition

    if (strings) {
        w.out.U8(ARRAY_SINGLE_STRING);
        w.out.I32(itemsId);
        w.out.I32(static_cast<std::int32_t>(capacity));
        for (const auto& item : items) w.String(std::get<std::string>(item));
        // Fills the spare capacity with nulls, so that the array has as many elements as its
        // stated length.
        w.Nulls(capacity - items.size());
    } else {
        w.out.U8(ARRAY_SINGLE_PRIMITIVE);
        w.out.I32(itemsId);
        w.out.I32(static_cast<std::int32_t>(capacity));
        w.out.U8(static_cast<std::uint8_t>(PrimitiveOf(type)));
        const size_t size = type == NrbfScalarType::Boolean ? 1 : 4;
        // Starting from zero bytes leaves the unused slots at 0 or false.
        std::string data(capacity * size, '\0');
        for (size_t i = 0; i < items.size(); ++i) {
            std::uint32_t bits = 0;
            if (const auto* v = std::get_if<std::int32_t>(&items[i])) bits = static_cast<std::uint32_t>(*v);
            else if (const auto* f = std::get_if<float>(&items[i])) std::memcpy(&bits, f, sizeof bits);
            else bits = std::get<bool>(items[i]) ? 1 : 0;
            // Lowest byte first: the integer 258 is stored as 2, 1, 0, 0.
            for (size_t k = 0; k < size; ++k) data[i * size + k] = static_cast<char>((bits >> (8 * k)) & 0xFF);
        }
        w.out.ArrayData(data);
    }
    w.out.U8(MESSAGE_END);
    // A member of a local object is not moved implicitly on return, so the move is explicit to
    // avoid a copy.
    return std::move(w.out);
}

// Entries are written in the order given, and duplicate keys are not looked for. Ids run root 1,
// comparer 2, pair array 3, then the pairs and their strings.
NrbfWriter NrbfCollections::WriteDictionary(NrbfScalarType keyType, NrbfScalarType valueType,
                                            const std::vector<std::pair<NrbfScalar, NrbfScalar>>& entries) {
    for (const auto& [k, v] : entries) {
        CheckType(k, keyType);
        CheckType(v, valueType);
    }
    const std::string comparer = Generic(COMPARER, {keyType});
    const std::string pair = Generic(KEY_VALUE_PAIR, {keyType, valueType});
    const bool empty = entries.empty();

    GraphWriter w;
    w.Header();
    const std::int32_t rootId = w.NextId();
    // An empty dictionary has no "KeyValuePairs" member at all, so the kind, type name, reference
    // and array for it are left out below under the same condition.
    std::vector<std::string> members = {"Version", "Comparer", "HashSize"};
    if (!empty) members.push_back("KeyValuePairs");
    w.ClassHeader(rootId, Generic(DICTIONARY, {keyType, valueType}), members);
    w.out.U8(BT_PRIMITIVE);
    w.out.U8(BT_SYSTEM_CLASS);
    w.out.U8(BT_PRIMITIVE);
    if (!empty) w.out.U8(BT_SYSTEM_CLASS);
    // Extra information in member order: Int32 for the version, the comparer's class name, Int32
    // for the hash size, and the pair array's type name.
    w.out.U8(static_cast<std::uint8_t>(NrbfPrimitive::Int32));
    w.out.Text(comparer);
    w.out.U8(static_cast<std::uint8_t>(NrbfPrimitive::Int32));
    if (!empty) w.out.Text(pair + "[]");

    w.out.I32(static_cast<std::int32_t>(entries.size())); // one change per addition
    const std::int32_t comparerId = w.NextId();
    w.Reference(comparerId);
    w.out.I32(HashSize(entries.size()));
    std::int32_t arrayId = 0;
    if (!empty) {
        arrayId = w.NextId();
        w.Reference(arrayId);
    }

    // The comparer has no members, so its record ends after the member count of 0. It precedes the
    // array, matching the order of their ids.
    w.ClassHeader(comparerId, comparer, {});

    if (!empty) {
        w.out.U8(BINARY_ARRAY);
        w.out.I32(arrayId);
        w.out.U8(0); // single-dimensional
        w.out.I32(1);
        w.out.I32(static_cast<std::int32_t>(entries.size()));
        w.out.U8(BT_SYSTEM_CLASS);
        w.out.Text(pair);
        std::int32_t metadataId = 0;
        for (const auto& [k, v] : entries) {
            // Pairs are value types inside the array, so they carry negated ids, but still use up
            // the shared counter.
            const std::int32_t id = -w.NextId();
            // The first pair describes its members in full; later ones point back to it. Three
            // pairs of integers get ids -4, -5 and -6, the last two naming -4 as their metadata.
            // With new string keys, the second pair gets -6, because the first key took 5.
            if (metadataId == 0) {
                metadataId = id;
                w.ClassHeader(id, pair, {"key", "value"});
                w.MemberType(keyType);
                w.MemberType(valueType);
                w.MemberInfo(keyType);
                w.MemberInfo(valueType);
            } else {
                w.out.U8(CLASS_WITH_ID);
                w.out.I32(id);
                w.out.I32(metadataId);
            }
            // Key before value, as declared in the class record; new strings also draw their ids
            // in this order.
            w.Member(k);
            w.Member(v);
        }
    }
    w.out.U8(MESSAGE_END);
    return std::move(w.out);
}

std::vector<NrbfScalar> NrbfCollections::ReadList(const NrbfGraph& graph, NrbfScalarType type) {
    const NrbfObject& root = graph.Root();
    // The kind is tested before the name, so an array or string at the root is reported as such in
    // the message.
    if (root.kind != NrbfObject::Kind::Class || !MatchesGeneric(root.TypeName(), LIST, {type}))
        throw NrbfError("stored value is not a list of " + std::string(FullName(type)) + " (found " +
                        (root.TypeName().empty() ? std::string("an array or string") : root.TypeName()) + ")");
    const std::int32_t size = IntMember(root, "_size");
    const NrbfValue* itemsValue = root.Member("_items");
    if (!itemsValue) throw NrbfError("list without items");
    const NrbfObject* items = graph.Resolve(*itemsValue);
    std::vector<NrbfScalar> out;
    // A null item array is accepted only together with a size of 0.
    if (!items) {
        if (size != 0) throw NrbfError("list of " + std::to_string(size) + " items has no item array");
        return out;
    }
    if (items->kind != NrbfObject::Kind::Array) throw NrbfError("list items are not an array");
    // The array may be longer than the list because of spare capacity: with a size of 5 and 8
    // slots, the last 3 are ignored. The negative test must come first, since the cast would turn
    // -1 into a huge number.
    if (size < 0 || static_cast<size_t>(size) > items->values.size()) throw NrbfError("list size beyond its item array");
    for (std::int32_t i = 0; i < size; ++i) out.push_back(ToScalar(graph, items->values[static_cast<size_t>(i)], type));
    return out;
}

// Returns the pairs in stored order, without merging repeated keys.
std::vector<std::pair<NrbfScalar, NrbfScalar>> NrbfCollections::ReadDictionary(const NrbfGraph& graph,
                                                                               NrbfScalarType keyType,
                                                                               NrbfScalarType valueType) {
    const NrbfObject& root = graph.Root();
    if (root.kind != NrbfObject::Kind::Class || !MatchesGeneric(root.TypeName(), DICTIONARY, {keyType, valueType}))
        throw NrbfError("stored value is not a dictionary of " + std::string(FullName(keyType)) + " to " +
                        FullName(valueType) + " (found " +
                        (root.TypeName().empty() ? std::string("an array or string") : root.TypeName()) + ")");
    std::vector<std::pair<NrbfScalar, NrbfScalar>> out;
    // Returns before the pairs are looked up, because an empty dictionary is written without them.
    // With any other hash size, missing pairs are an error.
    if (IntMember(root, "HashSize") == 0) return out;
    const NrbfValue* pairsValue = root.Member("KeyValuePairs");
    const NrbfObject* pairs = pairsValue ? graph.Resolve(*pairsValue) : nullptr;
    if (!pairs) throw NrbfError("dictionary without its key-value pairs");
    if (pairs->kind != NrbfObject::Kind::Array) throw NrbfError("dictionary pairs are not an array");
    for (const NrbfValue& element : pairs->values) {
        const NrbfObject* pair = graph.Resolve(element);
        // The type is checked for each pair, not just for the array, so a null or foreign element
        // is refused before its members are read.
        if (!pair || pair->kind != NrbfObject::Kind::Class || !MatchesGeneric(pair->TypeName(), KEY_VALUE_PAIR, {keyType, valueType}))
            throw NrbfError("dictionary pair of an unexpected type");
        const NrbfValue* key = pair->Member("key");
        const NrbfValue* value = pair->Member("value");
        if (!key || !value) throw NrbfError("dictionary pair without key or value");
        // Tested here because ToScalar would turn a null string key into an empty one. A null
        // string value does become empty text.
        if (key->IsNull()) throw NrbfError("dictionary key is null");
        out.emplace_back(ToScalar(graph, *key, keyType), ToScalar(graph, *value, valueType));
    }
    return out;
}

} // namespace engine
