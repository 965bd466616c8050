#pragma once
// A level's colour theme. Its fields come with the level themes; for now it only marks the asset type.

#include "platform/content/data_asset.h"
#include "platform/content/type_registry.h"

namespace game {

class ColorSet : public platform::DataAsset {
 public:
  static void Reflect(platform::TypeBuilder<ColorSet>& t);
};

}  // namespace game
