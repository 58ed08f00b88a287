#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "src/core/CommonCalculator.h"
#include "src/core/DebugLog.h"
#include "src/core/PhysicsExtentsion.h"
#include "src/core/ProbabilityCalclator.h"
#include "src/core/RotationExtension.h"
#include "src/core/SceneObjectExtension.h"
#include "src/core/StringExtensions.h"
#include "src/core/StringUtils.h"
#include "src/core/TransformExtension.h"

using namespace engine;

namespace {
/// Collects what reaches the debug log while it lives.
struct LogCapture {
    std::vector<std::string> errors;
    LogCapture() {
        DebugLog::SetSink([this](DebugLog::Kind kind, const std::string& m) {
            if (kind == DebugLog::Kind::Error) errors.push_back(m);
        });
    }
    ~LogCapture() { DebugLog::SetSink({}); }
};
} // namespace

TEST(ProbabilityCalclator, DetectFromPercentDrawsOverTheDecimalsItIsWrittenWith) {
    struct Case {
        float percent;
        double draw;
        double expectedMax;  // exclusive upper bound of the integer draw
        bool expected;
    } cases[] = {
        {0.0f, 0, 100, false},     {0.0f, 99, 100, false},  // 0: never
        {100.0f, 99, 100, true},   {150.0f, 99, 100, true},  // 100 or more: always
        {0.5f, 4, 1000, true},     {0.5f, 5, 1000, false},  {0.5f, 999, 1000, false},
        {12.5f, 124, 1000, true},  {12.5f, 125, 1000, false},
        {30.0f, 29, 100, true},    {30.0f, 30, 100, false},
        {0.25f, 24, 10000, true},  {0.25f, 25, 10000, false},
        {-5.0f, 0, 100, false},
    };
    for (const Case& c : cases) {
        Random::Script({c.draw});
        EXPECT_EQ(ProbabilityCalclator::DetectFromPercent(c.percent), c.expected) << c.percent << " draw " << c.draw;
        double lo = 0, hi = 0;
        Random::LastBounds(lo, hi);
        EXPECT_EQ(lo, 0.0);
        EXPECT_EQ(hi, c.expectedMax) << c.percent;
    }
    Random::Script({42});
    EXPECT_TRUE(ProbabilityCalclator::DetectFromPercent(43));  // the integer form
    Random::Script({43});
    EXPECT_FALSE(ProbabilityCalclator::DetectFromPercent(43));
    // Tiny values written with an exponent keep the draw range inside an int.
    EXPECT_LE(ProbabilityCalclator::PercentScale(1.5e-7f), 10000000);
    Random::Script({});
}

TEST(ProbabilityCalclator, DetermineFromDictFollowsTheWeightsInOrder) {
    LogCapture log;
    const std::vector<std::pair<std::string, int>> dict{{"A", 1}, {"B", 0}, {"C", 3}};
    // Draws are fractions of the sum (4).
    struct Case {
        double fraction;
        const char* expected;
    } cases[] = {{0.0, "A"}, {0.2, "A"}, {0.2499, "A"}, {0.25, "C"}, {0.6, "C"}, {0.9999, "C"}};
    for (const Case& c : cases) {
        Random::Script({c.fraction});
        EXPECT_EQ(ProbabilityCalclator::DetermineFromDict(dict), c.expected) << c.fraction;
        double lo = 0, hi = 0;
        Random::LastBounds(lo, hi);
        EXPECT_EQ(hi, 4.0);
    }
    EXPECT_TRUE(log.errors.empty());
    Random::Script({1.0});  // exactly the sum: the first key, with the logged message
    EXPECT_EQ(ProbabilityCalclator::DetermineFromDict(dict), "A");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "抽選ができませんでした");
    // All weights 0: the first key and the message.
    const std::vector<std::pair<int, float>> zero{{7, 0.0f}, {8, 0.0f}};
    EXPECT_EQ(ProbabilityCalclator::DetermineFromDict(zero), 7);
    EXPECT_EQ(log.errors.size(), 2u);
    // Unscripted: B never comes out.
    Random::Script({});
    Random::Seed(7);
    for (int i = 0; i < 2000; ++i) EXPECT_NE(ProbabilityCalclator::DetermineFromDict(dict), "B");
    // Empty: not valid; a default key and an error rather than a crash.
    EXPECT_EQ(ProbabilityCalclator::DetermineFromDict(std::vector<std::pair<std::string, float>>{}), "");
}

TEST(Random, IsDeterministicForASeedAndKeepsItsBounds) {
    Random::Seed(1234);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
    Random::Seed(1234);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10), first[static_cast<size_t>(i)]);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = Random::Range(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Script({1.0});
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);  // the upper bound itself can come out
}

TEST(StringHelpers, SplitKeepsEmptyPiecesAndRandomStringsUseTheAlphabet) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> expected;
    } cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {",a,,b,", ",", {"", "a", "", "b", ""}},
        {"a--b--", "--", {"a", "b", ""}},
        {"", ",", {""}},
        {"abc", "", {"abc"}},
        {"abc", "x", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(StringExtensions::Split(c.text, c.separator), c.expected) << c.text;

    EXPECT_EQ(StringUtils::GenerateRandomString(0), "");
    EXPECT_EQ(StringUtils::GenerateRandomString(-4), "");
    const std::string s = StringUtils::GenerateRandomString(200);
    ASSERT_EQ(s.size(), 200u);
    for (char ch : s) EXPECT_NE(StringUtils::ALPHABET_CHARS.find(ch), std::string::npos);
    EXPECT_NE(StringUtils::GenerateRandomString(20), StringUtils::GenerateRandomString(20));
}

TEST(CommonCalculator, DirectionsAimsAndColourDistances) {
    const Vector3 d = CommonCalculator::GetDirection({1, 1, 0}, {4, 5, 0});
    EXPECT_NEAR(d.x, 0.6f, 1e-6f);
    EXPECT_NEAR(d.y, 0.8f, 1e-6f);
    EXPECT_EQ(CommonCalculator::GetDirection({2, 2, 2}, {2, 2, 2}), Vector3());  // no NaNs
    EXPECT_NEAR(CommonCalculator::GetAim({0, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(CommonCalculator::GetAim({1, 1}, {0, 1}), 180.0f, 1e-4f);
    EXPECT_NEAR(CommonCalculator::GetColorDistance({1, 0.5f, 0, 1}, {0, 0.25f, 0.5f, 0}), 1.75f, 1e-6f);
}

TEST(PhysicsExtentsion, ThereIsNo3DWorldSoNothingIsHit) {
    RaycastHit hit;
    hit.distance = 5;
    EXPECT_FALSE(PhysicsExtentsion::RaycastAndDraw({0, 0, 0}, {0, 0, 1}, 10.0f, -1, hit));
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_FALSE(PhysicsExtentsion::RaycastAndDraw(Ray{}, 10.0f, -1, hit));
    EXPECT_FLOAT_EQ(PhysicsExtentsion::RAY_DISPLAY_TIME, 1.0f);
}

TEST(SceneObjectExtension, WalksReachEveryLevel) {
    Runtime rt({WIGDROP_CONTENT_DIR});
    rt.CreateScene("Test");
    GameObject* wig = rt.CreateObject("Wig");
    GameObject* a = rt.CreateObject("A", &wig->transform());
    GameObject* b = rt.CreateObject("B", &a->transform());
    GameObject* c = rt.CreateObject("C", &b->transform());
    GameObject* hidden = rt.CreateObject("Hidden", &wig->transform());
    hidden->SetActive(false);
    SceneObjectExtension::SetTagToChildren(wig, "Wig");
    for (GameObject* o : {wig, a, b, c, hidden}) EXPECT_EQ(o->Tag(), "Wig") << o->Name();
    SceneObjectExtension::SetLayer(a, 12);
    EXPECT_EQ(wig->Layer(), 0);
    for (GameObject* o : {a, b, c}) EXPECT_EQ(o->Layer(), 12);
    EXPECT_EQ(SceneObjectExtension::GetChildren(wig), (std::vector<GameObject*>{a, hidden}));
    EXPECT_TRUE(SceneObjectExtension::GetChildren(nullptr).empty());
    SceneObjectExtension::SetTagToChildren(nullptr, "Wig");  // nothing to do
    EXPECT_EQ(SceneObjectExtension::SetMaterial(wig, "Default", true), 0);
}

TEST(TransformAndRotationExtension, SetOnePartAndKeepTheRest) {
    Runtime rt({WIGDROP_CONTENT_DIR});
    rt.CreateScene("Test");
    GameObject* parent = rt.CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* o = rt.CreateObject("O", &parent->transform());
    Transform& t = o->transform();
    t.SetLocalPosition({1, 2, 3});
    TransformExtension::setPositionX(t, 0.0f);  // world x
    EXPECT_NEAR(t.Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(t.LocalPosition().y, 2.0f, 1e-5f);
    TransformExtension::addPositionY(t, 1.0f);
    EXPECT_NEAR(t.Position().y, 5.0f, 1e-5f);
    TransformExtension::positionY(t, 7.0f);  // local
    EXPECT_NEAR(t.LocalPosition().y, 7.0f, 1e-5f);
    TransformExtension::addLocalPositionX(t, 1.0f);
    EXPECT_NEAR(t.LocalPosition().x, -4.0f, 1e-5f);
    TransformExtension::setLocalScale(t, 1, 2, 3);
    TransformExtension::setLocalScaleX(t, 5);
    EXPECT_EQ(t.LocalScale(), Vector3(5, 2, 3));
    EXPECT_EQ(TransformExtension::vector3, Vector3(5, 2, 3));
    RotationExtension::rotationZ(t, 180.0f);
    EXPECT_NEAR(t.EulerAngles().z, 180.0f, 1e-3f);
    RotationExtension::rotationX(t, 0.0f);
    EXPECT_NEAR(t.EulerAngles().z, 180.0f, 1e-3f);
}
