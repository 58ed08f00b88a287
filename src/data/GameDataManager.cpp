/*
 * Keeps the game's records on top of DataManager's typed Save and Load. Loads go through
 * LoadRecord, which turns unreadable text and out-of-range values into the default, so callers get
 * only usable values. Range checks for friction, skin and size sit on the load side; their saves
 * write what they are given. KeepLarger is registered with the preference store separately, for
 * the best stage and the play count.
 */
#include "src/data/GameDataManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "src/core/ValueData.h"

WIGDROP_COMPONENT(GameDataManager);

namespace {
std::optional<double> StoredNumber(const engine::PrefValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    if (!text) return std::nullopt;
    const engine::NumberFormat& format = engine::NumberFormat::Current();
    // Whole numbers are tried first because a float cannot hold every large integer: 16777217
    // would turn into 16777216 and tie with a smaller count.
    if (const auto whole = format.ParseInt64(*text)) return static_cast<double>(*whole);
    if (const auto number = format.ParseFloat(*text)) return static_cast<double>(*number);
    return std::nullopt;
}

// Two games on one store each flush their own count and best; the larger must survive whichever
// flushes last. A value that does not read loses to one that does.
engine::PrefValue KeepLarger(const engine::PrefValue& onDisk, const engine::PrefValue& ours) {
    const auto disk = StoredNumber(onDisk);
    const auto mine = StoredNumber(ours);
    // If neither side reads as a number, ours is kept.
    if (!mine) return disk ? onDisk : ours;
    if (!disk) return ours;
    return *disk > *mine ? onDisk : ours;
}

// Initialising this global runs the lambda, and that registers the rules; the bool itself is not
// read.
[[maybe_unused]] const bool g_mergeRules = [] {
    engine::Prefs::SetMergeRule(GameDataManager::HIGH_SCORE_KEY, KeepLarger);
    engine::Prefs::SetMergeRule(GameDataManager::PLAY_COUNT_KEY, KeepLarger);
    return true;
}();
} // namespace

// The type of fallback picks the Load overload. It is also what Load returns for an absent or
// empty entry, so it has to pass usable itself, or a missing record would be reported as damaged.
template <class V>
V GameDataManager::LoadRecord(const char* key, V fallback, bool (*usable)(V)) {
    std::string problem;
    try {
        const V value = Load(key, fallback);
        if (usable(value)) return value;
        problem = "holds a value the game cannot use";
    } catch (const DataFormatError& e) {
        problem = e.what();
    }
    // Once per key and run: the record is read every frame by some screens.
    if (_reported.insert(key).second) {
        engine::Log::Error(std::string("record ") + key + ": " + problem + "; using the default until it is saved again");
    }
    // The damaged entry stays in the store until a save replaces it.
    return fallback;
}

int GameDataManager::LoadPlayCount() {
    return LoadRecord(PLAY_COUNT_KEY, PLAY_COUNT_DEFULT, +[](int v) { return v >= 0; });
}

void GameDataManager::IncreasePlayCount() {
    const int count = LoadPlayCount();
    // Comparing before adding keeps count + 1 from overflowing, even if the stored record is the
    // largest int.
    SavePlayCount(count >= PLAY_COUNT_MAX ? PLAY_COUNT_MAX : count + 1);
}

void GameDataManager::SavePlayCount(int value) { Save(PLAY_COUNT_KEY, std::min(value, PLAY_COUNT_MAX)); }

int GameDataManager::LoadHighScore() {
    return LoadRecord(HIGH_SCORE_KEY, HIGH_SCORE_DEFULT, +[](int v) { return v >= 0; });
}

bool GameDataManager::UpdateHighScore(int score) {
    // The best is written through the float form; for a stage number that is plain digits,
    // which the integer load reads back.
    const float old = static_cast<float>(LoadHighScore());
    const float s = static_cast<float>(score);
    // Written even when the old best wins, which also replaces a damaged entry: unreadable text
    // loads as 0, so a score of 0 stores 0 and returns false.
    Save(HIGH_SCORE_KEY, old >= s ? old : s);
    return s > old;
}

namespace {
// NaN and negatives already fail the comparison; isfinite is needed to reject positive infinity.
bool UsableFriction(float v) { return std::isfinite(v) && v >= 0.0f; }
} // namespace

void GameDataManager::SavePlayerFriction(float value) { Save(PLAYER_FRICTION_KEY, value); }
float GameDataManager::LoadPlayerFriction() { return LoadRecord(PLAYER_FRICTION_KEY, PLAYER_FRICTION_DFT, UsableFriction); }
void GameDataManager::SaveWigFriction(float value) { Save(WIG_FRICTION_KEY, value); }
float GameDataManager::LoadWigFriction() { return LoadRecord(WIG_FRICTION_KEY, WIG_FRICTION_DFT, UsableFriction); }
void GameDataManager::SavePlayerSkin(int skinId) { Save(PLAYER_SKIN_KEY, skinId); }
int GameDataManager::LoadPlayerSkin() {
    // Ids 0 to 3 pass, which are the valid indexes of ValueData::HairSkinsBySkinId.
    return LoadRecord(PLAYER_SKIN_KEY, PLAYER_SKIN_DFT, +[](int v) { return v >= 0 && v < ValueData::SKIN_NUM; });
}
void GameDataManager::SavePlayerSize(float value) { Save(PLAYER_SIZE_KEY, value); }
float GameDataManager::LoadPlayerSize() {
    return LoadRecord(PLAYER_SIZE_KEY, PLAYER_SIZE_DFT, +[](float v) { return std::isfinite(v) && v > 0.0f && v <= MAX_PLAYER_SIZE; });
}
