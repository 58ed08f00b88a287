// Stage scenes place the head and the wigs as template instances. A head or wig written out in a
// scene stops following its template: the next change to the head or the wig would miss that stage.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "src/core/ValueData.h"

namespace {

const std::string HEAD_TEMPLATE = "Prefab/GameObject/Head";
// The components that make an object a head or a wig (or a piece of one).
const std::set<std::string> TEMPLATE_ONLY = {"Player", "Wig", "WigFragment", "FakeWig", "WigFragmentObject"};

void Walk(const nlohmann::json& object, const std::string& scene, int& heads) {
    if (object.value("template", "") == HEAD_TEMPLATE) ++heads;
    for (const auto& c : object.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", "");
        EXPECT_EQ(TEMPLATE_ONLY.count(type), 0u)
            << scene << ": \"" << object.value("name", "") << "\" writes a " << type << " out; place its template instead";
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) Walk(child, scene, heads);
}

} // namespace

TEST(StageScenes, PlaceTheHeadAndTheWigsAsTemplates) {
    int built = 0;
    for (int stage = 1; stage <= ValueData::STAGE_NUM; ++stage) {
        const std::string scene = ValueData::GetStageName(stage);
        std::ifstream in(std::string(WIGDROP_CONTENT_DIR) + "/scenes/" + scene + ".json");
        if (!in) continue;
        ++built;
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false, true);
        ASSERT_FALSE(doc.is_discarded()) << scene;
        int heads = 0;
        for (const auto& object : doc["objects"]) Walk(object, scene, heads);
        EXPECT_EQ(heads, 1) << scene << " places one head, from " << HEAD_TEMPLATE;
    }
    EXPECT_GT(built, 0);
}
