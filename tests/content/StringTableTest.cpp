// The string tables against the content: every text a player reads in a scene or template has
// its Chinese form, and both tables read without a fault.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/PoFile.h"

namespace {
namespace fs = std::filesystem;

engine::PoFile::Table ReadTable(const std::string& language) {
    std::ifstream in(fs::path(WIGDROP_CONTENT_DIR) / "i18n" / (language + ".po"));
    std::stringstream text;
    text << in.rdbuf();
    engine::PoFile::Table table;
    std::string error;
    EXPECT_TRUE(engine::PoFile::Parse(text.str(), table, error)) << language << ".po: " << error;
    return table;
}

// Label texts and slider captions, and the stage titles.
void CollectTexts(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if ((key == "text" || key == "Title") && value.is_string()) out.insert(value.get<std::string>());
            if (key == "_titles" && value.is_array()) {
                for (const auto& t : value) out.insert(t.get<std::string>());
            }
            CollectTexts(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& v : node) CollectTexts(v, out);
    }
}

TEST(StringTables, EveryTextOfTheScenesHasItsChineseForm) {
    const engine::PoFile::Table chinese = ReadTable("zh_CN");
    ASSERT_FALSE(chinese.empty());
    ReadTable("en");
    std::set<std::string> texts;
    const fs::path content(WIGDROP_CONTENT_DIR);
    for (const auto& e : fs::recursive_directory_iterator(content)) {
        const std::string name = e.path().filename().string();
        // The sandboxes are developers' test benches.
        if (e.path().extension() != ".json" || name.find("Sandbox") != std::string::npos) continue;
        if (e.path().parent_path() == content) continue;  // the project settings
        std::ifstream in(e.path());
        CollectTexts(nlohmann::json::parse(in), texts);
    }
    // A text the code fills with a number ("Best 0") is keyed by its pattern ("Best {0}").
    const std::regex number("[0-9]+");
    const std::regex letters("[A-Za-z]");
    for (const std::string& text : texts) {
        if (!std::regex_search(text, letters)) continue;  // numbers, and texts already Chinese
        const bool found = chinese.count(text) || chinese.count(std::regex_replace(text, number, "{0}"));
        EXPECT_TRUE(found) << "no Chinese form of \"" << text << "\" in content/i18n/zh_CN.po";
    }
}

} // namespace
