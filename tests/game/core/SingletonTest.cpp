/*
 * Checks who answers Instance() for the two bases. SingletonBehaviour keeps the first object,
 * finds or creates one on demand and can be disabled, while Accessible hands over to the latest.
 * Each test makes its own Engine before asking, since the instances live in it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "game/core/Accessible.h"
#include "game/core/SingletonBehaviour.h"

using namespace engine;

namespace Reachling {
namespace {

// Each type is its own template argument and so has its own instance: disabling Quitting leaves
// Persistent unaffected.
class Persistent : public SingletonBehaviour<Persistent> {};
class Quitting : public SingletonBehaviour<Quitting> {};
class Local : public Accessible<Local> {};

TEST(SingletonBehaviourTest, SecondInstanceDestroysItsObjectFirstSurvivesSceneChanges) {
    Engine engine;
    engine.RegisterScene("Game", [](Scene&) {});
    Persistent& first = engine.CreateObject("first").AddComponent<Persistent>();
    Persistent& second = engine.CreateObject("second").AddComponent<Persistent>();
    // Taken while the second object still exists; the reference turns false once the object is
    // destroyed, which is seen after the tick.
    Ref<GameObject> secondObject(&second.gameObject());
    EXPECT_EQ(Persistent::Instance(), &first);
    engine.Tick();
    EXPECT_FALSE(secondObject);
    engine.LoadSceneAsync("Game");
    engine.Tick();
    EXPECT_EQ(Persistent::Instance(), &first);
    // The first object has to be in the persistent scene, or loading "Game" would take it away.
    EXPECT_NE(engine.persistentScene().FindRoot("first"), nullptr);
}

TEST(SingletonBehaviourTest, InstanceWithNoObjectCreatesOneNamedAfterTheType) {
    Engine engine;
    Persistent* created = Persistent::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name(), "Persistent");
    EXPECT_EQ(Persistent::Instance(), created);
}

TEST(SingletonBehaviourTest, InstanceFindsAnExistingComponentFirst) {
    Engine engine;
    Engine::ConstructionScope scope(engine);  // not yet created, so not yet registered
    Persistent& authored = engine.CreateObject("authored").AddComponent<Persistent>();
    EXPECT_EQ(Persistent::Instance(), &authored);
}

TEST(SingletonBehaviourTest, DisabledSingletonAnswersNothingUntilTheNextEngine) {
    {
        Engine engine;
        Quitting* instance = Quitting::Instance();
        ASSERT_NE(instance, nullptr);
        instance->DisableThisSingleton();
        // After disabling, the call gives null instead of creating a replacement.
        EXPECT_EQ(Quitting::Instance(), nullptr);
    }
    Engine next;
    EXPECT_NE(Quitting::Instance(), nullptr) << "the flag belongs to the engine that set it";
}

TEST(SingletonBehaviourTest, TeardownCallbacksFindTheSurvivorAndCreateNothing) {
    // Asks for two singletons while the engine shuts down: one that lives in the persistent
    // scene and one that was never made.
    class AsksOnDestroy : public Component {
    public:
        std::vector<bool>* answers = nullptr;
        void OnDestroy() override {
            // The answers are stored in order: the survivor first, then the type that was never
            // made.
            answers->push_back(Persistent::Instance() != nullptr);
            answers->push_back(Quitting::Instance() != nullptr);
        }
    };
    // Counted outside the engine's lifetime, so an object created during the shutdown and left
    // behind would show as a difference at the end.
    size_t liveBefore = engine::Object::LiveCount();
    std::vector<bool> answers;
    {
        // The inner block ends the engine, which runs OnDestroy, while answers still exists to be
        // written to and read.
        Engine engine;
        engine.CreateObject("asks").AddComponent<AsksOnDestroy>().answers = &answers;
        Persistent* survivor = Persistent::Instance();
        ASSERT_NE(survivor, nullptr);
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::Object::LiveCount(), liveBefore);
}

TEST(AccessibleTest, LaterInstanceReplacesEarlierAtCreation) {
    Engine engine;
    Local& first = engine.CreateObject("a").AddComponent<Local>();
    EXPECT_EQ(Local::Instance(), &first);
    Local& second = engine.CreateObject("b").AddComponent<Local>();
    EXPECT_EQ(Local::Instance(), &second);
    EXPECT_NE(engine.FindObjectOfType<Local>(), nullptr) << "no duplicate check: both live";
    engine.DestroyImmediate(&second.gameObject());
    // Destroying the current instance does not fall back to the first one, although that is still
    // alive.
    EXPECT_EQ(Local::Instance(), nullptr);
}

}  // namespace
}  // namespace Reachling
