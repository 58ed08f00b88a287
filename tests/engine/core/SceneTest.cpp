/*
 * Loads fixture scenes and templates and checks what the runtime builds from them: fields,
 * references, hook order, queued loads and unloads, persistence and per-instance overrides.
 * LoadSceneNow acts at once, while LoadScene and UnloadSceneAsync need a frame before their result
 * is checked. The last part is a parameterised test that loads broken content and expects one
 * error and no change to what is running. Pointers to objects may go stale when their scene
 * unloads, so such objects are looked up again by name.
 */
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
    // An additive load leaves the active scene as it was; once Alpha is unloaded below, Beta takes
    // over.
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
    // Three objects tell the cases apart: Keeper is marked itself, B is a child whose marking
    // reaches its root, and Moved is not marked and must go with Alpha.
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
    // The persistent objects are still alive, yet what holds them does not count as a loaded
    // scene.
    EXPECT_EQ(runtime->LoadedScenes().size(), 1u);
}

TEST_F(Scenes, MovingARootToAnotherSceneSavesItFromUnload) {
    ASSERT_TRUE(runtime->LoadSceneNow("Alpha"));
    ASSERT_TRUE(runtime->LoadSceneNow("Beta", LoadSceneMode::Additive));
    GameObject* a = runtime->FindGameObject("A");
    // B is a child of A, and moving takes roots alone, so this is refused.
    EXPECT_FALSE(runtime->MoveGameObjectToScene(runtime->FindGameObject("B"), runtime->GetSceneByName("Beta")));
    EXPECT_TRUE(runtime->MoveGameObjectToScene(a, runtime->GetSceneByName("Beta")));
    runtime->UnloadSceneAsync("Alpha");
    Frames(1);
    // The same pointer, so the object was moved and not rebuilt.
    EXPECT_EQ(runtime->FindGameObject("A"), a);
    EXPECT_EQ(a->GetScene()->Name(), "Beta");
}

TEST_F(Scenes, TemplatesInstantiateActiveOrInactiveAndCopiesRemapReferences) {
    runtime->CreateScene("Main");
    GameObject* active = runtime->Instantiate("Prefab/Thing");
    ASSERT_NE(active, nullptr);
    EXPECT_THAT(TakeLog(), testing::ElementsAre("Thing.Awake", "Thing.OnEnable"));
    // Awake is held back along with OnEnable until the first activation.
    GameObject* inactive = runtime->Instantiate("Prefab/Thing", false);
    EXPECT_TRUE(TakeLog().empty());
    inactive->SetActive(true);
    EXPECT_THAT(TakeLog(), testing::ElementsAre("Thing.Awake", "Thing.OnEnable"));

    active->transform().SetPosition({3, 0, 0});
    // Copies the live object, not the template, so the moved position x = 3 comes along. The
    // copy's target is its own child, not the child of the object it came from.
    GameObject* copy = runtime->Instantiate(active);
    auto* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->target.Get(), copy->transform().GetChild(0)->gameObject());
    EXPECT_NEAR(copy->transform().Position().x, 3.0f, 1e-5);
    EXPECT_EQ(runtime->Instantiate("Prefab/Missing"), nullptr);
    // Counts over the whole test, so it also shows that the steps above reported nothing.
    EXPECT_EQ(errors.size(), 1u);
}

// Overrides change only their own instance: the second, plain instance of the same template keeps
// the template's values, and references reach into instances (and into a nested one).
TEST_F(Scenes, TemplateInstancesTakeOverridesAndReferencesIntoThem) {
    ASSERT_TRUE(runtime->LoadSceneNow("Overrides"));
    // The streamed part runs on failure alone, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    GameObject* tuned = runtime->FindGameObject("Tuned");
    GameObject* plain = runtime->FindGameObject("Plain");
    ASSERT_NE(tuned, nullptr);
    ASSERT_NE(plain, nullptr);
    GameObject* watcher = runtime->FindGameObject("Watcher");
    const auto watchers = watcher->GetComponents<Probe>();

    EXPECT_EQ(tuned->Tag(), "Player");
    const auto rootProbes = tuned->GetComponents<Probe>();
    ASSERT_EQ(rootProbes.size(), 2u);  // the instance's own component comes after the template's
    EXPECT_EQ(rootProbes[0]->counter, 5);
    EXPECT_EQ(rootProbes[1]->label, "Added");
    EXPECT_EQ(rootProbes[1]->target.Get(), tuned->transform().GetChild(1)->gameObject());
    GameObject* part = tuned->transform().GetChild(0)->gameObject();
    EXPECT_EQ(part->Name(), "Moved");
    EXPECT_NEAR(part->transform().Position().y, 3.0f, 1e-5);
    const auto partProbes = part->GetComponents<Probe>();
    ASSERT_EQ(partProbes.size(), 2u);
    EXPECT_EQ(partProbes[0]->counter, 7);  // the first component of the type, not the second
    EXPECT_EQ(partProbes[1]->counter, 3);
    // A component's inner id names its object; a reference in an override is the scene's.
    EXPECT_FALSE(partProbes[0]->Enabled());
    EXPECT_EQ(partProbes[0]->peer.Get(), watchers[0]);
    // The part was renamed to "Moved", yet this still resolves, since references go by id and not
    // by name.
    EXPECT_EQ(tuned->GetComponent<Probe>()->target.Get(), part);  // the template's own still holds

    // Child 0 is the template's part and child 1 the nested instance, whose own first child is
    // innerPart.
    GameObject* innerPart = tuned->transform().GetChild(1)->GetChild(0)->gameObject();
    EXPECT_FALSE(innerPart->ActiveSelf());
    EXPECT_EQ(innerPart->Layer(), 9);
    EXPECT_EQ(watchers[0]->target.Get(), innerPart);
    EXPECT_EQ(watchers[0]->peer.Get(), partProbes[0]);
    EXPECT_EQ(watchers[1]->target.Get(), tuned);

    // The control: the same part has counter 2 here and 7 in Tuned, and the root has 1 against 5.
    GameObject* plainPart = plain->transform().GetChild(0)->gameObject();
    EXPECT_EQ(plain->Tag(), "Wig");
    EXPECT_EQ(plain->GetComponent<Probe>()->counter, 1);
    EXPECT_EQ(plainPart->Name(), "Part");
    EXPECT_EQ(plainPart->GetComponent<Probe>()->counter, 2);
    EXPECT_TRUE(plainPart->GetComponent<Probe>()->Enabled());
    EXPECT_TRUE(plain->transform().GetChild(1)->GetChild(0)->gameObject()->ActiveSelf());
    // Reaches Plain's part while the peer of watchers[0] reaches Tuned's, so a reference into an
    // instance finds the right one of two built from the same template.
    EXPECT_EQ(watchers[1]->peer.Get(), plainPart->GetComponent<Probe>());
}

// One broken scene and a piece of the message it must give. The scene name is also the test's
// name, so it must be unique and made of letters, digits and underscores.
struct BadCase {
    const char* scene;
    const char* expected;
};

// RuntimeTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadContent : public test::RuntimeTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BadContent, IsOneClearErrorAndNothingLoads) {
    const BadCase c = GetParam();
    // A good scene comes first, so there is something a failed load could damage.
    ASSERT_TRUE(runtime->LoadSceneNow("Alpha"));
    EXPECT_FALSE(runtime->LoadSceneNow(c.scene));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.scene), std::string::npos) << errors[0];
    // The scene that was loaded stays, and nothing of the bad one arrived.
    EXPECT_NE(runtime->FindGameObject("A"), nullptr);
    EXPECT_EQ(runtime->FindGameObject("X"), nullptr);
    EXPECT_EQ(runtime->FindGameObject("Ok"), nullptr);
    EXPECT_EQ(runtime->GetSceneByName(c.scene), nullptr);
}

// The expected texts show the path format: objects joined by slashes, then the component and
// field, as in X/Y > Probe.counter for a child Y of X. The lambda names the tests, so a failure
// reads Bad_dup_id and not a bare index.
INSTANTIATE_TEST_SUITE_P(
    Loader, BadContent,
    testing::Values(BadCase{"Bad_bad_json", "malformed JSON"},
                    BadCase{"Bad_unknown_type", "unknown component type \"Nope\""},
                    BadCase{"Bad_unknown_field", "X > Probe.colour: unknown field"},
                    BadCase{"Bad_wrong_type", "X/Y > Probe.counter: expected an integer"},
                    BadCase{"Bad_broken_ref", "no object or component with id \"ghost\""},
                    BadCase{"Bad_unknown_tag", "unknown tag \"Hat\""}, BadCase{"Bad_dup_id", "used twice"},
                    BadCase{"NoSuchScene", "no such content file"},
                    BadCase{"Bad_override_id",
                            "X > overrides > ghost: template \"Prefab/Tunable\" has no inner id \"ghost\""},
                    BadCase{"Bad_override_field", "X/part > Probe.colour: unknown field"},
                    BadCase{"Bad_override_value", "X/inner > Probe.counter: expected an integer"},
                    BadCase{"Bad_override_component", "X > Rigidbody2D.mass: the object has no Rigidbody2D component"},
                    BadCase{"Bad_override_property", "X/part > colour: unknown object property"},
                    BadCase{"Bad_override_ref", "X/part > Probe.peer: no object or component with id \"ghost\""},
                    BadCase{"Bad_override_plain", "X > overrides: only a template instance takes overrides"},
                    BadCase{"Bad_instance_ref", "Y > Probe.target: no object or component with id \"x/ghost\""}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.scene); });
