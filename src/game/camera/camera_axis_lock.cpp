/*
 * Overwrites selected coordinates of a camera's raw position with fixed values during the body
 * stage, and passes the other stages through untouched.
 */
#include "camera/camera_axis_lock.h"
#include "platform/content/type_registry.h"

namespace game {

void CameraAxisLock::PostStage(platform::VirtualCamera& /*cam*/, platform::CameraStage stage,
                               platform::CameraState& state, float /*dt*/) {
  if (stage != platform::CameraStage::Body || !enabled()) return;
  // Each axis is decided on its own: with only lockY set and m_YPosition 3, a raw position of (1,
  // 8, 2) becomes (1, 3, 2).
  if (lockX) state.rawPosition.x = m_XPosition;
  if (lockY) state.rawPosition.y = m_YPosition;
  if (lockZ) state.rawPosition.z = m_ZPosition;
}

void CameraAxisLock::Reflect(platform::TypeBuilder<CameraAxisLock>& t) {
  t.Field("m_XPosition", &CameraAxisLock::m_XPosition)
      .Field("m_YPosition", &CameraAxisLock::m_YPosition)
      .Field("m_ZPosition", &CameraAxisLock::m_ZPosition)
      .Field("lockX", &CameraAxisLock::lockX)
      .Field("lockY", &CameraAxisLock::lockY)
      .Field("lockZ", &CameraAxisLock::lockZ);
}

}  // namespace game
