/*
 * Turns the game's named native calls into desktop panels, files in the data folder and delayed
 * callbacks. A call enters through Invoke, which checks its name and argument shape against a
 * table and runs one private method. That method edits _panels, writes a record, or queues work
 * with After. Queued work runs only in Tick, so delayed answers depend on something calling Tick
 * regularly. Panels are plain data: the view reads them and presses their buttons, whose actions
 * lead back into the host. The reward video cycles from Loading to Ready to Playing and back, with
 * a serial number marking timers that have outlived their video.
 */
#include "src/native/DesktopNativeHost.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <system_error>

#include "engine/core/EventLog.h"
#include "engine/core/Localization.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/native/Haptics.h"
#include "engine/native/NativeCallbacks.h"
#include "engine/native/NativeClassRegistry.h"
#include "engine/prefs/Prefs.h"
#include "src/game/CacheManager.h"
#include "src/native/AdManager.h"
#include "src/native/CommonNativePlugin.h"
#include "src/native/DesktopLeaderboard.h"
#include "src/native/DesktopNativeHostView.h"
#include "src/native/DesktopServiceLog.h"

namespace {
// The configuration sits among the engine's services, not in a host, so the static Configure needs
// no host object and hosts read the same settings.
struct ConfigState final : engine::Service {
    DesktopNativeHost::Config config;
};
DesktopNativeHost::Config& TheConfig() { return engine::Services::Get<ConfigState>().config; }

// Unscaled time keeps ads and answers moving while the game's own time scale is slowed or at zero.
double Now() { return engine::Time::UnscaledTimeSinceStart(); }


// Argument shapes of the contract: 'i' a 32-bit integer, 's' a text.
struct Method {
    // One letter for each argument in call order, so "ii" stands for two integers. It must agree
    // with the indices and types the run function reads.
    std::string signature;
    std::function<void(DesktopNativeHost&, const engine::NativeArgs&)> run;
};

// std::get throws when the argument holds the other type, and the index is not checked here. Both
// readers rely on Invoke having compared the shapes before it calls run.
int I(const engine::NativeArgs& a, size_t i) { return std::get<std::int32_t>(a[i]); }
const std::string& S(const engine::NativeArgs& a, size_t i) { return std::get<std::string>(a[i]); }

std::string Shape(const engine::NativeArgs& args) {
    std::string s;
    // Whatever is not a 32-bit integer counts as text, so a further argument type would need its
    // own letter here and in Describe.
    for (const auto& a : args) s += std::holds_alternative<std::int32_t>(a) ? 'i' : 's';
    return s;
}

// Makes a signature readable for the error log: "si" becomes "(string, int)".
std::string Describe(const std::string& signature) {
    std::string out = "(";
    for (size_t i = 0; i < signature.size(); ++i) {
        if (i) out += ", ";
        out += signature[i] == 'i' ? "int" : "string";
    }
    return out + ")";
}

// The lambda runs while the program's static objects are initialized, so the class is registered
// without an explicit call from the game. The variable exists only to trigger that.
[[maybe_unused]] const bool g_registered = [] {
    DesktopNativeHost::RegisterClass();
    return true;
}();
} // namespace

// The method table lives here so the header stays small.
struct DesktopNativeHostMethods {
    // The struct is a friend of the host, which lets these lambdas call its private methods. The
    // map is built on the first call and then kept, so references and iterators into it stay
    // valid.
    static const std::map<std::string, Method>& Table() {
        using H = DesktopNativeHost;
        static const std::map<std::string, Method> table = {
            {"showSplashAd", {"i", [](H& h, const engine::NativeArgs& a) { h.ShowSplashAd(I(a, 0)); }}},
            {"showRewardVideo", {"", [](H& h, const engine::NativeArgs&) { h.ShowRewardVideo(); }}},
            {"canShowRewardVideo", {"", [](H& h, const engine::NativeArgs&) { h.CanShowRewardVideo(); }}},
            {"hideAllAds", {"", [](H& h, const engine::NativeArgs&) {
                                // The flag is not set back during this host's life. It stops later
                                // splash and interstitial ads, while reward videos, which the
                                // player asks for, do not test it.
                                h._adsHidden = true;
                                h.ClosePanels(H::PanelKind::Splash);
                            }}},
            {"showReviewPopup", {"", [](H& h, const engine::NativeArgs&) { h.ShowReviewPopup(); }}},
            {"reportToFacebookAnalytic",
             {"s", [](H& h, const engine::NativeArgs& a) { h.ReportAnalytic("facebook", S(a, 0)); }}},
            {"reportToFlurry", {"s", [](H& h, const engine::NativeArgs& a) { h.ReportAnalytic("flurry", S(a, 0)); }}},
            {"showLeaderBoard", {"i", [](H& h, const engine::NativeArgs& a) { h.ShowLeaderBoard(I(a, 0)); }}},
            {"reportScore", {"ii", [](H& h, const engine::NativeArgs& a) { h.ReportScore(I(a, 0), I(a, 1)); }}},
            {"launchTwitterWithImage", {"ss", [](H& h, const engine::NativeArgs& a) {
                                            h.Share("launchTwitterWithImage", S(a, 0), S(a, 1));
                                        }}},
            {"launchTwitterWithMessage", {"s", [](H& h, const engine::NativeArgs& a) {
                                              h.Share("launchTwitterWithMessage", S(a, 0), "");
                                          }}},
            // For the title's more-apps and ad buttons; the phone's service object needs these two as well.
            {"showMoreApps", {"", [](H& h, const engine::NativeArgs&) { h.ShowMoreApps(); }}},
            {"showInterstitial", {"", [](H& h, const engine::NativeArgs&) { h.ShowInterstitial(); }}},
            // The phone's haptic engine has several strengths; a controller's motors stand in.
            {"vibrateSuperLight", {"", [](H& h, const engine::NativeArgs&) { h.Vibrate("vibrateSuperLight", 0.25f, 30); }}},
            {"vibrateLight", {"", [](H& h, const engine::NativeArgs&) { h.Vibrate("vibrateLight", 0.4f, 40); }}},
            {"vibrateMedium", {"", [](H& h, const engine::NativeArgs&) { h.Vibrate("vibrateMedium", 0.6f, 60); }}},
            {"vibrateHeavy", {"", [](H& h, const engine::NativeArgs&) { h.Vibrate("vibrateHeavy", 1.0f, 80); }}},
        };
        return table;
    }
};

// Settings are read when a call needs them, so a change reaches later calls. A video already
// playing keeps the ending that was queued when it started.
void DesktopNativeHost::Configure(Config config) { TheConfig() = std::move(config); }
const DesktopNativeHost::Config& DesktopNativeHost::CurrentConfig() { return TheConfig(); }

void DesktopNativeHost::RegisterClass() {
    // What is registered is a factory: each request for this class name makes a new host, with its
    // own panels, timers and video state, owned by whoever asked.
    engine::NativeClassRegistry::Register(NativePlugin::FullClassName(CommonNativePlugin::ANDROID_CLASS_NAME),
                                          [] { return std::make_unique<DesktopNativeHost>(); });
}

// Loading begins at once, so a host that is being ticked reports a ready video about one second
// after it is made. Without a Runtime there is no view, and Tick has to be called from elsewhere.
DesktopNativeHost::DesktopNativeHost() {
    EnsureView();
    StartLoadingVideo();
}

// Queued actions capture this, but they are stored in _timed and go with the host, so they cannot
// fire later. The view's link back is separate and has to be cut here.
DesktopNativeHost::~DesktopNativeHost() {
    // The view may outlive the host by a frame; it removes itself when it finds no host.
    if (DesktopNativeHostView* view = _view.Get()) view->SetHost(nullptr);
}

void DesktopNativeHost::EnsureView() {
    if (_view || !engine::Runtime::Exists()) return;
    engine::Runtime& runtime = engine::Runtime::Current();
    engine::GameObject* object = runtime.CreateObject("DesktopNativeHost");
    // The view must last through scene changes, because it is what calls Tick; losing it would
    // leave timers and callbacks waiting.
    runtime.DontDestroyOnLoad(object);
    DesktopNativeHostView* view = object->AddComponent<DesktopNativeHostView>();
    // Set before the view's first Update, which destroys its own object when it finds no host.
    view->SetHost(this);
    _view = view;
}

// A call with an unknown name or the wrong shape is logged and dropped, with no callback to the
// game. For example, reportScore with one integer has shape "i" against "ii" and logs that it
// takes (int, int), not (int).
void DesktopNativeHost::Invoke(const std::string& method, const engine::NativeArgs& args) {
    const auto& table = DesktopNativeHostMethods::Table();
    const auto it = table.find(method);
    if (it == table.end()) {
        engine::Log::Error("the native object has no method '" + method + "'");
        return;
    }
    if (Shape(args) != it->second.signature) {
        engine::Log::Error("the native method '" + method + "' takes " + Describe(it->second.signature) + ", not " +
                           Describe(Shape(args)));
        return;
    }
    it->second.run(*this, args);
}

void DesktopNativeHost::Tick() {
    const double now = Now();
    // Actions may queue more; run only what was due when this tick began, in due order.
    std::vector<Timed> due;
    for (auto it = _timed.begin(); it != _timed.end();) {
        // The small tolerance lets an action run on the tick that meets its due time even when
        // adding the delay rounded it slightly upward.
        if (it->due <= now + 1e-9) {
            // Moved out before it runs: an action that calls After appends to _timed, which could
            // invalidate the iterator of this loop.
            due.push_back(std::move(*it));
            it = _timed.erase(it);
        } else {
            ++it;
        }
    }
    // After a long frame several actions can be due together: one due at 4.9 runs before one due
    // at 5.0, whatever order they were queued in. Equal times keep their queue order.
    std::stable_sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.due < b.due; });
    for (auto& t : due) t.action();
    // Comes after the actions, so a video that has just ended is already gone and one that has
    // just started gets current text.
    RefreshVideoPanel();
}

// A queued action cannot be withdrawn, so each one has to check for itself whether it still
// applies. Even a delay of zero waits for a Tick and never runs inside this call.
void DesktopNativeHost::After(double seconds, std::function<void()> action) {
    _timed.push_back({Now() + seconds, std::move(action)});
}

void DesktopNativeHost::SendCallback(const std::string& method, const std::string& arg) {
    std::string receiver = DEFAULT_RECEIVER;
    if (engine::Runtime::Exists()) {
        // The receiver is looked up for each callback, so the name follows the object that carries
        // the manager at that moment.
        if (AdManager* manager = engine::Runtime::Current().FindObjectOfType<AdManager>()) receiver = manager->gameObject()->Name();
    }
    engine::NativeCallbacks::Send(receiver, method, arg);
}

std::filesystem::path DesktopNativeHost::DataFolder() const {
    const auto& config = TheConfig();
    // The configured function is asked on each use and its result is not cached, so logs, scores
    // and pictures follow a folder that changes while the game runs.
    return config.dataFolder ? config.dataFolder() : engine::Prefs::Folder();
}

// Labels are compared with the host's own English text, not the translation on screen. Only the
// topmost panel is searched: a matching button on a panel beneath it does not count.
bool DesktopNativeHost::PressButton(const std::string& label) {
    if (_panels.empty()) return false;
    for (const auto& b : _panels.back().buttons) {
        if (b.label == label) {
            const auto action = b.action;  // the action may close the panel that holds it
            action();
            // Leaves at once, since the action may have removed the panel whose buttons this loop
            // is walking.
            return true;
        }
    }
    return false;
}

// Removes panels without sending a callback, so a method that owes the game an answer sends it
// itself. Openers call this first to keep one panel of a kind, which the view relies on when it
// matches panels by kind; the reward video gets the same from its Playing state.
void DesktopNativeHost::ClosePanels(PanelKind kind) {
    std::erase_if(_panels, [kind](const Panel& p) { return p.kind == kind; });
}

// --- advertising ---------------------------------------------------------------------------

void DesktopNativeHost::ShowSplashAd(int playCount) {
    // A splash has no callback, so skipping it leaves nothing waiting.
    if (_adsHidden || TheConfig().headless) return;
    ClosePanels(PanelKind::Splash);
    Panel panel;
    panel.kind = PanelKind::Splash;
    panel.fullScreen = true;
    panel.title = "Advertisement";
    panel.lines = {"wigdrop on the desktop shows no real ads",
                   engine::Localization::Format("play {0}", {std::to_string(playCount)})};
    panel.buttons.push_back({"Close", [this] { ClosePanels(PanelKind::Splash); }});
    _panels.push_back(std::move(panel));
    After(SPLASH_SECONDS, [this] { ClosePanels(PanelKind::Splash); });
}

// Raising the serial makes every timer of the previous video or load stale. The ready callback is
// sent unasked when the load ends.
void DesktopNativeHost::StartLoadingVideo() {
    _videoState = VideoState::Loading;
    const int serial = ++_videoSerial;
    After(VIDEO_LOAD_SECONDS, [this, serial] {
        if (serial != _videoSerial || _videoState != VideoState::Loading) return;
        _videoState = VideoState::Ready;
        SendCallback("FinishLoadRewardVideo");
    });
}

void DesktopNativeHost::CanShowRewardVideo() {
    // While loading the answer comes when the load ends; while playing, after the next load.
    if (_videoState != VideoState::Ready) return;
    After(ANSWER_SECONDS, [this] {
        // Checked again because a video may have started during the delay. No serial is needed:
        // any ready video makes the answer true.
        if (_videoState == VideoState::Ready) SendCallback("FinishLoadRewardVideo");
    });
}

void DesktopNativeHost::ShowRewardVideo() {
    // This covers Playing as well as Loading: a second request during a video is refused on its
    // own, and the running video goes on undisturbed.
    if (_videoState != VideoState::Ready) {
        // Every request gets its one answer, so a waiting button never stays stuck.
        After(ANSWER_SECONDS, [this] { SendCallback("FinishedPlayingMovieAd", "false"); });
        return;
    }
    _videoState = VideoState::Playing;
    // Suppose this video has serial 2 and is closed after two seconds. The new load takes serial
    // 3, so when the five-second timer of this video comes due it no longer matches and cannot pay
    // a reward for the next one.
    const int serial = ++_videoSerial;
    // Sent before this call returns. FinishVideo sends the matching ResumeSound, so every way of
    // ending a video has to go through it.
    SendCallback("PauseSound");
    const auto& config = TheConfig();
    // Must be set before RefreshVideoPanel below, which works out the count-down from it.
    _videoEnds = Now() + REWARD_VIDEO_SECONDS;
    Panel panel;
    panel.kind = PanelKind::RewardVideo;
    panel.fullScreen = true;
    panel.title = "Reward video";
    panel.buttons.push_back({"Close", [this] {
                                 if (_videoState == VideoState::Playing) FinishVideo(false);
                             }});
    _panels.push_back(std::move(panel));
    RefreshVideoPanel();
    // With this outcome no ending timer is queued, so the video stays in Playing until its Close
    // button is pressed. The outcome setting counts only in headless runs; on a screen the video
    // completes unless it is closed.
    if (config.headless && config.adOutcome == AdOutcome::Never) return;
    if (config.headless && config.adOutcome == AdOutcome::Fail) {
        After(FAILED_VIDEO_SECONDS, [this, serial] {
            if (serial == _videoSerial && _videoState == VideoState::Playing) FinishVideo(false);
        });
        return;
    }
    After(REWARD_VIDEO_SECONDS, [this, serial] {
        if (serial == _videoSerial && _videoState == VideoState::Playing) FinishVideo(true);
    });
}

// The one way out of Playing. The state stays Playing while the callbacks are sent and turns to
// Loading in the last step, so the next video is ready a second later at the earliest.
void DesktopNativeHost::FinishVideo(bool success) {
    ClosePanels(PanelKind::RewardVideo);
    SendCallback("ResumeSound");
    SendCallback("FinishedPlayingMovieAd", success ? "true" : "false");
    StartLoadingVideo();
}

void DesktopNativeHost::RefreshVideoPanel() {
    for (auto& p : _panels) {
        if (p.kind != PanelKind::RewardVideo) continue;
        const double left = std::max(0.0, _videoEnds - Now());
        // Rounds up, so 4.2 seconds left shows as 5, and the tiny subtraction keeps an exact 3
        // from becoming 4 through rounding error. At zero the other text appears, which is where a
        // headless video without an ending timer stays.
        const int seconds = static_cast<int>(std::ceil(left - 1e-9));
        p.lines = {seconds > 0 ? engine::Localization::Format("reward in {0} s", {std::to_string(seconds)})
                               : "the video does not end",
                   "close it early and there is no reward"};
    }
}

// --- review, analytics, leaderboard, share, vibration ---------------------------------------

void DesktopNativeHost::ShowReviewPopup() {
    if (TheConfig().headless) return;
    ClosePanels(PanelKind::Review);
    Panel panel;
    panel.kind = PanelKind::Review;
    panel.title = "Enjoying wigdrop?";
    panel.lines = {"a phone would ask for a store rating here"};
    // Both buttons only close the panel: no rating is recorded and no callback is sent.
    panel.buttons.push_back({"Rate", [this] { ClosePanels(PanelKind::Review); }});
    panel.buttons.push_back({"Not now", [this] { ClosePanels(PanelKind::Review); }});
    _panels.push_back(std::move(panel));
}

void DesktopNativeHost::ReportAnalytic(const std::string& service, const std::string& key) {
    // Both analytics services share one log, and the "service" field tells their events apart.
    DesktopServiceLog::Append(DataFolder(), ANALYTICS_LOG, {{"service", service}, {"event", key}});
}

void DesktopNativeHost::ShowLeaderBoard(int which) {
    if (TheConfig().headless) return;
    ClosePanels(PanelKind::Leaderboard);
    Panel panel;
    panel.kind = PanelKind::Leaderboard;
    panel.title = "Leaderboard";
    // Loaded afresh on each opening, so the panel is a snapshot: scores reported while it is open
    // appear the next time.
    const auto boards = DesktopLeaderboard(DataFolder()).Load();
    if (boards.empty()) panel.lines.push_back("no scores yet");
    for (const auto& [board, entries] : boards) {
        // Zero selects all boards; any other number selects the one board with that number. With
        // boards 1 and 2 stored, 2 skips the first.
        if (which != 0 && board != which) continue;
        panel.lines.push_back(engine::Localization::Format("board {0}", {std::to_string(board)}));
        // The rank restarts for each board and follows the order in which Load returns the
        // entries.
        int rank = 1;
        for (const auto& e : entries) {
            // "2026-12-23T16:20:24Z" shows as "2026-12-23 16:20".
            std::string when = e.time.substr(0, 16);
            // The length test guards the index, as a shorter stored time comes through substr
            // unchanged.
            if (when.size() > 10 && when[10] == 'T') when[10] = ' ';
            panel.lines.push_back(std::to_string(rank++) + ".  " + std::to_string(e.score) + "    " + when);
        }
    }
    panel.buttons.push_back({"Close", [this] { ClosePanels(PanelKind::Leaderboard); }});
    _panels.push_back(std::move(panel));
}

// The host keeps no scores of its own. This and ShowLeaderBoard meet only through the data folder,
// so both must use the same one.
void DesktopNativeHost::ReportScore(int board, int score) { DesktopLeaderboard(DataFolder()).Report(board, score); }

// The picture is copied first so that the log line can name the copy. The line is written even
// when copying fails, then without "saved", and a share with no picture ends after the log.
void DesktopNativeHost::Share(const std::string& method, const std::string& message, const std::string& image) {
    std::string error;
    const std::filesystem::path kept = image.empty() ? std::filesystem::path() : KeepSharedPicture(image, &error);
    nlohmann::json line = {{"method", method}, {"message", message}, {"image", image}};
    if (!kept.empty()) line["saved"] = kept.string();
    DesktopServiceLog::Append(DataFolder(), SHARE_LOG, line);
    if (image.empty()) return;
    if (kept.empty()) {
        engine::Log::Error("the shared picture could not be kept: " + error);
        ShowNotice(PanelKind::Share, "Share", {"the picture could not be saved", error});
        return;
    }
    // Emitted before the notice and without regard to headless, so a run without panels still
    // reports where the picture went.
    engine::EventLog::Emit("share_saved", {{"path", kept.string()}});
    // A path has no spaces to wrap at: the name and its folder go on lines of their own.
    ShowNotice(PanelKind::Share, "Shared",
               {"a picture of this moment is saved as", kept.filename().string(), engine::Localization::Format("in {0}", {kept.parent_path().string()})});
}

std::filesystem::path DesktopNativeHost::KeepSharedPicture(const std::string& image, std::string* error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    // Local time, written like 2026-12-23-162024: 17 characters and the terminator, well within
    // the buffer.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    const CacheManager* cache = engine::Runtime::Exists() ? CacheManager::Instance() : nullptr;
    std::string name = std::string("wigdrop-") + stamp;
    // Gives names such as wigdrop-2026-12-23-162024-stage7.png; without a cache manager the stage
    // part is left out.
    if (cache) name += "-stage" + std::to_string(cache->StageNo);
    const std::filesystem::path folder = DataFolder();
    std::filesystem::path target = folder / (name + ".png");
    // Two shares in one second keep both pictures.
    for (int n = 2; std::filesystem::exists(target); ++n) target = folder / (name + "-" + std::to_string(n) + ".png");
    std::error_code ec;
    // A failure here is not handled separately: the copy below then fails too and puts its own
    // reason in ec.
    std::filesystem::create_directories(folder, ec);
    // Without an overwrite option copy_file refuses an existing target, so an earlier picture is
    // not replaced even if the name was taken after the check above.
    if (!std::filesystem::copy_file(image, target, ec)) {
        if (error) *error = image + ": " + (ec ? ec.message() : "not copied");
        return {};
    }
    return target;
}

void DesktopNativeHost::ShowNotice(PanelKind kind, std::string title, std::vector<std::string> lines) {
    // Headless there is no one to read or close it; the event stream carries what it says.
    if (TheConfig().headless) return;
    ClosePanels(kind);
    Panel panel;
    panel.kind = kind;
    panel.title = std::move(title);
    panel.lines = std::move(lines);
    // The kind is captured by value, since the parameter is gone by the time the button is
    // pressed.
    panel.buttons.push_back({"Close", [this, kind] { ClosePanels(kind); }});
    _panels.push_back(std::move(panel));
}

void DesktopNativeHost::ShowMoreApps() {
    ShowNotice(PanelKind::MoreApps, "More apps",
               {"the list of the maker's other apps is not part of this game", "a phone would open it here"});
}

void DesktopNativeHost::ShowInterstitial() {
    // Every request is answered with its close, so whoever waits for it goes on.
    if (_adsHidden || TheConfig().headless) {
        // The callback name is spelled the same in CloseInterstitial; the two must stay alike for
        // the game to hear both.
        After(ANSWER_SECONDS, [this] { SendCallback("FinishInterstial"); });
        return;
    }
    ClosePanels(PanelKind::Interstitial);
    Panel panel;
    panel.kind = PanelKind::Interstitial;
    panel.fullScreen = true;
    panel.title = "Advertisement";
    panel.lines = {"wigdrop on the desktop shows no real ads"};
    panel.buttons.push_back({"Close", [this] { CloseInterstitial(); }});
    _panels.push_back(std::move(panel));
    // If one ad opens at 10 s and is closed at 11 s, and another opens at 12 s, the first timer
    // comes due at 13 s with an old serial and leaves the second ad open until 15 s.
    const int serial = ++_interstitialSerial;
    After(INTERSTITIAL_SECONDS, [this, serial] {
        if (serial == _interstitialSerial) CloseInterstitial();
    });
}

// Both the button and the timer end here. Whichever comes first removes the panel and sends the
// callback; the other finds no panel and returns, so the close is reported once.
void DesktopNativeHost::CloseInterstitial() {
    const bool open = std::any_of(_panels.begin(), _panels.end(), [](const Panel& p) { return p.kind == PanelKind::Interstitial; });
    if (!open) return;
    ClosePanels(PanelKind::Interstitial);
    SendCallback("FinishInterstial");
}

// Works headless too, as it opens nothing that someone would have to close. The method name is
// passed along with the strength and length of the pulse.
void DesktopNativeHost::Vibrate(const std::string& method, float strength, int milliseconds) {
    engine::Haptics::Pulse(method, strength, milliseconds);
}
