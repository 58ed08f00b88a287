/*
 * The command line is parsed into GameOptions through AddOptions, and Install registers hooks that
 * read that struct by reference once the run starts. The start hook sets up the native host,
 * haptics and debug routing, then lets Prepare build the objects that carry the options into play;
 * the result of Prepare becomes the hook's own. The stop hook shuts haptics down and silences the
 * debug log again.
 */
#include "src/game/GameStartup.h"

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/OptionTable.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/native/Haptics.h"
#include "src/core/DebugLog.h"
#include "src/game/AttemptReplays.h"
#include "src/core/SceneName.h"
#include "src/core/ValueData.h"
#include "src/debug/FPSTest.h"
#include "src/debug/UICheat.h"
#include "src/game/AutoPlayer.h"
#include "src/game/CacheManager.h"
#include "src/native/DesktopNativeHost.h"

void GameStartup::AddOptions(engine::OptionTable& table, engine::AppOptions& app, GameOptions& game) {
    using G = engine::OptionTable::Group;
    // These are starting values, set before parsing; the check at the end of this method may still
    // replace the scene.
    app.scene = SceneName::TITLE;
    app.windowIcon = "art/AppIcon.svg";
    // The range starts at 1, which leaves 0 free to mean that no stage was given. The check below
    // and Prepare both rely on that.
    table.Integer(G::Game, "--stage", "N", "start stage N (1-" + std::to_string(ValueData::STAGE_NUM) + ") in the scene Game",
                  game.stage, 1, ValueData::STAGE_NUM);
    table.Flag(G::Game, "--autoplay", "the built-in player plays", game.autoplay);
    // The callback answers with an error text, or with an empty string when it takes the value. A
    // refused name returns before either field is written, so a bad skill does not switch autoplay
    // on.
    table.Value(G::Game, "--autoplay-skill", "SKILL",
                std::string("the built-in player plays at a skill: ") + AutoPlayer::SKILL_NAMES + " (implies --autoplay)",
                [&game](const std::string& name) {
                    if (!AutoPlayer::SkillByName(name)) return "--autoplay-skill takes " + std::string(AutoPlayer::SKILL_NAMES);
                    game.autoplaySkill = name;
                    game.autoplay = true;
                    return std::string();
                });
    table.Value(G::Game, "--autoplay-input", "touch|keys|pad",
                "what the built-in player plays with: a finger (default), the arrow keys and Enter, or a game "
                "controller's stick and buttons (implies --autoplay)",
                [&game](const std::string& device) {
                    if (!AutoPlayer::DeviceByName(device)) return std::string("--autoplay-input takes touch, keys or pad");
                    game.autoplayInput = device;
                    game.autoplay = true;
                    return std::string();
                });
    table.Choice(G::Game, "--ad-outcome", {"success", "fail", "never"}, "what a rewarded video does (headless)",
                 game.adOutcome);
    table.Flag(G::Game, "--debug-log", "the game's debug log to the log and to --events as debug lines", game.debugLog);
    table.Flag(G::Game, "--cheats", "allow the in-game cheat panel (a nearly invisible button, top left of a stage)",
               game.cheats);
    table.Flag(G::Game, "--fps", "show the frame rate along the bottom-left edge", game.fps);
    // This rule compares two options, which may come in either order, so it cannot sit in the
    // handler of one of them. `--stage 7` alone moves the start to Game, `--stage 7` with
    // `--scene` naming Game passes, and with another scene it is refused with a message. Without a
    // stage, app.scene stays as it is.
    table.AddCheck([&app, &game] {
        if (game.stage == 0) return std::string();
        if (app.sceneGiven && app.scene != SceneName::GAME) {
            return "--stage starts the scene " + std::string(SceneName::GAME) + "; it cannot go with --scene " + app.scene;
        }
        app.scene = SceneName::GAME;
        return std::string();
    });
}

void GameStartup::Install(const GameOptions& game) {
    engine::App::AddStartHook([&game](engine::Runtime& runtime, const engine::AppOptions& app) {
        DesktopNativeHost::Config config;
        config.headless = app.headless;
        // Whatever is neither "fail" nor "never" counts as success, the same as the default in
        // GameOptions.
        config.adOutcome = game.adOutcome == "fail"    ? DesktopNativeHost::AdOutcome::Fail
                           : game.adOutcome == "never" ? DesktopNativeHost::AdOutcome::Never
                                                       : DesktopNativeHost::AdOutcome::Success;
        // No folder of its own: the preference store's (--prefs DIR), asked at each use.
        DesktopNativeHost::Configure(std::move(config));
        // A headless run has no one holding a controller.
        engine::Haptics::SetDeviceEnabled(!app.headless);
        // Routing comes before Prepare so that debug messages sent while its objects are created
        // already reach the log.
        RouteDebugLog(game.debugLog);
        return Prepare(runtime, game);
    });
    engine::App::AddStopHook([](engine::Runtime&, const engine::AppOptions&) {
        engine::Haptics::Shutdown();
        RouteDebugLog(false);
    });
}

bool GameStartup::Prepare(engine::Runtime& runtime, const GameOptions& game) {
    // The stage is checked before anything is created, so a false return leaves no objects behind.
    if (game.stage > 0) {
        const std::string scene = ValueData::GetStageName(game.stage);
        if (!runtime.Content().HasScene(scene)) {
            std::fprintf(stderr, "wigdrop: stage %d is played in the scene %s, which does not exist (no scenes/%s.json)\n",
                         game.stage, scene.c_str(), scene.c_str());
            return false;
        }
        engine::GameObject* holder = runtime.CreateObject("CacheManager");
        auto* cache = holder->AddComponent<CacheManager>();
        // The run still begins in Game, not in the stage's own scene, which is only tested for
        // existence here. For stage 7 the holder carries the 7 that Game needs to choose its
        // stage.
        cache->StageNo = game.stage;
    }
    // A kept attempt, played on its own, needs what played it besides the player.
    std::vector<std::string> attemptArgs;
    // This assigns the whole list, so it must come before the push_back below, or `--cheats` would
    // be lost. With both options and the default skill the list is --autoplay, --autoplay-skill,
    // expert, --cheats.
    if (game.autoplay) attemptArgs = {"--autoplay", "--autoplay-skill", game.autoplaySkill};
    if (game.cheats) attemptArgs.push_back("--cheats");
    // The runtime takes ownership of the subsystem, and attemptArgs is moved from, so it must not
    // be read after this line.
    runtime.AdoptSubsystem(std::make_unique<AttemptReplays>(runtime, std::move(attemptArgs)));
    // Called with false too, so a permission from an earlier run in the same process does not
    // linger. GameUIManager::Awake reads it, so it has to be set before the scene loads.
    UICheat::SetAllowed(game.cheats);
    if (game.fps) {
        engine::GameObject* overlay = runtime.CreateObject("FPSTest");
        // The overlay exists before the first scene loads and would go with a scene change if it
        // were not kept.
        runtime.DontDestroyOnLoad(overlay);
        overlay->AddComponent<FPSTest>();
    }
    if (game.autoplay) {
        engine::GameObject* player = runtime.CreateObject("AutoPlayer");
        runtime.DontDestroyOnLoad(player);
        auto* autoPlayer = player->AddComponent<AutoPlayer>();
        // Both lookups are dereferenced without a test. That holds because the option callbacks
        // store only names these lookups know, so the defaults in GameOptions must be known names
        // as well.
        autoPlayer->SetSkill(*AutoPlayer::SkillByName(game.autoplaySkill));
        autoPlayer->SetDevice(*AutoPlayer::DeviceByName(game.autoplayInput));
    }
    return true;
}

void GameStartup::RouteDebugLog(bool on) {
    if (!on) {
        DebugLog::SetSink({});
        return;
    }
    DebugLog::SetSink([](DebugLog::Kind kind, const std::string& message) {
        // The kind's numeric value is the index, so the names must follow the order of
        // DebugLog::Kind, and a new kind needs a name here or the read runs past the end.
        static const char* const KIND_NAMES[] = {"log", "warning", "error", "exception", "assert"};
        const char* name = KIND_NAMES[static_cast<int>(kind)];
        // Info and warning only: the game's own errors are diagnostics, not failures of the run,
        // so they must not count as (or show up as) engine errors.
        if (kind == DebugLog::Kind::Log) {
            engine::Log::Info("debug: " + message);
        } else {
            // The kind is part of the text here, because several kinds share the warning level: an
            // error reads "debug error: ...", while a plain message reads "debug: ...".
            engine::Log::Warning("debug " + std::string(name) + ": " + message);
        }
        // The event keeps the real kind, so an exception logged as a warning can still be told
        // apart in the stream.
        engine::EventLog::Emit("debug", nlohmann::json{{"kind", name}, {"message", message}});
    });
}
