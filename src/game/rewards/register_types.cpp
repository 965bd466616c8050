/*
 * Enters the rewards behaviours in the registry, each under a string equal to its class name.
 * Gradient has no entry because it is not a behaviour: BonusSection reads it as a field through
 * its FieldTraits.
 */
#include "rewards/register_types.h"

#include "platform/content/type_registry.h"
#include "rewards/bonus_run.h"
#include "rewards/bonus_section.h"
#include "rewards/bonus_step.h"
#include "rewards/coin.h"
#include "rewards/collectible.h"
#include "rewards/gate_pass.h"
#include "rewards/gem.h"
#include "rewards/multiplier.h"

namespace game {

void RegisterRewardsTypes(platform::TypeRegistry& registry) {
  registry.Add<BonusStep>("BonusStep");
  registry.Add<BonusSection>("BonusSection");
  registry.Add<Multiplier>("Multiplier");
  registry.Add<GatePass>("GatePass");
  registry.Add<BonusRun>("BonusRun");
  registry.Add<Coin>("Coin");
  registry.Add<Collectible>("Collectible");
  registry.Add<Gem>("Gem");
}

}  // namespace game
