#pragma once
// A mesh renderer for an animated character; the pose comes from the object's Animator.

#include "platform/render/mesh_renderer.h"

namespace platform {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  static void Reflect(TypeBuilder<SkinnedMeshRenderer>&) {}
};

}  // namespace platform
