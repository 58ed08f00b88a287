#pragma once
// Share texts and the two configuration values of the platform services: the store link and
// the leaderboard identifier. Both are read from the "config" section of content/settings.json
// ("storeUrl", "androidRankingKey") when a runtime exists, with built-in defaults otherwise.
#include <map>
#include <string>

#include "src/core/ShareLocation.h"

class Config {
public:
    static const std::map<ShareLocation, std::string>& JAPANESE_SHARE_MESSAGE_FORMAT_DICT();
    static std::string STORE_URL();
    static std::string ANDROID_RANKING_KEY();

    /// The stored text for `location` plus the share suffix and store link; Result takes the
    /// Clear or Miss text by the cached clear flag with the cached stage number filled in.
    static std::string GetShareTextFormat(ShareLocation location);
    static std::string GetRankingKey();
    /// Whether the device's system language is Japanese.
    static bool IsJapanese();

    static constexpr const char* DEFAULT_STORE_URL = "https://play.google.com/store/apps/details?id=com.pebblo.wigdrop";
    static constexpr const char* DEFAULT_ANDROID_RANKING_KEY = "CgkI_wigdrop_stage";
    static constexpr const char* SHARE_SUFFIX = " #Pebblo #ペブロ #あたまぽん 【Storeはコチラ☆】";
};
