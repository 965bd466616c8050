/*
 * Pins down what happens to a handler list whose subscriptions change while it is firing, and to
 * handlers whose owner is gone. Each test subscribes handlers, fires the list and compares the
 * strings gathered in calls, so both the choice of handlers and their order are checked. A string
 * is the handler's label followed by the number fired: "c2" is handler c in Fire(2). Where a test
 * fires twice, the second round shows what the first left subscribed.
 */
#include "common/handler_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace game {
namespace {

// Owners are plain objects: the list keys subscriptions by identity, nothing more.
struct ListTest : testing::Test {
  HandlerList<void(int)> list;
  platform::Object a, b, c;
  std::vector<std::string> calls;

  void Add(const platform::Object& owner, const char* name) {
    list.Subscribe(&owner, [this, name](int n) { calls.push_back(name + std::to_string(n)); });
  }
};

TEST_F(ListTest, RemovalDuringACallSkipsOnlyHandlersWhoseTurnHasNotCome) {
  // a removes b (not yet called) and itself; c still gets its turn; a removal never costs a neighbour.
  list.Subscribe(&a, [this](int n) {
    calls.push_back("a" + std::to_string(n));
    list.Unsubscribe(&b);
    list.Unsubscribe(&a);
  });
  Add(b, "b");
  Add(c, "c");
  list.Fire(1);
  list.Fire(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1", "c2"}));
  EXPECT_EQ(list.size(), 1u);
}

// When c runs it is third in the list, and removing a moves the later entries one place down. A
// loop that simply stepped on to the next index would then miss d. In the second round a is
// already gone, so c's Unsubscribe finds nothing to remove.
TEST_F(ListTest, RemovingAnEarlierHandlerDuringACallKeepsTheRestInOrder) {
  Add(a, "a");
  Add(b, "b");
  list.Subscribe(&c, [this](int n) {
    calls.push_back("c" + std::to_string(n));
    list.Unsubscribe(&a);
  });
  Add(b, "d");
  Add(b, "e");
  list.Fire(1);
  list.Fire(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "d1", "e1", "b2", "c2", "d2", "e2"}));
}

TEST_F(ListTest, HandlersAddedDuringACallWaitForTheNextOne) {
  list.Subscribe(&a, [this](int n) {
    calls.push_back("a" + std::to_string(n));
    if (n == 1)
      for (int i = 0; i < 32; ++i) Add(b, "b");  // enough to move the list's storage
  });
  list.Fire(1);
  EXPECT_EQ(calls, std::vector<std::string>{"a1"});
  calls.clear();
  list.Fire(2);
  // One a and the 32 handlers added in the first round; a adds more only when n is 1.
  ASSERT_EQ(calls.size(), 33u);
  EXPECT_EQ(calls.front(), "a2");
  EXPECT_EQ(calls.back(), "b2");
}

TEST_F(ListTest, AHandlerAddedAndRemovedInOneCallIsNeverCalled) {
  list.Subscribe(&a, [this](int) {
    Add(b, "b");
    list.Unsubscribe(&b);
  });
  list.Fire(1);
  list.Fire(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(ListTest, UnsubscribeDropsTheOwnersMostRecentSubscriptionOnly) {
  Add(a, "first");
  Add(a, "second");
  list.Unsubscribe(&a);
  list.Unsubscribe(&b);  // never subscribed: nothing happens
  list.Fire(0);
  EXPECT_EQ(calls, std::vector<std::string>{"first0"});
}

TEST_F(ListTest, HandlersOfADestroyedOwnerAreSkipped) {
  auto gone = std::make_unique<platform::Object>();
  Add(*gone, "gone");
  Add(a, "a");
  gone.reset();
  list.Fire(0);
  EXPECT_EQ(calls, std::vector<std::string>{"a0"});
}

// The inner Fire(2) runs to its end inside a's turn, so c2 comes before the outer round's c1. The
// n == 1 test stops a from firing again without end.
TEST_F(ListTest, ANestedCallSeesTheSameRule) {
  list.Subscribe(&a, [this](int n) {
    calls.push_back("a" + std::to_string(n));
    if (n == 1) {
      list.Unsubscribe(&b);
      list.Fire(2);
    }
  });
  Add(b, "b");
  Add(c, "c");
  list.Fire(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "c2", "c1"}));
}

}  // namespace
}  // namespace game
