#include "engine/render/Screen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>

namespace engine {
namespace {
int g_width = 540;
int g_height = 960;
float g_dpi = 96.0f;

struct DeviceFacts {
    std::string model;
    std::string language;
    std::string code;
};

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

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

std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = std::getenv(name); v && *v) return v;
    }
    return {};
}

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
    facts.code.clear();
    facts.language = "Unknown";
    if (code.size() < 2 || code == "c" || code == "posix") return;
    facts.code = code.substr(0, 2);
    auto it = NAMES.find(code.size() == 2 ? code : code.substr(0, 2));
    if (it != NAMES.end()) facts.language = it->second;
}

DeviceFacts& Facts() {
    static DeviceFacts facts = [] {
        DeviceFacts f;
        f.model = DetectModel();
        FillLanguage(f, LocaleFromEnvironment());
        return f;
    }();
    return facts;
}
} // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
float Screen::Dpi() { return g_dpi; }
const std::string& Screen::DeviceModel() { return Facts().model; }
const std::string& Screen::SystemLanguage() { return Facts().language; }
const std::string& Screen::LanguageCode() { return Facts().code; }

void Screen::SetSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

void Screen::SetDpi(float dpi) { g_dpi = dpi > 0.0f ? dpi : 96.0f; }

void Screen::OverrideDevice(const std::string& model, const std::string& locale) {
    DeviceFacts& f = Facts();
    f.model = model.empty() ? DetectModel() : model;
    FillLanguage(f, locale.empty() ? LocaleFromEnvironment() : locale);
}

} // namespace engine
