#include "engine/core/Localization.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "engine/content/ContentFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/PoFile.h"
#include "engine/core/Services.h"

namespace engine {
namespace {
struct LocalizationState final : Service {
    std::string current = Localization::ENGLISH;
    PoFile::Table table;    // the current language's, when not English
    PoFile::Table english;  // the English forms of keys that are not English themselves
    uint64_t generation = 1;
};

LocalizationState& TheState() { return Services::Get<LocalizationState>(); }

// The table of `language`; empty (after one message) when it is missing or damaged.
PoFile::Table ReadTable(const std::string& language, const ContentLibrary& content) {
    const std::string relative = "i18n/" + language + ".po";
    const std::string path = content.Find(relative);
    if (path.empty()) {
        Log::Warning("language " + language + ": no " + relative + " in the content folders; texts are shown in English");
        return {};
    }
    // Through SDL's file access, as all content (a phone's tables are in its app package).
    std::string bytes;
    PoFile::Table table;
    std::string error;
    if (!ContentFile::Read(path, bytes, error)) {
        Log::Warning(error + "; texts are shown in English");
        return {};
    }
    if (!PoFile::Parse(bytes, table, error)) {
        Log::Warning(path + ": " + (error.empty() ? std::string("not a string table") : error) + "; texts are shown in English");
        return {};
    }
    return table;
}
} // namespace

void Localization::Use(const std::string& setting, const ContentLibrary& content) {
    LocalizationState& s = TheState();
    const std::string language = setting == ENGLISH || setting == CHINESE ? setting : SystemLanguage();
    s.english = ReadTable(ENGLISH, content);
    s.table = language == ENGLISH ? PoFile::Table{} : ReadTable(language, content);
    s.current = language;
    ++s.generation;
}

const std::string& Localization::Current() { return TheState().current; }

std::string Localization::LanguageOfLocale(const std::string& locale) {
    std::string lang;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Simplified Chinese is our only Chinese table, and the nearest one for every Chinese reader.
    if (lang == "zh") return CHINESE;
    if (lang == "en") return ENGLISH;
    return {};
}

std::string Localization::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        // The first variable set decides, as for the C library; "C" and "POSIX" say nothing of a
        // language, and then SDL (the desktop's or the phone's own list) is asked.
        const std::string language = LanguageOfLocale(v);
        if (!language.empty()) return language;
        const std::string value = v;
        if (value.rfind("C", 0) != 0 && value != "POSIX") return ENGLISH;
        break;
    }
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string found;
        for (const SDL_Locale* l = locales; l->language && found.empty(); ++l) found = LanguageOfLocale(l->language);
        SDL_free(locales);
        if (!found.empty()) return found;
    }
    return ENGLISH;
}

const std::string& Localization::Text(const std::string& msgid) {
    const LocalizationState& s = TheState();
    if (const auto it = s.table.find(msgid); it != s.table.end()) return it->second;
    if (const auto it = s.english.find(msgid); it != s.english.end()) return it->second;
    return msgid;
}

std::string Localization::Format(const std::string& msgid, const std::vector<std::string>& args) {
    return Fill(Text(msgid), args);
}

std::string Localization::Fill(std::string out, const std::vector<std::string>& args) {
    for (size_t index = 0; index < args.size(); ++index) {
        const std::string marker = "{" + std::to_string(index) + "}";
        const std::string& arg = args[index];
        for (size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + arg.size()))
            out.replace(at, marker.size(), arg);
    }
    return out;
}

uint64_t Localization::Generation() { return TheState().generation; }

} // namespace engine
