#pragma once
// One level: its scene template and the rival's difficulty. Copies are real copies with their own
// avoid list, so the loaded asset is never changed.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/content/lazy_template.h"

namespace game {

class ColorSet;

class LevelData : public platform::DataAsset {
 public:
  LevelData() = default;
  /// Copies all fields; the copy gets its own avoid list with the same elements.
  LevelData(const LevelData& other);
  LevelData& operator=(const LevelData& other);

  /// Hands the rival settings to the first active AIPlayerController; it shares this asset's avoid list.
  void Init();

  const ColorSet* colorSet = nullptr;
  /// Read when the level is first built or prefetched, not with the level list.
  platform::LazyTemplate levelPrefab;
  float minMoveDelay = 1;
  float maxMoveDelay = 4;
  float accuracy = 1;
  std::shared_ptr<std::vector<int32_t>> avoidIndices = std::make_shared<std::vector<int32_t>>();

  static void Reflect(platform::TypeBuilder<LevelData>& t);
};

}  // namespace game
