/*
 * Checks the two object pools, which hand out ready-made copies instead of creating new ones, and
 * the resource cache, which loads a path once and keeps the answer. The pool tests build their
 * scene through the shared fixture, create a pool for a source object, and compare the copies
 * handed out by address. The cache test swaps in a counting loader and puts the previous one back
 * at the end, because the loader is shared by the whole process.
 */
#include "common/object_pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/object_pool2.h"
#include "common/resource_cache.h"
#include "support/scene_fixture.h"
#include "platform/content/type_registry.h"

namespace {

struct Marker : platform::Behaviour {
  static void Reflect(platform::TypeBuilder<Marker>&) {}
};

class ObjectPoolTest : public testing_support::SceneFixture {
 protected:
  ObjectPoolTest() : template_("test/spark", std::make_unique<platform::SceneObject>("Spark")) {}
  // Each call makes a new "Pools" object with its own pool, so a test calls this once and keeps
  // the reference.
  Orvela::ObjectPool& Pool() { return Make("Pools").Add<Orvela::ObjectPool>(); }
  platform::ObjectTemplate template_;
};

// Three copies serve four requests: the fourth wraps round to child 0 although that copy was never
// given back. A caller must therefore expect an old copy to be taken from it once the ring has
// turned.
TEST_F(ObjectPoolTest, RequestsTurnTheRingAndReuseCopiesStillInUse) {
  Orvela::ObjectPool& pool = Pool();
  pool.CreatePool(template_, 3);
  platform::SceneObject* holder = pool.object().FindChild("Spark Pool");
  ASSERT_TRUE(holder);
  ASSERT_EQ(holder->children().size(), 3u);
  for (platform::SceneObject* c : holder->children()) EXPECT_FALSE(c->activeSelf());

  platform::SceneObject* got[4];
  for (auto*& g : got) g = pool.GetObject(&template_);
  EXPECT_EQ(got[0], holder->child(0));
  EXPECT_EQ(got[1], holder->child(1));
  EXPECT_EQ(got[2], holder->child(2));
  EXPECT_EQ(got[3], got[0]);
  EXPECT_TRUE(got[0]->activeSelf());
  EXPECT_EQ(got[0]->parent(), holder);
}

TEST_F(ObjectPoolTest, DestroyAllSwitchesOffOnlyActiveCopiesAndKeepsTheOrder) {
  Orvela::ObjectPool& pool = Pool();
  pool.CreatePool(template_, 3);
  platform::SceneObject* first = pool.GetObject(&template_);
  platform::SceneObject* second = pool.GetObject(&template_);
  second->SetActive(false);
  pool.DestroyAll(&template_);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  // DestroyAll does not rewind the ring. Two of the three copies were handed out before it, so the
  // next request gets the third and the one after that wraps to the first.
  platform::SceneObject* third = pool.GetObject(&template_);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_EQ(pool.GetObject(&template_), first);
}

TEST_F(ObjectPoolTest, MissingEmptyAndRepeatedPools) {
  Orvela::ObjectPool& pool = Pool();
  EXPECT_EQ(pool.GetObject(&template_), nullptr);
  pool.DestroyAll(&template_);  // nothing to do, nothing breaks
  pool.CreatePool(template_, 0);
  EXPECT_EQ(pool.GetObject(&template_), nullptr);
  // The size of 4 is ignored because the empty pool made above still counts as the template's
  // pool; its holder stays without children.
  pool.CreatePool(template_, 4);  // the template already has a pool
  EXPECT_EQ(pool.object().FindChild("Spark Pool")->children().size(), 0u);
  EXPECT_EQ(Orvela::ObjectPool::instance(), &pool);
}

TEST_F(ObjectPoolTest, Pool2HandsCopiesOutAtTheOrigin) {
  platform::SceneObject& source = Make("Ember");
  source.SetPosition({4, 5, 6});
  source.SetRotation(platform::Quat::AngleAxis(30, {0, 1, 0}));
  // The type registry is process-wide, so Marker may already be in it when this test is repeated
  // in one process.
  if (!platform::TypeRegistry::Get().Find<Marker>())
    platform::TypeRegistry::Get().Add<Marker>("TestPoolMarker");
  Marker& marker = source.Add<Marker>();
  platform::SceneObject& pools = Make("Pools2");
  pools.SetPosition({-7, 2, 3});  // the copies live under it: the origin they get is the world's
  pools.SetRotation(platform::Quat::AngleAxis(50, {1, 0, 0}));
  auto& pool = pools.Add<Orvela::ObjectPool2<Marker>>();
  platform::SceneObject* holder = pool.CreatePool(marker, 2);
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->name(), "Ember Pool");
  EXPECT_EQ(pool.CreatePool(marker, 2), nullptr);
  Marker* copy = pool.GetObject(marker);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, &marker);
  EXPECT_TRUE(copy->object().activeSelf());
  EXPECT_NEAR(platform::Length(copy->object().position()), 0, 1e-5f);
  EXPECT_EQ(copy->object().rotation(), platform::Quat::Identity());
  pool.DestroyAll(marker);
  EXPECT_FALSE(copy->object().activeSelf());
}

struct Text : Orvela::ResourceCache::Resource {};
struct Sound : Orvela::ResourceCache::Resource {};

TEST(ResourceCacheTest, LoadsOncePerPathAndRejectsAnotherType) {
  static int loads = 0;
  auto previous = Orvela::ResourceCache::SetLoader(
      [](std::string_view path) -> std::shared_ptr<Orvela::ResourceCache::Resource> {
        ++loads;
        if (path == "missing") return nullptr;
        return std::make_shared<Text>();
      });
  auto a = Orvela::ResourceCache::Load<Text>("cache-test/a");
  auto b = Orvela::ResourceCache::Load<Text>("cache-test/a");
  EXPECT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Orvela::ResourceCache::Load<Text>("missing"), nullptr);
  EXPECT_EQ(Orvela::ResourceCache::Load<Text>("missing"), nullptr);
  // Four requests reach the loader twice, once for each path: the null result for "missing" is
  // remembered just like a loaded resource.
  EXPECT_EQ(loads, 2);
  EXPECT_THROW(Orvela::ResourceCache::Load<Sound>("cache-test/a"), Orvela::ResourceTypeError);
  Orvela::ResourceCache::SetLoader(previous);
}

}  // namespace
