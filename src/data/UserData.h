#pragma once
// The play count and the first-play flag, for callers that do not hold a record component. The
// play count goes through GameDataManager; without one (reported by its lookup) it reads 0 and
// a write is dropped.
#include <string>

class UserData {
public:
    static inline const std::string FirstCountKey = "FirstCountKey";

    static int PlayCount();
    static void SetPlayCount(int value);
    /// 0 until the first game has ended, then 1.
    static int FirstCount();
    static void SetFirstCount(int value);
};
