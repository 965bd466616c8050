// One batch per mesh (and texturing), opaque before transparent, scene order kept inside a batch, and
// the storage of one frame reused by the next.
#include "sdl_gl/scene_batcher.h"

#include <gtest/gtest.h>

namespace sdl_gl_test {
namespace {

platform::Mat4 At(float x) { return platform::Mat4::TRS({x, 0, 0}, {}, {1, 1, 1}); }

TEST(SceneBatcherTest, GroupsByMeshWithTransparentLastAndSceneOrderKept) {
  backends::SceneBatcher b;
  b.Begin();
  const platform::Rgba solid{1, 1, 1, 1}, clear{1, 1, 1, 0.5f};
  b.Add(2, At(1), solid, {}, {});
  b.Add(0, At(2), solid, {}, {});
  b.Add(2, At(3), clear, {}, {});
  b.Add(2, At(4), solid, {}, {});
  b.Add(0, At(5), solid, {}, {});
  b.Finish();
  ASSERT_EQ(b.batches().size(), 3u);
  EXPECT_EQ(b.batches()[0].mesh, 0);
  EXPECT_EQ(b.batches()[0].count, 2u);
  EXPECT_EQ(b.batches()[1].mesh, 2);
  EXPECT_FALSE(b.batches()[1].transparent);
  EXPECT_TRUE(b.batches()[2].transparent);
  EXPECT_EQ(b.batches()[2].first, 4u);
  const float xs[] = {2, 5, 1, 4, 3};  // translations, in draw order
  ASSERT_EQ(b.instances().size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(b.instances()[i].model[12], xs[i]) << i;
}

// Textured instances are drawn by another program: a mixed batch would sample the atlas for all of
// them, or for none.
TEST(SceneBatcherTest, TexturedInstancesOfAMeshAreBatchedApart) {
  backends::SceneBatcher b;
  b.Begin();
  const platform::Rgba solid{1, 1, 1, 1}, clear{1, 1, 1, 0.5f};
  b.Add(3, At(1), solid, {}, {}, true);
  b.Add(3, At(2), solid, {}, {});
  b.Add(3, At(3), clear, {}, {}, true);
  b.Add(3, At(4), solid, {}, {}, true);
  b.Finish();
  ASSERT_EQ(b.batches().size(), 3u);
  EXPECT_FALSE(b.batches()[0].textured);
  EXPECT_EQ(b.batches()[0].count, 1u);
  EXPECT_TRUE(b.batches()[1].textured);
  EXPECT_FALSE(b.batches()[1].transparent);
  EXPECT_EQ(b.batches()[1].count, 2u);
  EXPECT_TRUE(b.batches()[2].textured);
  EXPECT_TRUE(b.batches()[2].transparent);
  for (const backends::MeshBatch& batch : b.batches()) EXPECT_EQ(batch.mesh, 3);
}

TEST(SceneBatcherTest, ANewFrameStartsEmpty) {
  backends::SceneBatcher b;
  b.Begin();
  b.Add(1, At(0), {1, 1, 1, 1}, {}, {});
  b.Finish();
  b.Begin();
  b.Finish();
  EXPECT_TRUE(b.batches().empty());
  EXPECT_TRUE(b.instances().empty());
}

}  // namespace
}  // namespace sdl_gl_test
