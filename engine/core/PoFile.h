#pragma once
// A reader of string tables in the gettext PO format: `msgid` / `msgstr` pairs, each string one
// or more quoted pieces on following lines (joined), C escapes (\n \t \r \" \\ \a \b \f \v,
// octal \NNN and hex \xHH), `#` comments, `msgctxt` (the key is then context + '\x04' + msgid, as
// gettext keys it) and the `#, fuzzy` flag (such an entry is left out, as gettext does). The
// header entry (empty msgid) and entries with an empty msgstr are left out: they translate
// nothing. Plural forms are not read.
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class PoFile {
public:
    using Table = std::unordered_map<std::string, std::string>;
    /// Fills `table` from `text`. On damaged input returns false, leaves `table` empty and says
    /// where and why in `error` ("line 12: ...").
    static bool Parse(std::string_view text, Table& table, std::string& error);
};

} // namespace engine
