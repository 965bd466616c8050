/*
 * Checks what copying an object tree does to references, data and life cycle. The fixture builds a
 * template outside the scene whose recorder refers to things inside its own tree and to one object
 * in the scene. References within the copied set have to move to the copies, and those leading out
 * of it have to stay. The shared call log shows which hooks ran on a copy, and in what order.
 */
#include "platform/content/type_registry.h"
#include "platform/scene/clone.h"

#include <gtest/gtest.h>

#include "scene_test_host.h"

namespace platform::scene_test {
namespace {

class CloneTest : public SceneHostTest {
 protected:
  /// "Gun" (recorder gun) with children "Muzzle" (recorder muzzle) and inactive "Spare" (recorder
  /// spare). The gun points at its muzzle, the muzzle's recorder and the scene's "World".
  CloneTest() : template_("gun", std::make_unique<SceneObject>("Gun")) {
    world_ = &scene().CreateObject("World");
    SceneObject& gun = template_.root();
    gun.set_tag("Weapon");
    gun.set_layer(5);
    gun.SetLocalPosition({1, 2, 3});
    gun_ = &AddRecorder(gun, "gun");
    SceneObject& muzzle = gun.AdoptDetached(std::make_unique<SceneObject>("Muzzle"));
    muzzle.SetLocalScale({2, 2, 2});
    SceneTestRecorder& m = AddRecorder(muzzle, "muzzle");
    SceneObject& spare = gun.AdoptDetached(std::make_unique<SceneObject>("Spare"));
    spare.SetActive(false);
    AddRecorder(spare, "spare");
    gun_->target = &muzzle;
    gun_->buddy = &m;
    gun_->outside = world_;
    gun_->count = 7;
    const TypeInfo* type = TypeRegistry::Get().Find<SceneTestRecorder>();
    // Invoking this event adds 3 to the count of the muzzle's recorder, so the counts show whether
    // a copied event acts on the copy or on the template. The lookup of the type relies on the
    // base fixture having registered it already.
    gun_->poked.bindings().push_back({&m, type, type->FindMethod("Add"), Arg{int32_t{3}}});
  }

  // Owns the whole gun tree; gun_ only points into it, while world_ belongs to the scene.
  ObjectTemplate template_;
  SceneTestRecorder* gun_ = nullptr;
  SceneObject* world_ = nullptr;
};

TEST_F(CloneTest, InstantiateCopiesDeeplyAndRemapsInsideReferencesOnly) {
  SceneObject& copy = scene().Instantiate(template_, world_);
  ASSERT_NE(&copy, &template_.root());
  EXPECT_EQ(copy.parent(), world_);
  EXPECT_EQ(copy.name(), "Gun");
  EXPECT_EQ(copy.tag(), "Weapon");
  EXPECT_EQ(copy.layer(), 5);
  EXPECT_EQ(copy.localPosition(), (Vec3{1, 2, 3}));
  ASSERT_EQ(copy.children().size(), 2u);
  SceneObject& muzzle = *copy.FindChild("Muzzle");
  EXPECT_EQ(muzzle.localScale(), (Vec3{2, 2, 2}));
  EXPECT_FALSE(copy.FindChild("Spare")->activeSelf());

  auto& g = *copy.Get<SceneTestRecorder>();
  auto& m = *muzzle.Get<SceneTestRecorder>();
  EXPECT_NE(&g, gun_);
  EXPECT_EQ(g.label, "gun");
  EXPECT_EQ(g.count, 7);
  EXPECT_EQ(g.target, &muzzle);  // inside: moved to the copy
  EXPECT_EQ(g.buddy, &m);
  EXPECT_EQ(g.outside, world_);  // outside: kept
  g.poked.Invoke();
  EXPECT_EQ(m.count, 3);  // the binding moved to the copy too
  EXPECT_EQ(template_.root().FindChild("Muzzle")->Get<SceneTestRecorder>()->count, 0);

  // Changing the copy must not reach the template, and the template's own references must still
  // point at its own children.
  g.label = "changed";
  EXPECT_EQ(gun_->label, "gun");
  EXPECT_EQ(gun_->target, template_.root().FindChild("Muzzle"));
}

TEST_F(CloneTest, InstantiateRunsOnCreateOnTheCopysActiveBehavioursBeforeReturning) {
  Log().clear();
  scene().Instantiate(template_);
  // Each object is created and enabled before its child's turn comes. The inactive "Spare" adds
  // nothing to the log.
  EXPECT_EQ(Log(), (Lines{"gun.OnCreate", "gun.OnEnabled", "muzzle.OnCreate", "muzzle.OnEnabled"}));
  Log().clear();
  scene().Instantiate(template_);  // the template itself was never created
  EXPECT_EQ(Only({"OnCreate"}), (Lines{"gun.OnCreate", "muzzle.OnCreate"}));
}

TEST_F(CloneTest, CopyOfALiveObjectStartsItsOwnLifeCycle) {
  SceneObject& first = scene().Instantiate(template_);
  // Lets the first copy get its OnFirstFrame over with, so that any later one in the log has to
  // come from the second.
  RunFrames(1);
  Log().clear();
  SceneObject& second = scene().Instantiate(first);
  // Renamed before the frame runs, because the log takes the label at the time of each call. The
  // muzzles share a label, so a single muzzle line shows that only one of them started.
  second.Get<SceneTestRecorder>()->label = "second";
  RunFrames(1);
  EXPECT_EQ(Only({"OnFirstFrame"}), (Lines{"second.OnFirstFrame", "muzzle.OnFirstFrame"}));
  EXPECT_EQ(second.Get<SceneTestRecorder>()->target, second.FindChild("Muzzle"));
}

TEST_F(CloneTest, CloneForestRemapsReferencesBetweenItsTrees) {
  SceneObject a("A");
  SceneObject b("B");
  SceneTestRecorder& ra = AddRecorder(a, "a");
  SceneTestRecorder& rb = AddRecorder(b, "b");
  // One reference leads forward to the second tree and one back to the first, so copying and
  // remapping one tree at a time could not settle both.
  ra.target = &b;
  rb.buddy = &ra;
  const SceneObject* originals[] = {&a, &b};
  auto copies = CloneForest(originals);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]->Get<SceneTestRecorder>()->target, copies[1].get());
  EXPECT_EQ(copies[1]->Get<SceneTestRecorder>()->buddy, copies[0]->Get<SceneTestRecorder>());
}

}  // namespace
}  // namespace platform::scene_test
