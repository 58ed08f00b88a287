/*
 * Turns command-line arguments into values in variables the caller owns. The typed registration
 * methods all end in Add, which stores each option with a reader: a closure that takes the
 * argument's text, writes its target and returns an error text, empty on success. Parse matches
 * arguments by exact name, hands each to its reader, then runs the cross-option checks. Targets
 * are captured by reference, so they must outlive every later Parse. Usage and TakesValue read the
 * same table.
 */
#include "engine/app/OptionTable.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace engine {

void OptionTable::Add(Option option) {
    for (const auto& o : _options) {
        // Two owners of one name would silently shadow each other.
        if (o.name == option.name) throw std::logic_error("option " + option.name + " is registered twice");
    }
    _options.push_back(std::move(option));
}

void OptionTable::Flag(Group group, std::string name, std::string help, bool& target) {
    Flag(group, std::move(name), std::move(help), [&target] { target = true; });
}

void OptionTable::Flag(Group group, std::string name, std::string help, std::function<void()> onSeen) {
    // The empty value name is what marks a flag: Parse then leaves the next argument alone and
    // calls the reader with an empty string.
    Add({group, std::move(name), "", std::move(help), [onSeen = std::move(onSeen)](const std::string&) {
             onSeen();
             return std::string();
         }});
}

void OptionTable::Value(Group group, std::string name, std::string valueName, std::string help, Reader read) {
    Add({group, std::move(name), std::move(valueName), std::move(help), std::move(read)});
}

void OptionTable::Text(Group group, std::string name, std::string valueName, std::string help, std::string& target) {
    Value(group, std::move(name), std::move(valueName), std::move(help), [&target](const std::string& v) {
        target = v;
        return std::string();
    });
}

namespace {
// The message is built once, at registration, and copied into the reader with the bounds. Both the
// target and `given`, which may be null, are written only after the range test, so a refused value
// changes neither. With bounds 1 to 10, "12" parses but returns the message.
OptionTable::Reader IntegerReader(const std::string& name, int64_t min, int64_t max, bool* given,
                                  std::function<void(int64_t)> store) {
    const std::string message = name + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return [=](const std::string& v) {
        int64_t n = 0;
        if (!OptionTable::ParseInt64(v, n) || n < min || n > max) return message;
        store(n);
        if (given) *given = true;
        return std::string();
    };
}
} // namespace

void OptionTable::Integer(Group group, std::string name, std::string valueName, std::string help, int64_t& target,
                          int64_t min, int64_t max, bool* given) {
    Reader read = IntegerReader(name, min, max, given, [&target](int64_t n) { target = n; });
    Value(group, std::move(name), std::move(valueName), std::move(help), std::move(read));
}

void OptionTable::Integer(Group group, std::string name, std::string valueName, std::string help, int& target, int min,
                          int max, bool* given) {
    // The narrowing cast cannot lose anything, because the reader has already held n between two
    // int bounds. The reader must also be built before the next line moves `name` away.
    Reader read = IntegerReader(name, min, max, given, [&target](int64_t n) { target = static_cast<int>(n); });
    Value(group, std::move(name), std::move(valueName), std::move(help), std::move(read));
}

void OptionTable::Choice(Group group, std::string name, std::vector<std::string> choices, std::string help,
                         std::string& target) {
    std::string list;
    // The joined list serves as both the value name in the usage and the end of the error message:
    // "a" and "b" give "a|b".
    for (size_t i = 0; i < choices.size(); ++i) list += (i ? "|" : "") + choices[i];
    std::string message = name + " takes one of " + list;
    Value(group, std::move(name), list, std::move(help), [&target, choices, message](const std::string& v) {
        for (const auto& c : choices) {
            if (c == v) {
                target = v;
                return std::string();
            }
        }
        return message;
    });
}

void OptionTable::AddCheck(Check check) { _checks.push_back(std::move(check)); }

// Stops at the first problem, and targets written by earlier arguments keep their new values. A
// repeated option runs its reader again, so for plain targets the last one wins.
OptionTable::Result OptionTable::Parse(int argc, const char* const* argv, std::string& error) const {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return Result::Help;
        if (a == "--version") return Result::Version;
        const Option* option = nullptr;
        for (const auto& o : _options) {
            if (o.name == a) option = &o;
        }
        if (!option) {
            error = "unknown option " + a;
            return Result::Bad;
        }
        std::string value;
        if (!option->valueName.empty()) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return Result::Bad;
            }
            // The next argument is taken whatever it looks like, so "--help" right after an option
            // that needs a value becomes that value.
            value = argv[++i];
        }
        error = option->read(value);
        if (!error.empty()) return Result::Bad;
    }
    // Checks wait until every argument is read, so they can compare options whatever order they
    // were given in. Help and version return before reaching them.
    for (const auto& check : _checks) {
        error = check();
        if (!error.empty()) return Result::Bad;
    }
    return Result::Run;
}

// False covers both a flag and a name that is not in the table.
bool OptionTable::TakesValue(const std::string& name) const {
    for (const auto& o : _options) {
        if (o.name == name) return !o.valueName.empty();
    }
    return false;
}

std::string OptionTable::Usage(const std::string& program) const {
    std::string out = "usage: " + program + " [options]\n";
    for (Group group : {Group::Engine, Group::Game}) {
        out += group == Group::Engine ? "\nengine options:\n" : "\ngame options:\n";
        if (group == Group::Engine) out += "  --help                this text\n  --version             the version and the commit it was built from\n";
        for (const auto& o : _options) {
            if (o.group != group) continue;
            std::string left = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
            // Long left columns push their text onto the next line instead of off the screen.
            if (left.size() < 24) {
                left.resize(24, ' ');
            } else {
                left += "\n" + std::string(24, ' ');
            }
            out += left + o.help + "\n";
        }
    }
    return out;
}

bool OptionTable::ParseInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    // errno, cleared above because strtoll never resets it, catches overflow. The end test refuses
    // trailing text such as "12x" and input without digits. `out` is written only on success.
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool OptionTable::ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // strtod also accepts "inf" and "nan" as numbers, so the finite test is needed to refuse them.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

} // namespace engine
