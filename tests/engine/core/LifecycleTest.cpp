/*
 * Drives the runtime frame by frame and checks when component hooks run, when objects really go
 * away and what lookups return in between. Probe components write each hook to a log that TakeLog
 * returns and empties, so each check covers only what happened since the last one. Activation,
 * enabling and immediate destruction take effect inside the call, whereas Destroy waits for the
 * end of a frame. Later tests add small components of their own to check which types get frame
 * hooks and that lookups stay correct as the world changes.
 */
#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "tests/engine/core/RuntimeFixture.h"

using engine::GameObject;
using engine::Ref;
using test::Probe;
using testing::ElementsAre;

class Lifecycle : public test::RuntimeTest {};

TEST_F(Lifecycle, HooksRunInFrameOrder) {
    GameObject* o = runtime->CreateObject("o");
    o->AddComponent<Probe>();
    EXPECT_THAT(TakeLog(), ElementsAre("probe.Awake", "probe.OnEnable"));
    // 1/60 s frames: the first 0.02 s physics step falls in the second frame.
    Frames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("probe.Start", "probe.Update", "probe.LateUpdate"));
    Frames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("probe.FixedUpdate", "probe.Update", "probe.LateUpdate"));
    // OnDisable and OnEnable run inside the SetActive calls. The frame between them reaches 50 ms,
    // past the physics step due at 40 ms, yet an inactive object gets none of its hooks.
    o->SetActive(false);
    Frames(1);
    o->SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("probe.OnDisable", "probe.OnEnable"));
    runtime->Destroy(o);
    // Destroy only marks the object, so nothing is logged until the frame has run its updates.
    EXPECT_TRUE(TakeLog().empty());
    Frames(1);
    const auto log = TakeLog();
    ASSERT_GE(log.size(), 3u);
    // Only the tail is compared, so the test does not depend on whether a physics step falls into
    // this frame.
    EXPECT_THAT(std::vector<std::string>(log.end() - 3, log.end()),
                ElementsAre("probe.LateUpdate", "probe.OnDisable", "probe.OnDestroy"));
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivation) {
    GameObject* parent = runtime->CreateObject("parent");
    // The child is active itself but sits below an inactive parent, which is enough to hold back
    // even Awake.
    parent->SetActive(false);
    GameObject* child = runtime->CreateObject("child", &parent->transform());
    auto* p = child->AddComponent<Probe>();
    Frames(2);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_THAT(TakeLog(), ElementsAre("probe.Awake", "probe.OnEnable"));
    // Disabled before its first frame, the probe still owes its Start. That comes in the first
    // frame after it is enabled again, while Awake is not repeated.
    p->SetEnabled(false);
    Frames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("probe.OnDisable"));  // no Start while disabled
    p->SetEnabled(true);
    Frames(1);
    EXPECT_THAT(TakeLog(), ElementsAre("probe.OnEnable", "probe.Start", "probe.Update", "probe.LateUpdate"));
}

TEST_F(Lifecycle, DestroyIsDeferredAndReferencesGoEmpty) {
    GameObject* o = runtime->CreateObject("o");
    GameObject* child = runtime->CreateObject("child", &o->transform());
    // The three references cover the destroyed object, its child and a component on the child:
    // destroying the parent must empty them all.
    Ref<GameObject> ref(o);
    Ref<GameObject> childRef(child);
    Ref<Probe> probe(child->AddComponent<Probe>());
    runtime->Destroy(o);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probe);
    EXPECT_EQ(runtime->ObjectCount(), 0u);

    GameObject* later = runtime->CreateObject("later");
    Ref<GameObject> laterRef(later);
    // Half a second is 30 frames of 1/60 s. After 20 frames (0.33 s) the object is still there,
    // after 35 (0.58 s) it is gone.
    runtime->Destroy(later, 0.5f);
    Frames(20);
    EXPECT_TRUE(laterRef);
    Frames(15);
    EXPECT_FALSE(laterRef);

    GameObject* now = runtime->CreateObject("now");
    Ref<Probe> nowProbe(now->AddComponent<Probe>());
    // Takes effect within the call, and only on the component: its object stays and can still be
    // asked.
    runtime->DestroyImmediate(nowProbe.Get());
    EXPECT_FALSE(nowProbe);
    EXPECT_EQ(now->GetComponent<Probe>(), nullptr);
}

TEST_F(Lifecycle, HookExceptionsAreReportedAndTheFrameGoesOn) {
    GameObject* a = runtime->CreateObject("Thrower");
    auto* pa = a->AddComponent<Probe>();
    pa->label = "a";
    pa->throwInUpdate = true;
    auto* pb = runtime->CreateObject("b")->AddComponent<Probe>();
    pb->label = "b";
    // Discards the Awake and OnEnable entries from creation, so the next check holds one frame
    // only.
    TakeLog();
    Frames(1);
    // Every Start comes before the first Update. The throwing probe still gets its LateUpdate in
    // the same frame, and the other probe misses nothing.
    EXPECT_THAT(TakeLog(), ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
    ASSERT_EQ(errors.size(), 1u);
    // The one error must name the object, the component type and the hook, which is what it takes
    // to find the culprit.
    EXPECT_NE(errors[0].find("Thrower"), std::string::npos);
    EXPECT_NE(errors[0].find("Probe"), std::string::npos);
    EXPECT_NE(errors[0].find("Update"), std::string::npos);
}

TEST_F(Lifecycle, FindSkipsInactiveAndFollowsCreationOrder) {
    auto* first = runtime->CreateObject("first")->AddComponent<Probe>();
    auto* second = runtime->CreateObject("second")->AddComponent<Probe>();
    EXPECT_EQ(runtime->FindObjectOfType<Probe>(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(runtime->FindObjectOfType<Probe>(), second);
    EXPECT_EQ(runtime->FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPlacement) {
    GameObject* parent = runtime->CreateObject("parent");
    parent->transform().SetPosition({2, 3, 0});
    parent->transform().SetEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = runtime->CreateObject("child");
    child->transform().SetPosition({1, 1, 0});
    // Keeping the world placement means solving for the local one. The offset from the parent is
    // (-1, -2); turned back by 90 degrees it is (-2, 1), and halved it is (-1, 0.5). The local
    // scale becomes 0.5 and the local turn -90 degrees.
    child->transform().SetParent(&parent->transform(), true);
    const auto p = child->transform().Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-5);
    EXPECT_NEAR(p.y, 1.0f, 1e-5);
    EXPECT_NEAR(child->transform().LossyScale().x, 1.0f, 1e-5);
    EXPECT_NEAR(child->transform().EulerAngles().z, 0.0f, 1e-3);
    // Forwards this time: (1, 0) doubled is (2, 0), turned by 90 degrees (0, 2), and added to the
    // parent's (2, 3) gives (2, 5).
    child->transform().SetLocalPosition({1, 0, 0});
    const auto q = child->transform().Position();
    EXPECT_NEAR(q.x, 2.0f, 1e-5);  // parent turned 90 degrees and doubled
    EXPECT_NEAR(q.y, 5.0f, 1e-5);
    EXPECT_FALSE(parent->transform().SetParent(&child->transform()));  // no cycles
    EXPECT_TRUE(runtime->GetActiveScene()->RootObjects().size() == 1);
}

namespace {
// Looks for its children's probes when it is created, as a wig gathers its pieces.
class Gatherer : public engine::Component {
public:
    // Counts once, at the moment of Awake, so a piece that became active later would be missing
    // from the number.
    void Awake() override { found = gameObject()->GetComponentsInChildren<Probe>().size(); }
    size_t found = 0;
};
} // namespace

TEST_F(Lifecycle, CreationHooksSeeTheWholeTreeActive) {
    GameObject* root = runtime->CreateObject("root");
    root->SetActive(false);
    auto* gatherer = root->AddComponent<Gatherer>();
    GameObject* child = runtime->CreateObject("child", &root->transform());
    child->AddComponent<Probe>();
    runtime->CreateObject("grandchild", &child->transform())->AddComponent<Probe>();
    // The gatherer's Awake runs within this call. It finds both probes, one of them two levels
    // down, only if the whole tree already counts as active before the first hook.
    root->SetActive(true);
    EXPECT_EQ(gatherer->found, 2u);
    root->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
}

namespace {
// A hook inherited from a base of our own is still called; a component with none of the frame
// hooks is left out of those loops without losing its other hooks.
struct Counts {
    int updates = 0, lateUpdates = 0, fixedUpdates = 0, starts = 0;
};
class Counting : public engine::Component {
public:
    // Set right after AddComponent returns. That is early enough, because the hooks that use it
    // run no sooner than the next frame.
    Counts* counts = nullptr;
    void Update() override { ++counts->updates; }
    void FixedUpdate() override { ++counts->fixedUpdates; }
};
// Overrides nothing itself, so hooks must be detected through the base class as well.
class InheritsItsHooks : public Counting {};
class PrivateHook : public engine::Component {
public:
    Counts* counts = nullptr;

private:
    // Access is checked against the class a call is made through, so the engine can still reach
    // this private override through Component.
    void LateUpdate() override { ++counts->lateUpdates; }
};
class NoFrameHooks : public engine::Component {
public:
    Counts* counts = nullptr;
    void Start() override { ++counts->starts; }
};
// An interface the lookups cross-cast to.
class Tagged {
public:
    virtual ~Tagged() = default;
};
// Tagged has no relation to Component, so a search for it has to look at the whole object's type.
class TaggedPart : public engine::Component, public Tagged {};
// Looks itself up as it goes: the kept answer must not outlive it.
class SeesItselfGo : public engine::Component {
public:
    // Points to a variable of the test, so the result can be read after the component is gone.
    SeesItselfGo** seen = nullptr;
    void OnDestroy() override { *seen = engine::Runtime::Current().FindObjectOfType<SeesItselfGo>(); }
};
} // namespace

TEST_F(Lifecycle, FrameHooksReachEveryTypeThatHasThem) {
    Counts counts;
    GameObject* o = runtime->CreateObject("o");
    o->AddComponent<InheritsItsHooks>()->counts = &counts;
    o->AddComponent<PrivateHook>()->counts = &counts;
    o->AddComponent<NoFrameHooks>()->counts = &counts;
    Frames(3);  // 0.05 s: two physics steps
    EXPECT_EQ(counts.updates, 3);
    EXPECT_EQ(counts.lateUpdates, 3);
    EXPECT_EQ(counts.fixedUpdates, 2);
    EXPECT_EQ(counts.starts, 1);
    // Start is not a frame hook, so the mask is empty, although the count above shows that Start
    // ran.
    EXPECT_EQ(engine::FrameHooks::Of<NoFrameHooks>(), 0);
    EXPECT_EQ(engine::FrameHooks::Of<InheritsItsHooks>(), engine::FrameHooks::UPDATE | engine::FrameHooks::FIXED_UPDATE);
}

TEST_F(Lifecycle, LookupsFollowEveryChangeOfTheWorld) {
    GameObject* a = runtime->CreateObject("a");
    auto* first = a->AddComponent<InheritsItsHooks>();
    auto* second = runtime->CreateObject("b")->AddComponent<Counting>();
    // A base type finds its derived types; an interface is found by a cross-cast.
    EXPECT_EQ(runtime->FindObjectOfType<Counting>(), first);
    // Asked once while there is none, so that a remembered "nothing" would be caught when the part
    // is added next.
    EXPECT_EQ(runtime->FindObjectOfType<Tagged>(), nullptr);
    auto* tagged = a->AddComponent<TaggedPart>();
    EXPECT_EQ(runtime->FindObjectOfType<Tagged>(), static_cast<Tagged*>(tagged));
    // Every component matches this type, so the answer is the one added to the object first.
    EXPECT_EQ(a->GetComponent<engine::Component>(), first);
    runtime->DestroyImmediate(first);
    EXPECT_EQ(runtime->FindObjectOfType<Counting>(), second);
    EXPECT_EQ(runtime->FindObjectsOfType<Counting>().size(), 1u);
    runtime->Destroy(second);  // marked now, removed at the end of the frame
    EXPECT_EQ(runtime->FindObjectOfType<Counting>(), nullptr);
    EXPECT_TRUE(runtime->FindObjectsOfType<Counting>().empty());
    // Nothing is added or removed here, only switched off and on, and the lookup must still
    // follow.
    a->SetActive(false);
    EXPECT_EQ(runtime->FindObjectOfType<Tagged>(), nullptr);
    a->SetActive(true);
    EXPECT_EQ(runtime->FindObjectOfType<Tagged>(), static_cast<Tagged*>(tagged));

    SeesItselfGo* seen = nullptr;
    auto* going = runtime->CreateObject("c")->AddComponent<SeesItselfGo>();
    going->seen = &seen;
    runtime->DestroyImmediate(going);
    EXPECT_EQ(seen, going) << "still on its object while its OnDestroy runs";
    // The lookup inside OnDestroy has just returned this component. If that answer were kept, this
    // one would be a dangling pointer.
    EXPECT_EQ(runtime->FindObjectOfType<SeesItselfGo>(), nullptr);
}
