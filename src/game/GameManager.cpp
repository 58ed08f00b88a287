#include "src/game/GameManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/app/CrashHandler.h"
#include "engine/app/ReplayPlayer.h"
#include "engine/core/EventLog.h"
#include "engine/core/Localization.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventDelegate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/UIFocus.h"
#include "src/audio/BGMManager.h"
#include "src/audio/CustomVibration.h"
#include "src/audio/SEManager.h"
#include "src/core/AudioName.h"
#include "src/core/ComponentExtentsion.h"
#include "src/core/SceneName.h"
#include "src/core/ValueData.h"
#include "src/game/AttemptReplays.h"
#include "src/game/CacheManager.h"
#include "src/game/Player.h"
#include "src/game/RidingCounter.h"
#include "src/game/Wig.h"
#include "src/game/WigFragment.h"
#include "src/data/GameDataManager.h"
#include "src/data/UserData.h"
#include "src/native/CommonNativeManager.h"
#include "src/native/RankingManager.h"
#include "src/game/GameClear.h"
#include "src/debug/UICheat.h"
#include "src/game/GameUIManager.h"
#include "src/ui/SettingsWindow.h"

WIGDROP_COMPONENT(GameManager);
// The pause and resume controls of the in-game screens call these.
WIGDROP_UI_METHOD(GameManager, Pause);
WIGDROP_UI_METHOD(GameManager, Resume);

using engine::GameObject;
using engine::Ref;
using engine::Runtime;

void GameManager::DeclareFields(engine::FieldList<GameManager>& f) {
    f.Add("IsDebug", &GameManager::IsDebug)
        .Add("HairSkins", &GameManager::HairSkins)
        .Add("_confettiEffect", &GameManager::_confettiEffect)
        .Add("_gameClearBG", &GameManager::_gameClearBG)
        .Add("_lightEffect", &GameManager::_lightEffect);
}

GameManager::GameManager() {
    OnGameEnd.AddPermanent([](bool) {});
    OnGamePause.AddPermanent([](bool) {});
    OnGameResult.AddPermanent([](bool) {});
}

namespace {
void ReportAnalytic(const std::string& key) {
    if (CommonNativeManager* native = CommonNativeManager::Instance()) native->ReportAnalytic(key);
}

int CurrentStageNo() {
    CacheManager* cache = CacheManager::Instance();
    return cache ? cache->StageNo : 1;
}
} // namespace

void GameManager::Awake() {
    if (Instance() != this) {
        Runtime::Current().Destroy(gameObject());
        return;
    }
    if (GameObject* confetti = _confettiEffect.Get()) confetti->SetActive(false);
    _isPlayingGame = false;
    _isReplay = engine::ReplayPlayer::Active();
    if (const engine::Scene* own = gameObject()->GetScene()) {
        for (GameObject* root : own->RootObjects()) _sceneRoots.emplace_back(root);
    }
    if (IsDebug) return;
    Runtime& runtime = Runtime::Current();
    if (runtime.GetActiveScene() && runtime.GetActiveScene()->Name() == SceneName::GAME) {
        runtime.LoadScene(ValueData::GetStageName(CurrentStageNo()), engine::LoadSceneMode::Additive);
    }
}

void GameManager::Start() {
    if (CacheManager* cache = CacheManager::Instance()) cache->IsClear = false;
    engine::CrashHandler::SetNote("stage", std::to_string(CurrentStageNo()));
    if (GameUIManager* ui = GameUIManager::Instance()) {
        ui->SetStageNoLabel(CurrentStageNo());
        ui->SetInGameAlpha(1.0f);
    }
    if (BGMManager* bgm = BGMManager::Instance()) bgm->PlayBGM(AudioName::BGM_IN_GAME, BGMManager::BGM_FADE_SPEED_RATE_IMMEDIATELY);
    UpdateSkin();
    UpdateFriction();
    UpdateHeadSize();
}

void GameManager::GameStart() {
    engine::Time::SetTimeScale(1.0f);
    _isPlayingGame = true;
    _gameStarted = true;
    engine::EventLog::Emit("game_start", {{"stage", CurrentStageNo()}});
    if (!_isReplay) ReportAnalytic("GamePlayCount");
}

void GameManager::GameEnd(bool isClear, const char* cause) {
    if (!_isPlayingGame || _gameEnded) return;
    _isPlayingGame = false;
    _gameEnded = true;
    if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowPausePanel(false);
    if (BGMManager* bgm = BGMManager::Instance()) bgm->FadeOutBGM(BGMManager::BGM_FADE_SPEED_RATE_HIGH);
    float resultDelay = MISS_RESULT_DELAY;
    if (isClear) {
        GameUIManager* ui = GameUIManager::Instance();
        RidingCounter* counter = ui ? ui->Counter() : nullptr;
        Wig* rider = counter ? counter->Rider() : nullptr;
        _clearedWig = rider ? rider : _wig.Get();
        if (GameObject* confetti = _confettiEffect.Get()) confetti->SetActive(true);
        CustomVibration::Do(EVibrationType::Success, true);
        StartRoutine(ComponentExtentsion::DelayMethod(this, 0.0f, [] {
            if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::JINGLE_CLEAR, 0.0f, 1.0f, 1.0f);
        }));
        resultDelay = CLEAR_RESULT_DELAY;
    } else {
        CustomVibration::Do(EVibrationType::Failed, true);
        if (SEManager* se = SEManager::Instance()) se->PlaySE(AudioName::SE_GAME_OVER, 0.0f, 1.0f, 1.0f);
    }
    if (!cause) cause = isClear ? CAUSE_RIDING : CAUSE_BOTTOM_LINE;
    engine::EventLog::Emit("game_end", {{"cleared", isClear}, {"cause", cause}});
    _cause = cause;
    StartRoutine(ComponentExtentsion::DelayMethod<bool>(
        this, resultDelay, [self = Ref<GameManager>(this)](bool clear) {
            if (GameManager* gm = self.Get()) gm->ResultStep(clear);
        },
        isClear));
    OnGameEnd.Invoke(isClear);
}

void GameManager::ResultStep(bool isClear) {
    if (_resultShown) return;
    _resultShown = true;
    const int stageNo = CurrentStageNo();
    if (CacheManager* cache = CacheManager::Instance()) cache->IsClear = isClear;
    if (_isReplay) {
        engine::EventLog::Emit("replay_watched", {{"stage", stageNo}, {"cleared", isClear}});
    } else {
        KeepRecords(stageNo, isClear);
        if (AttemptReplays* attempts = AttemptReplays::Instance()) attempts->Finish(isClear, _cause);
    }
    if (GameObject* bg = _gameClearBG.Get()) bg->SetActive(true);
    if (GameObject* light = _lightEffect.Get()) light->SetActive(isClear);

    Runtime& runtime = Runtime::Current();
    Player* player = _player.Get();
    // The head carries the wig the clear was won with; the last wig to register may be a decoy,
    // a wig still held by a gimmick or one that never reached the head.
    Wig* carried = isClear && player ? _clearedWig.Get() : nullptr;
    if (player) {
        if (carried) carried->transform().SetParent(&player->transform(), true);
        player->transform().SetPosition(ValueData::GameClearHeadPos);
        GameObject* head = player->gameObject();
        if (head->transform().Parent() == nullptr) runtime.MoveGameObjectToScene(head, runtime.GetActiveScene());
    }
    const std::string stageScene = ValueData::GetStageName(stageNo);
    if (runtime.GetSceneByName(stageScene)) runtime.UnloadSceneAsync(stageScene);
    PutAwayThePlay(carried);
    if (GameUIManager* ui = GameUIManager::Instance()) {
        ui->ShowGameClearPanel();
        ui->ShowStageNoLable(false);
    }
    engine::EventLog::Emit("result", {{"cleared", isClear}});
    OnGameResult.Invoke(isClear);
}

void GameManager::KeepRecords(int stageNo, bool isClear) {
    const bool firstGame = UserData::FirstCount() == 0;
    if (firstGame) UserData::SetFirstCount(1);
    bool newBest = false;
    if (GameDataManager* records = GameDataManager::Instance()) {
        newBest = records->UpdateHighScore(isClear ? stageNo : 0);
        // On disk before anything reports it: a crash after the clear shows must not lose it.
        records->Synchronism();
    }
    // The leaderboard follows the best stage as it grows, not only from the result screen.
    if (newBest) {
        if (RankingManager* ranking = RankingManager::Instance()) ranking->ReportScore(stageNo);
    }
    if (isClear && (stageNo <= 50 || (stageNo < 250 && stageNo % 10 == 0))) {
        ReportAnalytic("Lv_" + std::to_string(stageNo) + "_Clear");
    }
    if (firstGame) ReportAnalytic("FirstPlayCount");
}

// Wigs and the objects made during play (eagles, ice and its shards, thrown things) live in
// "Game", so unloading the stage leaves them on screen over the result panel; only the head and
// the wig it carries stay. A missed wig lies at the bottom, over the panel's buttons, and what
// the head's own effects (steam) gave off stays where the head stood.
void GameManager::PutAwayThePlay(const Wig* carried) {
    Runtime& runtime = Runtime::Current();
    for (Wig* wig : runtime.FindObjectsOfType<Wig>()) {
        if (wig != carried) wig->gameObject()->SetActive(false);
    }
    const Player* player = _player.Get();
    if (player) {
        for (engine::ParticleEmitter* emitter : player->gameObject()->GetComponentsInChildren<engine::ParticleEmitter>()) {
            emitter->Stop(true);
        }
    }
    const engine::Scene* own = gameObject()->GetScene();
    if (!own) return;
    const std::vector<GameObject*> roots = own->RootObjects();  // deactivation may reorder them
    for (GameObject* root : roots) {
        if (player && root == player->gameObject()) continue;
        const bool fromScene = std::any_of(_sceneRoots.begin(), _sceneRoots.end(),
                                           [root](const Ref<GameObject>& r) { return r.Get() == root; });
        if (!fromScene) root->SetActive(false);
    }
}

void GameManager::Pause() {
    if (!_isPlayingGame) return;
    _isPlayingGame = false;
    engine::Time::SetTimeScale(0.0f);
    if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowPausePanel(true);
    engine::EventLog::Emit("pause");
    OnGamePause.Invoke(true);
}

void GameManager::Resume() {
    // Play resumes only inside a game: a resume that comes before the help panel has gone (time
    // is held at 0 then) or after the game has ended must not start or restart play.
    const bool inGame = _gameStarted && !_gameEnded;
    if (inGame) {
        _isPlayingGame = true;
        engine::Time::SetTimeScale(1.0f);
    } else if (_gameEnded) {
        engine::Time::SetTimeScale(1.0f);
    }
    if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowPausePanel(false);
    engine::EventLog::Emit("resume");
    OnGamePause.Invoke(false);
}

void GameManager::Update() {
    if (_isReplay && engine::ReplayPlayer::SkipAsked()) SkipReplay();
    // The toolkit's back command (Escape, a pad's east or Start button) or P.
    if (!engine::UIFocus::BackDown() && !engine::Input::GetKeyDown("P")) return;
    if (SettingsWindow::HoldsKeys()) return;  // the settings window over the pause panel goes first
    if (_isPlayingGame) {
        Pause();
        return;
    }
    // Only the pause panel's own pause: the help panel and the end of a game hold play too.
    const GameUIManager* ui = GameUIManager::Instance();
    const engine::GameObject* panel = ui ? ui->PausePanel() : nullptr;
    if (panel && panel->ActiveSelf()) Resume();
}

// Skipping a kept attempt being watched goes straight to its result panel.
void GameManager::SkipReplay() {
    const engine::Replay* replay = engine::ReplayPlayer::Current();
    const nlohmann::json note = replay ? nlohmann::json::parse(replay->note, nullptr, false) : nlohmann::json();
    const bool cleared = note.is_object() && note.value("cleared", false);
    engine::ReplayPlayer::Stop();
    engine::Time::SetTimeScale(1.0f);
    _isPlayingGame = false;
    _gameEnded = true;
    if (GameUIManager* ui = GameUIManager::Instance()) ui->ShowPausePanel(false);
    ResultStep(cleared);
}

// What is on screen is a kept attempt, not play: say so, and how to leave it.
void GameManager::OnOverlay() {
    if (!_isReplay || !engine::ReplayPlayer::Playing()) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const float size = w / 24.0f;
    const engine::Rect band{w * 0.15f, h * 0.225f, w * 0.7f, size * 1.8f};  // under the stage title
    engine::Overlay::DrawRect(band, engine::Color{0.0f, 0.0f, 0.0f, 0.55f});
    engine::Overlay::DrawLabel(engine::Localization::Text("REPLAY · tap or Esc to skip"), {w * 0.5f, band.y + size * 0.3f}, size,
                               engine::Color::White(), engine::TextAlign::Center);
}

// On a desktop the window loses focus whenever the player looks elsewhere; play must not start
// again behind their back when it comes back, so the pause panel stays until they resume.
void GameManager::OnApplicationPause(bool paused) {
    if (paused) Pause();
}

// --- registration and the pending steps ----------------------------------------------------

void GameManager::Queue(StepList& list, std::function<void(int id)> step) {
    const int id = _nextStepId++;
    list.push_back({id, [step = std::move(step), id] { step(id); }});
}

void GameManager::Dequeue(StepList& list, int id) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) {
            list.erase(it);
            return;
        }
    }
}

void GameManager::RunPending(const StepList& list) {
    const StepList snapshot = list;  // steps remove themselves while the list runs
    for (const auto& step : snapshot) step.run();
}

void GameManager::RegisterPlayer(Player* player) {
    _player = player;
    RunPending(_onPlayerRegistered);
}

void GameManager::RegisterWig(Wig* wig) {
    _wig = wig;
    RunPending(_onWigRegistered);
}

void GameManager::UpdateSkin() {
    if (_player) {
        ApplyHeadSkin();
    } else {
        Queue(_onPlayerRegistered, [this](int id) {
            Dequeue(_onPlayerRegistered, id);
            ApplyHeadSkin();
        });
    }
    if (_wig) {
        ApplyWigSkin(_wig.Get());
    } else {
        // Stays queued: every wig that registers later gets the hair skin too.
        Queue(_onWigRegistered, [this](int) { ApplyWigSkin(_wig.Get()); });
    }
}

void GameManager::UpdateFriction() {
    if (_player) {
        ApplyHeadFriction();
    } else {
        Queue(_onPlayerRegistered, [this](int id) {
            Dequeue(_onPlayerRegistered, id);
            ApplyHeadFriction();
        });
    }
    if (_wig) {
        ApplyWigFriction();
    } else {
        Queue(_onWigRegistered, [this](int id) {
            Dequeue(_onWigRegistered, id);
            ApplyWigFriction();
        });
    }
}

void GameManager::UpdateHeadSize() {
    if (_player) {
        ApplyHeadSize();
    } else {
        Queue(_onPlayerRegistered, [this](int id) {
            Dequeue(_onPlayerRegistered, id);
            ApplyHeadSize();
        });
    }
}

void GameManager::SoftUpdateWigSkin(Wig* wig) { ApplyWigSkin(wig); }

int GameManager::SavedSkin() {
    GameDataManager* records = GameDataManager::Instance();
    if (!records) return GameDataManager::PLAYER_SKIN_DFT;
    return records->LoadPlayerSkin();
}

float GameManager::SavedHeadSize() {
    GameDataManager* records = GameDataManager::Instance();
    if (!records) return GameDataManager::PLAYER_SIZE_DFT;
    return records->LoadPlayerSize();
}

void GameManager::ApplyHeadSkin() {
    if (Player* player = _player.Get()) player->SelectSkin(SavedSkin());
}

void GameManager::ApplyWigSkin(Wig* wig) {
    if (!wig) return;
    const int skin = SavedSkin();
    if (skin < 0 || skin >= ValueData::SKIN_NUM) return;
    wig->SetHairSkin(ValueData::HairSkinsBySkinId[static_cast<size_t>(skin)]);
}

namespace {
// The cheat panel's values count only where the in-game UI allows cheats and the panel has
// been closed once; otherwise it is never consulted.
const UICheat* ActiveCheat() {
    const GameUIManager* ui = GameUIManager::Instance();
    if (!ui || !ui->UseCheat) return nullptr;
    const UICheat* cheat = UICheat::Instance();
    return cheat && cheat->FrictionChanged() ? cheat : nullptr;
}
} // namespace

void GameManager::ApplyHeadSize() {
    Player* player = _player.Get();
    if (!player) return;
    const UICheat* cheat = ActiveCheat();
    const float size = cheat ? cheat->GetHeadSize() : SavedHeadSize();
    player->transform().SetLocalScale({size, size, size});
}

namespace {
// A fresh material per collider, so one collider's friction never changes another's; the
// collider is switched off and back to its own state so the new material takes at once (a
// collider that a gimmick switched off stays off).
void ReplaceFriction(engine::Collider2D* collider, float friction) {
    auto old = collider->SharedMaterial();
    if (!old) return;
    collider->SetSharedMaterial(engine::PhysicsMaterial2D::Create(friction, old->Bounciness()));
    const bool enabled = collider->Enabled();
    collider->SetEnabled(false);
    collider->SetEnabled(enabled);
}
} // namespace

void GameManager::ApplyHeadFriction() {
    Player* player = _player.Get();
    if (!player) return;
    const UICheat* cheat = ActiveCheat();
    const float friction = cheat ? cheat->GetHeadFriction() : ValueData::GetFrictionForStage(CurrentStageNo());
    for (engine::Collider2D* c : player->gameObject()->GetComponentsInChildren<engine::Collider2D>()) {
        ReplaceFriction(c, friction);
    }
}

void GameManager::ApplyWigFriction() {
    Wig* wig = _wig.Get();
    if (!wig) return;
    const UICheat* cheat = ActiveCheat();
    const float friction = cheat ? cheat->GetWigFriction() : ValueData::GetFrictionForStage(CurrentStageNo());
    for (const auto& fragment : wig->WigFragments()) {
        WigFragment* f = fragment.Get();
        if (!f) continue;
        if (auto* c = f->gameObject()->GetComponent<engine::Collider2D>()) ReplaceFriction(c, friction);
    }
}

void GameManager::DumpState(nlohmann::json& out) const {
    out["isPlayingGame"] = _isPlayingGame;
    out["gameEnded"] = _gameEnded;
}
