/*
 * Checks the small helpers the game is built on: chance draws, log formatting, random ranges,
 * string splitting, vector and colour arithmetic, and walks over objects and transforms. Draws are
 * made predictable by scripting or seeding Random, and log text is caught by a sink put into
 * DebugLog. Both are state shared by the whole process, so what one test leaves set can reach the
 * next. The object and transform tests build a small runtime with a scene of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <tuple>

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
        // The sink holds a pointer to this object, so the destructor must take it out before the
        // list goes.
        DebugLog::SetSink([this](DebugLog::Kind kind, const std::string& m) {
            if (kind == DebugLog::Kind::Error) errors.push_back(m);
        });
    }
    ~LogCapture() { DebugLog::SetSink({}); }
};
} // namespace

// The text of the percentage sets the scale: each decimal place multiplies the range of 100 by
// ten, and the draw wins when it is below the percentage times the same factor. For 0.5 the range
// is 1000 and the threshold 5, so 4 wins and 5 loses; for 0.25 they are 10000 and 25.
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
        // The threshold is the decimal the text shows, not the float's binary value below it.
        {0.7f, 6, 1000, true},     {0.7f, 7, 1000, false},
        {2.3f, 22, 1000, true},    {2.3f, 23, 1000, false},
        {33.3f, 332, 1000, true},  {33.3f, 333, 1000, false},
        {99.99f, 9998, 10000, true}, {99.99f, 9999, 10000, false},
        {-5.0f, 0, 100, false},
    };
    for (const Case& c : cases) {
        // For an integer range the scripted number is the draw itself; in the float draws of the
        // next test it is a fraction of the range.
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

// The draw runs over the sum of the weights, and the first key whose running total exceeds it
// wins. With 1, 0 and 3 the sum is 4: fraction 0.2499 gives 0.9996, still in A; 0.25 gives 1.0,
// which passes A and the empty span of B and lands in C.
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
    // At 1.0 the draw is 4.0 and no running total lies above it, so no key wins by weight.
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
    // A fixed seed makes the 2000 draws the same on each run.
    Random::Seed(7);
    for (int i = 0; i < 2000; ++i) EXPECT_NE(ProbabilityCalclator::DetermineFromDict(dict), "B");
    // Empty: not valid; a default key and an error rather than a crash.
    EXPECT_EQ(ProbabilityCalclator::DetermineFromDict(std::vector<std::pair<std::string, float>>{}), "");
}

// Placeholders are filled by index, so they may repeat or come in any order; an index past the
// arguments, as {2} with one argument, stays in the text.
TEST(DebugLog, FormatFormsFillTheirPlaceholders) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"{0} of {1}", {"3", "20"}, "3 of 20"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{0,5} {0:F2}", {"x"}, "x x"},             // alignment and format are accepted, not applied
        {"{{0}} {0}", {"7"}, "{0} 7"},               // doubled braces are single ones
        {"{2} {x} { {0", {"a"}, "{2} {x} { {0"},    // nothing to fill: the text as written
        {"no args", {}, "no args"},
    };
    for (const Case& c : cases) EXPECT_EQ(DebugLog::Format(c.format, c.args), c.expected) << c.format;
}

TEST(DebugLog, EveryFormHandsItsTextKindAndContextToTheSink) {
    struct Entry {
        DebugLog::Kind kind;
        std::string message;
        const engine::Object* context;
    };
    std::vector<Entry> seen;
    DebugLog::SetSink([&seen](DebugLog::Kind k, const std::string& m, const engine::Object* c) { seen.push_back({k, m, c}); });
    Runtime runtime({WIGDROP_CONTENT_DIR});
    GameObject* head = runtime.CreateObject("Head");
    DebugLog::LogFormat("{0} pieces, {1} touching, rate {2}, {3}", 20, 3u, 0.15f, true);
    // The first head is the context handed to the sink, the second an ordinary argument that is
    // written as the object's name.
    DebugLog::LogFormat(head, "{0} at {1}", head, -3.9);
    DebugLog::LogWarningFormat("w {0}", std::string("text"));
    DebugLog::LogWarningFormat(head, "w {0}", "literal");
    DebugLog::LogErrorFormat("e {0}", static_cast<GameObject*>(nullptr));
    DebugLog::LogErrorFormat(head, "e");
    DebugLog::Log("plain", head);
    DebugLog::LogWarning("warned", head);
    DebugLog::LogError("failed", head);
    DebugLog::LogException(std::runtime_error("thrown"));
    DebugLog::LogException(std::runtime_error("thrown here"), head);
    // A condition that holds logs nothing, so the list below has one entry fewer than the calls
    // made before the sink is removed.
    DebugLog::Assert(true, "{0}", 1);
    DebugLog::Assert(false, "{0} != {1}", 1, 2);
    // The sink refers to the local list, so it has to go before the test returns; the line logged
    // after this must not show up among the entries.
    DebugLog::SetSink(nullptr);
    DebugLog::Log("after the sink is gone");
    using K = DebugLog::Kind;
    const std::vector<std::tuple<K, std::string, const engine::Object*>> expected{
        {K::Log, "20 pieces, 3 touching, rate 0.15, True", nullptr},
        {K::Log, "Head at -3.9", head},
        {K::Warning, "w text", nullptr},
        {K::Warning, "w literal", head},
        {K::Error, "e null", nullptr},
        {K::Error, "e", head},
        {K::Log, "plain", head},
        {K::Warning, "warned", head},
        {K::Error, "failed", head},
        {K::Exception, "thrown", nullptr},
        {K::Exception, "thrown here", head},
        {K::Assert, "1 != 2", nullptr},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].kind, std::get<0>(expected[i])) << i;
        EXPECT_EQ(seen[i].message, std::get<1>(expected[i])) << i;
        EXPECT_EQ(seen[i].context, std::get<2>(expected[i])) << i;
    }
}

TEST(Random, IsDeterministicForASeedAndKeepsItsBounds) {
    Random::Seed(1234);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 10));
    Random::Seed(1234);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 10), first[static_cast<size_t>(i)]);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer upper bound is exclusive: -3 to 3 gives the six values -3 to 2, and the set
        // must end up holding all of them. The float range may return its upper bound.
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
    // n separators give n + 1 pieces, so a text that ends in one has an empty last piece; an empty
    // separator splits nothing and leaves the text whole.
    for (const Case& c : cases) EXPECT_EQ(StringExtensions::Split(c.text, c.separator), c.expected) << c.text;

    EXPECT_EQ(StringUtils::GenerateRandomString(0), "");
    EXPECT_EQ(StringUtils::GenerateRandomString(-4), "");
    const std::string s = StringUtils::GenerateRandomString(200);
    ASSERT_EQ(s.size(), 200u);
    for (char ch : s) EXPECT_NE(StringUtils::ALPHABET_CHARS.find(ch), std::string::npos);
    EXPECT_NE(StringUtils::GenerateRandomString(20), StringUtils::GenerateRandomString(20));
}

TEST(CommonCalculator, DirectionsAimsAndColourDistances) {
    // From (1, 1) to (4, 5) the offset is (3, 4) with length 5, which scales to (0.6, 0.8).
    const Vector3 d = CommonCalculator::GetDirection({1, 1, 0}, {4, 5, 0});
    EXPECT_NEAR(d.x, 0.6f, 1e-6f);
    EXPECT_NEAR(d.y, 0.8f, 1e-6f);
    EXPECT_EQ(CommonCalculator::GetDirection({2, 2, 2}, {2, 2, 2}), Vector3());  // no NaNs
    // Aims are angles in degrees from the positive x axis: straight up is 90, and from (1, 1) to
    // (0, 1) points left, 180.
    EXPECT_NEAR(CommonCalculator::GetAim({0, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(CommonCalculator::GetAim({1, 1}, {0, 1}), 180.0f, 1e-4f);
    // The distance sums the red, green and blue differences: 1 + 0.25 + 0.5 = 1.75. Alpha differs
    // by 1 here and is not counted.
    EXPECT_NEAR(CommonCalculator::GetColorDistance({1, 0.5f, 0, 1}, {0, 0.25f, 0.5f, 0}), 1.75f, 1e-6f);
}

TEST(PhysicsExtentsion, ThereIsNo3DWorldSoNothingIsHit) {
    RaycastHit hit;
    // A value as left from earlier use, so the check below shows that a miss resets the hit
    // record.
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
    // An inactive object is still part of the tree: it takes the tag and is listed among the
    // children.
    hidden->SetActive(false);
    SceneObjectExtension::SetTagToChildren(wig, "Wig");
    for (GameObject* o : {wig, a, b, c, hidden}) EXPECT_EQ(o->Tag(), "Wig") << o->Name();
    SceneObjectExtension::SetLayer(a, 12);
    EXPECT_EQ(wig->Layer(), 0);
    for (GameObject* o : {a, b, c}) EXPECT_EQ(o->Layer(), 12);
    // Only direct children are listed, so b and c are absent.
    EXPECT_EQ(SceneObjectExtension::GetChildren(wig), (std::vector<GameObject*>{a, hidden}));
    EXPECT_TRUE(SceneObjectExtension::GetChildren(nullptr).empty());
    SceneObjectExtension::SetTagToChildren(nullptr, "Wig");  // nothing to do
    EXPECT_EQ(SceneObjectExtension::SetMaterial(wig, "Default", true), 0);
}

TEST(TransformAndRotationExtension, SetOnePartAndKeepTheRest) {
    Runtime rt({WIGDROP_CONTENT_DIR});
    rt.CreateScene("Test");
    GameObject* parent = rt.CreateObject("Parent");
    // The parent's offset and scale make world and local values differ: local (1, 2, 3) is world
    // (12, 4, 3), as x is 10 + 2 * 1 and y is 2 * 2.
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
    // World x 0 put local x at (0 - 10) / 2 = -5; adding 1 locally gives -4.
    EXPECT_NEAR(t.LocalPosition().x, -4.0f, 1e-5f);
    TransformExtension::setLocalScale(t, 1, 2, 3);
    TransformExtension::setLocalScaleX(t, 5);
    EXPECT_EQ(t.LocalScale(), Vector3(5, 2, 3));
    // The helper's shared vector still holds the last scale written, so its content must not be
    // relied on across calls.
    EXPECT_EQ(TransformExtension::vector3, Vector3(5, 2, 3));
    RotationExtension::rotationZ(t, 180.0f);
    EXPECT_NEAR(t.EulerAngles().z, 180.0f, 1e-3f);
    RotationExtension::rotationX(t, 0.0f);
    EXPECT_NEAR(t.EulerAngles().z, 180.0f, 1e-3f);
}
