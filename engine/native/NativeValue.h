#pragma once
// Arguments of a call to a native object: 32-bit integers and texts, as the bridge carries them.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using NativeValue = std::variant<std::int32_t, std::string>;
using NativeArgs = std::vector<NativeValue>;

/// The arguments as a JSON array (integers as numbers, texts as strings), for the event stream.
nlohmann::json NativeArgsToJson(const NativeArgs& args);

} // namespace engine
