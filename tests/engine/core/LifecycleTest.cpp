/*
 * Pins down the order in which the engine calls components and what creation, activation,
 * destruction and scene changes do to it. Recorder components write their calls into the fixture's
 * journal, and the tests empty it with Take between steps, so an expected list covers just what
 * happened since the last Take. Some calls come at once, such as Awake on adding a component,
 * while others wait for Tick, so where a test puts its Tick is part of what it checks. Local
 * component classes cover what Recorder cannot, such as lacking an update step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Records every lifecycle call into a shared journal as "name.Call".
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Unfocus"); }

private:
    // Uses the object's name at the time of the call, so recorders on differently named objects
    // can share one journal.
    void Note(const char* call) { journal_.push_back(name() + "." + call); }
    std::vector<std::string>& journal_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Before the engine, so that it outlives the OnDestroy calls of the engine's teardown.
    std::vector<std::string> journal;
    Engine engine;

    Recorder& Make(const std::string& name, Transform* parent = nullptr) {
        // The journal goes through AddComponent to the constructor, because Awake may write to it
        // before AddComponent returns.
        return engine.CreateObject(name, parent).AddComponent<Recorder>(journal);
    }
    // Hands over the entries and leaves the journal empty for the next step.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, OneFrameRunsCallsInDocumentedOrder) {
    Make("a");
    // Awake and OnEnable have run inside AddComponent, before any Tick; Start waits for the first
    // frame.
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    engine.Tick();
    EXPECT_EQ(Take(), (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
    engine.Tick();
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    class Spawner : public Component {
    public:
        std::vector<std::string>* journal = nullptr;
        bool spawned = false;
        void Update() override {
            // Without the flag a new child would appear in every frame and the second expectation
            // would not hold.
            if (!spawned) {
                spawned = true;
                engine().CreateObject("child").AddComponent<Recorder>(*journal);
            }
        }
    };
    auto& spawner = engine.CreateObject("spawner").AddComponent<Spawner>();
    // Set after AddComponent, which is early enough because the spawner first reads it in Update,
    // during Tick.
    spawner.journal = &journal;
    engine.Tick();
    EXPECT_EQ(Take(), (Journal{"child.Awake", "child.OnEnable"}))
        << "no late update before its start";
    engine.Tick();
    EXPECT_EQ(Take(), (Journal{"child.Start", "child.Update", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionScopeDelaysAwakeUntilWholeTreeExists) {
    class LooksForSibling : public Component {
    public:
        bool foundSibling = false;
        // Succeeds just when Awake is put off: the Recorder is added after this component, so an
        // immediate Awake would find null.
        void Awake() override { foundSibling = GetComponent<Recorder>() != nullptr; }
    };
    LooksForSibling* looker = nullptr;
    {
        // While this lives, new components get neither Awake nor OnEnable. Its destructor at the
        // closing brace sets them going, which is why the checks follow the block.
        Engine::ConstructionScope scope(engine);
        GameObject& object = engine.CreateObject("built");
        looker = &object.AddComponent<LooksForSibling>();
        object.AddComponent<Recorder>(journal);
        EXPECT_TRUE(Take().empty());
    }
    EXPECT_TRUE(looker->foundSibling);
    EXPECT_EQ(Take(), (Journal{"built.Awake", "built.OnEnable"}));
}

TEST_F(LifecycleTest, DeferredDestroyIsFoundThisFrameAndGoneNext) {
    Recorder& r = Make("doomed");
    Ref<GameObject> handle(&r.gameObject());
    Ref<Recorder> componentHandle(&r);
    engine.Tick();
    Take();
    engine.Destroy(&r.gameObject());
    // Destroy merely schedules: until the next Tick ends, handles and lookups by name still find
    // the object.
    EXPECT_TRUE(handle);
    EXPECT_NE(engine.activeScene().FindRoot("doomed"), nullptr)
        << "still there until the frame ends";
    engine.Tick();
    // The doomed object gets its full last frame, and OnDisable and OnDestroy follow after the
    // late update.
    EXPECT_EQ(Take(), (Journal{"doomed.Update", "doomed.LateUpdate", "doomed.OnDisable",
                               "doomed.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(engine.activeScene().FindRoot("doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateTakesChildrenAndInvalidatesHandles) {
    Recorder& parent = Make("parent");
    Recorder& child = Make("child", &parent.transform());
    Ref<Recorder> childHandle(&child);
    Take();
    engine.DestroyImmediate(&parent.gameObject());
    EXPECT_FALSE(childHandle);
    Journal j = Take();
    // OnDisable and OnDestroy for both objects make four. The order between parent and child is
    // left open on purpose by the searches below.
    EXPECT_EQ(j.size(), 4u);
    EXPECT_NE(std::find(j.begin(), j.end(), "child.OnDestroy"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "parent.OnDestroy"), j.end());
}

TEST_F(LifecycleTest, ReachingADeadObjectThroughArrowOrStarStopsTheProgram) {
    Recorder& r = Make("doomed");
    Ref<Recorder> handle(&r);
    EXPECT_EQ(&*handle, &r);
    EXPECT_EQ(handle->name(), "doomed");
    engine.DestroyImmediate(&r.gameObject());
    EXPECT_EQ(handle.Get(), nullptr) << "Get is the way to ask";
    // EXPECT_DEATH runs the statement in a child process, so this one goes on. The message is
    // matched as a regular expression, hence the escaped brackets further down.
    EXPECT_DEATH(handle->name(), "Ref<.*Recorder> to a destroyed or null object");
    EXPECT_DEATH(static_cast<void>(*handle), "use Get\\(\\) where the object may be gone");
    Ref<Recorder> empty;
    EXPECT_DEATH(static_cast<void>(*empty), "index 0");
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Recorder& r = Make("holder");
    GameObject& object = r.gameObject();
    engine.Destroy(&r);
    // The component goes at the end of this frame, so r must not be used after it; the object was
    // fetched beforehand for that reason.
    engine.Tick();
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(engine.activeScene().FindRoot("holder"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsGetNoUpdates) {
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    engine.Tick();
    Take();
    // Two ways to switch off, through the object and through the component; both give OnDisable at
    // once, without a Tick.
    a.gameObject().SetActive(false);
    b.SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"a.OnDisable", "b.OnDisable"}));
    engine.Tick();
    EXPECT_TRUE(Take().empty());
    a.gameObject().SetActive(true);
    engine.Tick();
    // Start does not come a second time, since it already ran in the first frame. b stays disabled
    // and adds nothing.
    EXPECT_EQ(Take(), (Journal{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsWithoutAnUpdateStepAreLeftOutAndTheRestKeepTheirOrder) {
    class UpdateOnly : public Component {
    public:
        explicit UpdateOnly(Journal& journal) : journal_(journal) {}
        void Update() override { journal_.push_back(name() + ".Update"); }

    private:
        Journal& journal_;
    };
    class LateOnly : public Component {
    public:
        explicit LateOnly(Journal& journal) : journal_(journal) {}
        void LateUpdate() override { journal_.push_back(name() + ".LateUpdate"); }

    private:
        Journal& journal_;
    };
    class Silent : public Component {};
    // Destroys itself in its first update: the engine must not touch it afterwards.
    class Vanishing : public Component {
    public:
        void Update() override { engine().DestroyImmediate(this); }
    };
    engine.CreateObject("silent").AddComponent<Silent>();
    UpdateOnly& a = engine.CreateObject("a").AddComponent<UpdateOnly>(journal);
    engine.CreateObject("vanishing").AddComponent<Vanishing>();
    LateOnly& b = engine.CreateObject("b").AddComponent<LateOnly>(journal);
    Make("c");
    Take();
    // The updates come before the late updates, and within both steps the order is that of
    // creation.
    const Journal steady = {"a.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"};
    engine.Tick();
    // c.Start appears just once, as the other classes do not record their Start. The vanishing
    // object sits between a and b, so b and c show that the loop goes on past a component that
    // deleted itself.
    EXPECT_EQ(Take(), (Journal{"c.Start", "a.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));
    engine.Tick();
    EXPECT_EQ(Take(), steady);

    // Switched off and on again, they are still updated, in their old places.
    a.SetEnabled(false);
    // Switched off through its object, while a is switched off through the component, so both
    // routes back are covered.
    b.gameObject().SetActive(false);
    engine.Tick();
    EXPECT_EQ(Take(), (Journal{"c.Update", "c.LateUpdate"}));
    a.SetEnabled(true);
    b.gameObject().SetActive(true);
    engine.Tick();
    // They return to their old places; had they been appended at the end, a.Update would follow
    // c.Update.
    EXPECT_EQ(Take(), steady);

    // One made later comes after them; a silent one destroyed leaves the rest as they were.
    UpdateOnly& d = engine.CreateObject("d").AddComponent<UpdateOnly>(journal);
    engine.DestroyImmediate(engine.activeScene().FindRoot("silent"));
    engine.Tick();
    EXPECT_EQ(Take(),
              (Journal{"a.Update", "c.Update", "d.Update", "b.LateUpdate", "c.LateUpdate"}));
    engine.DestroyImmediate(&d.gameObject());
    engine.Tick();
    EXPECT_EQ(Take(), steady);
}

TEST_F(LifecycleTest, ObjectCreatedInactiveIsCreatedWhenFirstActivated) {
    GameObject& parent = engine.CreateObject("parent");
    parent.SetActive(false);
    Make("child", &parent.transform());
    engine.Tick();
    // Under an inactive parent even Awake is held back, and a Tick does not change that.
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    // The held back Awake and OnEnable run inside SetActive; Start waits for the next frame as for
    // a new object.
    EXPECT_EQ(Take(), (Journal{"child.Awake", "child.OnEnable"}));
    engine.Tick();
    EXPECT_EQ(Take(), (Journal{"child.Start", "child.Update", "child.LateUpdate"}));
}

// The remembered answer against the definition: active itself and every ancestor active.
bool ActiveByWalkingUp(const GameObject& object) {
    // Starts at the object itself and ends at the root, whose parent is null. One inactive link is
    // enough for false.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) {
            return false;
        }
    }
    return true;
}

// root > mid > leaf, and a separate inactive object, `off`.
struct ActivationTree {
    // Plain references: a change may destroy one of the objects, after which its member must not
    // be touched.
    GameObject& root;
    GameObject& mid;
    GameObject& leaf;
    GameObject& off;
};

struct ActivationCase {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing and get
    // what they need as arguments.
    void (*change)(Engine&, ActivationTree&);
    // The expected activeInHierarchy after the change. midActive is not looked at when the change
    // destroys mid.
    bool rootActive, midActive, leafActive;
};

// The cases start from root, mid and leaf active and off inactive. An object's own flag and its
// ancestors' flags are separate, so moving an object or switching a parent changes the result
// without touching the object's own flag.
const ActivationCase kActivationCases[] = {
    {"root deactivated", [](Engine&, ActivationTree& t) { t.root.SetActive(false); }, false, false,
     false},
    {"mid deactivated and activated again",
     [](Engine&, ActivationTree& t) {
         t.mid.SetActive(false);
         t.mid.SetActive(true);
     },
     true, true, true},
    {"leaf deactivated under a deactivated mid, mid activated",
     [](Engine&, ActivationTree& t) {
         t.mid.SetActive(false);
         // The leaf's own flag is now off as well, so activating mid again brings back mid but not
         // the leaf.
         t.leaf.SetActive(false);
         t.mid.SetActive(true);
     },
     true, true, false},
    {"leaf moved out from under a deactivated mid",
     [](Engine&, ActivationTree& t) {
         t.mid.SetActive(false);
         // The leaf's own flag was on throughout, so under the active root it counts as active at
         // once.
         t.leaf.transform().SetParent(&t.root.transform());
     },
     true, false, true},
    {"mid with its leaf moved under an inactive object",
     [](Engine&, ActivationTree& t) { t.mid.transform().SetParent(&t.off.transform()); }, true,
     false, false},
    {"moved under an inactive object and back to the top",
     [](Engine&, ActivationTree& t) {
         t.mid.transform().SetParent(&t.off.transform());
         // A null parent makes mid a root again, which frees it and its leaf from the inactive
         // object.
         t.mid.transform().SetParent(nullptr);
     },
     true, true, true},
    {"the inactive object activated after taking mid",
     [](Engine&, ActivationTree& t) {
         t.mid.transform().SetParent(&t.off.transform());
         t.off.SetActive(true);
     },
     true, true, true},
    {"leaf moved out of a deactivated mid that is then destroyed",
     [](Engine& e, ActivationTree& t) {
         t.mid.SetActive(false);
         // Moved before the destruction, or the leaf would go together with mid.
         t.leaf.transform().SetParent(&t.root.transform());
         e.Destroy(&t.mid);
         // Destroy is deferred, so the Tick is needed to carry it out before the checks.
         e.Tick();
     },
     true, false, true},
};

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeAbove) {
    // The cases share one engine, so objects of earlier cases stay in the scene under the same
    // names. The checks therefore use the references and do not look objects up by name.
    for (const ActivationCase& c : kActivationCases) {
        SCOPED_TRACE(c.what);
        GameObject& root = engine.CreateObject("root");
        GameObject& mid = engine.CreateObject("mid", &root.transform());
        GameObject& leaf = engine.CreateObject("leaf", &mid.transform());
        GameObject& off = engine.CreateObject("off");
        off.SetActive(false);
        // Tells after the change whether mid still exists; the reference itself cannot be asked.
        Ref<GameObject> midRef(&mid);
        ActivationTree tree{root, mid, leaf, off};
        c.change(engine, tree);
        EXPECT_EQ(root.activeInHierarchy(), c.rootActive);
        EXPECT_EQ(leaf.activeInHierarchy(), c.leafActive);
        EXPECT_EQ(root.activeInHierarchy(), ActiveByWalkingUp(root));
        EXPECT_EQ(leaf.activeInHierarchy(), ActiveByWalkingUp(leaf));
        if (midRef.Get()) {
            EXPECT_EQ(mid.activeInHierarchy(), c.midActive);
            EXPECT_EQ(mid.activeInHierarchy(), ActiveByWalkingUp(mid));
        }
    }
}

TEST_F(LifecycleTest, FocusChangesReachActiveComponents) {
    Make("a");
    Recorder& off = Make("off");
    off.SetEnabled(false);
    Take();
    engine.SetApplicationFocus(false);
    engine.SetApplicationFocus(true);
    // Both changes arrive without a Tick, and the disabled component hears of neither.
    EXPECT_EQ(Take(), (Journal{"a.Unfocus", "a.Focus"}));
}

TEST_F(LifecycleTest, ObjectsThatSurviveSceneChangesKeepRunning) {
    // Registering just stores the builder under the name; the object it makes shows later that it
    // ran.
    engine.RegisterScene("Next", [](Scene& scene) { scene.engine().CreateObject("fresh"); });
    Recorder& kept = Make("kept");
    Make("dropped");
    engine.DontDestroyOnLoad(kept.gameObject());
    // Gets Start out of the way, so that the journal of the loading frame holds no first-frame
    // calls.
    engine.Tick();
    Take();
    std::vector<std::string> loaded;
    engine.sceneLoaded.Add([&](Scene& scene, LoadSceneMode mode) {
        loaded.push_back(scene.name() + (mode == LoadSceneMode::Single ? "/single" : "/additive"));
    });
    auto load = engine.LoadSceneAsync("Next");
    // The load is merely requested here; the next Tick carries it out.
    EXPECT_FALSE(load->isDone);
    engine.Tick();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(loaded, (Journal{"Next/single"}));
    // The old scene is torn down before the updates of the same frame: dropped is destroyed
    // without another Update, while kept runs on as usual.
    EXPECT_EQ(Take(), (Journal{"dropped.OnDisable", "dropped.OnDestroy", "kept.Update",
                               "kept.LateUpdate"}));
    EXPECT_EQ(engine.activeScene().name(), "Next");
    EXPECT_NE(engine.activeScene().FindRoot("fresh"), nullptr);
    // DontDestroyOnLoad places the object in the persistent scene, so it has to be looked for
    // there and not in the active one.
    EXPECT_NE(engine.persistentScene().FindRoot("kept"), nullptr);
}

TEST_F(LifecycleTest, LoadingAnUnknownSceneLogsAndFinishes) {
    auto load = engine.LoadSceneAsync("Nowhere");
    // Already done before any Tick, so code waiting on isDone does not hang on an unknown name.
    EXPECT_TRUE(load->isDone);
    engine.Tick();
    EXPECT_EQ(engine.activeScene().name(), "Untitled");
}

TEST_F(LifecycleTest, FindsComponentsOnObjectChildrenParentsAndScenes) {
    GameObject& root = engine.CreateObject("root");
    GameObject& child = engine.CreateObject("child", &root.transform());
    GameObject& grandchild = engine.CreateObject("grandchild", &child.transform());
    Recorder& deep = grandchild.AddComponent<Recorder>(journal);
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &deep);
    // The search upwards begins with the object itself, so its own transform is found before that
    // of the parent.
    EXPECT_EQ(grandchild.GetComponentInParent<Transform>(), &grandchild.transform());
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), &deep);
    // Deactivates the middle object, which makes the grandchild inactive too. From here on the
    // searches need the argument true to find its recorder.
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &deep);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(true), &deep);
    // The path names one child per step, split at the slash. It is found although child is still
    // inactive, so Find does not look at activity.
    EXPECT_EQ(root.transform().Find("child/grandchild"), &grandchild.transform());
    EXPECT_EQ(root.transform().Find("child/nobody"), nullptr);
}

}  // namespace
