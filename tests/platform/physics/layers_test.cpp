/*
 * Checks the table of layer names, the masks built from them and the matrix of pairs that collide.
 * This state is static and shared by the whole process, so the fixture resets it after each test
 * and no test sees another's changes.
 */
#include "platform/physics/layers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

class LayersTest : public ::testing::Test {
 protected:
  ~LayersTest() override { Layers::Reset(); }
};

TEST_F(LayersTest, BuiltInNamesMapBothWays) {
  const struct {
    int layer;
    std::string_view name;
  } cases[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {3, "Block"}, {4, "Player"},
               {5, "Button"},  {6, "Surface"},       {7, "Obstacle"},       {8, "UI"},    {9, "Effects"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(Layers::LayerToName(c.layer), c.name);
  }
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
  // A layer without a name and a number outside 0 to 31 both give an empty name.
  EXPECT_EQ(Layers::LayerToName(10), "");
  EXPECT_EQ(Layers::LayerToName(-1), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
}

TEST_F(LayersTest, MasksCollectNamedLayersAndSkipUnknownOnes) {
  // Layer n is bit n: Block is 3 and Player 4, so the mask is 8 + 16 = 24.
  EXPECT_EQ(LayerMask::Of("Block", "Player").bits, (1u << 3) | (1u << 4));
  EXPECT_EQ(LayerMask::Of("Block", "Missing").bits, 1u << 3);
  EXPECT_TRUE(LayerMask::All().Contains(31));
  EXPECT_FALSE(LayerMask::Of("Block").Contains(4));
  EXPECT_FALSE(LayerMask::All().Contains(32));
  // A layer past the last bit gives an empty mask and does not wrap round to another layer.
  EXPECT_EQ(LayerMask::Layer(40).bits, 0u);
}

TEST_F(LayersTest, CollisionMatrixIsSymmetricAndAllOnByDefault) {
  EXPECT_TRUE(Layers::Collides(4, 31));
  Layers::SetCollides(4, 8, false);
  EXPECT_FALSE(Layers::Collides(4, 8));
  EXPECT_FALSE(Layers::Collides(8, 4));
  EXPECT_TRUE(Layers::Collides(4, 4));
  // Only bit 8 is cleared in the row of layer 4.
  EXPECT_EQ(Layers::CollisionBits(4), ~(1u << 8));
  // Named in the other order than above, to show that either order changes both directions.
  Layers::SetCollides(8, 4, true);
  EXPECT_TRUE(Layers::Collides(4, 8));
  EXPECT_FALSE(Layers::Collides(-1, 0));
}

TEST_F(LayersTest, LoadsNamesAndIgnoredPairsFromJson) {
  // The new name must be in place before the pairs are read, since the first pair refers to
  // "Coins". Pairs accept names or numbers, and a layer may be paired with itself.
  Layers::LoadFromJson(nlohmann::json::parse(R"({"names": {"12": "Coins"},
                                                 "ignore": [["Player", "Coins"], [3, 3], ["Player", "Nope"]]})"));
  EXPECT_EQ(Layers::NameToLayer("Coins"), 12);
  EXPECT_FALSE(Layers::Collides(4, 12));
  EXPECT_FALSE(Layers::Collides(3, 3));
  EXPECT_TRUE(Layers::Collides(4, 3)) << "a pair naming an unknown layer is skipped";
}

}  // namespace
}  // namespace platform
