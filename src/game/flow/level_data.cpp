/*
 * Carries one level's settings and passes the rival's share of them to the scene. Copying an asset
 * gives the copy its own avoid list, while Init hands the rival this asset's list itself, so a
 * later change to its elements shows on both sides.
 */
#include "flow/level_data.h"

#include "flow/color_set.h"
#include "lane/ai_player_controller.h"
#include "platform/content/type_registry.h"
#include "platform/scene/host.h"

namespace game {

LevelData::LevelData(const LevelData& other)
    : platform::DataAsset(other),
      colorSet(other.colorSet),
      levelPrefab(other.levelPrefab),
      minMoveDelay(other.minMoveDelay),
      maxMoveDelay(other.maxMoveDelay),
      accuracy(other.accuracy),
      avoidIndices(std::make_shared<std::vector<int32_t>>(other.avoidIndices ? *other.avoidIndices
                                                                             : std::vector<int32_t>{})) {}

LevelData& LevelData::operator=(const LevelData& other) {
  if (this != &other) {
    // Going through the copy constructor turns a null list in other into an empty one here.
    LevelData copy(other);
    platform::DataAsset::operator=(other);
    colorSet = copy.colorSet;
    levelPrefab = copy.levelPrefab;
    minMoveDelay = copy.minMoveDelay;
    maxMoveDelay = copy.maxMoveDelay;
    accuracy = copy.accuracy;
    // Replaces the pointer, not the elements: a rival that got the old list from Init keeps it
    // unchanged.
    avoidIndices = std::move(copy.avoidIndices);
  }
  return *this;
}

void LevelData::Init() {
  // Without a host there is no scene to search.
  if (!platform::Host::Exists()) return;
  AIPlayerController* rival = platform::Host::Current().scene().FindFirst<AIPlayerController>();
  if (!rival) return;
  rival->minMoveDelay = minMoveDelay;
  rival->maxMoveDelay = maxMoveDelay;
  rival->accuracy = accuracy;
  rival->avoidIndices = avoidIndices;
}

void LevelData::Reflect(platform::TypeBuilder<LevelData>& t) {
  t.Field("colorSet", &LevelData::colorSet)
      .Field("levelPrefab", &LevelData::levelPrefab)
      .Field("minMoveDelay", &LevelData::minMoveDelay)
      .Field("maxMoveDelay", &LevelData::maxMoveDelay)
      .Field("accuracy", &LevelData::accuracy)
      .Field("avoidIndices", &LevelData::avoidIndices);
}

}  // namespace game
