/*
 * Records each native call as an event, with its arguments as JSON, before passing it to the
 * object's Invoke.
 */
#include "engine/native/NativeObject.h"

#include <nlohmann/json.hpp>

#include "engine/core/EventLog.h"

namespace engine {

nlohmann::json NativeArgsToJson(const NativeArgs& args) {
    // An explicit array makes a call without arguments log [] instead of null.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& a : args) {
        if (const auto* i = std::get_if<std::int32_t>(&a)) {
            out.push_back(*i);
        } else {
            out.push_back(std::get<std::string>(a));
        }
    }
    return out;
}

void NativeObject::Call(const std::string& method, const NativeArgs& args) {
    EventLog::Emit("native_call", nlohmann::json{{"method", method}, {"args", NativeArgsToJson(args)}});
    Invoke(method, args);
}

} // namespace engine
