#pragma once
// The players' one view of the mute setting. The setting itself belongs to the settings record;
// this seam reads it and hears its changes, so the players do not depend on where it is kept.
// Until the settings record is wired in (Connect), sound is not muted and never changes.
#include <functional>

class MuteSetting {
public:
    using Handler = std::function<void(bool isMute)>;
    struct Source {
        std::function<bool()> load;
        /// Returns an id for Unsubscribe.
        std::function<int(Handler)> subscribe;
        std::function<void(int)> unsubscribe;
    };

    static bool LoadIsMute();
    /// Calls `handler` after every save of the setting. Returns 0 when there is no source.
    static int Subscribe(Handler handler);
    static void Unsubscribe(int id);

    /// Plugs in the store (the game at start-up, tests with their own); an empty source
    /// disconnects.
    static void Connect(Source source);
};
