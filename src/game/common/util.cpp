/*
 * Stateless helpers for walking scene object trees and for small float and vector calculations.
 * The show, hide and layer calls cover the object itself and all its descendants, while the two
 * searches look at direct children only.
 */
#include "common/util.h"

#include <cmath>

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace Orvela {

namespace {

// An object without a mesh renderer is skipped rather than treated as an error: decorations without
// a mesh may sit inside a lane.
void SetMeshShown(platform::SceneObject& obj, bool shown) {
  // Mesh and collider are switched independently, so an object with only a collider still has it
  // toggled and its children are still visited.
  if (auto* mesh = obj.Get<platform::MeshRenderer>()) mesh->SetEnabled(shown);
  if (auto* collider = obj.Get<platform::Collider>()) collider->SetEnabled(shown);
  for (platform::SceneObject* child : obj.children()) SetMeshShown(*child, shown);
}

}  // namespace

void Util::ShowMeshRecursively(platform::SceneObject& obj) { SetMeshShown(obj, true); }

void Util::HideMeshRecursively(platform::SceneObject& obj) { SetMeshShown(obj, false); }

void Util::SetLayerRecursively(platform::SceneObject& obj, int layer) {
  obj.set_layer(layer);
  for (platform::SceneObject* child : obj.children()) SetLayerRecursively(*child, layer);
}

// Compares per axis, not by distance: with precision 0.1, a difference of 0.1 or less on every
// axis passes.
bool Util::AlmostEqual(platform::Vec3 v1, platform::Vec3 v2, float precision) {
  return std::fabs(v1.x - v2.x) <= precision && std::fabs(v1.y - v2.y) <= precision &&
         std::fabs(v1.z - v2.z) <= precision;
}

platform::SceneObject* Util::FindChildWithTag(const platform::SceneObject& parent, std::string_view tag) {
  for (platform::SceneObject* child : parent.children())
    if (child->tag() == tag) return child;
  return nullptr;
}

std::vector<platform::SceneObject*> Util::FindChildren(const platform::SceneObject& transform,
                                                       std::string_view name) {
  std::vector<platform::SceneObject*> found;
  for (platform::SceneObject* child : transform.children())
    if (child->name() == name) found.push_back(child);
  return found;
}

// Replaces the fraction with one half and keeps the sign: 2.2 and 2.9 both give 2.5, -1.3 gives
// -1.5, and 0 gives 0.5.
float Util::RoundToNeareastHalf(float value) {
  float sign = std::signbit(value) && value != 0 ? -1.0f : 1.0f;
  return sign * (std::fabs(std::trunc(value)) + 0.5f);
}

// Linear and unclamped: mapping 0..10 to 100..200 turns 5 into 150 and 15 into 250. a1 and a2 must
// differ, since their difference is the divisor.
float Util::Remap(float value, float a1, float a2, float b1, float b2) {
  return b1 + (value - a1) / (a2 - a1) * (b2 - b1);
}

float Util::AngleDir(platform::Vec3 fwd, platform::Vec3 targetDir, platform::Vec3 up) {
  // With up +y and fwd +z the cross product is +x, so a target toward +x gives 1 and one well
  // toward -x gives -1.
  float d = platform::Dot(platform::Cross(up, fwd), targetDir);
  if (d > 0) return 1;
  if (d < -0.01f) return -1;
  return 0;
}

}  // namespace Orvela
