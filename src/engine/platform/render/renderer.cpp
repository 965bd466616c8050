#include "platform/render/renderer.h"

namespace platform {

Renderer::Renderer() {
  batches_.reserve(64);
  matrices_.reserve(4096);
}

void Renderer::DrawMeshInstanced(std::string_view mesh, const Material* material,
                                 std::span<const Mat4> matrices) {
  if (matrices.empty()) return;
  batches_.push_back({mesh, material, matrices_.size(), matrices.size()});
  matrices_.insert(matrices_.end(), matrices.begin(), matrices.end());
}

void Renderer::ClearInstanced() {
  batches_.clear();
  matrices_.clear();
}

}  // namespace platform
