#include "platform/scene/object.h"

#include <gtest/gtest.h>

#include <memory>

#include "scene_test_host.h"

namespace platform::scene_test {
namespace {

TEST(RefTest, StaleHandleStaysNoneWhenItsSlotIsReused) {
  Ref<Object> stale;
  uint32_t index = 0;
  {
    Object gone;
    stale = &gone;
    index = gone.id().index;
    EXPECT_EQ(stale.get(), &gone);
  }
  EXPECT_EQ(stale, nullptr);
  Object reuser;  // the freed slot is the next one handed out
  ASSERT_EQ(reuser.id().index, index);
  EXPECT_EQ(stale, nullptr);
  EXPECT_FALSE(stale);
  EXPECT_EQ(Ref<Object>(&reuser).get(), &reuser);
}

TEST(RefTest, CopiedObjectGetsAnIdentityOfItsOwn) {
  Object original;
  Object copy(original);
  EXPECT_NE(copy.id(), original.id());
  EXPECT_EQ(Ref<Object>(&copy).get(), &copy);
  EXPECT_EQ(Ref<Object>(nullptr), nullptr);
  EXPECT_TRUE(Ref<Object>().id().IsNone());
}

using SceneRefTest = SceneHostTest;

TEST_F(SceneRefTest, RefsToAnObjectAndItsBehavioursReadAsNoneOnceItIsDestroyed) {
  SceneTestRecorder& r = Recorder("r");
  SceneTestRecorder& child = Recorder("child", &r.object());
  Ref<SceneObject> object(&r.object());
  Ref<SceneTestRecorder> behaviour(&r);
  Ref<Component> asComponent(behaviour);
  Ref<SceneTestRecorder> childBehaviour(&child);
  scene().Destroy(r.object());
  EXPECT_EQ(behaviour, &r);  // until the end of the frame
  RunFrames(1);
  for (bool none :
       {object == nullptr, behaviour == nullptr, asComponent == nullptr, childBehaviour == nullptr})
    EXPECT_TRUE(none);
  // New objects take the freed slots; the old handles must not come back to life.
  for (int i = 0; i < 8; ++i) Recorder("new" + std::to_string(i));
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(behaviour, nullptr);
  EXPECT_EQ(childBehaviour, nullptr);
}

}  // namespace
}  // namespace platform::scene_test
