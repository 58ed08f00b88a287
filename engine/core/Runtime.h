#pragma once
// The runtime: owns every scene object, runs the frame, loads and unloads scenes, instantiates
// templates and runs routines. One runtime is current at a time (the game's, or a test's).
//
// Frame order (Step):
//   1. clock: frame time = min(real elapsed, 1/3 s) × time scale
//   2. physics: while the accumulator holds a 0.02 s step: FixedUpdate hooks, then each
//      subsystem's FixedStep (the physics world steps and reports contacts there)
//   3. Start for components that have not started (enabled, on active objects)
//   4. input: each subsystem's ProcessInput
//   5. Update hooks   6. routines whose wait is over resume   7. LateUpdate hooks
//   8. end of frame: due destroys, then the scene loads and unloads asked for before this point
//   9. each subsystem's Render
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class ContentLibrary;
class Settings;

/// A part of the platform that takes part in the frame (physics, input, rendering, audio).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// One physics step of `dt` seconds, after the FixedUpdate hooks of that step.
    virtual void FixedStep(float dt) {}
    virtual void ProcessInput() {}
    virtual void Render() {}
    /// After the end-of-frame work (destroys and scene changes) of every frame.
    virtual void EndOfFrame() {}
};

/// Objects being built by a loader before they join the runtime; discarded whole on failure.
class StagedTree {
public:
    GameObject* Create(const std::string& name, GameObject* parent);
    const std::vector<GameObject*>& Roots() const { return _roots; }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    bool Empty() const { return _objects.empty(); }

private:
    friend class Runtime;
    std::vector<std::unique_ptr<GameObject>> _objects;  // depth-first creation order
    std::vector<GameObject*> _roots;
};

class Runtime {
public:
    /// `contentRoots` are searched in order for scenes/, templates/ and settings.json.
    explicit Runtime(std::vector<std::string> contentRoots = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    ContentLibrary& Content() { return *_content; }
    const Settings& GetSettings() const;

    // --- objects -------------------------------------------------------------------------
    /// A new active object, a root of the active scene or a child of `parent`.
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    /// Creates the stored template at `resourcePath` (for example "Prefab/GameObject/Wig") in
    /// the active scene. Null, with a message, when the template is missing or broken.
    GameObject* Instantiate(const std::string& resourcePath, bool active = true, Transform* parent = nullptr);
    /// Copies a live object with its children and the declared fields of its components;
    /// references inside the copied tree point to the copies.
    GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
    /// Removes at the end of the frame (or once `delay` game seconds have passed).
    void Destroy(Object* target, float delay = 0.0f);
    void DestroyImmediate(Object* target);
    /// Moves the object's root to the scene that survives single loads.
    void DontDestroyOnLoad(GameObject* object);

    // --- scenes --------------------------------------------------------------------------
    /// Queues a load, completed at the end of the frame. Single replaces every loaded scene
    /// except the persistent objects.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads at once (start-up and tests). False, with a message, if the scene is missing or bad.
    bool LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Queues an unload of a loaded scene (done by the end of this frame).
    void UnloadSceneAsync(const std::string& name);
    /// An empty loaded scene (tests and tools); made active if none is.
    Scene* CreateScene(const std::string& name);
    Scene* GetActiveScene() const { return _activeScene; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;
    Scene* PersistentScene() const { return _persistentScene; }
    /// Only root objects move; false otherwise.
    bool MoveGameObjectToScene(GameObject* object, Scene* scene);
    Event<Scene*, LoadSceneMode> OnSceneLoaded;
    Event<Scene*> OnSceneUnloaded;
    /// Scenes that failed to load (missing or bad content), in order, for the app to end on.
    const std::vector<std::string>& FailedSceneLoads() const { return _failedSceneLoads; }

    // --- queries -------------------------------------------------------------------------
    /// Active objects of all loaded scenes, in creation order. The answer is kept while nothing
    /// it depends on changes (see WorldVersion): components look for their managers every frame.
    template <class T>
    T* FindObjectOfType() const {
        struct Kept {
            uint64_t version = 0;
            T* found = nullptr;
        };
        static Kept kept;
        if (kept.version == s_worldVersion) return kept.found;
        T* found = nullptr;
        for (const auto& o : _objects) {
            if (IsFindable(o.get())) {
                if ((found = o->GetComponent<T>())) break;
            }
        }
        kept = {s_worldVersion, found};
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        struct Kept {
            uint64_t version = 0;
            std::vector<T*> found;
        };
        static Kept kept;
        if (kept.version == s_worldVersion) return kept.found;
        std::vector<T*> out;
        for (const auto& o : _objects) {
            if (IsFindable(o.get())) {
                for (T* c : o->GetComponents<T>()) {
                    if (!c->IsMarkedForDestroy()) out.push_back(c);
                }
            }
        }
        kept.version = s_worldVersion;
        kept.found = out;
        return out;
    }
    /// Changes whenever what FindObjectOfType could find may change: objects and components
    /// made or removed, activation, destroy marks, scenes loaded, unloaded or changed. Never
    /// the same for two runtimes. Main thread only, as the object model is.
    static uint64_t WorldVersion() { return s_worldVersion; }
    static void WorldChanged() { ++s_worldVersion; }
    /// A component was enabled or disabled somewhere (a component waiting to start may now).
    static void EnablingChanged() { ++s_enablingVersion; }
    GameObject* FindGameObjectWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* FindGameObject(const std::string& name) const;
    size_t ObjectCount() const;

    // --- the frame -----------------------------------------------------------------------
    void Step(float realElapsed);
    /// Scaled seconds gathered towards the next physics step (0 to 0.02): how far the frame
    /// is past the last step, for interpolating what physics moves.
    double FixedAccumulator() const { return _fixedAccumulator; }
    /// Replays that start mid-run put the accumulator back where the recorded run had it.
    void SetFixedAccumulator(double seconds) { _fixedAccumulator = seconds; }
    void AddSubsystem(Subsystem* subsystem);
    void RemoveSubsystem(Subsystem* subsystem);
    /// Adds a subsystem that the runtime owns: it takes part in the frame and is freed after
    /// every object, when the runtime ends (so components may still reach it while they go).
    Subsystem* AdoptSubsystem(std::unique_ptr<Subsystem> subsystem);
    /// Application pause / resume hooks of every active component.
    void SendApplicationPause(bool paused);
    /// The overlay hook of every active, enabled component (called by the renderer).
    void CallOverlay();
    /// The live tree as JSON, for `--dump`.
    nlohmann::json Dump() const;

    // --- routines (through Component::StartRoutine) ----------------------------------------
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines(const Component* owner);
    size_t RoutineCount() const;

    // --- for loaders and the object model ------------------------------------------------
    /// Places a staged tree into `scene` (or under `parent`) and runs creation hooks for its
    /// active objects. Returns the first root.
    GameObject* CommitTree(StagedTree&& tree, Scene* scene, Transform* parent = nullptr);
    void RegisterComponent(Component* component);
    void ActivateComponents(GameObject* object);
    void DeactivateComponents(GameObject* object);

private:
    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
    };
    struct SceneRequest {
        std::string name;
        bool unload;
        LoadSceneMode mode;
    };
    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
    };

    bool IsFindable(const GameObject* o) const {
        return o && o->_activeInHierarchy && !o->IsMarkedForDestroy() && o->_scene && o->_scene->IsLoaded();
    }
    Scene* NewScene(const std::string& name);
    void UnloadSceneNow(Scene* scene);
    void RemoveObject(GameObject* object);
    void RemoveComponent(Component* component);
    void RunStarts();
    void RunFixedUpdates();
    void RunHook(const std::vector<Component*>& list, const char* hook, void (Component::*fn)());
    void RunRoutines();
    void EndFrame();
    void Compact();
    bool ResumeRoutine(RoutineEntry& entry);
    GameObject* DefaultParentScene(Scene*& scene);

    std::unique_ptr<ContentLibrary> _content;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _persistentScene = nullptr;
    int _nextSceneHandle = 1;
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order; null holes until compaction
    std::vector<Component*> _components;                // creation order; null holes until compaction
    // The components whose type has the hook, in the same order and with the same holes.
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _fixedUpdaters;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<PendingDestroy> _pendingDestroys;
    std::vector<SceneRequest> _sceneRequests;
    std::vector<std::string> _failedSceneLoads;
    std::vector<RoutineEntry> _routines;
    std::vector<std::unique_ptr<Object>> _graveyard;  // removed this frame, freed after it
    std::vector<Subsystem*> _subsystems;
    std::vector<std::unique_ptr<Subsystem>> _ownedSubsystems;
    RoutineId _nextRoutineId = 1;
    const RoutineEntry* _running = nullptr;
    bool _stopRunning = false;
    double _fixedAccumulator = 0.0;
    bool _holesPending = false;
    static inline uint64_t s_worldVersion = 1;
    static inline uint64_t s_enablingVersion = 1;
    // The versions when every component still waiting to start was last found unable to.
    uint64_t _startsWorld = 0;
    uint64_t _startsEnabling = 0;
};

} // namespace engine
