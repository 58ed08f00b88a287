#pragma once
// The desktop stand-in for the phone's native service object. It takes the same calls and sends
// the same callbacks, doing in a desktop form what the phone would do: a reward video is a
// full-screen panel with a count-down, the leaderboard and analytics are files in the data
// folder, vibration rumbles a game controller. Nothing goes over the network.
//
// Headless runs have no one to press a button: there the reward video ends as the ad outcome
// says, and the review and leaderboard panels are not opened.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/native/NativeObject.h"

class DesktopNativeHostView;

class DesktopNativeHost final : public engine::NativeObject {
public:
    enum class AdOutcome { Success, Fail, Never };
    struct Config {
        bool headless = false;
        AdOutcome adOutcome = AdOutcome::Success;
        /// Where the leaderboard and the service logs are kept; empty: the preference store's folder.
        std::function<std::filesystem::path()> dataFolder;
    };

    static constexpr float REWARD_VIDEO_SECONDS = 5.0f;
    static constexpr float VIDEO_LOAD_SECONDS = 1.0f;
    /// How soon a query about a ready video is answered.
    static constexpr float ANSWER_SECONDS = 0.1f;
    /// How long a failing video (headless "fail") runs before it gives up.
    static constexpr float FAILED_VIDEO_SECONDS = 1.0f;
    static constexpr float SPLASH_SECONDS = 3.0f;
    static constexpr const char* ANALYTICS_LOG = "analytics.jsonl";
    static constexpr const char* SHARE_LOG = "shares.jsonl";
    /// How long the stand-in for an interstitial stays when no one closes it.
    static constexpr float INTERSTITIAL_SECONDS = 3.0f;
    /// Where callbacks go when no object carries the advertising manager (they are then dropped).
    static constexpr const char* DEFAULT_RECEIVER = "AdManager";

    static void Configure(Config config);
    static const Config& CurrentConfig();
    /// Registers this host under the common plugin's full class name.
    static void RegisterClass();

    DesktopNativeHost();
    ~DesktopNativeHost() override;

    // --- what the view shows and does ------------------------------------------------------
    enum class PanelKind { RewardVideo, Splash, Review, Leaderboard, Share, MoreApps, Interstitial };
    struct Button {
        std::string label;
        std::function<void()> action;
    };
    struct Panel {
        PanelKind kind = PanelKind::Review;
        bool fullScreen = false;
        std::string title;
        std::vector<std::string> lines;
        std::vector<Button> buttons;
    };
    /// Open panels, the topmost last.
    const std::vector<Panel>& Panels() const { return _panels; }
    /// Presses the button with that label on the topmost panel; false when there is none.
    bool PressButton(const std::string& label);
    /// Runs what is due: count-downs, loads, answers. The view calls it every frame.
    void Tick();

    enum class VideoState { Loading, Ready, Playing };
    VideoState Video() const { return _videoState; }

protected:
    void Invoke(const std::string& method, const engine::NativeArgs& args) override;

private:
    friend struct DesktopNativeHostMethods;
    struct Timed {
        double due = 0.0;
        std::function<void()> action;
    };
    void After(double seconds, std::function<void()> action);
    void SendCallback(const std::string& method, const std::string& arg = "");
    std::filesystem::path DataFolder() const;
    void EnsureView();
    void ClosePanels(PanelKind kind);

    void ShowSplashAd(int playCount);
    void ShowRewardVideo();
    void CanShowRewardVideo();
    void FinishVideo(bool success);
    void StartLoadingVideo();
    void ShowReviewPopup();
    void ReportAnalytic(const std::string& service, const std::string& key);
    void ShowLeaderBoard(int which);
    void ReportScore(int board, int score);
    void Share(const std::string& method, const std::string& message, const std::string& image);
    /// Keeps a copy of a shared picture in the data folder under a name of its own (the share's
    /// picture is overwritten by the next share); empty when there is nothing to keep.
    std::filesystem::path KeepSharedPicture(const std::string& image, std::string* error);
    void ShowNotice(PanelKind kind, std::string title, std::vector<std::string> lines);
    void ShowMoreApps();
    void ShowInterstitial();
    void CloseInterstitial();
    void Vibrate(const std::string& method, float strength, int milliseconds);
    void RefreshVideoPanel();

    std::vector<Panel> _panels;
    std::vector<Timed> _timed;
    VideoState _videoState = VideoState::Loading;
    double _videoEnds = 0.0;  // unscaled time the playing video completes
    int _videoSerial = 0;     // tells a stale timer from the current video's
    int _interstitialSerial = 0;
    bool _adsHidden = false;
    engine::Ref<DesktopNativeHostView> _view;
};
