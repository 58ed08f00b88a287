#pragma once
// The command line as a table: the engine adds its options, the game adds its own, and one
// parser and one usage text serve both. Each option writes straight into its owner's struct, so
// adding one is a single call:
//     table.Flag(OptionTable::Group::Game, "--cheats", "allow the cheat panel", options.cheats);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class OptionTable {
public:
    enum class Group { Engine, Game };
    enum class Result { Run, Help, Version, Bad };
    /// Reads one option's value; returns the message for a bad value, or "" when it is fine.
    using Reader = std::function<std::string(const std::string& value)>;
    /// Runs after every argument was read, to check options against each other (same contract).
    using Check = std::function<std::string()>;

    /// An option without a value.
    void Flag(Group group, std::string name, std::string help, bool& target);
    void Flag(Group group, std::string name, std::string help, std::function<void()> onSeen);
    /// An option with a value; `valueName` is shown in the usage ("--seed S").
    void Value(Group group, std::string name, std::string valueName, std::string help, Reader read);
    void Text(Group group, std::string name, std::string valueName, std::string help, std::string& target);
    /// A whole number in [min, max]; `given` (optional) is set when the option appears.
    void Integer(Group group, std::string name, std::string valueName, std::string help, int64_t& target,
                 int64_t min, int64_t max, bool* given = nullptr);
    void Integer(Group group, std::string name, std::string valueName, std::string help, int& target, int min,
                 int max, bool* given = nullptr);
    /// One of `choices`; the usage lists them.
    void Choice(Group group, std::string name, std::vector<std::string> choices, std::string help,
                std::string& target);
    void AddCheck(Check check);

    /// `--help`/`-h` gives Help and `--version` Version, whichever comes first (what follows is
    /// not read); an unknown option, a missing or bad value or a failed check gives Bad with
    /// `error` set. Options may repeat; the last one wins for single values.
    Result Parse(int argc, const char* const* argv, std::string& error) const;
    std::string Usage(const std::string& program) const;
    /// Whether `name` is an option that reads a value (the next argument).
    bool TakesValue(const std::string& name) const;

    static bool ParseInt64(const std::string& text, int64_t& out);
    static bool ParseDouble(const std::string& text, double& out);

private:
    struct Option {
        Group group = Group::Engine;
        std::string name;
        std::string valueName;  // empty: a flag
        std::string help;
        Reader read;
    };
    void Add(Option option);

    std::vector<Option> _options;
    std::vector<Check> _checks;
};

} // namespace engine
