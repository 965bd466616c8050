#include "platform/render/mesh_renderer.h"

#include "platform/content/type_registry.h"

namespace platform {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      mesh(other.mesh),
      overrideColor(other.overrideColor),
      color(other.color),
      sharedMaterial_(other.sharedMaterial_),
      instance_(other.instance_ ? std::make_unique<Material>(*other.instance_) : nullptr) {}

Material& MeshRenderer::material() {
  if (!instance_)
    instance_ = sharedMaterial_ ? std::make_unique<Material>(*sharedMaterial_) : std::make_unique<Material>();
  return *instance_;
}

void MeshRenderer::SetSharedMaterial(const Material* material) {
  sharedMaterial_ = material;
  instance_.reset();
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("overrideColor", &MeshRenderer::overrideColor)
      .Field("color", &MeshRenderer::color)
      .Field("material", &MeshRenderer::sharedMaterial_);
}

}  // namespace platform
