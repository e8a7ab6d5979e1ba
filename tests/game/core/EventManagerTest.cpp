/*
 * Checks in what order EventManager calls the listeners of a name, and what a walk does when a
 * callback registers, removes or dispatches in the middle of it. The listeners of a test append to
 * one journal vector, so comparing it with a literal list proves both who ran and in which order.
 * The onEvent hook is where a test changes the list during a walk. A second dispatch then shows
 * what the changes left registered, and warnings are counted through the log that TestWorld
 * provides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

struct Listener : IEventListener {
  Listener(std::string n, std::vector<std::string>& j) : name(std::move(n)), journal(j) {}
  void HandleEvent(const std::string& eventName, IEventDispatcher*) override {
    journal.push_back(name + ":" + eventName);
    // The entry is written before the hook runs, so entries from a nested dispatch follow the
    // outer one. The check matters because calling an empty std::function throws.
    if (onEvent) onEvent();
  }
  std::string name;
  // Held by reference, so the vector must outlive the listener; the tests declare it first.
  std::vector<std::string>& journal;
  std::function<void()> onEvent;
};

// The event name is part of the text, so this and the next message only match warnings about PLAY.
const char* kDuplicate =
    "[EventManager]: {AddEventListener} Tentando registrar listener que já estava registrado para o evento PLAY";
const char* kNotRegistered =
    "[EventManager]: {RemoveEventListener} Tentando remover listener que NÃO estava registrado para o evento PLAY";

using EventManagerTest = test::TestWorld;

TEST_F(EventManagerTest, LastRegisteredIsCalledFirstAndDuplicatesWarnOnce) {
  std::vector<std::string> j;
  Listener a("A", j), b("B", j);
  EventManager::AddEventListener(CustomEvent::PLAY, &a);
  EventManager::AddEventListener(CustomEvent::PLAY, &b);
  // The repeated registration neither adds a second entry nor moves A to the front: the walk stays
  // B, A and the count stays 2.
  EventManager::AddEventListener(CustomEvent::PLAY, &a);
  EventManager::Dispatch(CustomEvent::PLAY, nullptr);
  EXPECT_EQ(j, (std::vector<std::string>{"B:PLAY", "A:PLAY"}));
  EXPECT_EQ(log.Count(kDuplicate), 1u);
  EXPECT_EQ(EventManager::ListenerCount("PLAY"), 2u);
}

TEST_F(EventManagerTest, ListenersRemovingThemselvesDoNotStopTheWalk) {
  std::vector<std::string> j;
  Listener a("A", j), b("B", j), c("C", j);
  for (Listener* l : {&a, &b, &c}) EventManager::AddEventListener(CustomEvent::MISSILE_EXPLODED, l);
  // C is called first and removes itself; B does too and registers for another name.
  c.onEvent = [&] { EventManager::RemoveEventListener(CustomEvent::MISSILE_EXPLODED, &c); };
  b.onEvent = [&] {
    EventManager::RemoveEventListener(CustomEvent::MISSILE_EXPLODED, &b);
    EventManager::AddEventListener(CustomEvent::PLAY, &b);  // another name: no effect on this walk
  };
  EventManager::Dispatch(CustomEvent::MISSILE_EXPLODED, nullptr);
  EXPECT_EQ(j, (std::vector<std::string>{"C:MISSILE_EXPLODED", "B:MISSILE_EXPLODED", "A:MISSILE_EXPLODED"}));
  j.clear();
  EventManager::Dispatch(CustomEvent::MISSILE_EXPLODED, nullptr);
  EXPECT_EQ(j, (std::vector<std::string>{"A:MISSILE_EXPLODED"}));
}

TEST_F(EventManagerTest, ListenerRemovingAnotherAboveItDuringTheWalkIsSafe) {
  std::vector<std::string> j;
  Listener a("A", j), b("B", j), c("C", j);
  for (Listener* l : {&a, &b, &c}) EventManager::AddEventListener(CustomEvent::PLAY, l);
  // By the time B runs, C has been called and A has not. Removing all three therefore leaves C, B
  // in the journal, and A never runs.
  b.onEvent = [&] {
    EventManager::RemoveEventListener(CustomEvent::PLAY, &b);
    EventManager::RemoveEventListener(CustomEvent::PLAY, &c);
    EventManager::RemoveEventListener(CustomEvent::PLAY, &a);
  };
  EventManager::Dispatch(CustomEvent::PLAY, nullptr);
  EXPECT_EQ(j, (std::vector<std::string>{"C:PLAY", "B:PLAY"}));
  EXPECT_EQ(EventManager::ListenerCount("PLAY"), 0u);
  EXPECT_TRUE(EventManager::HasList("PLAY"));  // a name's list is never dropped
}

// Removal during a walk, in every direction: no listener runs twice, none that is still registered
// is skipped, and a removed one that was not called yet is not called.
TEST_F(EventManagerTest, RemovalDuringADispatchInEveryDirection) {
  // Listeners are named by letter: remover is the one whose hook acts, and removed lists its
  // targets in removal order. "BA" takes out B itself, then A.
  struct Case {
    const char* what;
    char remover;
    std::string removed;
    std::vector<std::string> firstWalk, secondWalk;
  };
  const Case cases[] = {
      {"below, not yet called", 'C', "A", {"C", "B"}, {"C", "B"}},
      {"above, already called", 'A', "C", {"C", "B", "A"}, {"B", "A"}},
      {"itself and the one below", 'B', "BA", {"C", "B"}, {"C"}},
      {"everyone, first called", 'C', "ABC", {"C"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case's listeners were locals of its iteration and some stayed registered, so
    // each case must begin with an empty list.
    EventManager::ResetForTests();
    std::vector<std::string> j;
    Listener a("A", j), b("B", j), l3("C", j);
    Listener* byName[] = {&a, &b, &l3};
    for (Listener* l : byName) EventManager::AddEventListener(CustomEvent::PLAY, l);
    bool removed = false;
    byName[c.remover - 'A']->onEvent = [&] {
      // A remover that stays registered runs again in the second walk. Without this guard, C in
      // the first case would try to remove A a second time.
      if (removed) return;
      removed = true;
      for (char n : c.removed) EventManager::RemoveEventListener(CustomEvent::PLAY, byName[n - 'A']);
    };
    EventManager::Dispatch(CustomEvent::PLAY, nullptr);
    std::vector<std::string> expected;
    for (const auto& n : c.firstWalk) expected.push_back(n + ":PLAY");
    EXPECT_EQ(j, expected);
    j.clear();
    expected.clear();
    EventManager::Dispatch(CustomEvent::PLAY, nullptr);
    for (const auto& n : c.secondWalk) expected.push_back(n + ":PLAY");
    EXPECT_EQ(j, expected);
    EXPECT_EQ(EventManager::ListenerCount("PLAY"), c.secondWalk.size());
  }
}

// A listener registered during a walk waits for the next dispatch; a nested dispatch of the same
// name and a re-registration of a removed listener keep the order.
TEST_F(EventManagerTest, RegistrationAndNestedDispatchDuringAWalk) {
  std::vector<std::string> j;
  Listener a("A", j), b("B", j), d("D", j);
  EventManager::AddEventListener(CustomEvent::PLAY, &a);
  EventManager::AddEventListener(CustomEvent::PLAY, &b);
  int depth = 0;
  // From A, B in registration order, the hook leaves B, D, A, which the nested walk calls newest
  // first as A, D, B. The outer walk then adds nothing, since D and the returned A joined after it
  // began. The depth check stops B's nested call from dispatching again without end.
  b.onEvent = [&] {
    if (depth++ > 0) return;
    EventManager::RemoveEventListener(CustomEvent::PLAY, &a);
    EventManager::AddEventListener(CustomEvent::PLAY, &d);
    EventManager::AddEventListener(CustomEvent::PLAY, &a);  // back, now the most recent
    EventManager::Dispatch(CustomEvent::PLAY, nullptr);     // nested: A, D, B
  };
  EventManager::Dispatch(CustomEvent::PLAY, nullptr);
  EXPECT_EQ(j, (std::vector<std::string>{"B:PLAY", "A:PLAY", "D:PLAY", "B:PLAY"}));
  j.clear();
  // depth is already 2, so the hook returns at once and this walk shows the settled order.
  EventManager::Dispatch(CustomEvent::PLAY, nullptr);
  EXPECT_EQ(j, (std::vector<std::string>{"A:PLAY", "D:PLAY", "B:PLAY"}));
  EXPECT_EQ(EventManager::ListenerCount("PLAY"), 3u);
}

TEST_F(EventManagerTest, QuietCases) {
  std::vector<std::string> j;
  Listener a("A", j);
  EventManager::Dispatch("NEVER_REGISTERED", nullptr);
  EventManager::Dispatch(CustomEvent::SOFT_CURRENCY_COLLECTED, nullptr);
  EventManager::Dispatch(static_cast<const char*>(nullptr), nullptr);
  EventManager::RemoveEventListener("NO_LIST", &a);
  EXPECT_TRUE(j.empty());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(EventManager::HasList("NO_LIST"));

  EventManager::AddEventListener(CustomEvent::TOKEN_COLLECTED, &a);
  Listener stranger("S", j);
  // Removing from a name without a list is silent. The warning needs a list that lacks the
  // listener, which PLAY has only after the next registration.
  EventManager::RemoveEventListener(CustomEvent::PLAY, &stranger);  // PLAY has no list yet
  EXPECT_TRUE(log.Lines().empty());
  EventManager::AddEventListener(CustomEvent::PLAY, &a);
  EventManager::RemoveEventListener(CustomEvent::PLAY, &stranger);
  EXPECT_EQ(log.Count(kNotRegistered), 1u);
}

TEST_F(EventManagerTest, CountsEveryNamedDispatch) {
  // Only the difference is compared, so the starting count doesn't matter. Of the three
  // dispatches, the two with a name count even with no listener registered here, and the null one
  // doesn't.
  const uint64_t before = EventManager::DispatchCount();
  EventManager::Dispatch(CustomEvent::PLAY, nullptr);
  EventManager::Dispatch(std::string(CustomEvent::TUTORIAL_MISSILE_STEP_COMPLETE), nullptr);
  EventManager::Dispatch(static_cast<const char*>(nullptr), nullptr);
  EXPECT_EQ(EventManager::DispatchCount() - before, 2u);
}

}  // namespace
}  // namespace tarvik
