#pragma once
#include <string>

class StringUtils {
public:
    static inline const std::string ALPHABET_CHARS = "abcdefghijklmnopqrstuvwxyz";
    /// `length` letters, each drawn uniformly from ALPHABET_CHARS; 0 or less gives "". Drawn
    /// from the game's seeded random source, so that a run replays with its seed (and two calls
    /// in the same clock tick do not return the same text).
    static std::string GenerateRandomString(int length);
};
