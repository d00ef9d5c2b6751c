/*
 * Checks when trigger contacts begin and end and which objects hear of it. Each test places
 * colliders, runs frames with Tick and reads the lines a listener component has collected in its
 * callbacks. A change of position, enabling or activity shows in those logs after the next Tick,
 * as an enter for a new contact and an exit for one that ended. A contact is reported only between
 * colliders on different objects, at least one of them a trigger.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/TriggerListener2D.h"

using namespace engine;

namespace {

// Writes "enter <tag>" and "exit <tag>" for every call, with the other collider's object's tag.
class TriggerLog : public Component, public TriggerListener2D {
public:
    // The line is written before onEnter runs, because the hook may destroy the other object and
    // its tag could not be read afterwards.
    void OnTriggerEnter2D(Collider2D& other) override {
        log.push_back("enter " + other.gameObject().tag());
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit2D(Collider2D& other) override {
        log.push_back("exit " + other.gameObject().tag());
    }

    std::vector<std::string> log;
    // Optional; when empty, the enter is only logged. It runs inside the callback, so it can
    // change the scene while contacts are still being reported.
    std::function<void(Collider2D&)> onEnter;
};

class TriggerTest : public ::testing::Test {
protected:
    // An object tagged `tag` at `position` with a unit box collider and a log.
    BoxCollider2D& Make(const std::string& tag, Vector2 position, bool isTrigger) {
        GameObject& object = engine.CreateObject(tag);
        object.SetTag(tag);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<BoxCollider2D>();
        box.isTrigger = isTrigger;
        object.AddComponent<TriggerLog>();
        return box;
    }
    // Works only on objects that carry a TriggerLog, as the component is used without a null
    // check. The reference points into that component and must not be used after the object is
    // destroyed.
    static std::vector<std::string>& Log(Collider2D& collider) {
        return collider.gameObject().GetComponent<TriggerLog>()->log;
    }
    using Lines = std::vector<std::string>;

    Engine engine;
};

TEST_F(TriggerTest, EnterIsReportedOnceToBothObjectsWithTheOthersTag) {
    auto& water = Make("Water", {0, 0}, true);
    auto& snake = Make("Snake", {5, 0}, false);
    engine.Tick();
    EXPECT_TRUE(Log(water).empty());

    // The centres are 0.8 and 0.5 apart on the two axes, both less than 1, so the unit boxes
    // overlap.
    snake.transform().SetPosition({0.8f, 0.5f});
    engine.Tick();
    EXPECT_EQ(Log(water), Lines{"enter Snake"});
    EXPECT_EQ(Log(snake), Lines{"enter Water"});

    // Staying inside reports nothing more.
    snake.transform().SetPosition({0.5f, 0.2f});
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(Log(water), Lines{"enter Snake"});

    snake.transform().SetPosition({3, 0});
    engine.Tick();
    EXPECT_EQ(Log(water), (Lines{"enter Snake", "exit Snake"}));
    EXPECT_EQ(Log(snake), (Lines{"enter Water", "exit Water"}));

    // Coming back from the other side must give a second enter; the earlier contact leaves nothing
    // behind that blocks it.
    snake.transform().SetPosition({-0.9f, 0});
    engine.Tick();
    EXPECT_EQ(Log(water), (Lines{"enter Snake", "exit Snake", "enter Snake"}));
}

// With centres exactly 1 apart, the unit boxes share only the line x = 0.5.
TEST_F(TriggerTest, TouchingAtAnEdgeCounts) {
    auto& water = Make("Water", {0, 0}, true);
    Make("Snake", {1, 0}, false);
    engine.Tick();
    EXPECT_EQ(Log(water), Lines{"enter Snake"});
}

// A and B overlap, but both are solid. The sensor is a trigger that overlaps A's box, but it sits
// on the same object. It reaches x = 0.1 while B begins at 0.2, so it makes no pair with B either.
TEST_F(TriggerTest, SolidPairsAndPairsOnOneObjectReportNothing) {
    auto& a = Make("A", {0, 0}, false);
    auto& b = Make("B", {0.7f, 0}, false);
    auto& sensor = a.gameObject().AddComponent<CircleCollider2D>();
    sensor.isTrigger = true;
    sensor.radius = 0.1f;  // inside A's own box and clear of B
    engine.Tick();
    EXPECT_TRUE(Log(a).empty());
    EXPECT_TRUE(Log(b).empty());
}

// Each side gets one line, not one for each trigger in the pair.
TEST_F(TriggerTest, TwoTriggersReportToEachOther) {
    auto& a = Make("A", {0, 0}, true);
    auto& b = Make("B", {0.5f, 0}, true);
    engine.Tick();
    EXPECT_EQ(Log(a), Lines{"enter B"});
    EXPECT_EQ(Log(b), Lines{"enter A"});
}

TEST_F(TriggerTest, DisablingAColliderEndsTheContactAndEnablingStartsItAgain) {
    auto& water = Make("Water", {0, 0}, true);
    auto& snake = Make("Snake", {0.5f, 0}, false);
    engine.Tick();
    snake.SetEnabled(false);
    engine.Tick();
    EXPECT_EQ(Log(water), (Lines{"enter Snake", "exit Snake"}));
    snake.SetEnabled(true);
    engine.Tick();
    EXPECT_EQ(Log(water), (Lines{"enter Snake", "exit Snake", "enter Snake"}));

    // A deactivated object's listeners hear nothing; the other side still hears the exit.
    snake.gameObject().SetActive(false);
    engine.Tick();
    EXPECT_EQ(Log(water).back(), "exit Snake");
    // The first "exit Water" was heard because disabling only the collider leaves the object's
    // listener active. The second contact ends with the whole object inactive, so no further exit
    // is added.
    EXPECT_EQ(Log(snake), (Lines{"enter Water", "exit Water", "enter Water"}));
}

TEST_F(TriggerTest, DestroyedColliderEndsTheContactSilently) {
    auto& water = Make("Water", {0, 0}, true);
    auto& snake = Make("Snake", {0.5f, 0}, false);
    engine.Tick();
    engine.Destroy(&snake.gameObject());
    engine.Tick();
    // A second frame gives a late exit the chance to show up. Unlike disabling, destroying must
    // leave Water's log at the single enter.
    engine.Tick();
    EXPECT_EQ(Log(water), Lines{"enter Snake"});
}

TEST_F(TriggerTest, DisabledListenerIsSkipped) {
    auto& water = Make("Water", {0, 0}, true);
    // Only the listener is disabled. Water's collider still takes part, which is why Snake hears
    // its enter.
    water.gameObject().GetComponent<TriggerLog>()->SetEnabled(false);
    auto& snake = Make("Snake", {0.5f, 0}, false);
    engine.Tick();
    EXPECT_TRUE(Log(water).empty());
    EXPECT_EQ(Log(snake), Lines{"enter Water"});
}

TEST_F(TriggerTest, ListenerMayDestroyTheOtherObjectDuringTheCall) {
    auto& water = Make("Water", {0, 0}, true);
    auto& first = Make("Snake", {0.5f, 0}, false);
    auto& second = Make("Crystal", {-0.5f, 0}, false);
    // Tests false once the object is destroyed. The plain references `first` and `second` dangle
    // after the Tick and must not be used there.
    Ref<GameObject> firstObject(&first.gameObject());
    Ref<GameObject> secondObject(&second.gameObject());
    // Destroys one object while the other contact may still be waiting to be reported; both enters
    // must arrive all the same.
    water.gameObject().GetComponent<TriggerLog>()->onEnter = [this](Collider2D& other) {
        engine.DestroyImmediate(&other.gameObject());
    };
    engine.Tick();
    EXPECT_FALSE(firstObject);
    EXPECT_FALSE(secondObject);
    Lines heard = Log(water);
    // Sorted because the order in which the two contacts are reported is left open.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (Lines{"enter Crystal", "enter Snake"}));
    engine.Tick();
    // Still two lines: the destroyed objects add no exits in the following frame.
    EXPECT_EQ(Log(water).size(), 2u);
}

TEST_F(TriggerTest, CircleAndPolygonTriggers) {
    GameObject& pool = engine.CreateObject("pool");
    pool.SetTag("Water");
    auto& outline = pool.AddComponent<PolygonCollider2D>();
    outline.SetPoints({{0, 0}, {4, 0}, {4, 1}, {0, 1}});
    outline.isTrigger = true;
    pool.AddComponent<TriggerLog>();
    GameObject& head = engine.CreateObject("head");
    head.SetTag("Snake");
    auto& ball = head.AddComponent<CircleCollider2D>();
    ball.radius = 0.5f;
    // The pool's top edge is at y = 1. At 1.6 the ball's lowest point is at 1.1, clear of it; at
    // 1.4 it is at 0.9, inside.
    head.transform().SetPosition({2, 1.6f});
    engine.Tick();
    EXPECT_TRUE(Log(outline).empty());
    head.transform().SetPosition({2, 1.4f});
    engine.Tick();
    EXPECT_EQ(Log(outline), Lines{"enter Snake"});
}

}  // namespace
