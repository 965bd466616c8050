/*
 * Checks that an event calls its bindings in order and passes over those it cannot call. Bindings
 * are built by method name through the type registry, as loaded data would be, and their effect is
 * read from the call log and the recorders' counts.
 */
#include "platform/content/type_registry.h"
#include "platform/scene/event.h"

#include <gtest/gtest.h>

#include "scene_test_host.h"

namespace platform::scene_test {
namespace {

using EventTest = SceneHostTest;

// An unknown method name does not fail here; it gives an incomplete binding, which Invoke has to
// skip.
Binding Bind(Component* target, const char* method, Arg arg = {}) {
  const TypeInfo* type = TypeRegistry::Get().Find<SceneTestRecorder>();
  return {target, type, type->FindMethod(method), std::move(arg)};
}

TEST_F(EventTest, InvokeCallsEachBoundMethodWithItsArgumentInOrder) {
  SceneTestRecorder& a = Recorder("a");
  SceneTestRecorder& b = Recorder("b");
  Log().clear();
  Event e;
  e.bindings() = {Bind(&a, "Note", Arg{std::string("first")}), Bind(&b, "Add", Arg{int32_t{4}}),
                  Bind(&b, "Add", Arg{int32_t{-1}}), Bind(&a, "Note", Arg{std::string("last")})};
  e.Invoke();
  EXPECT_EQ(Log(), (Lines{"a.first", "a.last"}));
  // 4 and then -1 make 3. Add writes no log line, which is why only the two notes appear above.
  EXPECT_EQ(b.count, 3);
  EXPECT_FALSE(e.empty());
}

TEST_F(EventTest, InvokeSkipsDestroyedTargetsAndIncompleteBindings) {
  SceneTestRecorder& gone = Recorder("gone");
  SceneTestRecorder& kept = Recorder("kept");
  Event e;
  e.bindings() = {Bind(&gone, "Add", Arg{int32_t{1}}), Bind(&kept, "Add", Arg{int32_t{1}}),
                  Bind(&kept, "NoSuchMethod"), Bind(nullptr, "Add", Arg{int32_t{1}})};
  scene().Destroy(gone.object());
  // Destruction takes effect at the end of the frame, so the target is still alive until this has
  // run.
  RunFrames(1);
  std::vector<SceneTestRecorder*> reusers;  // they take the freed slots
  // If the stale binding reached whatever now sits in the freed slot, one of these counts would
  // become 1.
  for (int i = 0; i < 8; ++i) reusers.push_back(&Recorder("reuser"));
  e.Invoke();
  EXPECT_EQ(kept.count, 1);
  for (SceneTestRecorder* r : reusers) EXPECT_EQ(r->count, 0);
}

}  // namespace
}  // namespace platform::scene_test
