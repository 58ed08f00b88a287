#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;
using test::Probe;

class Scenes : public test::RuntimeTest {};

TEST_F(Scenes, LoadReadsFieldsReferencesAndTransforms) {
    ASSERT_TRUE(runtime->LoadSceneNow("Alpha"));
    EXPECT_TRUE(errors.empty());
    GameObject* a = runtime->FindGameObject("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Tag(), "Player");
    EXPECT_EQ(a->Layer(), 9);
    auto* pa = a->GetComponent<Probe>();
    EXPECT_EQ(pa->counter, 3);
    EXPECT_EQ(pa->numbers, (std::vector<float>{1.0f, 2.5f}));
    GameObject* b = runtime->FindGameObject("B");
    EXPECT_EQ(pa->target.Get(), b);
    EXPECT_EQ(pa->peer.Get(), b->GetComponent<Probe>());
    EXPECT_EQ(b->GetComponent<Probe>()->peer.Get(), pa);  // an object id leads to its component
    const auto bp = b->transform().Position();
    EXPECT_NEAR(bp.x, 1.0f, 1e-5);  // rotated 90 degrees under A at (1, 2)
    EXPECT_NEAR(bp.y, 3.0f, 1e-5);
    // The inactive child was not created as far as hooks go.
    EXPECT_THAT(TakeLog(), testing::ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));
}

TEST_F(Scenes, QueuedLoadsCompleteAtTheEndOfTheFrame) {
    ASSERT_TRUE(runtime->LoadSceneNow("Alpha"));
    runtime->LoadScene("Beta", LoadSceneMode::Additive);
    EXPECT_EQ(runtime->GetSceneByName("Beta"), nullptr);
    Frames(1);
    ASSERT_NE(runtime->GetSceneByName("Beta"), nullptr);
    EXPECT_EQ(runtime->GetActiveScene()->Name(), "Alpha");
    EXPECT_EQ(runtime->LoadedScenes().size(), 2u);

    GameObject* thing = runtime->FindGameObject("Spawned");
    ASSERT_NE(thing, nullptr);  // a template placed in a scene takes the scene's name and position
    EXPECT_EQ(thing->Tag(), "Wig");
    EXPECT_EQ(thing->GetComponent<Probe>()->target->Name(), "Part");
    EXPECT_NEAR(thing->transform().GetChild(0)->Position().y, 6.0f, 1e-5);

    runtime->UnloadSceneAsync("Alpha");
    Frames(1);
    EXPECT_EQ(runtime->GetSceneByName("Alpha"), nullptr);
    EXPECT_EQ(runtime->FindGameObject("A"), nullptr);
    EXPECT_EQ(runtime->GetActiveScene()->Name(), "Beta");
}

TEST_F(Scenes, SingleLoadKeepsOnlyPersistentObjects) {
    ASSERT_TRUE(runtime->LoadSceneNow("Alpha"));
    GameObject* keeper = runtime->CreateObject("Keeper");
    runtime->DontDestroyOnLoad(keeper);
    GameObject* b = runtime->FindGameObject("B");
    runtime->DontDestroyOnLoad(b);  // the whole root (A) persists
    GameObject* moved = runtime->CreateObject("Moved");
    runtime->LoadScene("Beta");
    Frames(1);
    EXPECT_NE(runtime->FindGameObject("Keeper"), nullptr);
    EXPECT_NE(runtime->FindGameObject("A"), nullptr);
    EXPECT_EQ(runtime->FindGameObject("Moved"), nullptr);
    (void)moved;
    EXPECT_EQ(runtime->GetActiveScene()->Name(), "Beta");
    EXPECT_EQ(runtime->LoadedScenes().size(), 1u);
}

TEST_F(Scenes, MovingARootToAnotherSceneSavesItFromUnload) {
    ASSERT_TRUE(runtime->LoadSceneNow("Alpha"));
    ASSERT_TRUE(runtime->LoadSceneNow("Beta", LoadSceneMode::Additive));
    GameObject* a = runtime->FindGameObject("A");
    EXPECT_FALSE(runtime->MoveGameObjectToScene(runtime->FindGameObject("B"), runtime->GetSceneByName("Beta")));
    EXPECT_TRUE(runtime->MoveGameObjectToScene(a, runtime->GetSceneByName("Beta")));
    runtime->UnloadSceneAsync("Alpha");
    Frames(1);
    EXPECT_EQ(runtime->FindGameObject("A"), a);
    EXPECT_EQ(a->GetScene()->Name(), "Beta");
}

TEST_F(Scenes, TemplatesInstantiateActiveOrInactiveAndCopiesRemapReferences) {
    runtime->CreateScene("Main");
    GameObject* active = runtime->Instantiate("Prefab/Thing");
    ASSERT_NE(active, nullptr);
    EXPECT_THAT(TakeLog(), testing::ElementsAre("Thing.Awake", "Thing.OnEnable"));
    GameObject* inactive = runtime->Instantiate("Prefab/Thing", false);
    EXPECT_TRUE(TakeLog().empty());
    inactive->SetActive(true);
    EXPECT_THAT(TakeLog(), testing::ElementsAre("Thing.Awake", "Thing.OnEnable"));

    active->transform().SetPosition({3, 0, 0});
    GameObject* copy = runtime->Instantiate(active);
    auto* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->target.Get(), copy->transform().GetChild(0)->gameObject());
    EXPECT_NEAR(copy->transform().Position().x, 3.0f, 1e-5);
    EXPECT_EQ(runtime->Instantiate("Prefab/Missing"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

struct BadCase {
    const char* scene;
    const char* expected;
};

class BadContent : public test::RuntimeTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BadContent, IsOneClearErrorAndNothingLoads) {
    const BadCase c = GetParam();
    ASSERT_TRUE(runtime->LoadSceneNow("Alpha"));
    EXPECT_FALSE(runtime->LoadSceneNow(c.scene));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.scene), std::string::npos) << errors[0];
    // The scene that was loaded stays, and nothing of the bad one arrived.
    EXPECT_NE(runtime->FindGameObject("A"), nullptr);
    EXPECT_EQ(runtime->FindGameObject("X"), nullptr);
    EXPECT_EQ(runtime->GetSceneByName(c.scene), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Loader, BadContent,
                         testing::Values(BadCase{"Bad_bad_json", "malformed JSON"},
                                         BadCase{"Bad_unknown_type", "unknown component type \"Nope\""},
                                         BadCase{"Bad_unknown_field", "X > Probe.colour: unknown field"},
                                         BadCase{"Bad_wrong_type", "X/Y > Probe.counter: expected an integer"},
                                         BadCase{"Bad_broken_ref", "no object or component with id \"ghost\""},
                                         BadCase{"Bad_unknown_tag", "unknown tag \"Hat\""},
                                         BadCase{"Bad_dup_id", "used twice"},
                                         BadCase{"NoSuchScene", "no such content file"}),
                         [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.scene); });
