#pragma once
// The players' one view of the mute setting. The setting belongs to the settings record
// (SettingDataManager); this seam reads it and hears its changes, and lets a test put its own
// source in the record's place.
#include <functional>

#include "engine/core/Subscription.h"

class MuteSetting {
public:
    using Handler = std::function<void(bool isMute)>;
    struct Source {
        std::function<bool()> load;
        std::function<engine::Subscription(Handler)> subscribe;
    };

    /// The saved setting; not muted when there is no settings record.
    static bool LoadIsMute();
    /// Calls `handler` after every save of the setting, until the subscription goes. Empty when
    /// there is nothing to subscribe to.
    static engine::Subscription Subscribe(Handler handler);

    /// Puts another source in the settings record's place (tests); an empty source restores
    /// the record.
    static void Connect(Source source);
};
