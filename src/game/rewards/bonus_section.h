#pragma once
// The bonus staircase after the finish: a rising flight of coloured steps labelled "x1", "x2"...,
// built from one step template before the section's first frame.

#include <cstdint>

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object_template.h"
#include "rewards/gradient.h"

namespace game {

class BonusStep;

class BonusSection : public platform::Behaviour {
 public:
  /// Builds the flight: numSteps steps, each stepHeight higher and stepDims.z further on.
  void OnFirstFrame() override;

  const platform::ObjectTemplate* stepPrefab = nullptr;
  platform::Vec3 stepDims = {3, 1, 1};
  int32_t numSteps = 10;
  float stepHeight = 5;
  platform::Vec3 initialOffset;
  Gradient gradient;

  static void Reflect(platform::TypeBuilder<BonusSection>& t);

 private:
  void InstantiateStep(platform::Vec3 position, int32_t index, platform::Rgba color);
};

}  // namespace game
