/*
 * Runs the game world: it owns scenes, objects, components and coroutines and moves them through
 * each frame. New objects are first built in a StagedTree that runs no frame hooks, then
 * CommitTree places them, registers their components and activates them. Step fixes the order of
 * the frame: fixed steps, starts, input, Update, routines, LateUpdate, then the queued destroys
 * and scene requests, and last rendering. Removal leaves null slots in the lists and parks the
 * memory in a graveyard until Compact, so that loops and hooks still on the stack stay valid.
 * Changes to the world call WorldChanged, which lets RunStarts skip needless walks.
 */
#include "engine/core/Runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Settings.h"
#include "engine/core/EventLog.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

namespace detail {
// These three give the awaiters in Routine.h their clocks; RunRoutines compares against the same
// ones, so a wait is measured on the clock it was set with.
int64_t CurrentFrame() { return Time::FrameCount(); }
double CurrentGameTime() { return Time::TimeSinceStart(); }
double CurrentRealTime() { return Time::UnscaledTimeSinceStart(); }
} // namespace detail

// The tree owns the object until CommitTree takes it over. Links are written straight into the
// transforms, and only parentless objects are listed as roots. A parent has to exist before its
// child, so _objects holds parents first, and components are later registered in that order.
GameObject* StagedTree::Create(const std::string& name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->_transform._parent = &parent->_transform;
        parent->_transform._children.push_back(&raw->_transform);
    } else {
        _roots.push_back(raw);
    }
    _objects.push_back(std::move(object));
    return raw;
}

Runtime::Runtime(std::vector<std::string> contentRoots) : _content(std::make_unique<ContentLibrary>(std::move(contentRoots))) {
    // Throwing here means the destructor of this second runtime never runs, so g_current still
    // points to the first one.
    if (g_current) throw std::logic_error("only one runtime may exist at a time");
    g_current = this;
    WorldChanged();
    Time::Reset();
    // Made with NewScene rather than CreateScene, so the persistent scene does not become the
    // active one.
    _persistentScene = NewScene("DontDestroyOnLoad");
}

// Shuts the world down in a fixed order. Components that had Awake get OnDestroy while all objects
// still exist; OnDisable is not sent. Coroutine frames are destroyed by hand, since a handle does
// not free its frame. Owned subsystems go in reverse order of adoption, so a later one may still
// use an earlier one in its destructor. g_current is cleared only after that, so Current() works
// during all these steps.
Runtime::~Runtime() {
    // Tear down without running hooks into a half-destroyed world: deliver OnDestroy first.
    for (auto& o : _objects) {
        if (!o) continue;
        for (auto& c : o->_components) {
            if (c && c->_awoken) CallHook(c.get(), "OnDestroy", [&c] { c->OnDestroy(); });
        }
    }
    for (auto& r : _routines) {
        if (r.handle) r.handle.destroy();
    }
    _routines.clear();
    _components.clear();
    _updaters.clear();
    _lateUpdaters.clear();
    _fixedUpdaters.clear();
    _objects.clear();
    _graveyard.clear();
    _subsystems.clear();
    while (!_ownedSubsystems.empty()) _ownedSubsystems.pop_back();
    g_current = nullptr;
    WorldChanged();
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no runtime exists");
    return *g_current;
}

bool Runtime::Exists() { return g_current != nullptr; }

const Settings& Runtime::GetSettings() const { return _content->GetSettings(); }

// --- scenes ------------------------------------------------------------------------------

Scene* Runtime::NewScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->_name = name;
    scene->_handle = _nextSceneHandle++;
    scene->_loaded = true;
    WorldChanged();
    // Scenes are held by pointer and stay in the list after unloading, with _loaded false, so a
    // Scene pointer handed out earlier remains valid while the list grows.
    _scenes.push_back(std::move(scene));
    return _scenes.back().get();
}

Scene* Runtime::CreateScene(const std::string& name) {
    Scene* s = NewScene(name);
    if (!_activeScene) _activeScene = s;
    return s;
}

// Refuses null, unloaded and persistent scenes, leaving the active scene as it was.
bool Runtime::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded() || scene == _persistentScene) return false;
    _activeScene = scene;
    return true;
}

Scene* Runtime::GetSceneByName(const std::string& name) const {
    for (const auto& s : _scenes) {
        // With several loaded scenes of one name the oldest wins, so an unload request by name
        // removes one scene, not all of them.
        if (s->_loaded && s->_name == name && s.get() != _persistentScene) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : _scenes) {
        if (s->_loaded && s.get() != _persistentScene) out.push_back(s.get());
    }
    return out;
}

bool Runtime::MoveGameObjectToScene(GameObject* object, Scene* scene) {
    // Only roots can move, because a scene lists its roots alone and children follow their parent.
    if (!object || !scene || !scene->IsLoaded() || object->transform().Parent()) return false;
    if (object->_scene == scene) return true;
    if (object->_scene) {
        auto& roots = object->_scene->_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    }
    scene->_roots.push_back(object);
    object->SetSceneRecursive(scene);
    return true;
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Given a child, this moves the whole tree it belongs to, since only a root can change scene.
    GameObject* root = object->transform().Root()->gameObject();
    MoveGameObjectToScene(root, _persistentScene);
}

// Only queues the request; EndFrame carries it out, so the current scene is not torn down under
// the hooks that asked for the change.
void Runtime::LoadScene(const std::string& name, LoadSceneMode mode) { _sceneRequests.push_back({name, false, mode}); }

void Runtime::UnloadSceneAsync(const std::string& name) { _sceneRequests.push_back({name, true, LoadSceneMode::Additive}); }

bool Runtime::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    FrameStats::Note("scene " + name);
    StagedTree tree;
    std::string error;
    // The new scene is built in full before anything is unloaded, so a failed load leaves the
    // present scenes untouched.
    if (!_content->BuildScene(name, tree, error)) {
        Log::Error("cannot load scene '" + name + "': " + error);
        _failedSceneLoads.push_back(name);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        for (const auto& s : _scenes) {
            if (s->_loaded && s.get() != _persistentScene) UnloadSceneNow(s.get());
        }
    }
    Scene* scene = NewScene(name);
    // Set before CommitTree, because Awake and OnEnable run inside it and objects they create go
    // to the active scene. An additive load keeps a loaded active scene.
    if (mode == LoadSceneMode::Single || !_activeScene || !_activeScene->IsLoaded()) _activeScene = scene;
    CommitTree(std::move(tree), scene);
    EventLog::Emit("scene_loaded", nlohmann::json{{"name", name}, {"mode", mode == LoadSceneMode::Single ? "single" : "additive"}});
    // Listeners run after the new objects' Awake and OnEnable but before their Start, which
    // CommitTree only queues.
    OnSceneLoaded.Invoke(scene, mode);
    return true;
}

void Runtime::UnloadSceneNow(Scene* scene) {
    if (!scene || !scene->_loaded || scene == _persistentScene) return;
    // A copy, because removing each root also erases it from the scene's own list.
    const auto roots = scene->_roots;
    for (GameObject* root : roots) DestroyImmediate(root);
    scene->_roots.clear();
    scene->_loaded = false;
    WorldChanged();
    // The first scene still loaded takes over. If there is none the active scene stays null, and
    // DefaultParentScene makes one when an object next needs it.
    if (_activeScene == scene) {
        _activeScene = nullptr;
        for (const auto& s : _scenes) {
            if (s->_loaded && s.get() != _persistentScene) {
                _activeScene = s.get();
                break;
            }
        }
    }
    OnSceneUnloaded.Invoke(scene);
}

// --- objects -----------------------------------------------------------------------------

GameObject* Runtime::DefaultParentScene(Scene*& scene) {
    if (!_activeScene || !_activeScene->IsLoaded()) _activeScene = NewScene("Untitled");
    scene = _activeScene;
    return nullptr;
}

GameObject* Runtime::CreateObject(const std::string& name, Transform* parent) {
    StagedTree tree;
    tree.Create(name, nullptr);
    Scene* scene = nullptr;
    DefaultParentScene(scene);
    return CommitTree(std::move(tree), scene, parent);
}

GameObject* Runtime::Instantiate(const std::string& resourcePath, bool active, Transform* parent) {
    StagedTree tree;
    std::string error;
    if (!_content->BuildTemplate(resourcePath, tree, error)) {
        Log::Error("cannot instantiate '" + resourcePath + "': " + error);
        return nullptr;
    }
    // Cleared while the tree is still staged, so the commit finds the root inactive and its
    // components get no Awake or OnEnable until it is activated.
    if (!active) tree.Roots().front()->_activeSelf = false;
    Scene* scene = nullptr;
    DefaultParentScene(scene);
    return CommitTree(std::move(tree), scene, parent);
}

namespace {
// First pass of a copy: recreates objects and components depth first and notes in the map which
// copy stands for which original. Field values wait for a second pass in Instantiate, because a
// field may refer to an object further on in the tree that has no copy yet.
void CopyTree(GameObject* original, GameObject* parentCopy, StagedTree& tree, CopyMap& map,
              std::vector<std::pair<Component*, const Component*>>& pairs) {
    GameObject* copy = tree.Create(original->Name(), parentCopy);
    map.map[original] = copy;
    copy->SetTag(original->Tag());
    copy->SetLayer(original->Layer());
    if (!original->ActiveSelf()) copy->SetActive(false);
    copy->transform().SetLocalPosition(original->transform().LocalPosition());
    copy->transform().SetLocalRotation(original->transform().LocalRotation());
    copy->transform().SetLocalScale(original->transform().LocalScale());
    for (const auto& c : original->Components()) {
        if (!c || c->IsMarkedForDestroy()) continue;
        const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*c)));
        // Without a registered type there is no way to create the component. It is left out of
        // pairs too, so the second pass can use its type lookup without a null check.
        if (!type) {
            Log::Warning("copy of '" + original->Name() + "' skips unregistered component " + c->TypeName());
            continue;
        }
        std::unique_ptr<Component> fresh = type->create();
        Component* made = fresh.get();
        made->SetEnabled(c->Enabled());
        copy->AddComponentInstance(std::move(fresh));
        map.map[c.get()] = made;
        pairs.emplace_back(made, c.get());
    }
    for (Transform* child : original->transform().Children()) CopyTree(child->gameObject(), copy, tree, map, pairs);
}
} // namespace

GameObject* Runtime::Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    StagedTree tree;
    CopyMap map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    CopyTree(original, nullptr, tree, map, pairs);
    // By now the map covers the whole tree, so each field copy can look up the counterpart of any
    // original within it.
    for (auto& [dst, src] : pairs) {
        const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*src)));
        for (const FieldInfo& f : type->fields) f.copy(*dst, *src, map);
    }
    GameObject* root = tree.Roots().front();
    // A copy without a parent takes the original's world pose. If the original sits at local (1,
    // 0, 0) under an unrotated, unscaled parent at (10, 0, 0), the copy's root is placed at (11,
    // 0, 0). With a parent given, the original's local values are kept as they are.
    if (!parent) {
        root->transform().SetLocalPosition(original->transform().Position());
        root->transform().SetLocalRotation(original->transform().Rotation());
        root->transform().SetLocalScale(original->transform().LossyScale());
    }
    Scene* scene = nullptr;
    DefaultParentScene(scene);
    return CommitTree(std::move(tree), scene, parent);
}

// Turns a staged tree into live objects. Ownership, registration and links for the whole tree are
// finished before any root is activated, so an Awake can already reach every object of the tree.
// Returns the first root, or null for an empty tree. Even if a hook removes that root at once, its
// memory lasts until Compact.
GameObject* Runtime::CommitTree(StagedTree&& tree, Scene* scene, Transform* parent) {
    if (tree._objects.empty()) return nullptr;
    WorldChanged();
    GameObject* first = tree._roots.front();
    std::vector<GameObject*> placed;
    placed.reserve(tree._objects.size());
    for (auto& o : tree._objects) {
        o->_placed = true;
        o->_scene = scene;
        placed.push_back(o.get());
        for (auto& c : o->_components) RegisterComponent(c.get());
        _objects.push_back(std::move(o));
    }
    for (GameObject* root : tree._roots) {
        // A parent overrides the scene argument: the root joins the parent's scene together with
        // its children and is not listed among the scene's roots.
        if (parent) {
            root->_transform._parent = parent;
            parent->_children.push_back(&root->_transform);
            root->_scene = parent->gameObject()->_scene;
            root->SetSceneRecursive(root->_scene);
        } else if (scene) {
            scene->_roots.push_back(root);
        }
    }
    // Activation walks each root's tree; creation hooks run for every active object.
    for (GameObject* root : tree._roots) root->RefreshActiveInHierarchy();
    return first;
}

// Puts the component only into the frame lists whose hooks FrameHooks reports for it, so the frame
// loops do not visit components with nothing to do. Each one waits for Start, whether or not its
// object is active yet.
void Runtime::RegisterComponent(Component* component) {
    WorldChanged();
    _components.push_back(component);
    const uint8_t hooks = FrameHooks::Get(*component);
    if (hooks & FrameHooks::UPDATE) _updaters.push_back(component);
    if (hooks & FrameHooks::LATE_UPDATE) _lateUpdaters.push_back(component);
    if (hooks & FrameHooks::FIXED_UPDATE) _fixedUpdaters.push_back(component);
    _pendingStart.emplace_back(component);
}

void Runtime::ActivateComponents(GameObject* object) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < object->_components.size(); ++i) {
        Component* c = object->_components[i].get();
        if (!c || c->IsMarkedForDestroy() || !object->_activeInHierarchy) continue;
        if (!c->_awoken) {
            // Flags are set before their hook runs, here and for OnEnable, so a hook that leads
            // back into this method does not get a second call.
            c->_awoken = true;
            CallHook(c, "Awake", [c] { c->Awake(); });
        }
        // Checked afresh, as Awake may have disabled or marked the component or deactivated its
        // object. OnEnable follows directly on a component's own Awake, before the next component
        // is awakened.
        if (c->_enabled && !c->_enableDelivered && object->_activeInHierarchy && !c->IsMarkedForDestroy()) {
            c->_enableDelivered = true;
            CallHook(c, "OnEnable", [c] { c->OnEnable(); });
        }
    }
}

void Runtime::DeactivateComponents(GameObject* object) {
    for (size_t i = 0; i < object->_components.size(); ++i) {
        Component* c = object->_components[i].get();
        if (!c) continue;
        // Routines end with deactivation and do not carry on when the object becomes active again.
        StopAllRoutines(c);
        // OnDisable goes only to components that got OnEnable, which keeps the two calls in pairs.
        if (c->_enableDelivered) {
            c->_enableDelivered = false;
            CallHook(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
}

void Runtime::Destroy(Object* target, float delay) {
    if (!target) return;
    // Without a delay the target counts as marked from now on, although its removal waits for
    // EndFrame. With a delay it stays unmarked until the time is up.
    if (delay <= 0.0f) {
        target->_markedForDestroy = true;
        WorldChanged();
    }
    // The due time is on the game clock, so a delayed destroy also waits while time scale is 0.
    // The Ref lets the target vanish earlier by another path; EndFrame then skips the entry.
    _pendingDestroys.push_back({Ref<Object>(target), Time::TimeSinceStart() + std::max(0.0f, delay)});
}

void Runtime::DestroyImmediate(Object* target) {
    // A cleared life target means the object was already removed, so a second call does nothing.
    if (!target || !target->_life->target) return;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        RemoveObject(object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        RemoveComponent(component);
    }
}

// Sends the closing hooks while the component is still attached, then cuts it off. Refs to it go
// dead only after OnDestroy, and StopAllRoutines has to come before that because it finds routines
// through their owner Ref.
void Runtime::RemoveComponent(Component* c) {
    WorldChanged();
    GameObject* owner = c->_gameObject;
    StopAllRoutines(c);
    if (c->_enableDelivered) {
        c->_enableDelivered = false;
        CallHook(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->_awoken) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
    c->_life->target = nullptr;
    auto clear = [c](std::vector<Component*>& list) {
        // Slots are nulled, not erased, so index loops now walking these lists keep their place;
        // Compact closes the gaps.
        for (auto& slot : list) {
            if (slot == c) slot = nullptr;
        }
    };
    clear(_components);
    const uint8_t hooks = FrameHooks::Get(*c);
    if (hooks & FrameHooks::UPDATE) clear(_updaters);
    if (hooks & FrameHooks::LATE_UPDATE) clear(_lateUpdaters);
    if (hooks & FrameHooks::FIXED_UPDATE) clear(_fixedUpdaters);
    _holesPending = true;
    if (owner) {
        auto& list = owner->_components;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == c) {
                // The graveyard keeps the memory alive, since one of this component's own methods
                // may still be on the call stack.
                _graveyard.push_back(std::move(*it));
                list.erase(it);
                break;
            }
        }
    }
    // Again: the hooks above may have looked it up while it was still on its object.
    WorldChanged();
}

void Runtime::RemoveObject(GameObject* object) {
    // Children first, so that a child never outlives its parent's memory.
    const auto children = object->_transform.Children();
    for (Transform* child : children) RemoveObject(child->gameObject());
    WorldChanged();
    if (object->_activeInHierarchy) {
        // Cleared first so that hooks see the object as inactive. Deactivating here sends
        // OnDisable to all its components before the first of them gets OnDestroy.
        object->_activeInHierarchy = false;
        DeactivateComponents(object);
    }
    while (!object->_components.empty()) RemoveComponent(object->_components.back().get());
    object->_transform.DetachFromParent();
    if (object->_scene) {
        auto& roots = object->_scene->_roots;
        // Finds nothing to erase when the object was a child, as only roots are listed.
        roots.erase(std::remove(roots.begin(), roots.end(), object), roots.end());
    }
    object->_life->target = nullptr;
    for (auto& slot : _objects) {
        if (slot.get() == object) {
            _graveyard.push_back(std::move(slot));
            break;
        }
    }
    _holesPending = true;
    WorldChanged();
}

// --- queries -----------------------------------------------------------------------------

GameObject* Runtime::FindGameObjectWithTag(const std::string& tag) const {
    for (const auto& o : _objects) {
        if (IsFindable(o.get()) && o->_tag == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : _objects) {
        if (IsFindable(o.get()) && o->_tag == tag) out.push_back(o.get());
    }
    return out;
}

GameObject* Runtime::FindGameObject(const std::string& name) const {
    for (const auto& o : _objects) {
        if (IsFindable(o.get()) && o->Name() == name) return o.get();
    }
    return nullptr;
}

size_t Runtime::ObjectCount() const {
    size_t n = 0;
    // Objects removed since the last Compact leave null slots, which are not counted.
    for (const auto& o : _objects) n += o ? 1 : 0;
    return n;
}

// --- routines ----------------------------------------------------------------------------

RoutineId Runtime::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (!owner || !owner->_gameObject || !owner->_gameObject->ActiveInHierarchy()) {
        Log::Warning("a routine cannot start on an inactive object");
        h.destroy();
        return 0;
    }
    RoutineEntry entry{_nextRoutineId++, Ref<Component>(owner), h};
    if (!ResumeRoutine(entry)) return entry.id;
    _routines.push_back(entry);
    return entry.id;
}

bool Runtime::ResumeRoutine(RoutineEntry& entry) {
    // A routine may stop itself (or deactivate its object) while it runs: that is recorded and
    // acted on once it is suspended again, never by destroying a running coroutine.
    const RoutineEntry* previous = _running;
    const bool previousStop = _stopRunning;
    _running = &entry;
    _stopRunning = false;
    entry.handle.resume();
    const bool stop = _stopRunning;
    _running = previous;
    _stopRunning = previousStop;
    auto& promise = entry.handle.promise();
    // An exception leaves the coroutine parked at its final suspend, so the promise can still be
    // read here. Rethrowing is the way to get at the message; afterwards done() holds and the
    // frame is freed below.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            ReportHookFailure(entry.owner.Get(), "routine", e.what());
        } catch (...) {
            ReportHookFailure(entry.owner.Get(), "routine", "unknown exception");
        }
    }
    if (entry.handle.done() || stop) {
        entry.handle.destroy();
        entry.handle = {};
        return false;
    }
    return true;
}

void Runtime::StopRoutine(RoutineId id) {
    if (_running && _running->id == id) _stopRunning = true;
    for (auto& r : _routines) {
        // The entry of the running coroutine is passed over: its frame is in use, and the flag set
        // above makes ResumeRoutine destroy it once it suspends.
        if (_running && r.handle == _running->handle) continue;
        if (r.id == id && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

void Runtime::StopAllRoutines(const Component* owner) {
    if (_running && _running->owner.Get() == owner) _stopRunning = true;
    for (auto& r : _routines) {
        if (_running && r.handle == _running->handle) continue;
        if (r.handle && r.owner.Get() == owner) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

size_t Runtime::RoutineCount() const {
    size_t n = 0;
    for (const auto& r : _routines) n += r.handle ? 1 : 0;
    return n;
}

void Runtime::RunRoutines() {
    const int64_t frame = Time::FrameCount();
    // Fixed before the loop, so routines started during this pass, which have already run their
    // first part, are not visited until the next frame.
    const size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, because a routine that starts others can make _routines reallocate while it
        // runs.
        RoutineEntry entry = _routines[i];
        if (!entry.handle) continue;
        Component* owner = entry.owner.Get();
        // Only the object's activity counts here; a disabled component on an active object keeps
        // its routines going.
        if (!owner || !owner->_gameObject->ActiveInHierarchy()) {
            entry.handle.destroy();
            _routines[i].handle = {};
            continue;
        }
        const auto& p = entry.handle.promise();
        // A routine moves on at most once per frame, so even WaitForSeconds{0} set in frame 10
        // resumes in frame 11 at the earliest.
        if (frame <= p.suspendedFrame) continue;
        bool ready = false;
        switch (p.kind) {
            case Routine::WaitKind::None: ready = true; break;
            // The small margin keeps rounding in the summed times from costing an extra frame.
            case Routine::WaitKind::GameSeconds: ready = Time::TimeSinceStart() >= p.until - 1e-9; break;
            case Routine::WaitKind::RealSeconds: ready = Time::UnscaledTimeSinceStart() >= p.until - 1e-9; break;
            case Routine::WaitKind::Frames: ready = frame >= p.untilFrame; break;
        }
        if (!ready) continue;
        const bool alive = ResumeRoutine(entry);
        // Written back by index, since the resumed copy may have finished or been stopped and its
        // handle would otherwise dangle in the list.
        _routines[i].handle = alive ? entry.handle : Routine::Handle{};
    }
    std::erase_if(_routines, [](const RoutineEntry& r) { return !r.handle; });
}

// --- the frame ---------------------------------------------------------------------------

void Runtime::AddSubsystem(Subsystem* subsystem) { _subsystems.push_back(subsystem); }

// Only ends the calls; an adopted subsystem stays owned until the runtime is destroyed.
void Runtime::RemoveSubsystem(Subsystem* subsystem) { std::erase(_subsystems, subsystem); }

Subsystem* Runtime::AdoptSubsystem(std::unique_ptr<Subsystem> subsystem) {
    Subsystem* raw = subsystem.get();
    _ownedSubsystems.push_back(std::move(subsystem));
    _subsystems.push_back(raw);
    return raw;
}

void Runtime::RunStarts() {
    if (_pendingStart.empty()) return;
    // Components that wait on an inactive object or their own enabling wait until one of those
    // changes; the list is walked again only then.
    if (_startsWorld == s_worldVersion && _startsEnabling == s_enablingVersion) return;
    // Both versions are stored before any Start runs, so a change made by a Start is noticed at
    // the next call.
    _startsWorld = s_worldVersion;
    _startsEnabling = s_enablingVersion;
    std::vector<Ref<Component>> pending;
    // With the list swapped out, components that a Start adds go into the fresh list and wait for
    // the next frame.
    pending.swap(_pendingStart);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c || c->_started) continue;
        if (!c->_awoken || !c->IsActiveAndEnabled() || c->IsMarkedForDestroy()) {
            _pendingStart.push_back(std::move(ref));
            continue;
        }
        c->_started = true;
        CallHook(c, "Start", [c] { c->Start(); });
    }
}

void Runtime::RunHook(const std::vector<Component*>& list, const char* hook, void (Component::*fn)()) {
    // Index loop: a hook may add components (which have not started, so wait for the next frame).
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Slots nulled by a removal are skipped. A component already marked for destruction still
        // gets its hooks until EndFrame removes it.
        if (c && c->_started && c->_enabled && c->_gameObject->_activeInHierarchy) {
            CallHook(c, hook, [c, fn] { (c->*fn)(); });
        }
    }
}

void Runtime::RunFixedUpdates() { RunHook(_fixedUpdaters, "FixedUpdate", &Component::FixedUpdate); }

void Runtime::Step(float realElapsed) {
    Time::BeginFrame(realElapsed);

    _fixedAccumulator += Time::DeltaTime();
    // The remainder carries over: a frame lasting 2.5 fixed steps runs two and leaves half a step
    // for later. The margin lets a step run that rounding left a hair short.
    while (_fixedAccumulator >= Time::FIXED_DELTA - 1e-7) {
        _fixedAccumulator -= Time::FIXED_DELTA;
        RunFixedUpdates();
        for (Subsystem* s : _subsystems) s->FixedStep(Time::FIXED_DELTA);
    }

    // Comes after the fixed steps and before Update, so a component's Start precedes its first
    // Update, and its first FixedUpdate comes in a later frame.
    RunStarts();
    for (Subsystem* s : _subsystems) s->ProcessInput();

    RunHook(_updaters, "Update", &Component::Update);
    RunRoutines();
    RunHook(_lateUpdaters, "LateUpdate", &Component::LateUpdate);

    // Destroys and scene changes happen here, so Render already shows a newly loaded scene
    // although its components have not had Start.
    EndFrame();
    for (Subsystem* s : _subsystems) s->EndOfFrame();
    for (Subsystem* s : _subsystems) s->Render();
}

void Runtime::EndFrame() {
    if (!_pendingDestroys.empty()) {
        const double now = Time::TimeSinceStart();
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : _pendingDestroys) (d.dueTime <= now + 1e-9 ? due : later).push_back(d);
        // Swapped before anything is removed, so destroys requested by the closing hooks join the
        // new list and wait for the next frame.
        _pendingDestroys.swap(later);
        for (auto& d : due) {
            if (Object* o = d.target.Get()) {
                o->_markedForDestroy = true;
                WorldChanged();
                DestroyImmediate(o);
            }
        }
    }
    // Requests made while these run (a scene's creation hooks asking for more) wait a frame.
    std::vector<SceneRequest> requests;
    requests.swap(_sceneRequests);
    for (const SceneRequest& r : requests) {
        if (r.unload) {
            Scene* s = GetSceneByName(r.name);
            if (!s) {
                Log::Error("cannot unload scene '" + r.name + "': it is not loaded");
                continue;
            }
            UnloadSceneNow(s);
        } else {
            LoadSceneNow(r.name, r.mode);
        }
    }
    Compact();
}

// Erases the null slots and frees the removed objects and components. It runs at the very end of
// EndFrame, after the loops over these lists are done.
void Runtime::Compact() {
    if (_holesPending) {
        std::erase(_components, nullptr);
        std::erase(_updaters, nullptr);
        std::erase(_lateUpdaters, nullptr);
        std::erase(_fixedUpdaters, nullptr);
        std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return !o; });
        _holesPending = false;
    }
    _graveyard.clear();
}

void Runtime::SendApplicationPause(bool paused) {
    // The run's services go to the background after the components (whose handlers may still
    // write, say, preferences) and come back before them.
    if (!paused) Services::ApplicationPause(false);
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c && c->_awoken && c->IsActiveAndEnabled()) {
            CallHook(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        }
    }
    if (paused) Services::ApplicationPause(true);
}

void Runtime::CallOverlay() {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        // Requires Start, so components of a scene loaded at the end of this frame draw no overlay
        // before the next frame's starts.
        if (c && c->_started && c->IsActiveAndEnabled()) CallHook(c, "OnOverlay", [c] { c->OnOverlay(); });
    }
}

// --- dump --------------------------------------------------------------------------------

namespace {
nlohmann::json V3(Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json DumpObject(const GameObject* o) {
    nlohmann::json j;
    j["name"] = o->Name();
    j["tag"] = o->Tag();
    j["layer"] = o->Layer();
    j["active"] = o->ActiveSelf();
    // World and local values are mixed here: position is given both ways, while scale is local
    // only.
    j["position"] = V3(o->transform().Position());
    j["localPosition"] = V3(o->transform().LocalPosition());
    j["rotation"] = V3(o->transform().EulerAngles());
    j["scale"] = V3(o->transform().LocalScale());
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : o->Components()) {
        if (!c) continue;
        nlohmann::json cj;
        cj["type"] = c->TypeName();
        cj["enabled"] = c->Enabled();
        // Called after the common keys are set, so a component adds its own state beside them.
        c->DumpState(cj);
        comps.push_back(cj);
    }
    j["components"] = comps;
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* t : o->transform().Children()) children.push_back(DumpObject(t->gameObject()));
    j["children"] = children;
    return j;
}
} // namespace

nlohmann::json Runtime::Dump() const {
    nlohmann::json scenes = nlohmann::json::array();
    for (const auto& s : _scenes) {
        // Only unloaded scenes are left out. Unlike LoadedScenes, the dump includes the persistent
        // scene.
        if (!s->_loaded) continue;
        nlohmann::json sj;
        sj["name"] = s->_name;
        sj["active"] = s.get() == _activeScene;
        nlohmann::json roots = nlohmann::json::array();
        for (const GameObject* r : s->_roots) roots.push_back(DumpObject(r));
        sj["objects"] = roots;
        scenes.push_back(sj);
    }
    return nlohmann::json{{"frame", Time::FrameCount()}, {"timeScale", Time::TimeScale()}, {"scenes", scenes}};
}

} // namespace engine
