/*
 * Looks up the two service values and builds the share text. Both values are read from the
 * settings on each call, so nothing is cached here. The share text is chosen by location,
 * completed with the stage number for a result, and closed with the suffix and the store link.
 */
#include "src/core/Config.h"

#include <nlohmann/json.hpp>

#include "engine/content/Settings.h"
#include "engine/core/Runtime.h"
#include "engine/render/Screen.h"
#include "src/game/CacheManager.h"

namespace {
std::string ConfigValue(const char* key, const char* fallback) {
    if (!engine::Runtime::Exists()) return fallback;
    const nlohmann::json& raw = engine::Runtime::Current().GetSettings().Raw();
    if (!raw.is_object()) return fallback;
    const auto section = raw.find("config");
    if (section == raw.end() || !section->is_object()) return fallback;
    const auto value = section->find(key);
    // A value that is missing, not a string or empty counts as unset.
    if (value == section->end() || !value->is_string() || value->get<std::string>().empty()) return fallback;
    return value->get<std::string>();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a `to` containing `from` is not replaced
    // again. `from` must not be empty: it would match everywhere and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}
} // namespace

const std::map<ShareLocation, std::string>& Config::JAPANESE_SHARE_MESSAGE_FORMAT_DICT() {
    static const std::map<ShareLocation, std::string> dict{
        {ShareLocation::Title, "おじさんの頭にカツラを乗せろ！？\nツルツルしすぎて難しい！ww\n"},
        {ShareLocation::Result, ""},
        {ShareLocation::Clear, "【ステージ{0}】\nカツラのセッティング完了！！\nおじさんの頭ツルツルしすぎ！ww\n"},
        {ShareLocation::Miss, "【ステージ{0}】\nカツラのセッティング失敗！！\nおじさんの頭ツルツルしすぎ！ww\n"},
    };
    return dict;
}

std::string Config::STORE_URL() { return ConfigValue("storeUrl", DEFAULT_STORE_URL); }
std::string Config::ANDROID_RANKING_KEY() { return ConfigValue("androidRankingKey", DEFAULT_ANDROID_RANKING_KEY); }

std::string Config::GetShareTextFormat(ShareLocation location) {
    const auto& dict = JAPANESE_SHARE_MESSAGE_FORMAT_DICT();
    std::string text;
    if (location == ShareLocation::Result) {
        CacheManager* cache = CacheManager::Instance();
        const bool cleared = cache && cache->IsClear;
        // Without a cache manager this is the Miss text for stage 1; a cleared stage 12 gives
        // "【ステージ12】" and the Clear text.
        text = dict.at(cleared ? ShareLocation::Clear : ShareLocation::Miss);
        ReplaceAll(text, "{0}", std::to_string(cache ? cache->StageNo : 1));
    } else {
        const auto it = dict.find(location);
        // A location without an entry leaves only the suffix and link.
        if (it != dict.end()) text = it->second;
    }
    return text + SHARE_SUFFIX + "\n" + STORE_URL();
}

std::string Config::GetRankingKey() { return ANDROID_RANKING_KEY(); }

bool Config::IsJapanese() { return engine::Screen::LanguageCode() == "ja"; }
