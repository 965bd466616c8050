#pragma once
// Stateless helpers over the scene tree and vectors.

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/scene_object.h"

namespace Orvela {

class Util {
 public:
  Util() = delete;

  /// Enables the mesh renderer (and collider, if any) of obj and of every descendant, depth first.
  static void ShowMeshRecursively(platform::SceneObject& obj);
  /// Disables the mesh renderer (and collider, if any) of obj and of every descendant, depth first.
  static void HideMeshRecursively(platform::SceneObject& obj);
  /// Sets the layer of obj and of every descendant, depth first.
  static void SetLayerRecursively(platform::SceneObject& obj, int layer);
  /// True when each component of v1 and v2 differs by at most precision.
  static bool AlmostEqual(platform::Vec3 v1, platform::Vec3 v2, float precision);
  /// The first direct child whose tag equals tag, or nullptr.
  static platform::SceneObject* FindChildWithTag(const platform::SceneObject& parent, std::string_view tag);
  /// All direct children named name, in child order (empty when none).
  static std::vector<platform::SceneObject*> FindChildren(const platform::SceneObject& transform,
                                                          std::string_view name);
  /// sign(value) * (|trunc(value)| + 0.5), with sign(0) = +1.
  static float RoundToNeareastHalf(float value);
  /// Maps value from [a1, a2] onto [b1, b2], without clamping.
  static float Remap(float value, float a1, float a2, float b1, float b2);
  /// 1 when targetDir lies to the right of fwd around up, -1 when clearly left, else 0.
  static float AngleDir(platform::Vec3 fwd, platform::Vec3 targetDir, platform::Vec3 up);
};

}  // namespace Orvela
