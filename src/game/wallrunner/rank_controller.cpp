/*
 * Makes rank loadable from content under the key "rank".
 */
#include "wallrunner/rank_controller.h"

#include "platform/content/type_registry.h"

namespace game {

void RankController::Reflect(platform::TypeBuilder<RankController>& t) { t.Field("rank", &RankController::rank); }

}  // namespace game
