/*
 * Turns JSON values into typed component fields and checks them against the rules declared for
 * those fields. The ReadField overloads test the JSON type before converting, so a mismatch is
 * reported through LoadContext::Fail with a readable message. The CheckRange overloads pass each
 * number or vector part on to CheckNumber. The code relies on Fail throwing: the lines after a
 * failed check assume that the check held.
 */
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/content/ComponentRegistry.h"

namespace engine {
namespace {
// Default stream formatting keeps six significant digits: 0.1 prints as 0.1, and 1234567 as
// 1.23457e+06.
std::string NumberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Read as a double first: converting a JSON number beyond a float's range to float is undefined.
float FiniteFloat(const nlohmann::json& j, LoadContext& ctx) {
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > FieldRule::DEFAULT_LIMIT)
        ctx.Fail("the number " + NumberText(v) + " is outside ±" + NumberText(FieldRule::DEFAULT_LIMIT));
    return static_cast<float>(v);
}

float NumberAt(const nlohmann::json& j, size_t i, LoadContext& ctx) {
    if (!j[i].is_number()) ctx.Fail("expected numbers in the array");
    return FiniteFloat(j[i], ctx);
}

void CheckNumber(double v, const FieldRule& rule, LoadContext& ctx) {
    // The comparisons are negated so that NaN, which compares false with everything, counts as out
    // of range. With a minimum of 0, aboveMin refuses 0 itself and lets 0.1 through; without it 0
    // passes too.
    const bool low = rule.aboveMin ? !(v > rule.min) : !(v >= rule.min);
    if (!std::isfinite(v) || low || !(v <= rule.max)) {
        ctx.Fail("the value " + NumberText(v) + " is outside " + (rule.aboveMin ? "(" : "[") + NumberText(rule.min) + ", " +
                 NumberText(rule.max) + "]");
    }
}
} // namespace

void CheckRange(int value, const FieldRule& rule, LoadContext& ctx) {
    // Integers are checked only when the field declared a rule, while the float, double and vector
    // overloads check against whatever bounds the rule holds.
    if (rule.declared) CheckNumber(value, rule, ctx);
}
void CheckRange(float value, const FieldRule& rule, LoadContext& ctx) { CheckNumber(value, rule, ctx); }
void CheckRange(double value, const FieldRule& rule, LoadContext& ctx) { CheckNumber(value, rule, ctx); }
void CheckRange(const Vector2& value, const FieldRule& rule, LoadContext& ctx) {
    CheckNumber(value.x, rule, ctx);
    CheckNumber(value.y, rule, ctx);
}
void CheckRange(const Vector3& value, const FieldRule& rule, LoadContext& ctx) {
    CheckNumber(value.x, rule, ctx);
    CheckNumber(value.y, rule, ctx);
    CheckNumber(value.z, rule, ctx);
}

void CheckNotNull(const nlohmann::json& j, const FieldRule& rule, LoadContext& ctx) {
    // Looks one level deep: with noNull set, null and [1, null] fail, but a null inside a nested
    // array or object is not noticed here.
    if (!rule.noNull) return;
    if (j.is_null()) ctx.Fail("may not be null");
    if (j.is_array()) {
        for (const auto& item : j) {
            if (item.is_null()) ctx.Fail("may not hold null");
        }
    }
}

float ReadFiniteFloat(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    return FiniteFloat(j, ctx);
}

void ReadField(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    out = j.get<bool>();
}

void ReadField(const nlohmann::json& j, int& out, LoadContext& ctx) {
    // A double holds both int limits exactly, so the range test below has no rounding at its
    // edges.
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (j.is_number_float()) {
        // 3.0 is accepted as 3; 3.5 is not an integer, and 3e9 does not fit.
        const double v = j.get<double>();
        // NaN differs from its own floor and fails here. Infinity equals its floor and is stopped
        // by the range test that follows, before the cast, which would be undefined for it.
        if (std::floor(v) != v) ctx.Fail("expected an integer");
        if (!(v >= lowest && v <= highest)) ctx.Fail("integer out of range");
        out = static_cast<int>(v);
        return;
    }
    // The library answers true here for signed and unsigned integers alike, so unsigned values go
    // on to the check below.
    if (!j.is_number_integer()) ctx.Fail("expected an integer");
    // A large unsigned number read as signed would wrap round to a small one.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
        ctx.Fail("integer out of range");
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) ctx.Fail("integer out of range");
    out = static_cast<int>(v);
}

void ReadField(const nlohmann::json& j, float& out, LoadContext& ctx) { out = ReadFiniteFloat(j, ctx); }

void ReadField(const nlohmann::json& j, double& out, LoadContext& ctx) {
    // No DEFAULT_LIMIT applies to doubles, only finiteness. That test comes after the assignment,
    // so `out` has already changed when it fails.
    if (!j.is_number()) ctx.Fail("expected a number");
    out = j.get<double>();
    if (!std::isfinite(out)) ctx.Fail("expected a finite number");
}

void ReadField(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text");
    out = j.get<std::string>();
}

void ReadField(const nlohmann::json& j, Vector2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2) ctx.Fail("expected [x, y]");
    out = {NumberAt(j, 0, ctx), NumberAt(j, 1, ctx)};
}

void ReadField(const nlohmann::json& j, Vector3& out, LoadContext& ctx) {
    // The third number may be left out: [1, 2] reads as (1, 2, 0).
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ctx.Fail("expected [x, y, z]");
    out = {NumberAt(j, 0, ctx), NumberAt(j, 1, ctx), j.size() == 3 ? NumberAt(j, 2, ctx) : 0.0f};
}

void ReadField(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') ctx.Fail("expected a colour \"#rrggbb[aa]\"");
        // Reads two hex digits as a channel: "80" is 128, which gives about 0.502. stoi stops
        // quietly at a character it cannot use, so the count of characters used is compared with
        // 2; "8g" uses one and fails.
        auto hex = [&](size_t at) {
            const std::string part = s.substr(at, 2);
            size_t used = 0;
            int v = 0;
            try {
                v = std::stoi(part, &used, 16);
            } catch (...) {
                used = 0;
            }
            if (used != 2) ctx.Fail("bad colour digits in \"" + s + "\"");
            return static_cast<float>(v) / 255.0f;
        };
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.Fail("expected [r, g, b, a] or \"#rrggbb\"");
    // Array channels are taken as given: they are neither divided by 255 nor held to 0-1.
    out = {NumberAt(j, 0, ctx), NumberAt(j, 1, ctx), NumberAt(j, 2, ctx), j.size() == 4 ? NumberAt(j, 3, ctx) : 1.0f};
}

std::string ReadRefId(const nlohmann::json& j, LoadContext& ctx) {
    // Null means no reference and gives an empty id. Whether the id names anything is not checked
    // here.
    if (j.is_null()) return {};
    if (!j.is_string()) ctx.Fail("expected the id of an object or component of this file");
    return j.get<std::string>();
}

size_t ReadArraySize(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array");
    return j.size();
}

// There is no bounds check, so `i` must be below the size that ReadArraySize returned for the same
// array.
const nlohmann::json& ArrayItem(const nlohmann::json& j, size_t i) { return j[i]; }

int ReadEnumField(const nlohmann::json& j, const std::vector<std::pair<std::string, int>>& names, LoadContext& ctx) {
    // A number must equal one of the listed values. 1.0 is a float to the library, so it skips
    // this branch and is refused as not being a name.
    if (j.is_number_integer()) {
        int v = 0;
        ReadField(j, v, ctx);
        for (const auto& [n, value] : names) {
            if (value == v) return v;
        }
        ctx.Fail("no such value " + std::to_string(v));
    }
    if (!j.is_string()) ctx.Fail("expected a name");
    const std::string s = j.get<std::string>();
    for (const auto& [n, value] : names) {
        // Names must match exactly, including case; with duplicates the first entry wins.
        if (n == s) return value;
    }
    std::string known;
    for (const auto& [n, value] : names) known += (known.empty() ? "" : ", ") + n;
    ctx.Fail("unknown value \"" + s + "\" (one of: " + known + ")");
    return 0;  // not reached: Fail throws
}

} // namespace engine
