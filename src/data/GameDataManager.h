#pragma once
// The game's records: play count, best cleared stage, head skin, head size and the two friction
// values, each a text entry of the preference store. A stored record the game cannot use (text
// that is no number, a skin that does not exist) is reported once and read as its default, so one
// damaged entry never stops the records after it from being kept. The best stage and the play
// count merge by keeping the larger when two games share the store.
#include <set>
#include <string>

#include "src/data/DataManager.h"

class GameDataManager : public DataManager<GameDataManager> {
public:
    static constexpr const char* PLAY_COUNT_KEY = "PLAY_COUNT_KEY";
    static constexpr int PLAY_COUNT_DEFULT = 0;
    static constexpr const char* HIGH_SCORE_KEY = "HIGH_SCORE_KEY";
    static constexpr int HIGH_SCORE_DEFULT = 0;
    static constexpr const char* PLAYER_FRICTION_KEY = "PLAYER_FRICTION_KEY";
    static constexpr float PLAYER_FRICTION_DFT = 0.0f;
    static constexpr const char* WIG_FRICTION_KEY = "WIG_FRICTION_KEY";
    static constexpr float WIG_FRICTION_DFT = 0.0f;
    static constexpr const char* PLAYER_SKIN_KEY = "PLAYER_SKIN";
    static constexpr int PLAYER_SKIN_DFT = 0;
    static constexpr const char* PLAYER_SIZE_KEY = "PLAYER_SIZE";
    static constexpr float PLAYER_SIZE_DFT = 0.7f;
    /// Every save of the play count is capped here.
    static constexpr int PLAY_COUNT_MAX = 999999999;
    /// The largest head size factor a stored record may hold (the game's own are below 1).
    static constexpr float MAX_PLAYER_SIZE = 10.0f;

    int LoadPlayCount();
    void IncreasePlayCount();
    void SavePlayCount(int value);
    int LoadHighScore();
    /// Keeps the larger of the stored best and `score`; true when `score` is a new best.
    bool UpdateHighScore(int score);
    void SavePlayerFriction(float value);
    float LoadPlayerFriction();
    void SaveWigFriction(float value);
    float LoadWigFriction();
    void SavePlayerSkin(int skinId);
    int LoadPlayerSkin();
    void SavePlayerSize(float value);
    float LoadPlayerSize();

private:
    template <class V>
    V LoadRecord(const char* key, V fallback, bool (*usable)(V));

    std::set<std::string> _reported;
};
