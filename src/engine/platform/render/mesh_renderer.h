#pragma once
// Draws a mesh with a material. Switched on and off with SetEnabled. The material from content is
// shared between renderers; material() gives this renderer a copy of its own the first time it is
// asked for, so changing it never changes the shared asset.

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other);

  /// Built-in mesh name: "cube", "sphere", "capsule", "quad", "cylinder", "plane", "ring" (a flat band).
  std::string mesh = "cube";
  /// When set, drawn in `color` instead of the material's colour.
  bool overrideColor = false;
  Rgba color = {1, 1, 1, 1};

  /// This renderer's own material, copied on first access from the shared one as drawn (themed).
  Material& material();
  /// The material from content (nullptr for none); never changed through this renderer.
  const Material* sharedMaterial() const { return sharedMaterial_; }
  /// Replaces the shared material and drops the own copy.
  void SetSharedMaterial(const Material* material);
  /// What is drawn: the own copy if there is one, else the shared material (may be nullptr).
  const Material* drawnMaterial() const { return instance_ ? instance_.get() : sharedMaterial_; }
  bool hasOwnMaterial() const { return instance_ != nullptr; }

  static void Reflect(TypeBuilder<MeshRenderer>& t);

 private:
  const Material* sharedMaterial_ = nullptr;
  std::unique_ptr<Material> instance_;
};

}  // namespace platform
