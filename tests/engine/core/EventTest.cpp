/*
 * Pins down how Event treats its handlers when the list changes, above all in the middle of an
 * Invoke. Handlers append to a shared vector, so one comparison shows both who ran and in which
 * order. The first tests use plain objects and lambdas, the later ones engine components whose
 * death has to end the subscription without a call to Remove.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<int>* calls;
    int id;
    void OnEvent() { calls->push_back(id); }
    // The negative id tells this method's calls apart from those of OnEvent on the same listener.
    void Other() { calls->push_back(-id); }
};

TEST(EventTest, InvokeWithNoHandlersDoesNothing) {
    Event<> e;
    EXPECT_FALSE(e.HasSubscribers());
    e.Invoke();
}

TEST(EventTest, RemoveByObjectAndMethod) {
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    Event<> e;
    e.Add(&a, &Listener::OnEvent);
    e.Add(&a, &Listener::Other);
    e.Add(&b, &Listener::OnEvent);
    e.Remove(&a, &Listener::OnEvent);
    e.Invoke();
    // Removal matches the object and the method together: a keeps Other, which gives -1, and b
    // keeps OnEvent, which gives 2.
    EXPECT_EQ(calls, (std::vector<int>{-1, 2}));
    EXPECT_EQ(e.Count(), 2);
}

TEST(EventTest, RemovalDuringInvocationIsSafeAndFinal) {
    std::vector<int> calls;
    Event<int> e;
    // Declared ahead of the first handler, which captures it by reference and reads it during
    // Invoke, when it has been assigned.
    HandlerId second;
    e.Add([&](int v) {
        calls.push_back(v);
        e.Remove(second);
    });
    second = e.Add([&](int v) { calls.push_back(v * 10); });
    e.Add([&](int v) {
        calls.push_back(v * 100);
        e.Add([&](int w) { calls.push_back(w * 1000); });
    });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 100})) << "removed handler is skipped, added one waits";
    calls.clear();
    e.Invoke(2);
    // The handler added during Invoke(1) now runs and gives 2000. This call adds another one,
    // which waits in its turn.
    EXPECT_EQ(calls, (std::vector<int>{2, 200, 2000}));
}

// A subscriber that is an engine object, as the character's parts are.
class ListeningComponent : public Component {
public:
    std::vector<std::string>* calls = nullptr;
    Event<>* event = nullptr;
    // A Ref and not a pointer, so that a second call after the target's death gets null from Get
    // and destroys nothing.
    Ref<GameObject> destroyOnCall;
    void OnEvent() {
        calls->push_back(name());
        if (GameObject* doomed = destroyOnCall.Get()) {
            engine().DestroyImmediate(doomed);
        }
    }
    void RemoveSelf() {
        calls->push_back(name() + " removes itself");
        event->Remove(this, &ListeningComponent::RemoveSelf);
    }
};

TEST(EventTest, DestroyedEngineObjectsAreSkippedAndDropped) {
    Engine engine;
    std::vector<std::string> calls;
    Event<> e;
    auto make = [&](const char* name) -> ListeningComponent& {
        auto& listener = engine.CreateObject(name).AddComponent<ListeningComponent>();
        listener.calls = &calls;
        listener.event = &e;
        e.Add(&listener, &ListeningComponent::OnEvent);
        return listener;
    };
    ListeningComponent& first = make("first");
    ListeningComponent& gone = make("gone");
    ListeningComponent& third = make("third");
    ListeningComponent& killedMidway = make("killed midway");
    // No Remove is called here; the event has to notice by itself that the subscriber is gone.
    engine.DestroyImmediate(&gone.gameObject());
    third.destroyOnCall = &killedMidway.gameObject();
    EXPECT_EQ(e.Count(), 3) << "a dead subscriber no longer counts";
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}))
        << "skipped both when destroyed before and during the invocation";
    // Four were added, one died before the call and one during it, which leaves first and third.
    EXPECT_EQ(e.Count(), 2);
    engine.DestroyImmediate(&first.gameObject());
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
}

TEST(EventTest, EngineObjectRemovingItselfWhileInvokedRunsOnce) {
    Engine engine;
    std::vector<std::string> calls;
    Event<> e;
    auto& listener = engine.CreateObject("self").AddComponent<ListeningComponent>();
    listener.calls = &calls;
    listener.event = &e;
    e.Add(&listener, &ListeningComponent::RemoveSelf);
    e.Add(&listener, &ListeningComponent::OnEvent);
    e.Invoke();
    e.Invoke();
    // The first Invoke runs both handlers although the first removes itself on the way; the second
    // Invoke finds just OnEvent.
    EXPECT_EQ(calls, (std::vector<std::string>{"self removes itself", "self", "self"}));
}

TEST(EventTest, NestedInvocationSeesTheSameHandlersAndAddsWaitForTheOutermost) {
    std::vector<int> calls;
    Event<int> e;
    e.Add([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) {
            e.Add([&](int d) { calls.push_back(100 + d); });
            e.Invoke(1);
        }
    });
    e.Add([&](int depth) { calls.push_back(10 + depth); });
    e.Invoke(0);
    // The outer call pushes 0, the nested one runs both handlers for 1 and 11, and then the outer
    // one goes on with 10. The handler added at depth 0 is missing even from the nested call.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 11, 10}));
    calls.clear();
    e.Invoke(2);
    // Depth 2 adds nothing more, so the one waiting handler runs last and gives 102.
    EXPECT_EQ(calls, (std::vector<int>{2, 12, 102}));
}

}  // namespace
