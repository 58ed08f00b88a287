/*
 * Reads gettext PO text line by line into a table from message key to translation. Parse gathers
 * strings into one Entry, and its finish step stores that entry when the next one begins or the
 * text ends. Quoted checks and unescapes each string piece. The result is all or nothing: the
 * first fault empties the caller's table and reports the line and the reason.
 */
#include "engine/core/PoFile.h"

#include <cctype>
#include <optional>

namespace engine {
namespace {

// The casts matter: isspace is undefined for negative values, which UTF-8 bytes can be as plain
// char. Trimming also removes the '\r' of Windows line ends.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One quoted piece ("..." and nothing after it but spaces), unescaped; nothing on a fault.
std::optional<std::string> Quoted(std::string_view s, std::string& why) {
    s = Trim(s);
    // The length test keeps a single quote from serving as both the opening and the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        why = "expected a quoted string";
        return std::nullopt;
    }
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            why = "a quote inside a string must be written \\\"";
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // Reached for "a\", where the closing quote was in fact escaped.
        if (++i == s.size()) {
            why = "the string ends in a lone backslash";
            return std::nullopt;
        }
        switch (const char e = s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case '"': case '\\': case '\'': case '?': out += e; break;
            case 'x': {
                // At most two hex digits are taken, so \x414 is 'A' followed by '4'.
                int value = 0, digits = 0;
                while (i + 1 < s.size() && digits < 2 && HexDigit(s[i + 1]) >= 0) value = value * 16 + HexDigit(s[++i]), ++digits;
                if (digits == 0) {
                    why = "\\x without hex digits";
                    return std::nullopt;
                }
                out += static_cast<char>(value);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int value = e - '0', digits = 1;
                    while (i + 1 < s.size() && digits < 3 && s[i + 1] >= '0' && s[i + 1] <= '7') value = value * 8 + (s[++i] - '0'), ++digits;
                    // Three octal digits can exceed a byte: \101 is 65, 'A', but \400 is 256 and
                    // fails.
                    if (value > 0xFF) {
                        why = "octal escape out of range";
                        return std::nullopt;
                    }
                    out += static_cast<char>(value);
                    break;
                }
                why = std::string("unknown escape \\") + e;
                return std::nullopt;
        }
    }
    return out;
}

// The string that a following line with just a quoted piece is added to.
enum class Field { None, Context, Id, Str };

// The flags tell a missing string from an empty one: the header entry has a msgid that is present
// but empty.
struct Entry {
    std::string context, id, str;
    bool hasContext = false, hasId = false, hasStr = false, fuzzy = false;
    int line = 0;
};

} // namespace

bool PoFile::Parse(std::string_view text, Table& table, std::string& error) {
    table.clear();
    Table out;
    Entry entry;
    Field field = Field::None;
    int lineNo = 0;
    auto fail = [&](int line, const std::string& why) {
        error = "line " + std::to_string(line) + ": " + why;
        table.clear();
        return false;
    };
    // Ends the entry under way; false (with `error`) when it is incomplete or a duplicate.
    auto finish = [&]() {
        // Nothing has been gathered yet, as before the first entry or in a text of comments alone.
        if (!entry.hasId && !entry.hasStr && !entry.hasContext) {
            entry = Entry{};
            return true;
        }
        if (!entry.hasId) return fail(entry.line, "msgstr without msgid");
        if (!entry.hasStr) return fail(entry.line, "msgid \"" + entry.id + "\" has no msgstr");
        // The byte 4 joins context and id as gettext does, so the same msgid can stand once in
        // each context. A lookup with a context must build the same key.
        const std::string key = entry.hasContext ? entry.context + '\x04' + entry.id : entry.id;
        if (!out.emplace(key, entry.str).second) return fail(entry.line, "msgid \"" + entry.id + "\" appears twice");
        // The header, untranslated and fuzzy entries are left out, so looking them up misses and
        // the caller can fall back. Inserting first lets a repeat of a kept entry be reported even
        // if the repeat is fuzzy or empty.
        if (entry.id.empty() || entry.str.empty() || entry.fuzzy) out.erase(key);
        entry = Entry{};
        return true;
    };
    size_t pos = 0;
    // The flag stands in a comment above its entry, while the entry before is still open, so it
    // waits here until the next one starts.
    bool pendingFuzzy = false;
    // pos goes to size + 1 after the last line, which lets a final line without a newline be read
    // and still ends the loop.
    while (pos <= text.size()) {
        const size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        if (lineNo == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);  // a UTF-8 mark
        line = Trim(line);
        if (line.empty()) continue;
        if (line.front() == '#') {
            if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos) pendingFuzzy = true;
            continue;
        }
        std::string why;
        if (line.front() == '"') {
            if (field == Field::None) return fail(lineNo, "a string piece outside an entry");
            const auto piece = Quoted(line, why);
            if (!piece) return fail(lineNo, why);
            (field == Field::Context ? entry.context : field == Field::Id ? entry.id : entry.str) += *piece;
            continue;
        }
        const size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space);
        // A fault here is reported just by the branches that need the value, so plural forms and
        // unknown keywords get their own message.
        const auto value = Quoted(rest, why);
        // A msgctxt opens a new entry, and so does a msgid, unless it follows a msgctxt still
        // waiting for its msgstr; that one joins the open entry.
        if (keyword == "msgctxt" || (keyword == "msgid" && (entry.hasStr || !entry.hasContext))) {
            if (!finish()) return false;
            entry.line = lineNo;
            entry.fuzzy = pendingFuzzy;
            pendingFuzzy = false;
        }
        if (keyword == "msgctxt") {
            if (!value) return fail(lineNo, why);
            entry.context = *value;
            entry.hasContext = true;
            field = Field::Context;
        } else if (keyword == "msgid") {
            if (entry.hasId) return fail(lineNo, "msgid follows msgid without a msgstr");
            if (!value) return fail(lineNo, why);
            entry.id = *value;
            entry.hasId = true;
            field = Field::Id;
        } else if (keyword == "msgstr") {
            if (!entry.hasId) return fail(lineNo, "msgstr without msgid");
            if (entry.hasStr) return fail(lineNo, "a second msgstr for msgid \"" + entry.id + "\"");
            if (!value) return fail(lineNo, why);
            entry.str = *value;
            entry.hasStr = true;
            field = Field::Str;
        } else if (keyword == "msgid_plural" || keyword.substr(0, 7) == "msgstr[") {
            return fail(lineNo, "plural forms are not supported");
        } else {
            return fail(lineNo, "unknown keyword '" + std::string(keyword) + "'");
        }
    }
    // The last entry has no successor to close it.
    if (!finish()) return false;
    table = std::move(out);
    return true;
}

} // namespace engine
