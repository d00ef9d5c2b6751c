#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// Where in the frame an engine module does its work.
enum class FrameStage { AfterUpdate, Animation, AfterLateUpdate, Render };

// A subsystem that lives as long as the engine and runs at a fixed stage of every frame:
// tweens, the camera rig, the draw list and the like. Reach one with Engine::Module<T>().
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual FrameStage stage() const = 0;
    virtual void RunFrame(Engine& engine) = 0;
};

struct Screen {
    int width = 1125;
    int height = 2436;
    int targetFrameRate = -1;
    // Output pixels per screen pixel: a window or screenshot smaller than the screen the game
    // believes it has shows it scaled down, so glyphs and pictures are made at the output's size.
    float pixelScale = 1;
};

struct EngineConfig {
    // Seconds per frame when the clock is fixed (headless runs and tests); zero uses the real
    // frame time handed to Tick, clamped to maxDeltaTime.
    float fixedStep = 1.0f / 60.0f;
    float maxDeltaTime = 0.1f;
    uint64_t seed = 1;
    Screen screen;
    // The player's language as the platform reports it ("en-US", "ja"); empty when unknown.
    std::string systemLanguage;
};

// A scene load that finishes at the start of a later frame.
struct SceneLoad {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool isDone = false;
};

// Owns the scenes and runs frames. The frame, in order:
//   1. clock, 2. input, 3. pending scene loads (then the scene-loaded event),
//   4. Start of components that have not started, 5. Update,
//   6. waiting routines, 7. timed calls, 8. modules at AfterUpdate (tweens, delayed calls),
//   9. modules at Animation, 10. LateUpdate, 11. modules at AfterLateUpdate (camera),
//   12. deferred destroys, 13. modules at Render.
// Focus changes are delivered as they happen, between frames.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running; there is one at a time.
    static Engine& Current();
    static bool HasCurrent();
    // Tells engines apart: every engine made in this process has its own number.
    uint64_t serial() const { return serial_; }
    // True while the engine destroys its scenes and modules.
    bool isShuttingDown() const { return shuttingDown_; }

    // Runs one frame. `realDeltaSeconds` is the wall-clock time since the last frame; it is
    // ignored when the clock is fixed.
    void Tick(double realDeltaSeconds = 0);

    const Time& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Screen& screen() { return screen_; }
    const EngineConfig& config() const { return config_; }

    bool quitRequested() const { return quitRequested_; }
    void Quit() { quitRequested_ = true; }

    // Application focus, from the backend or an input script.
    void SetApplicationFocus(bool hasFocus);
    bool hasFocus() const { return hasFocus_; }

    // Scenes. A scene is built by the builder registered under its name.
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Loads the scene at the start of the next frame. Single mode destroys every other
    // scene's objects except the persistent ones; objects that their teardown callbacks create
    // go to the new scene.
    std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name,
                                                    LoadSceneMode mode = LoadSceneMode::Single);
    Event<Scene&, LoadSceneMode> sceneLoaded;
    // The scene new objects go to: the last one loaded (the persistent one while the engine
    // shuts down).
    Scene& activeScene();
    Scene& persistentScene() { return *persistent_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    // Creates an object in the parent's scene, or in the active scene when there is none.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Keeps a root object (and its children) alive across scene changes.
    void DontDestroyOnLoad(GameObject& object);

    // While a construction scope is open, new components wait with Awake until it closes,
    // so a whole object tree exists before any of it is created. Scope builders and
    // templates run inside one.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& engine);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Engine& engine_;
    };

    // Destroys at the end of the frame; the object answers to lookups until then.
    void Destroy(Object* object);
    // Destroys at once.
    void DestroyImmediate(Object* object);

    // Lookups search the live scenes, then the persistent one; a scene that is unloading is
    // skipped, so teardown callbacks may look objects up.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& scene : scenes_) {
            if (auto* t = scene->FindComponent<T>(includeInactive)) {
                return t;
            }
        }
        return persistent_->isUnloading() ? nullptr
                                          : persistent_->FindComponent<T>(includeInactive);
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& scene : scenes_) {
            scene->FindComponents(out, includeInactive);
        }
        if (!persistent_->isUnloading()) {
            persistent_->FindComponents(out, includeInactive);
        }
    }

    // The module of type T, created on first use and destroyed with the engine, after its
    // scenes, in reverse order of creation. A T derived from EngineModule also runs at its
    // stage of every frame; any other T is a plain engine-wide service (template library,
    // save store, ...).
    template <class T>
    T& Module() {
        if (T* found = FindModule<T>()) {
            return *found;
        }
        auto module = std::make_shared<T>();
        T& ref = *module;
        modules_.emplace_back(std::type_index(typeid(T)), module);
        if constexpr (std::is_base_of_v<EngineModule, T>) {
            moduleOrder_.emplace_back(ref.stage(), &ref);
        }
        return ref;
    }
    template <class T>
    T* FindModule() const {
        for (const auto& [type, module] : modules_) {
            if (type == std::type_index(typeid(T))) {
                return static_cast<T*>(module.get());
            }
        }
        return nullptr;
    }

    // Live components, for diagnostics and benchmarks.
    size_t componentCount() const;

private:
    friend class Component;
    friend class GameObject;

    struct RunningRoutine {
        Ref<Component> owner;
        Routine::Handle handle;
        uint64_t id = 0;
    };
    struct TimedCall {
        Ref<Component> owner;
        std::string name;
        double dueTime = 0;
        float repeatRate = 0;
        std::function<void()> call;
        bool cancelled = false;
    };

    void RunModules(FrameStage stage);
    void CompleteSceneLoads();
    // Takes the scenes out of the live list before destroying them, so that lookups from
    // teardown callbacks never meet a half-destroyed scene.
    static void UnloadScenes(std::vector<std::unique_ptr<Scene>> doomed);
    void StartPending();
    void RunUpdates(bool late);
    void RunRoutines();
    void RunTimedCalls();
    void FlushDestroys();

    // Component lifecycle, called by GameObject.
    void OnComponentAttached(Component& component);
    void Awaken(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void DestroyComponentNow(Component& component);
    void DestroyObjectNow(GameObject& object);

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    bool Step(RunningRoutine& routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopRoutines(Component& owner);
    void Invoke(Component& owner, const std::string& name, float delay, std::function<void()> call,
                float repeatRate);
    bool IsInvoking(const Component& owner, const std::string& name) const;
    void CancelInvoke(const Component& owner, const std::string* name);

    EngineConfig config_;
    uint64_t serial_;
    bool shuttingDown_ = false;
    Time time_;
    Input input_;
    Random random_;
    Screen screen_;
    bool quitRequested_ = false;
    bool hasFocus_ = true;

    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;

    int constructionDepth_ = 0;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    // Every live component in creation order; destroyed ones leave a null until compaction.
    std::vector<Component*> components_;
    bool componentsNeedCompaction_ = false;
    // The components whose Update or LateUpdate may do something, in the same order. One whose
    // call reaches the empty default leaves its list, since most components never update.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;

    std::vector<RunningRoutine> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<TimedCall> timedCalls_;

    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> modules_;
    std::vector<std::pair<FrameStage, EngineModule*>> moduleOrder_;
};

}  // namespace engine
