#pragma once
// The player-facing texts in the player's language. Every text is keyed by its English form as
// the scenes and code write it (the msgid); a language's table (content i18n/<code>.po) gives
// its translation, and a text the table lacks falls back to the English table, then to the
// key itself. Until a language is chosen (unit tests), every text is its own key.
//
// Texts the game must keep exactly as they are (log messages, stored keys, native method
// names, analytics) never go through here.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ContentLibrary;

class Localization {
public:
    static constexpr const char* ENGLISH = "en";
    static constexpr const char* CHINESE = "zh_CN";

    /// Chooses the language from the setting ("en", "zh_CN", or "system" for the system's) and
    /// reads its table and the English one from `content`. A missing or damaged table is one
    /// message, and English (or the keys) is shown.
    static void Use(const std::string& setting, const ContentLibrary& content);
    /// The language in use: "en" or "zh_CN".
    static const std::string& Current();
    /// The system's language among the tables we have: the locale (LC_ALL, LC_MESSAGES, LANG),
    /// else SDL's preferred locales; English when none is Chinese.
    static std::string SystemLanguage();
    /// The language a locale name ("zh_CN.UTF-8", "zh-Hans", "en_GB") asks for; empty when we
    /// have no table for it.
    static std::string LanguageOfLocale(const std::string& locale);

    /// The text in the current language.
    static const std::string& Text(const std::string& msgid);
    /// Text(msgid) with "{0}", "{1}" ... replaced by `args`.
    static std::string Format(const std::string& msgid, const std::vector<std::string>& args);
    /// `pattern` with "{0}", "{1}" ... replaced by `args`, untranslated.
    static std::string Fill(std::string pattern, const std::vector<std::string>& args);
    /// Changes with every change of language or tables, so a label knows to look again.
    static uint64_t Generation();
};

} // namespace engine
