/*
 * Compares the table in the JSON file at HOPRACE_LANE_RULES with the game's own constants and
 * block functions, so that a change to one side alone fails. The fixture parses the file again
 * before each test. One test compares single figures; the other walks the block kinds by name and
 * then checks the table's names the opposite way.
 */
#include "lane/lane_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "lane/block_type.h"

namespace lane_test {
namespace {

// The level tool proves levels winnable with the figures of tools/lane_rules.json: they must be the game's.
class LaneRulesTable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(HOPRACE_LANE_RULES);
    ASSERT_TRUE(in) << HOPRACE_LANE_RULES;
    table_ = nlohmann::json::parse(in);
  }
  // Narrowing to float lets EXPECT_EQ compare exactly: 0.55 read as a double would not equal
  // 0.55f.
  float Seconds(const char* key) const { return table_.at(key).get<float>(); }
  nlohmann::json table_;
};

TEST_F(LaneRulesTable, TimingsAndDistancesAreTheGames) {
  namespace rules = game::lane_rules;
  EXPECT_EQ(Seconds("jumpSeconds"), rules::kJumpSeconds);
  EXPECT_EQ(table_.at("returnBlocks").get<int>(), rules::kReturnBlocks);
  EXPECT_EQ(Seconds("returnDelaySeconds"), rules::kReturnDelaySeconds);
  EXPECT_EQ(Seconds("brokenDipSeconds"), rules::kDipSeconds);
  EXPECT_EQ(Seconds("brokenShakeSeconds"), rules::kBrokenShakeSeconds);
}

TEST_F(LaneRulesTable, EveryKindPushesAndKillsAsTheGameDoes) {
  const auto& names = platform::EnumNames<game::BlockType>::kNames;
  const auto& pushes = table_.at("pushes");
  const auto& kills = table_.at("kills");
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name(names[i]);
    SCOPED_TRACE(name);
    // This cast needs kNames to list the kinds in the order of their enum values, from 0 and
    // without gaps.
    const auto type = static_cast<game::BlockType>(i);
    // A kind left out of `pushes` counts as a push of 0.
    EXPECT_EQ(pushes.contains(name) ? pushes.at(name).get<int>() : 0, game::PushDistance(type));
    EXPECT_EQ(std::find(kills.begin(), kills.end(), name) != kills.end(), game::Kills(type));
  }
  // A misspelt kind in the table would otherwise pass as a kind that neither pushes nor kills.
  auto known = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
  for (const auto& [name, distance] : pushes.items()) EXPECT_TRUE(known(name)) << name;
  for (const auto& name : kills) EXPECT_TRUE(known(name.get<std::string>())) << name;
}

}  // namespace
}  // namespace lane_test
