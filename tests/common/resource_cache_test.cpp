#include "common/resource_cache.h"

#include <gtest/gtest.h>

#include "app/register_all.h"
#include "flow/level_data.h"
#include "platform/content/content.h"
#include "platform/content/content_error.h"

namespace {

// The cache is process-wide and never cleared, so the content it points into lives as long: never
// destroyed, as its objects would outlive the object table at exit.
platform::Content& ShippedContent() {
  static platform::Content* content = new platform::Content(HOPRACE_SOURCE_ASSETS);
  return *content;
}

class ContentResourceCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::RegisterAllTypes();
    previous_ = Orvela::ResourceCache::SetLoader(nullptr);
    Orvela::ResourceCache::InstallContentLoader(ShippedContent());
  }
  void TearDown() override { Orvela::ResourceCache::SetLoader(previous_); }
  Orvela::ResourceCache::Loader previous_ = nullptr;
};

TEST_F(ContentResourceCacheTest, LoadsShippedAssetsAndTemplatesByPath) {
  auto level = Orvela::ResourceCache::Load<const game::LevelData>("levels/level02");
  ASSERT_TRUE(level);
  EXPECT_EQ(level.get(), ShippedContent().Asset("levels/level02"));
  EXPECT_EQ(level->assetName(), "levels/level02");
  auto burst = Orvela::ResourceCache::Load<const platform::ObjectTemplate>("templates/coin_burst");
  ASSERT_TRUE(burst);
  EXPECT_EQ(burst.get(), ShippedContent().Template("templates/coin_burst"));
}

TEST_F(ContentResourceCacheTest, AMissingFileLoadsNothingAndTheWrongKindIsATypeError) {
  EXPECT_EQ(Orvela::ResourceCache::Load<const game::LevelData>("levels/level999"), nullptr);
  EXPECT_THROW(Orvela::ResourceCache::Load<const platform::ObjectTemplate>("levels/level03"),
               Orvela::ResourceTypeError);
  EXPECT_THROW(Orvela::ResourceCache::Load<const game::LevelData>("templates/confetti"),
               Orvela::ResourceTypeError);
  // A name that would leave the assets folder is refused by the content, not read.
  EXPECT_THROW(Orvela::ResourceCache::Load<const game::LevelData>("../assets/levels/level01"),
               platform::ContentError);
}

}  // namespace
