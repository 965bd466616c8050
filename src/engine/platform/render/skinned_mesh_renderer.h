#pragma once
// A mesh renderer for an animated character; the pose comes from the Animator above it. A character
// built of primitive parts lists their renderers in `parts`: they are shown and hidden with this one
// (enabling or disabling it, or its object), so one switch hides the whole character.

#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"

namespace platform {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  std::vector<Ref<MeshRenderer>> parts;

  void OnEnabled() override { ShowParts(true); }
  void OnDisabled() override { ShowParts(false); }

  static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

 private:
  void ShowParts(bool shown);
};

}  // namespace platform
