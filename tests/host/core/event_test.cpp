/*
 * Pins down which callables a raise of host::Event reaches, which entry a removal takes, and what
 * becomes of changes made during a raise and of destroyed listeners. Each callable appends
 * "id:value" to one shared list, so a single comparison shows who was called, with what value and
 * in which order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/core/event.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;
using ::testing::ElementsAre;

namespace {

struct Listener : host::Behaviour {
  std::vector<std::string>* calls = nullptr;
  std::string id;
  host::Event<int>* event = nullptr;
  void OnValue(int v) { calls->push_back(id + ":" + std::to_string(v)); }
  void OnValueUnsubscribing(int v) {
    calls->push_back(id + ":" + std::to_string(v));
    // Removes the subscription that is being called at this moment, so the running raise has to
    // cope with its own list changing.
    event->Unsubscribe(this, &Listener::OnValueUnsubscribing);
  }
};

class EventTest : public EngineTest {
 protected:
  Listener& Make(const std::string& id) {
    auto& l = engine->CreateEntity(id).AddComponent<Listener>();
    l.calls = &calls;
    l.id = id;
    l.event = &event;
    return l;
  }
  host::Event<int> event;
  std::vector<std::string> calls;
};

TEST_F(EventTest, ListenersAreCalledInSubscriptionOrderWithDuplicates) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&b, &Listener::OnValue);
  event.Subscribe(&a, &Listener::OnValue);
  event.Raise(1);
  EXPECT_THAT(calls, ElementsAre("a:1", "b:1", "a:1"));
}

TEST_F(EventTest, UnsubscribeRemovesTheLastMatchByIdentity) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&b, &Listener::OnValue);
  event.Subscribe(&a, &Listener::OnValue);
  // Takes the second entry of a. Had the first gone instead, the raise would give "b:2" before
  // "a:2".
  event.Unsubscribe(&a, &Listener::OnValue);
  event.Unsubscribe(&b, &Listener::OnValueUnsubscribing);  // other method: no match
  event.Raise(2);
  EXPECT_THAT(calls, ElementsAre("a:2", "b:2"));
}

TEST_F(EventTest, ATokenRemovesOnlyItsOwnCallableAndAnEmptyOneRemovesNothing) {
  Listener& a = Make("a");
  event.Subscribe(&a, &Listener::OnValue);
  const host::EventToken first = event.Subscribe([&](int v) { calls.push_back("first:" + std::to_string(v)); });
  event.Subscribe([&](int v) { calls.push_back("second:" + std::to_string(v)); });
  // The entry subscribed by method is one an empty token might match by mistake; "a:5" below shows
  // that it stays.
  event.Unsubscribe(host::EventToken{});
  event.Unsubscribe(first);
  event.Unsubscribe(first);  // already gone: nothing else goes with it
  event.Raise(5);
  EXPECT_THAT(calls, ElementsAre("a:5", "second:5"));
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  event.Subscribe(&a, &Listener::OnValueUnsubscribing);
  host::EventToken late;
  event.Subscribe([&](int v) {
    calls.push_back("free:" + std::to_string(v));
    // The token is set from the first raise on, so this subscribes once. The new callable misses
    // raise 1 and comes last in raise 2. It refers to a local, so the event must not be raised
    // after the test body returns.
    if (!late) late = event.Subscribe([&](int w) { calls.push_back("late:" + std::to_string(w)); });
  });
  event.Subscribe(&b, &Listener::OnValue);
  event.Raise(1);
  event.Raise(2);
  EXPECT_THAT(calls, ElementsAre("a:1", "free:1", "b:1", "free:2", "b:2", "late:2"));
}

TEST_F(EventTest, ADestroyedListenerIsSkippedAndDropped) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  event.Subscribe(&a, &Listener::OnValue);
  event.Subscribe(&b, &Listener::OnValue);
  host::DestroyImmediate(&a.entity());
  event.Raise(3);
  EXPECT_THAT(calls, ElementsAre("b:3"));
  EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(EventTest, SafelyRaiseWithoutListenersDoesNothing) {
  event.SafelyRaise(4);
  EXPECT_FALSE(event.HasListeners());
}

}  // namespace
