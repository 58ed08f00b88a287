// wigdrop-prefs [--prefs DIR] list | get KEY | set-int KEY V | set-float KEY V | set-string KEY V
//               | delete KEY | decode KEY
// Works on the same store as the game (its per-user data folder unless --prefs is given). Edits
// are flushed before the tool exits; the store's lock and merge keep a running game's own
// changes. Exit status: 0 done, 1 the command failed (no such entry, a damaged store, a write
// failed, a value did not decode), 2 bad arguments.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/Base64.h"
#include "engine/prefs/NrbfReader.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/Prefs.h"

using engine::NrbfGraph;
using engine::NrbfObject;
using engine::NrbfValue;
using nlohmann::json;

namespace {

// Goes to stdout with status 0 for --help, and to stderr with status 2 through Usage, so a script
// reading stdout does not take it for data.
const char* USAGE =
    "usage: wigdrop-prefs [--prefs DIR] COMMAND\n"
    "  list                  every entry: key, type (int, float, string) and value\n"
    "  get KEY               the entry's value\n"
    "  set-int KEY V         set an integer entry\n"
    "  set-float KEY V       set a float entry (V with a decimal point)\n"
    "  set-string KEY V      set a string entry\n"
    "  delete KEY            remove the entry\n"
    "  decode KEY            a stored list or dictionary as JSON\n"
    "The game keeps most records as string entries: to change its best stage use\n"
    "  set-string HIGH_SCORE_KEY 12\n";

// Returns the status for bad arguments so that Run can end with a single return. Every caller runs
// before the store is opened, which means a mistyped command cannot touch it.
int Usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "wigdrop-prefs: %s\n", problem.c_str());
    std::fputs(USAGE, stderr);
    return 2;
}

// The status 1 counterpart of Usage, for well-formed commands that could not be carried out. It
// leaves out the usage text because the arguments were not the problem.
int Fail(const std::string& message) {
    std::fprintf(stderr, "wigdrop-prefs: %s\n", message.c_str());
    return 1;
}

// to_chars without a precision writes the shortest text that reads back as the same float,
// independent of the locale. That text fits well within 32 characters, so the error code is not
// looked at.
std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// Keeps list lines one per entry whatever the key or value holds.
std::string Escape(const std::string& text) {
    std::string out;
    // Unsigned, because with a signed char the bytes of UTF-8 text would be negative, pass the
    // test for control characters and be escaped. As it is, bytes from 0x80 up go through
    // unchanged.
    for (unsigned char c : text) {
        // The backslash is escaped too, which keeps the output unambiguous: a real tab prints as
        // \t, while a backslash followed by t prints as \\t.
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else out += static_cast<char>(c);
    }
    return out;
}

// Relies on the order of the alternatives in PrefValue. Reordering them there, or adding one,
// would give wrong names here without a compile error.
const char* TypeName(const engine::PrefValue& value) {
    return value.index() == 0 ? "int" : value.index() == 1 ? "float" : "string";
}

// The raw value, unescaped: get prints it as it is, and list passes it through Escape first.
std::string ValueText(const engine::PrefValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return FloatText(*f);
    return std::get<std::string>(value);
}

// A float through its shortest text, so 0.7f prints as 0.7 rather than 0.699999988079071.
json FloatJson(float value) {
    // JSON has no NaN or infinity, so these become strings such as "nan" or "-inf".
    if (!std::isfinite(value)) return FloatText(value);
    return std::stod(FloatText(value));
}

// Turns a value that is not an object reference into JSON. The lambda names json as its return
// type because the branches yield different types and std::visit needs one.
json PrimitiveJson(const NrbfValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            using V = std::decay_t<decltype(v)>;
            // Value follows references before it calls this, so in practice the null here stands
            // for an empty value.
            if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, engine::NrbfRef>) return nullptr;
            else if constexpr (std::is_same_v<V, float>) return FloatJson(v);
            else if constexpr (std::is_same_v<V, double>) return std::isfinite(v) ? json(v) : json(std::to_string(v));
            else return json(v);
        },
        value.data);
}

// Walks the object graph from a value and builds JSON, with Value and Object calling each other.
// Value resolves references and guards against cycles and depth; Object decides how one resolved
// object looks. Lists and dictionaries are shown as plain arrays and objects, and other classes
// keep their type name.
class Decoder {
public:
    explicit Decoder(const NrbfGraph& graph) : _graph(graph) {}

    json Value(const NrbfValue& value, int depth = 0) {
        if (!value.Ref()) return PrimitiveJson(value);
        // Bounds the recursion on hostile or damaged input. One dictionary level uses three steps:
        // the dictionary to its pair array, the array to a pair, and the pair to its value.
        if (depth > 64) throw engine::NrbfError("objects nested too deeply to show");
        const std::int32_t id = value.Ref()->id;
        // Only an object that is still being expanded further up counts as a cycle, and it is
        // shown by its id, for example {"$ref": 5}.
        if (_path.count(id)) return json{{"$ref", id}};
        const NrbfObject& object = *_graph.Resolve(value);
        _path.insert(id);
        json out = Object(object, depth);
        // Taken off again once finished, so an object shared by two siblings is printed in full
        // both times.
        _path.erase(id);
        return out;
    }

private:
    json Object(const NrbfObject& object, int depth) {
        if (object.kind == NrbfObject::Kind::String) return object.text;
        if (object.kind == NrbfObject::Kind::Array) {
            json array = json::array();
            for (const auto& v : object.values) array.push_back(Value(v, depth + 1));
            return array;
        }
        const std::string& name = object.TypeName();
        // The members are checked as well as the name, since the name comes from the stored data
        // and does not prove that they are there.
        if (name.rfind("System.Collections.Generic.List`1[", 0) == 0 && object.Member("_items") && object.Member("_size")) {
            json items = Value(*object.Member("_items"), depth + 1);
            const auto* size = std::get_if<std::int64_t>(&object.Member("_size")->data);
            // The backing array may have spare slots past the list's end. With four items and a
            // size of 3, the last one is dropped. A size that is negative or larger than the array
            // is ignored, and the whole array is shown.
            if (items.is_array() && size && *size >= 0 && static_cast<size_t>(*size) <= items.size())
                items.erase(items.begin() + *size, items.end());
            return items;
        }
        if (name.rfind("System.Collections.Generic.Dictionary`2[", 0) == 0 && object.Member("HashSize")) {
            json dict = json::object();
            // Without this member the dictionary is shown as {}.
            if (const NrbfValue* pairs = object.Member("KeyValuePairs")) {
                for (const json& pair : Value(*pairs, depth + 1)) {
                    // Has to come before pair["key"], because looking up a missing key in a const
                    // json object is undefined behaviour.
                    if (!pair.is_object() || !pair.contains("key")) continue;
                    const json& key = pair["key"];
                    // JSON keys must be strings, so other keys use their JSON text: 3 becomes "3"
                    // and true becomes "true". If two keys give the same text, the later pair
                    // wins.
                    dict[key.is_string() ? key.get<std::string>() : key.dump()] = pair.value("value", json());
                }
            }
            return dict;
        }
        json members = json::object();
        const auto& names = object.MemberNames();
        // Stops at the shorter of the two lists, so a mismatch between names and values cannot
        // read out of bounds.
        for (size_t i = 0; i < names.size() && i < object.values.size(); ++i) members[names[i]] = Value(object.values[i], depth + 1);
        // A pair is returned bare because the dictionary branch looks for "key" directly in it.
        // Wrapped in $type and members, every pair would be skipped.
        if (name.rfind("System.Collections.Generic.KeyValuePair`2[", 0) == 0) return members;
        return json{{"$type", name}, {"members", members}};
    }

    // Held by reference, so the graph must outlive the decoder.
    const NrbfGraph& _graph;
    // Ids of the objects between the root and the one being expanded, not of everything visited.
    std::set<std::int32_t> _path;
};

// Accepts the text only if all of it is a number in range: "12x" stops early and 2147483648
// overflows, so both fail. from_chars does not take a leading plus, so it is skipped by hand.
bool ParseInt(const std::string& text, std::int32_t& out) {
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Same rules as ParseInt. The decimal separator is a point in any locale, so "0,7" stops at the
// comma and is refused.
bool ParseFloat(const std::string& text, float& out) {
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

int Run(const std::vector<std::string>& args) {
    size_t at = 0;
    std::string folder;
    // Options are read only ahead of the command, so a key or value that begins with two dashes
    // can still be given after it. A repeated --prefs replaces the earlier folder.
    while (at < args.size() && args[at].rfind("--", 0) == 0) {
        if (args[at] == "--help" || args[at] == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (args[at] != "--prefs") return Usage("unknown option " + args[at]);
        if (at + 1 >= args.size() || args[at + 1].empty()) return Usage("--prefs needs a folder");
        folder = args[at + 1];
        at += 2;
    }
    if (at >= args.size()) return Usage("no command given");
    const std::string command = args[at++];
    const std::vector<std::string> rest(args.begin() + static_cast<long>(at), args.end());
    // The number of arguments after the command, with SIZE_MAX marking an unknown command. A new
    // command needs an entry here and a branch below, or it ends up in the final else and is
    // stored as a string.
    const size_t wanted = command == "list" ? 0
                          : (command == "get" || command == "delete" || command == "decode") ? 1
                          : (command == "set-int" || command == "set-float" || command == "set-string") ? 2
                                                                                                             : SIZE_MAX;
    if (wanted == SIZE_MAX) return Usage("unknown command " + command);
    if (rest.size() != wanted)
        return Usage(command + " takes " + std::to_string(wanted) + " argument" + (wanted == 1 ? "" : "s"));

    std::int32_t intValue = 0;
    float floatValue = 0;
    // Values are parsed before the store is opened, so a bad number exits with 2 and changes
    // nothing.
    if (command == "set-int" && !ParseInt(rest[1], intValue)) return Usage("not a 32-bit integer: " + rest[1]);
    if (command == "set-float" && !ParseFloat(rest[1], floatValue)) return Usage("not a number: " + rest[1]);

    // Looking never changes the store: a damaged file is reported and left where it is, for the
    // game (or an edit) to move aside.
    const bool looking = command == "list" || command == "get" || command == "decode";
    engine::PrefStore store(folder.empty() ? engine::Prefs::DefaultFolder() : std::filesystem::path(folder),
                            looking ? engine::PrefStore::Access::ReadOnly : engine::PrefStore::Access::ReadWrite);
    if (looking && !store.Damage().empty()) {
        return Fail(store.FilePath().string() + " is damaged (" + store.Damage() + "); the game will keep it aside and start from " +
                    engine::PrefStore::BACKUP_NAME + " if that copy is good");
    }
    if (command == "list") {
        for (const auto& [key, value] : store.Entries())
            std::printf("%s\t%s\t%s\n", Escape(key).c_str(), TypeName(value), Escape(ValueText(value)).c_str());
        return 0;
    }
    const std::string& key = rest[0];
    if (command == "get" || command == "decode") {
        const engine::PrefValue* value = store.Find(key);
        if (!value) return Fail("no entry " + key);
        if (command == "get") {
            const std::string text = ValueText(*value);
            // Written by length, so a string with a zero byte inside is not cut short.
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fputc('\n', stdout);
            return 0;
        }
        const auto* text = std::get_if<std::string>(value);
        if (!text) return Fail(key + " holds a " + TypeName(*value) + ", not a stored list or dictionary");
        const auto bytes = engine::Base64::Decode(*text);
        if (!bytes) return Fail(key + " does not hold Base64 text");
        try {
            const NrbfGraph graph = engine::NrbfReader::Read(*bytes);
            // The root id is wrapped as a reference so that the root takes the same path through
            // Value as any nested object.
            const json out = Decoder(graph).Value(NrbfValue{engine::NrbfPrimitive::None, engine::NrbfRef{graph.rootId}});
            // Stored strings need not be valid UTF-8. By default dump would throw on them; here
            // the bad bytes are replaced and the rest is still shown.
            std::puts(out.dump(2, ' ', false, json::error_handler_t::replace).c_str());
        } catch (const std::exception& e) {
            return Fail(key + ": " + e.what());
        }
        return 0;
    }
    if (command == "delete") {
        if (!store.HasKey(key)) return Fail("no entry " + key);
        store.DeleteKey(key);
    } else if (command == "set-int") {
        store.SetInt(key, intValue);
    } else if (command == "set-float") {
        store.SetFloat(key, floatValue);
    } else {
        store.SetString(key, rest[1]);
    }
    // The edits above count as done only once they are flushed, so the result of the flush decides
    // the exit status.
    return store.Flush() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Run(args);
}
