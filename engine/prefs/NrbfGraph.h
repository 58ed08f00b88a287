#pragma once
// An object graph as read from a .NET binary-formatter record stream ([MS-NRBF]): objects by id,
// each a class instance (named members), an array or a string. Values refer to other objects by id.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// Raised for malformed or unsupported record streams and for graphs of another shape than asked.
class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The record stream's primitive type codes.
enum class NrbfPrimitive : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

struct NrbfRef {
    std::int32_t id = 0;
};

/// A member or array element: null, a primitive (signed kinds as int64, unsigned as uint64,
/// Char and Decimal as their text) or a reference to an object of the graph.
struct NrbfValue {
    NrbfPrimitive primitive = NrbfPrimitive::None;
    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string, NrbfRef> data;

    bool IsNull() const { return std::holds_alternative<std::monostate>(data); }
    const NrbfRef* Ref() const { return std::get_if<NrbfRef>(&data); }
};

/// A class's name and member names, shared by every object of the class in a stream.
struct NrbfClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
};

struct NrbfObject {
    enum class Kind { Class, Array, String };
    Kind kind = Kind::Class;
    std::shared_ptr<const NrbfClassInfo> classInfo;
    /// For an array, the element type's name when the stream gives one.
    std::string elementTypeName;
    /// Member values (in the order of the member names) or array elements.
    std::vector<NrbfValue> values;
    /// Element type of a primitive array; None for arrays of objects or strings.
    NrbfPrimitive elementPrimitive = NrbfPrimitive::None;
    bool stringArray = false;
    /// The text of a string object.
    std::string text;

    /// The class name, or an array's element type name.
    const std::string& TypeName() const;
    const std::vector<std::string>& MemberNames() const;
    /// The member's value, or nullptr when the class has no such member.
    const NrbfValue* Member(const std::string& name) const;
};

struct NrbfGraph {
    std::int32_t rootId = 0;
    std::map<std::int32_t, NrbfObject> objects;

    const NrbfObject& Root() const;
    /// The object a value refers to; nullptr for a null value; NrbfError for a primitive.
    const NrbfObject* Resolve(const NrbfValue& value) const;
};

} // namespace engine
