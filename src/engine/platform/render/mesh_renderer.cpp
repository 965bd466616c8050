/*
 * Manages which material a mesh renderer draws with: a shared one it only points to, or a private
 * copy made on demand.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/content/type_registry.h"
#include "platform/render/renderer.h"
#include "platform/scene/host.h"

namespace platform {

// The private material is duplicated, not shared, so recolouring one renderer leaves its clone
// alone. Without one, the clone also starts without.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      mesh(other.mesh),
      overrideColor(other.overrideColor),
      color(other.color),
      sharedMaterial_(other.sharedMaterial_),
      instance_(other.instance_ ? std::make_unique<Material>(*other.instance_) : nullptr) {}

Material& MeshRenderer::material() {
  if (instance_) return *instance_;
  // The copy starts from what is drawn: the level theme's version of the shared material.
  const Material* from = sharedMaterial_;
  // Needs a host with a renderer to find the themed version; otherwise the shared material itself
  // is copied.
  if (from && Host::Exists() && Host::Current().hasRenderer()) from = Host::Current().renderer().Resolve(from);
  instance_ = from ? std::make_unique<Material>(*from) : std::make_unique<Material>();
  return *instance_;
}

void MeshRenderer::SetSharedMaterial(const Material* material) {
  sharedMaterial_ = material;
  // Ends the life of the private copy, so references obtained earlier from material() must not be
  // used afterwards.
  instance_.reset();
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("overrideColor", &MeshRenderer::overrideColor)
      .Field("color", &MeshRenderer::color)
      .Field("material", &MeshRenderer::sharedMaterial_);
}

}  // namespace platform
