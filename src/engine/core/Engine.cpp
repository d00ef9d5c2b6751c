/*
 * Runs the game frame by frame and owns the scenes, modules, routines and timed calls. Tick
 * advances the clock, then completes scene loads, starts new components, updates, resumes
 * routines, makes timed calls and runs modules by stage. A component passes from
 * OnComponentAttached through Awaken and Enable to StartPending before it gets updates. Callbacks
 * may add or remove things while a list is being walked, so removal mostly marks an entry and a
 * later step erases it. Destroy requests wait for FlushDestroys near the end of the frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
Engine* runningEngine = nullptr;
uint64_t enginesMade = 0;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(config),
      serial_(++enginesMade),
      random_(config.seed),
      screen_(config.screen),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", *this)) {
    assert(runningEngine == nullptr && "one engine at a time");
    runningEngine = this;
    persistent_->loaded_ = true;
    scenes_.push_back(std::make_unique<Scene>("Untitled", *this));
    scenes_.back()->loaded_ = true;
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Emptying scenes_ before the unload makes activeScene() fall back to the persistent scene, so
    // teardown callbacks never create objects in a scene that is going away.
    UnloadScenes(std::exchange(scenes_, {}));
    // Kept while it unloads: objects made by teardown callbacks from now on land in it.
    persistent_->Unload();
    persistent_.reset();
    for (auto& routine : routines_) {
        if (routine.handle) {
            routine.handle.destroy();
        }
    }
    routines_.clear();
    moduleOrder_.clear();
    while (!modules_.empty()) {
        modules_.pop_back();
    }
    runningEngine = nullptr;
}

Engine& Engine::Current() {
    assert(runningEngine != nullptr && "no engine is running");
    return *runningEngine;
}

bool Engine::HasCurrent() {
    return runningEngine != nullptr;
}

void Engine::Tick(double realDeltaSeconds) {
    // A positive fixedStep replaces the measured time altogether. Otherwise a stall is cut to
    // maxDeltaTime and a negative reading counts as 0: with a maximum of 0.1, a frame of 0.5 s
    // advances the game by 0.1 s.
    float unscaled = config_.fixedStep > 0
                         ? config_.fixedStep
                         : static_cast<float>(std::clamp(
                               realDeltaSeconds, 0.0, static_cast<double>(config_.maxDeltaTime)));
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    input_.BeginFrame();
    CompleteSceneLoads();
    StartPending();
    RunUpdates(false);
    RunRoutines();
    RunTimedCalls();
    RunModules(FrameStage::AfterUpdate);
    RunModules(FrameStage::Animation);
    RunUpdates(true);
    RunModules(FrameStage::AfterLateUpdate);
    // Comes before the Render stage, so what was destroyed earlier in the frame is gone when it is
    // drawn. A Destroy made during Render waits for the next frame's flush.
    FlushDestroys();
    RunModules(FrameStage::Render);
}

void Engine::SetApplicationFocus(bool hasFocus) {
    hasFocus_ = hasFocus;
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && c->IsActiveAndEnabled()) {
            c->OnApplicationFocus(hasFocus);
        }
    }
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

// Only queues the load; the scene is built at the start of a later Tick. An unregistered name
// gives a load that is already done although no scene was made, so isDone alone doesn't mean
// success.
std::shared_ptr<const SceneLoad> Engine::LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    load->mode = mode;
    if (sceneBuilders_.find(name) == sceneBuilders_.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        load->isDone = true;
        return load;
    }
    pendingLoads_.push_back(load);
    return load;
}

void Engine::CompleteSceneLoads() {
    if (pendingLoads_.empty()) {
        return;
    }
    // Taken into a local list so that loads requested by a builder, a teardown callback or a
    // sceneLoaded handler wait for the next frame instead of changing the list being walked.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& load : loads) {
        std::vector<std::unique_ptr<Scene>> doomed;
        if (load->mode == LoadSceneMode::Single) {
            doomed = std::exchange(scenes_, {});
        }
        // The new scene joins scenes_ before the old ones unload, so activeScene() already names
        // it and objects made by their teardown callbacks land in it. The persistent scene is not
        // in scenes_ and so survives a Single load.
        scenes_.push_back(std::make_unique<Scene>(load->name, *this));
        Scene& scene = *scenes_.back();
        UnloadScenes(std::move(doomed));
        {
            // The inner block ends the scope before loaded_ is set: the builder's whole object
            // tree exists before the first Awake, and Awake and OnEnable have run by the time
            // sceneLoaded is raised.
            ConstructionScope scope(*this);
            sceneBuilders_[load->name](scene);
        }
        scene.loaded_ = true;
        load->isDone = true;
        sceneLoaded.Invoke(scene, load->mode);
    }
}

void Engine::UnloadScenes(std::vector<std::unique_ptr<Scene>> doomed) {
    for (auto& scene : doomed) {
        scene->Unload();
    }
}

Scene& Engine::activeScene() {
    return scenes_.empty() ? *persistent_ : *scenes_.back();
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : activeScene();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject& ref = *object;
    scene.objects_.push_back(std::move(object));
    if (parent) {
        ref.transform().SetParent(parent, false);
    }
    return ref;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    persistent_->Adopt(root);
}

Engine::ConstructionScope::ConstructionScope(Engine& engine) : engine_(engine) {
    ++engine_.constructionDepth_;
}

Engine::ConstructionScope::~ConstructionScope() {
    // Scopes nest, and only the outermost one wakes the components. The depth must drop first,
    // because Awaken does nothing while it is above zero.
    if (--engine_.constructionDepth_ > 0) {
        return;
    }
    // Index loop: Awake may create more objects, which join the end of the list.
    for (size_t i = 0; i < engine_.pendingAwake_.size(); ++i) {
        Component* c = engine_.pendingAwake_[i].Get();
        if (c && c->gameObject().activeInHierarchy()) {
            engine_.Awaken(*c);
            engine_.Enable(*c);
        }
    }
    engine_.pendingAwake_.clear();
}

// Joins both update lists whether or not it overrides those steps; RunUpdates drops it from a list
// once the default body has run.
void Engine::OnComponentAttached(Component& component) {
    components_.push_back(&component);
    updaters_.push_back(&component);
    lateUpdaters_.push_back(&component);
    if (constructionDepth_ > 0) {
        pendingAwake_.emplace_back(&component);
        return;
    }
    if (component.gameObject().activeInHierarchy()) {
        Awaken(component);
        Enable(component);
    }
}

void Engine::Awaken(Component& c) {
    // A Transform never gets past this line, so it receives no Awake, OnEnable, Start or update:
    // the later steps depend on awoken_ or started_.
    if (c.awoken_ || &c == &c.gameObject().transform() || constructionDepth_ > 0) {
        return;
    }
    c.awoken_ = true;
    c.Awake();
    // Queued after Awake returns, so components that Awake adds and wakes at once are started
    // before this one.
    pendingStart_.emplace_back(&c);
}

void Engine::Enable(Component& c) {
    if (!c.awoken_ || c.enabledCallbackSent_ || !c.enabled_ || c.destroying_ ||
        !c.gameObject().activeInHierarchy()) {
        return;
    }
    // Set before the callback so that an OnEnable which disables its own component still gets the
    // matching OnDisable. Together with the check in Disable, this keeps the two callbacks
    // strictly alternating.
    c.enabledCallbackSent_ = true;
    c.OnEnable();
}

void Engine::Disable(Component& c) {
    if (!c.enabledCallbackSent_) {
        return;
    }
    c.enabledCallbackSent_ = false;
    c.OnDisable();
}

void Engine::StartPending() {
    // Index loop: Start may create components, which then start in this same step.
    size_t kept = 0;
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c || c->started_) {
            continue;
        }
        if (c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        } else {
            // Entries not yet ready move to the front in order; kept never passes i, so no
            // unvisited entry is overwritten. With A disabled, B ready and C disabled, A stays at
            // 0, C moves to 1 and the list shrinks to 2.
            pendingStart_[kept++] = pendingStart_[i];
        }
    }
    pendingStart_.resize(kept);
}

void Engine::RunUpdates(bool late) {
    // Index loop: an update may add components, which wait for the next frame.
    std::vector<Component*>& list = late ? lateUpdaters_ : updaters_;
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->IsActiveAndEnabled()) {
            continue;
        }
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
        // A component destroyed by its own update has already left the list.
        if (list[i] == c && (late ? c->lateUpdateIsDefault_ : c->updateIsDefault_)) {
            // Cleared rather than erased, so the indexes of the loop stay right; FlushDestroys
            // closes the gaps.
            list[i] = nullptr;
            componentsNeedCompaction_ = true;
        }
    }
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    if (!owner.gameObject().activeInHierarchy() || owner.destroying_) {
        Log::Warning("Routine couldn't be started because the object is inactive", &owner);
        handle.destroy();
        return {};
    }
    RunningRoutine running{Ref<Component>(&owner), handle, nextRoutineId_++};
    // Runs at once up to its first wait, as the caller expects.
    handle.resume();
    if (handle.done()) {
        handle.destroy();
        return {running.id};
    }
    routines_.push_back(running);
    return {running.id};
}

bool Engine::Step(RunningRoutine& routine) {
    // A reference into the coroutine's own promise: RunRoutines passes a copy of its record, yet
    // the time counted down here carries over to the next frame. A wait of 0.05 s at 0.02 s a
    // frame leaves 0.03, then 0.01, and resumes on the third frame. The small tolerance absorbs
    // float rounding.
    RoutineWait& wait = routine.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            break;
        case RoutineWait::Kind::ScaledSeconds:
            wait.remaining -= time_.deltaTime;
            if (wait.remaining > 1e-6f) {
                return false;
            }
            break;
        case RoutineWait::Kind::RealSeconds:
            wait.remaining -= time_.unscaledDeltaTime;
            if (wait.remaining > 1e-6f) {
                return false;
            }
            break;
        case RoutineWait::Kind::Condition:
            if (wait.condition && !wait.condition()) {
                return false;
            }
            break;
    }
    routine.handle.resume();
    return routine.handle.done();
}

void Engine::RunRoutines() {
    // Routines started during this step are appended past count and so first advance in the next
    // frame. Those whose owner is gone or was cleared by a stop are freed here without being
    // resumed.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle) {
            continue;
        }
        if (!routines_[i].owner) {
            routines_[i].handle.destroy();
            routines_[i].handle = {};
            continue;
        }
        // Copy: the routine may start others, which can move the vector.
        RunningRoutine routine = routines_[i];
        bool done = Step(routine);
        if (done && routines_[i].handle == routine.handle) {
            routine.handle.destroy();
            routines_[i].handle = {};
        }
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

void Engine::StopRoutine(Component& owner, RoutineHandle handle) {
    for (auto& routine : routines_) {
        if (routine.id == handle.value && routine.owner == &owner && routine.handle) {
            // The routine may be the one running now; destroying it from inside itself is
            // not allowed, so it is only marked and freed by the scheduler.
            routine.owner = nullptr;
        }
    }
}

void Engine::StopRoutines(Component& owner) {
    for (auto& routine : routines_) {
        if (routine.owner == &owner) {
            routine.owner = nullptr;
        }
    }
}

void Engine::Invoke(Component& owner, const std::string& name, float delay,
                    std::function<void()> call, float repeatRate) {
    // Due on scaled time, so a time scale of 0 holds the call back. A negative delay counts as 0.
    timedCalls_.push_back({Ref<Component>(&owner), name, time_.time + std::max(delay, 0.0f),
                           repeatRate, std::move(call), false});
}

bool Engine::IsInvoking(const Component& owner, const std::string& name) const {
    return std::any_of(timedCalls_.begin(), timedCalls_.end(), [&](const TimedCall& t) {
        return !t.cancelled && t.owner.id() == owner.id() && t.name == name;
    });
}

void Engine::CancelInvoke(const Component& owner, const std::string* name) {
    for (auto& t : timedCalls_) {
        if (t.owner.id() == owner.id() && (!name || t.name == *name)) {
            // Marked only, since the cancel may come from a call that RunTimedCalls is making; the
            // entry is erased after its loop.
            t.cancelled = true;
        }
    }
}

void Engine::RunTimedCalls() {
    size_t count = timedCalls_.size();
    for (size_t i = 0; i < count; ++i) {
        TimedCall& t = timedCalls_[i];
        if (t.cancelled || !t.owner) {
            t.cancelled = true;
            continue;
        }
        if (t.dueTime > time_.time + 1e-9) {
            continue;
        }
        // Copied, and the entry is brought up to date first, because the call may Invoke again and
        // move the vector, leaving t dangling. A single call is already marked cancelled while it
        // runs, so IsInvoking no longer counts it.
        auto call = t.call;
        if (t.repeatRate > 0) {
            // Added to the due time, not to the current time, so lateness doesn't build up: due at
            // 1.0 and run at 1.02 with a rate of 0.5, it is next due at 1.5. An entry runs at most
            // once a frame, so after a long frame it catches up over the following ones.
            t.dueTime += t.repeatRate;
        } else {
            t.cancelled = true;
        }
        call();
    }
    std::erase_if(timedCalls_, [](const TimedCall& t) { return t.cancelled; });
}

void Engine::Destroy(Object* object) {
    if (!object) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (!go->destroying_) {
            go->destroying_ = true;
            pendingDestroyObjects_.emplace_back(go);
        }
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c == &c->gameObject().transform()) {
            Log::Error("Can't destroy a Transform; destroy its game object instead", c);
            return;
        }
        if (!c->destroying_) {
            pendingDestroyComponents_.emplace_back(c);
        }
    }
}

void Engine::DestroyImmediate(Object* object) {
    if (!object) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c == &c->gameObject().transform()) {
            Log::Error("Can't destroy a Transform; destroy its game object instead", c);
            return;
        }
        DestroyComponentNow(*c);
        // Fetched before the erase, which frees c.
        GameObject& holder = c->gameObject();
        std::erase_if(holder.components_, [c](const auto& p) { return p.get() == c; });
        holder.ComponentsChanged();
    }
}

void Engine::DestroyComponentNow(Component& c) {
    // OnDisable goes out before OnDestroy. Routines and timed calls are dropped after both, so
    // anything OnDestroy schedules on this component is cancelled too.
    Disable(c);
    c.destroying_ = true;
    if (c.awoken_) {
        c.OnDestroy();
    }
    StopRoutines(c);
    CancelInvoke(c, nullptr);
    for (auto* list : {&components_, &updaters_, &lateUpdaters_}) {
        auto it = std::find(list->begin(), list->end(), &c);
        if (it != list->end()) {
            *it = nullptr;
            componentsNeedCompaction_ = true;
        }
    }
}

void Engine::DestroyObjectNow(GameObject& object) {
    object.destroying_ = true;
    // Children go first, last one first. The loop ends only because destroying a child detaches it
    // from this transform.
    while (!object.transform().children().empty()) {
        DestroyObjectNow(object.transform().children().back()->gameObject());
    }
    for (size_t i = object.components_.size(); i-- > 0;) {
        // Checked again because an OnDestroy may have removed further components and shortened the
        // list.
        if (i < object.components_.size()) {
            DestroyComponentNow(*object.components_[i]);
        }
    }
    object.transform().DetachForDestroy();
    auto& owned = object.scene_->objects_;
    auto it =
        std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != owned.end()) {
        std::unique_ptr<GameObject> doomed = std::move(*it);
        owned.erase(it);
        // Components go before their object so that their handles die first.
        doomed->components_.clear();
    }
}

void Engine::FlushDestroys() {
    // Index loops: OnDestroy may destroy more.
    for (size_t i = 0; i < pendingDestroyComponents_.size(); ++i) {
        if (Component* c = pendingDestroyComponents_[i].Get()) {
            DestroyImmediate(c);
        }
    }
    // Components go before objects. An object queued by an OnDestroy above is still destroyed in
    // this flush, but a component queued during the object loop below waits for the next one.
    pendingDestroyComponents_.clear();
    for (size_t i = 0; i < pendingDestroyObjects_.size(); ++i) {
        if (GameObject* go = pendingDestroyObjects_[i].Get()) {
            DestroyObjectNow(*go);
        }
    }
    pendingDestroyObjects_.clear();
    if (componentsNeedCompaction_) {
        std::erase(components_, nullptr);
        std::erase(updaters_, nullptr);
        std::erase(lateUpdaters_, nullptr);
        componentsNeedCompaction_ = false;
    }
}

size_t Engine::componentCount() const {
    // Destroyed components leave null entries until the next flush, so the list's size would count
    // too many.
    return static_cast<size_t>(std::count_if(components_.begin(), components_.end(),
                                             [](Component* c) { return c != nullptr; }));
}

void Engine::RunModules(FrameStage stage) {
    for (size_t i = 0; i < moduleOrder_.size(); ++i) {
        if (moduleOrder_[i].first == stage) {
            moduleOrder_[i].second->RunFrame(*this);
        }
    }
}

}  // namespace engine
