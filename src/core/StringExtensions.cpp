/*
 * Cuts a string into pieces with a left-to-right search for the separator.
 */
#include "src/core/StringExtensions.h"

std::vector<std::string> StringExtensions::Split(const std::string& self, const std::string& separator) {
    std::vector<std::string> out;
    if (separator.empty()) {
        out.push_back(self);
        return out;
    }
    size_t start = 0;
    for (size_t at = self.find(separator); at != std::string::npos; at = self.find(separator, start)) {
        out.push_back(self.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest after the last separator, possibly empty: "a,b," cut at "," gives "a", "b" and "".
    out.push_back(self.substr(start));
    return out;
}
