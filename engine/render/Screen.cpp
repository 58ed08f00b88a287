/*
 * Keeps the screen size, dots per inch and device facts in one shared service state, which the
 * static getters read. Size and dots per inch start at defaults and change through the setters.
 * Model and language are detected on the first query, then kept until an override replaces them.
 * Both detection and override turn a locale into a language through the same function.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/Services.h"

namespace engine {
namespace {
struct DeviceFacts {
    std::string model;
    std::string language;
    std::string code;
};

struct ScreenState final : Service {
    int width = 540;
    int height = 960;
    float dpi = 96.0f;
    std::optional<DeviceFacts> facts;  // read from the machine on first use
};
ScreenState& TheScreen() { return Services::Get<ScreenState>(); }

// The casts to unsigned char are needed because std::isspace is undefined for negative char
// values. Text of whitespace only comes back empty.
std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// A file that is absent or unreadable, a blank line and a known placeholder all end at "Desktop".
std::string DetectModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string line;
    if (in && std::getline(in, line)) {
        line = Trim(line);
        // Firmware often fills the field with placeholders; those say nothing about the device.
        if (!line.empty() && line != "To Be Filled By O.E.M." && line != "System Product Name" && line != "Default string")
            return line;
    }
    return "Desktop";
}

// The first variable that is set and not empty wins, so an empty LC_ALL does not hide LANG.
std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(name); v && *v) return v;
    }
    return {};
}

// Takes the leading letters of the locale in lower case: "en_US.UTF-8" stops at the underscore and
// gives "en", hence "English".
void FillLanguage(DeviceFacts& facts, const std::string& locale) {
    static const std::map<std::string, std::string> NAMES = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},    {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},   {"zh", "Chinese"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
        {"en", "English"},   {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
        {"de", "German"},    {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
        {"id", "Indonesian"}, {"it", "Italian"},  {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
        {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"},  {"ru", "Russian"},   {"sr", "SerboCroatian"}, {"sk", "Slovak"},  {"sl", "Slovenian"},
        {"es", "Spanish"},   {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
        {"vi", "Vietnamese"}};
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Reset first, so that an override with "C" leaves nothing of the earlier language. "C.UTF-8"
    // yields the single letter "c" and returns here.
    facts.code.clear();
    facts.language = "Unknown";
    if (code.size() < 2 || code == "c" || code == "posix") return;
    facts.code = code.substr(0, 2);
    auto it = NAMES.find(code.size() == 2 ? code : code.substr(0, 2));
    // A code without an entry keeps its two letters while the name stays "Unknown".
    if (it != NAMES.end()) facts.language = it->second;
}

DeviceFacts& Facts() {
    std::optional<DeviceFacts>& facts = TheScreen().facts;
    if (!facts) {
        facts.emplace();
        facts->model = DetectModel();
        FillLanguage(*facts, LocaleFromEnvironment());
    }
    return *facts;
}
} // namespace

int Screen::Width() { return TheScreen().width; }
int Screen::Height() { return TheScreen().height; }
float Screen::Dpi() { return TheScreen().dpi; }
const std::string& Screen::DeviceModel() { return Facts().model; }
const std::string& Screen::SystemLanguage() { return Facts().language; }
const std::string& Screen::LanguageCode() { return Facts().code; }

void Screen::SetSize(int width, int height) {
    TheScreen().width = std::max(1, width);
    TheScreen().height = std::max(1, height);
}

// The comparison also turns NaN into 96, not just zero and negative values.
void Screen::SetDpi(float dpi) { TheScreen().dpi = dpi > 0.0f ? dpi : 96.0f; }

void Screen::OverrideDevice(const std::string& model, const std::string& locale) {
    // Facts() runs detection first if nothing was read yet; each argument then replaces or
    // re-detects its own part.
    DeviceFacts& f = Facts();
    f.model = model.empty() ? DetectModel() : model;
    FillLanguage(f, locale.empty() ? LocaleFromEnvironment() : locale);
}

} // namespace engine
