#pragma once
// Runs one stage attempt in the scene "Game": loads the stage scene, gives the head and the wig
// their skin, size and friction when they register, starts, pauses, resumes and ends the game
// once, and shows the result a fixed time after the end.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "src/core/SingletonComponent.h"

class Player;
class Wig;

class GameManager : public SingletonComponent<GameManager> {
public:
    static constexpr float CLEAR_RESULT_DELAY = 3.0f;
    static constexpr float MISS_RESULT_DELAY = 1.8f;

    GameManager();

    bool IsPlayingGame() const { return _isPlayingGame; }

    /// Scene-set: when set, no stage scene is loaded (a head and wig placed in "Game" still work).
    bool IsDebug = false;
    /// Hair sprite names by hair skin index (ValueData::HairSkinsBySkinId).
    std::vector<std::string> HairSkins;

    /// Raised once per game with the outcome; on pause (true) and resume (false); at the result.
    engine::Event<bool> OnGameEnd;
    engine::Event<bool> OnGamePause;
    engine::Event<bool> OnGameResult;

    void GameStart();
    /// Causes a game ends with, as the `game_end` event reports them.
    static constexpr const char* CAUSE_RIDING = "riding";
    static constexpr const char* CAUSE_BOTTOM_LINE = "bottom line";
    static constexpr const char* CAUSE_FALLEN_OFF = "fallen off";
    static constexpr const char* CAUSE_FROZEN = "frozen";
    /// `cause` is what ended it; by default the riding count (a clear) or the bottom line.
    void GameEnd(bool isClear, const char* cause = nullptr);
    void Pause();
    void Resume();

    void RegisterPlayer(Player* player);
    void RegisterWig(Wig* wig);
    Player* RegisteredPlayer() const { return _player.Get(); }
    Wig* RegisteredWig() const { return _wig.Get(); }

    void UpdateSkin();
    void UpdateFriction();
    void UpdateHeadSize();
    void SoftUpdateWigSkin(Wig* wig);

    /// Steps still waiting for a head or a wig (tests look at the queues).
    size_t PendingPlayerSteps() const { return _onPlayerRegistered.size(); }
    size_t PendingWigSteps() const { return _onWigRegistered.size(); }

    void Awake() override;
    void Start() override;
    /// Escape, P or a pad's east or Start button pauses a game in play and resumes a paused one.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void DumpState(nlohmann::json& out) const override;

    static void DeclareFields(engine::FieldList<GameManager>& f);

    /// The saved head skin and head size, or their defaults when the records cannot be read.
    static int SavedSkin();
    static float SavedHeadSize();

private:
    struct PendingStep {
        int id = 0;
        std::function<void()> run;
    };
    using StepList = std::vector<PendingStep>;

    void Queue(StepList& list, std::function<void(int id)> step);
    static void Dequeue(StepList& list, int id);
    static void RunPending(const StepList& list);
    void ResultStep(bool isClear);
    void KeepRecords(int stageNo, bool isClear);
    void SkipReplay();
    void OnOverlay() override;
    void PutAwayThePlay(const Wig* carried);
    void ApplyHeadSkin();
    void ApplyWigSkin(Wig* wig);
    void ApplyHeadFriction();
    void ApplyWigFriction();
    void ApplyHeadSize();

    bool _isPlayingGame = false;
    bool _gameStarted = false;
    bool _gameEnded = false;
    bool _isReplay = false;  // a kept attempt played back: it changes no record
    bool _resultShown = false;
    std::string _cause;
    engine::Ref<engine::GameObject> _confettiEffect;
    engine::Ref<engine::GameObject> _gameClearBG;
    engine::Ref<engine::GameObject> _lightEffect;
    engine::Ref<Player> _player;
    engine::Ref<Wig> _wig;
    /// The wig a clear was won with, which the head carries at the result: the one riding when
    /// the count-down ran out (without a riding report, the registered wig). Empty on a miss.
    engine::Ref<Wig> _clearedWig;
    /// The roots of "Game" as it was loaded: what joins them later came with the play.
    std::vector<engine::Ref<engine::GameObject>> _sceneRoots;
    StepList _onPlayerRegistered;
    StepList _onWigRegistered;
    int _nextStepId = 1;
};
