/*
 * Turns the bytes of a .NET binary-formatter stream into an NrbfGraph in one forward pass. After
 * the header, a loop reads records up to the end marker; members and elements are read by
 * recursion, and a nested object goes into the graph under its own id while the place where it
 * stood holds a reference to it. Class descriptions are kept under the id of the object that first
 * carried them, so later objects can name that id in place of repeating them. References may point
 * forward, so they are collected and checked once all records are read.
 */
#include "engine/prefs/NrbfReader.h"

#include <cstring>
#include <limits>
#include <memory>

namespace engine {
namespace {

// Bounds the recursion between ReadRecordValue, ReadClass and ReadArray, and with it the stack.
// Top-level records have depth 0, so a value at depth 64 is still read and one at 65 fails.
constexpr int MAX_DEPTH = 64;

// The values are the stream's own record codes, and IsObjectRecord tests them as ranges, so they
// must not be renumbered.
enum Record : std::uint8_t {
    SERIALIZED_STREAM_HEADER = 0,
    CLASS_WITH_ID = 1,
    SYSTEM_CLASS_WITH_MEMBERS = 2,
    CLASS_WITH_MEMBERS = 3,
    SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4,
    CLASS_WITH_MEMBERS_AND_TYPES = 5,
    BINARY_OBJECT_STRING = 6,
    BINARY_ARRAY = 7,
    MEMBER_PRIMITIVE_TYPED = 8,
    MEMBER_REFERENCE = 9,
    OBJECT_NULL = 10,
    MESSAGE_END = 11,
    BINARY_LIBRARY = 12,
    OBJECT_NULL_MULTIPLE_256 = 13,
    OBJECT_NULL_MULTIPLE = 14,
    ARRAY_SINGLE_PRIMITIVE = 15,
    ARRAY_SINGLE_OBJECT = 16,
    ARRAY_SINGLE_STRING = 17,
};

enum BinaryType : std::uint8_t {
    BT_PRIMITIVE = 0,
    BT_STRING = 1,
    BT_OBJECT = 2,
    BT_SYSTEM_CLASS = 3,
    BT_CLASS = 4,
    BT_OBJECT_ARRAY = 5,
    BT_STRING_ARRAY = 6,
    BT_PRIMITIVE_ARRAY = 7,
};

// How one member or element is stored. BT_PRIMITIVE means a bare value with no record code before
// it; for the other types a whole record follows. `primitive` is set for primitives and primitive
// arrays, `className` for the two class types.
struct MemberType {
    std::uint8_t binaryType = BT_OBJECT;
    NrbfPrimitive primitive = NrbfPrimitive::None;
    std::string className;
};

// Shared by the objects that refer to it, so that many short records naming one large class
// cost no more memory than their bytes.
struct ClassMeta {
    // A pointer of its own, because the objects in the finished graph hold the names long after
    // the parser and the member types are gone.
    std::shared_ptr<NrbfClassInfo> info = std::make_shared<NrbfClassInfo>();
    // True when the record listed its member types; `types` then has one entry per member name, in
    // the same order. When false, `types` is empty and must not be indexed.
    bool typed = false;
    std::vector<MemberType> types;
};

class Parser {
public:
    // The budget counts elements of non-primitive arrays over the whole stream: a stream of 100
    // bytes may declare 100 * 8 + 4096 = 4896 of them.
    explicit Parser(std::string_view bytes) : _bytes(bytes), _elementBudget(bytes.size() * 8 + 4096) {}

    // Works once per parser, since the graph is moved out at the end.
    NrbfGraph Run() {
        if (U8() != SERIALIZED_STREAM_HEADER) Fail("stream does not start with a header record");
        _graph.rootId = I32();
        I32(); // header id: used only by remoting messages
        const std::int32_t major = I32();
        const std::int32_t minor = I32();
        if (major != 1 || minor != 0) Fail("unsupported format version");
        for (;;) {
            // Only looks at the code, because ReadRecordValue reads it again itself.
            const std::uint8_t type = Peek();
            if (type == MESSAGE_END) break;
            if (type != BINARY_LIBRARY && !IsObjectRecord(type)) Fail("expected an object record at top level");
            // The returned value can be dropped, as an object read here is already in the graph.
            // The nullptr refuses runs of nulls, which have a meaning only inside an array.
            ReadRecordValue(0, nullptr);
        }
        // This has to wait until the end: a reference may name an object further on, or the one
        // enclosing it, which is registered only after its members are read.
        for (std::int32_t id : _references)
            if (!_graph.objects.count(id)) throw NrbfError("reference to missing object " + std::to_string(id));
        if (!_graph.objects.count(_graph.rootId)) throw NrbfError("record stream has no root object");
        return std::move(_graph);
    }

private:
    static bool IsObjectRecord(std::uint8_t type) {
        // Codes 1 to 7 and 15 to 17, the records that bring an object with an id of its own.
        return (type >= CLASS_WITH_ID && type <= BINARY_ARRAY) || (type >= ARRAY_SINGLE_PRIMITIVE && type <= ARRAY_SINGLE_STRING);
    }

    [[noreturn]] void Fail(const std::string& what) const {
        // Gives the position where reading stopped, which is often just past the offending field;
        // callers that want the start of the record set _pos back first.
        throw NrbfError("malformed record stream at byte " + std::to_string(_pos) + ": " + what);
    }

    size_t Remaining() const { return _bytes.size() - _pos; }
    void Need(size_t n) const {
        // Compares with what is left and does not add n to _pos, so a huge n can't wrap around.
        // _pos moves only after this check and so never passes the end.
        if (Remaining() < n) Fail("unexpected end of data");
    }
    std::uint8_t Peek() const {
        Need(1);
        return static_cast<std::uint8_t>(_bytes[_pos]);
    }
    std::uint8_t U8() {
        Need(1);
        return static_cast<std::uint8_t>(_bytes[_pos++]);
    }
    // Little-endian whatever the host's byte order: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 300.
    std::uint64_t Unsigned(size_t size) {
        Need(size);
        std::uint64_t v = 0;
        for (size_t i = 0; i < size; ++i) v |= std::uint64_t(static_cast<unsigned char>(_bytes[_pos + i])) << (8 * i);
        _pos += size;
        return v;
    }
    // Narrowing to 32 bits first lets the top bit become the sign, so FF FF FF FF is -1 and not
    // 4294967295.
    std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4))); }
    std::int32_t Count() {
        const std::int32_t n = I32();
        if (n < 0) Fail("negative count");
        return n;
    }

    // A length prefix of 7 bits per byte, lowest bits first, with the high bit set while more
    // follow, then that many bytes of text. AC 02 means 0x2C + (2 << 7) = 300 bytes.
    std::string Text() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts run 0, 7, 14, 21, 28, so a prefix has at most five bytes.
            if (shift > 28) Fail("string length too long");
            const std::uint8_t b = U8();
            length |= std::uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) Fail("string length out of range");
        Need(length);
        std::string s(_bytes.substr(_pos, length));
        _pos += length;
        return s;
    }

    NrbfPrimitive PrimitiveCode() {
        const std::uint8_t code = U8();
        // Code 4 is a gap in the enumeration. Null and String do pass here; ReadArray refuses them
        // as element types.
        if (code == 0 || code == 4 || code > 18) Fail("unknown primitive type " + std::to_string(code));
        return static_cast<NrbfPrimitive>(code);
    }

    // Reads a bare value whose type is already known. The variant's alternative follows the type,
    // as described at NrbfValue, and `primitive` keeps the exact kind, since Int16 and Int64 both
    // end up as int64.
    NrbfValue Primitive(NrbfPrimitive type) {
        NrbfValue v;
        v.primitive = type;
        switch (type) {
        case NrbfPrimitive::Boolean: v.data = U8() != 0; break;
        case NrbfPrimitive::Byte: v.data = Unsigned(1); break;
        // The cast to the narrow signed type comes before the widening, so the byte FF becomes -1
        // and not 255. Int16 and Int32 work the same way.
        case NrbfPrimitive::SByte: v.data = std::int64_t(static_cast<std::int8_t>(Unsigned(1))); break;
        case NrbfPrimitive::Int16: v.data = std::int64_t(static_cast<std::int16_t>(Unsigned(2))); break;
        case NrbfPrimitive::UInt16: v.data = Unsigned(2); break;
        case NrbfPrimitive::Int32: v.data = std::int64_t(static_cast<std::int32_t>(Unsigned(4))); break;
        case NrbfPrimitive::UInt32: v.data = Unsigned(4); break;
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::TimeSpan:
        // Both times are kept as their raw 64 bits, with no conversion.
        case NrbfPrimitive::DateTime: v.data = static_cast<std::int64_t>(Unsigned(8)); break;
        case NrbfPrimitive::UInt64: v.data = Unsigned(8); break;
        case NrbfPrimitive::Single: {
            const auto bits = static_cast<std::uint32_t>(Unsigned(4));
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            v.data = f;
            break;
        }
        case NrbfPrimitive::Double: {
            const std::uint64_t bits = Unsigned(8);
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            v.data = d;
            break;
        }
        case NrbfPrimitive::Char: {
            // One UTF-8 encoded character.
            const std::uint8_t lead = Peek();
            // The lead byte's top bits give the length: C3 >> 5 is 6, so two bytes; E2 >> 4 is 14,
            // so three; F0 >> 3 is 30, so four. A continuation byte such as 80 matches none and
            // gives 0.
            const size_t size = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
            if (size == 0) Fail("invalid character");
            Need(size);
            v.data = std::string(_bytes.substr(_pos, size));
            _pos += size;
            break;
        }
        case NrbfPrimitive::Decimal:
        case NrbfPrimitive::String: v.data = Text(); break;
        case NrbfPrimitive::Null: break;
        default: Fail("unknown primitive type");
        }
        return v;
    }

    // Reads what follows a binary type code in the type information. Even parts that are not used,
    // such as the library id, must be consumed, or the next field would be read from the wrong
    // place.
    MemberType AdditionalInfo(std::uint8_t binaryType) {
        MemberType t;
        t.binaryType = binaryType;
        switch (binaryType) {
        case BT_PRIMITIVE:
        case BT_PRIMITIVE_ARRAY: t.primitive = PrimitiveCode(); break;
        case BT_SYSTEM_CLASS: t.className = Text(); break;
        case BT_CLASS:
            t.className = Text();
            I32(); // library id
            break;
        case BT_STRING:
        case BT_OBJECT:
        case BT_OBJECT_ARRAY:
        case BT_STRING_ARRAY: break;
        default: Fail("unknown binary type " + std::to_string(binaryType));
        }
        return t;
    }

    NrbfValue Ref(std::int32_t id) {
        NrbfValue v;
        v.data = NrbfRef{id};
        return v;
    }

    void Register(std::int32_t id, NrbfObject object) {
        // emplace leaves an existing object alone and reports false, so an id can't be taken
        // twice, whatever the kinds of the two objects.
        if (!_graph.objects.emplace(id, std::move(object)).second) Fail("duplicate object id " + std::to_string(id));
    }

    // One record in a value position. `nullRun` receives the length of a run of nulls where
    // those records are allowed (array elements).
    NrbfValue ReadRecordValue(int depth, size_t* nullRun) {
        if (depth > MAX_DEPTH) Fail("objects nested too deeply");
        for (;;) {
            // Kept so that an error about the record type can name the byte where the record
            // begins.
            const size_t start = _pos;
            const std::uint8_t type = U8();
            switch (type) {
            case BINARY_LIBRARY:
                I32();
                Text();
                continue; // a library record precedes the record that uses it
            case CLASS_WITH_ID:
            case SYSTEM_CLASS_WITH_MEMBERS:
            case CLASS_WITH_MEMBERS:
            case SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
            case CLASS_WITH_MEMBERS_AND_TYPES: return Ref(ReadClass(type, depth));
            case BINARY_OBJECT_STRING: {
                const std::int32_t id = I32();
                NrbfObject object;
                object.kind = NrbfObject::Kind::String;
                object.text = Text();
                Register(id, std::move(object));
                return Ref(id);
            }
            case BINARY_ARRAY:
            case ARRAY_SINGLE_PRIMITIVE:
            case ARRAY_SINGLE_OBJECT:
            case ARRAY_SINGLE_STRING: return Ref(ReadArray(type, depth));
            case MEMBER_PRIMITIVE_TYPED: return Primitive(PrimitiveCode());
            case MEMBER_REFERENCE: {
                const std::int32_t id = I32();
                // Only these ids need the later check; the other references returned here are to
                // objects that have just been registered.
                _references.push_back(id);
                return Ref(id);
            }
            case OBJECT_NULL: return NrbfValue{};
            case OBJECT_NULL_MULTIPLE_256:
            case OBJECT_NULL_MULTIPLE: {
                if (!nullRun) {
                    _pos = start;
                    Fail("run of nulls outside an array");
                }
                const std::int32_t count = type == OBJECT_NULL_MULTIPLE_256 ? U8() : I32();
                // A zero must not get through: ReadArray takes a run of 0 to mean that a single
                // value was read.
                if (count <= 0) Fail("empty run of nulls");
                *nullRun = static_cast<size_t>(count);
                return NrbfValue{};
            }
            default: _pos = start; Fail("unexpected record type " + std::to_string(type));
            }
        }
    }

    // Reads a class instance and returns its id. CLASS_WITH_ID gives just the id of an earlier
    // object whose description it shares; the other forms carry the description, which is stored
    // under this object's id.
    std::int32_t ReadClass(std::uint8_t type, int depth) {
        std::int32_t id = I32();
        std::shared_ptr<const ClassMeta> shared;
        if (type == CLASS_WITH_ID) {
            const std::int32_t metadataId = I32();
            const auto it = _metas.find(metadataId);
            if (it == _metas.end()) Fail("class refers to unknown metadata " + std::to_string(metadataId));
            shared = it->second;
        } else {
            auto meta = std::make_shared<ClassMeta>();
            meta->info->name = Text();
            const std::int32_t count = Count();
            // Each name takes at least its one-byte length prefix, so a count above the bytes left
            // can't be met.
            if (static_cast<size_t>(count) > Remaining()) Fail("member count larger than the data");
            for (std::int32_t i = 0; i < count; ++i) meta->info->memberNames.push_back(Text());
            meta->typed = type == SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES || type == CLASS_WITH_MEMBERS_AND_TYPES;
            if (meta->typed) {
                std::vector<std::uint8_t> binaryTypes;
                // All type codes come first, then the additional information for each in the same
                // order, hence two loops.
                for (std::int32_t i = 0; i < count; ++i) binaryTypes.push_back(U8());
                for (std::uint8_t bt : binaryTypes) meta->types.push_back(AdditionalInfo(bt));
            }
            if (type == CLASS_WITH_MEMBERS || type == CLASS_WITH_MEMBERS_AND_TYPES) I32(); // library id
            if (_metas.count(id)) Fail("duplicate object id " + std::to_string(id));
            // Stored before the members are read, so that a nested object of the same class, such
            // as the next node of a linked list, can already refer to it.
            _metas[id] = meta;
            shared = meta;
        }

        const ClassMeta& meta = *shared;
        NrbfObject object;
        object.kind = NrbfObject::Kind::Class;
        object.classInfo = meta.info;
        const size_t memberCount = meta.info->memberNames.size();
        for (size_t i = 0; i < memberCount; ++i) {
            if (meta.typed && meta.types[i].binaryType == BT_PRIMITIVE) {
                object.values.push_back(Primitive(meta.types[i].primitive));
            } else {
                // One level deeper, and without runs of nulls: each member has a value of its own
                // here.
                object.values.push_back(ReadRecordValue(depth + 1, nullptr));
            }
        }
        // Nested objects are in the graph by now; this one comes after them.
        Register(id, std::move(object));
        return id;
    }

    // Reads a one-dimensional array and returns its id. The single-array records imply their
    // element type or give a primitive code, while BINARY_ARRAY spells out kind, rank and type.
    std::int32_t ReadArray(std::uint8_t type, int depth) {
        const std::int32_t id = I32();
        NrbfObject object;
        object.kind = NrbfObject::Kind::Array;
        std::int32_t length = 0;
        MemberType element;
        if (type == BINARY_ARRAY) {
            const std::uint8_t arrayType = U8();
            if (arrayType > 5) Fail("unknown array kind");
            const std::int32_t rank = I32();
            if (rank != 1) Fail("arrays of rank " + std::to_string(rank) + " are not supported");
            length = Count();
            // Kinds 3 to 5 carry a lower bound, which is read past and not kept; elements are
            // numbered from 0 in `values`.
            if (arrayType >= 3) I32(); // lower bound
            element = AdditionalInfo(U8());
        } else {
            length = Count();
            if (type == ARRAY_SINGLE_PRIMITIVE) {
                element.binaryType = BT_PRIMITIVE;
                element.primitive = PrimitiveCode();
            } else {
                element.binaryType = type == ARRAY_SINGLE_STRING ? BT_STRING : BT_OBJECT;
            }
        }
        object.elementTypeName = element.className;
        object.stringArray = element.binaryType == BT_STRING;

        if (element.binaryType == BT_PRIMITIVE) {
            // Null takes no bytes at all, so the length check below would not limit such an array.
            if (element.primitive == NrbfPrimitive::Null || element.primitive == NrbfPrimitive::String)
                Fail("invalid primitive array type");
            object.elementPrimitive = element.primitive;
            // Each remaining primitive type takes at least one byte, so this refuses an impossible
            // length before memory is reserved for it. Wider types are still checked value by
            // value as they are read.
            if (static_cast<size_t>(length) > Remaining()) Fail("array longer than the data");
            object.values.reserve(static_cast<size_t>(length));
            for (std::int32_t i = 0; i < length; ++i) object.values.push_back(Primitive(element.primitive));
        } else {
            // Runs of nulls make an array larger than its bytes; a budget over the whole stream
            // keeps a hostile length from exhausting memory.
            if (static_cast<size_t>(length) > _elementBudget) Fail("array too large");
            // Charged before the elements are read, so that nested arrays draw on what is left.
            _elementBudget -= static_cast<size_t>(length);
            for (size_t i = 0; i < static_cast<size_t>(length);) {
                size_t run = 0;
                NrbfValue value = ReadRecordValue(depth + 1, &run);
                if (run > 0) {
                    // With length 10 and 4 elements read, a run of 6 fills the array and a run of
                    // 7 fails. Subtracting can't wrap, as i is below length here.
                    if (run > static_cast<size_t>(length) - i) Fail("run of nulls past the end of the array");
                    object.values.insert(object.values.end(), run, NrbfValue{});
                    i += run;
                } else {
                    object.values.push_back(std::move(value));
                    ++i;
                }
            }
        }
        Register(id, std::move(object));
        return id;
    }

    // Not owned: the caller's bytes must stay alive while the parser runs.
    std::string_view _bytes;
    size_t _pos = 0;
    size_t _elementBudget = 0;
    NrbfGraph _graph;
    // Keyed by the id of the object whose record carried the description, not by a separate class
    // id.
    std::map<std::int32_t, std::shared_ptr<const ClassMeta>> _metas;
    std::vector<std::int32_t> _references;
};

} // namespace

// Texts and names are copied into the graph, so `bytes` need not outlive the call.
NrbfGraph NrbfReader::Read(std::string_view bytes) { return Parser(bytes).Run(); }

} // namespace engine
