#pragma once
// One preference entry: an integer, a float or a string, as the store keeps them.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<std::int32_t, float, std::string>;
using PrefEntries = std::map<std::string, PrefValue>;

} // namespace engine
