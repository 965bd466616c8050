#include "app/register_all.h"

#include "analytics/register_types.h"
#include "camera/register_types.h"
#include "common/register_types.h"
#include "effects/register_types.h"
#include "flow/register_types.h"
#include "hud/register_types.h"
#include "input/register_types.h"
#include "lane/register_types.h"
#include "platform/anim/register_types.h"
#include "platform/audio/register_types.h"
#include "platform/camrig/register_types.h"
#include "platform/content/type_registry.h"
#include "platform/particles/register_types.h"
#include "platform/physics/register_types.h"
#include "platform/render/register_types.h"
#include "platform/ui/register_types.h"
#include "wallrunner/register_types.h"
#include "rewards/register_types.h"

namespace app {

void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  platform::TypeRegistry& r = platform::TypeRegistry::Get();
  // Engine first: game types may derive from engine ones (a camera extension, say).
  platform::RegisterPhysicsTypes(r);
  platform::RegisterAnimTypes(r);
  platform::RegisterRenderTypes(r);
  platform::RegisterUiTypes(r);
  platform::RegisterAudioTypes(r);
  platform::RegisterParticleTypes(r);
  platform::RegisterCamrigTypes(r);
  // Game: lower folders first, as their types are bases or field types of the later ones.
  game::RegisterCommonTypes(r);
  game::RegisterHudTypes(r);
  game::RegisterCameraTypes(r);
  game::RegisterEffectsTypes(r);
  game::RegisterInputTypes(r);
  game::RegisterLaneTypes(r);
  game::RegisterFlowTypes(r);
  game::RegisterWallrunnerTypes(r);
  game::RegisterRewardsTypes(r);
  game::RegisterAnalyticsTypes(r);
}

}  // namespace app
