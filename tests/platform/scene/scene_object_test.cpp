/*
 * Checks the cached world placement of scene objects and the notices sent to a watcher when that
 * placement changes. The fixture makes a chain of three objects, and its helpers recompute the
 * leaf's placement from local values to compare it with what the object returns. One test runs a
 * list of edits against that reference; the other counts the notices which a watcher on the leaf
 * receives before and after it answers.
 */
#include "platform/scene/scene_object.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "scene_test_host.h"

namespace platform::scene_test {
namespace {

class PlacementTest : public SceneHostTest {
 protected:
  // Root R, its child M, M's child L: turned, scaled and off the origin, so each link shows.
  PlacementTest()
      : r_(scene().CreateObject("R")),
        m_(scene().CreateObject("M", &r_)),
        l_(scene().CreateObject("L", &m_)) {
    r_.SetLocalPosition({3, -1, 7});
    r_.SetLocalRotation(Quat::Euler({10, 70, -5}));
    r_.SetLocalScale({2, 0.5f, 1.5f});
    m_.SetLocalPosition({-1, 2, 0.5f});
    m_.SetLocalRotation(Quat::Euler({0, -30, 45}));
    l_.SetLocalPosition({0.25f, 1, -2});
    l_.SetLocalRotation(Quat::Euler({90, 0, 0}));
  }

  // L's placement walked up the chain from scratch, as every read did before the cache.
  static Mat4 Chain(const SceneObject& o) {
    // Parent matrices multiply from the left, so for the leaf the result is R * M * L.
    const Mat4 local = Mat4::TRS(o.localPosition(), o.localRotation(), o.localScale());
    return o.parent() ? Chain(*o.parent()) * local : local;
  }
  static Quat ChainRotation(const SceneObject& o) {
    return o.parent() ? ChainRotation(*o.parent()) * o.localRotation() : o.localRotation();
  }
  // All comparisons are exact. The expected position is therefore worked out by applying the
  // parent's matrix to the local position, and not read from the world matrix, since another route
  // could round differently.
  void ExpectFresh(const char* what) {
    const Mat4 world = Chain(l_);
    const Vec3 position =
        l_.parent() ? Chain(*l_.parent()).MultiplyPoint(l_.localPosition()) : l_.localPosition();
    EXPECT_EQ(l_.position(), position) << what;
    EXPECT_EQ(l_.rotation(), ChainRotation(l_)) << what;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(l_.LocalToWorld().m[i], world.m[i]) << what << " m[" << i << "]";
    const Vec3 probe{1, -2, 3};
    EXPECT_EQ(l_.InverseTransformPoint(probe), world.Inverse().MultiplyPoint(probe)) << what;
  }
  void ReadAll() {
    (void)l_.position();
    (void)l_.rotation();
    (void)l_.InverseTransformPoint({});
  }
  // The position and rotation alone, leaving the matrices to be built later.
  void ReadPlacement() {
    (void)l_.position();
    (void)l_.rotation();
  }

  // Members are initialised in the order declared here, and each object is the parent passed to
  // the next, so this order must stay.
  SceneObject& r_;
  SceneObject& m_;
  SceneObject& l_;
};

TEST_F(PlacementTest, CachedWorldPlacementMatchesTheChainBitForBitAfterEveryEdit) {
  // The edits build on one another. Once the leaf hangs under the root, the edits to the middle
  // object no longer move it, and its placement must still read correctly.
  struct Case {
    const char* what;
    std::function<void()> edit;
  } cases[] = {
      {"root moved",
       [&] {
         r_.SetLocalPosition({-4, 5, 1});
       }},
      {"root turned",
       [&] {
         r_.SetLocalRotation(Quat::Euler({0, 0, 33}));
       }},
      {"root scaled",
       [&] {
         r_.SetLocalScale({1, 3, 1});
       }},
      {"middle moved in world space",
       [&] {
         m_.SetPosition({9, 9, 9});
       }},
      {"middle turned in world space",
       [&] {
         m_.SetRotation(Quat::Euler({5, 5, 5}));
       }},
      {"leaf moved",
       [&] {
         l_.SetLocalPosition({2, 2, 2});
       }},
      {"leaf under the root, keeping its place", [&] { l_.SetParent(&r_, true); }},
      {"middle to the scene root, keeping its local values", [&] { m_.SetParent(nullptr, false); }},
      {"middle back under the root", [&] { m_.SetParent(&r_, false); }},
  };
  ExpectFresh("before any edit");
  for (const Case& c : cases) {
    ReadAll();  // fill the caches, so that a stale one would show
    c.edit();
    ExpectFresh(c.what);
  }
  // The second pass starts from the hierarchy the first one left. Position and rotation are read
  // right after each edit while the matrices are still from before it, so refreshing the first two
  // must not mark the matrices as fresh too.
  for (const Case& c : cases) {
    ReadPlacement();
    c.edit();
    ReadPlacement();
    ExpectFresh(c.what);
  }
}

// Writes down what it hears and, like the physics world, answers each notice by re-arming and reading.
class NoteWatcher final : public TransformWatcher {
 public:
  std::vector<std::string> heard;
  bool answer = true;
  void OnTransformChanged(SceneObject& o) override {
    heard.push_back(o.name());
    if (!answer) return;
    Acknowledge(o);
    (void)o.position();
  }
  // Gives the same answer from outside the callback, for the part of the test where answer is
  // false.
  void AnswerNow(SceneObject& o) {
    Acknowledge(o);
    (void)o.position();
  }
};

TEST_F(PlacementTest, WatcherHearsOfMovesUpTheChainOnceUntilItAnswers) {
  NoteWatcher w;
  l_.SetWatcher(&w, 7);
  EXPECT_EQ(w.heard, std::vector<std::string>{"L"}) << "never read yet: told at once";
  EXPECT_EQ(l_.watchTag(), 7);

  // The order matters: the third case puts the leaf under the root, which makes the middle object
  // its sibling, and so the last case must stay silent.
  struct Case {
    const char* what;
    std::function<void()> edit;
    bool heard;
  } cases[] = {
      {"root moved",
       [&] {
         r_.SetLocalPosition({1, 1, 1});
       },
       true},
      {"middle scaled",
       [&] {
         m_.SetLocalScale({2, 2, 2});
       },
       true},
      {"reparented", [&] { l_.SetParent(&r_, false); }, true},
      {"layer changed", [&] { l_.set_layer(5); }, true},
      {"same layer again", [&] { l_.set_layer(5); }, false},
      {"a sibling's subtree moved",
       [&] {
         m_.SetLocalPosition({0, 4, 0});
       },
       false},
  };
  for (const Case& c : cases) {
    w.heard.clear();
    c.edit();
    EXPECT_EQ(!w.heard.empty(), c.heard) << c.what;
  }

  w.answer = false;
  w.heard.clear();
  r_.SetLocalPosition({2, 2, 2});
  r_.SetLocalPosition({3, 3, 3});
  l_.set_layer(6);
  // Two moves and a layer change are folded into the first notice. The count is not reset below,
  // so the next one brings it to 2.
  EXPECT_EQ(w.heard.size(), 1u) << "one notice until the watcher answers";
  w.AnswerNow(l_);
  r_.SetLocalPosition({4, 4, 4});
  EXPECT_EQ(w.heard.size(), 2u);

  // Answering first leaves the watcher ready to be told again, so the silence that follows comes
  // from its removal and not from an unanswered notice.
  w.AnswerNow(l_);
  l_.SetWatcher(nullptr);
  r_.SetLocalPosition({5, 5, 5});
  EXPECT_EQ(w.heard.size(), 2u) << "no longer watched";
}

}  // namespace
}  // namespace platform::scene_test
