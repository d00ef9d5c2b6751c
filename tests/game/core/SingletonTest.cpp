#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/Accessible.h"
#include "game/core/SingletonBehaviour.h"

using namespace engine;

namespace Reachling {
namespace {

class Persistent : public SingletonBehaviour<Persistent> {};
class Quitting : public SingletonBehaviour<Quitting> {};
class Local : public Accessible<Local> {};

TEST(SingletonBehaviourTest, SecondInstanceDestroysItsObjectFirstSurvivesSceneChanges) {
    Engine engine;
    engine.RegisterScene("Game", [](Scene&) {});
    Persistent& first = engine.CreateObject("first").AddComponent<Persistent>();
    Persistent& second = engine.CreateObject("second").AddComponent<Persistent>();
    Ref<GameObject> secondObject(&second.gameObject());
    EXPECT_EQ(Persistent::Instance(), &first);
    engine.Tick();
    EXPECT_FALSE(secondObject);
    engine.LoadSceneAsync("Game");
    engine.Tick();
    EXPECT_EQ(Persistent::Instance(), &first);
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

TEST(SingletonBehaviourTest, DisabledSingletonAnswersNothing) {
    Engine engine;
    Quitting* instance = Quitting::Instance();
    ASSERT_NE(instance, nullptr);
    instance->DisableThisSingleton();
    EXPECT_EQ(Quitting::Instance(), nullptr);
    Quitting::applicationIsQuittint = false;
}

TEST(AccessibleTest, LaterInstanceReplacesEarlierAtCreation) {
    Engine engine;
    Local& first = engine.CreateObject("a").AddComponent<Local>();
    EXPECT_EQ(Local::Instance(), &first);
    Local& second = engine.CreateObject("b").AddComponent<Local>();
    EXPECT_EQ(Local::Instance(), &second);
    EXPECT_NE(engine.FindObjectOfType<Local>(), nullptr) << "no duplicate check: both live";
    engine.DestroyImmediate(&second.gameObject());
    EXPECT_EQ(Local::Instance(), nullptr);
}

}  // namespace
}  // namespace Reachling
