/*
 * Builds random text one letter index at a time.
 */
#include "src/core/StringUtils.h"

#include "engine/core/Random.h"

std::string StringUtils::GenerateRandomString(int length) {
    std::string out;
    if (length <= 0) return out;
    out.reserve(static_cast<size_t>(length));
    const int n = static_cast<int>(ALPHABET_CHARS.size());
    // n is 26, one past the last valid index, so this relies on Range leaving out its upper bound.
    for (int i = 0; i < length; ++i) out.push_back(ALPHABET_CHARS[static_cast<size_t>(engine::Random::Range(0, n))]);
    return out;
}
