#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using namespace engine;

namespace {

struct Listener {
    std::vector<int>* calls;
    int id;
    void OnEvent() { calls->push_back(id); }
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
    EXPECT_EQ(calls, (std::vector<int>{-1, 2}));
    EXPECT_EQ(e.Count(), 2);
}

TEST(EventTest, RemovalDuringInvocationIsSafeAndFinal) {
    std::vector<int> calls;
    Event<int> e;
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
    EXPECT_EQ(calls, (std::vector<int>{2, 200, 2000}));
}

}  // namespace
