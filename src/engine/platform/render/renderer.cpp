/*
 * Keeps the queue of instanced batches and the themed material copies that backends draw from. All
 * batches share one matrix array, each marking its own range in it.
 */
#include "platform/render/renderer.h"

#include "platform/render/material.h"

namespace platform {

Renderer::Renderer() {
  batches_.reserve(64);
  matrices_.reserve(4096);
}

Renderer::~Renderer() = default;

void Renderer::DrawMeshInstanced(std::string_view mesh, const Material* material,
                                 std::span<const Mat4> matrices) {
  if (matrices.empty()) return;
  // Queued before the matrices are appended, so the old size is the batch's start: with 10 stored,
  // adding 3 records first 10, count 3.
  batches_.push_back({mesh, material, matrices_.size(), matrices.size()});
  matrices_.insert(matrices_.end(), matrices.begin(), matrices.end());
}

void Renderer::ClearInstanced() {
  // Clearing keeps the vectors' capacity for the next frame.
  batches_.clear();
  matrices_.clear();
}

Material& Renderer::ThemedMaterial(const Material& shared) {
  for (auto& [from, copy] : themed_)
    if (from == &shared) return *copy;
  // Each copy has its own allocation, so references handed out stay valid when the list grows.
  themed_.emplace_back(&shared, std::make_unique<Material>(shared));
  return *themed_.back().second;
}

const Material* Renderer::Resolve(const Material* material) const {
  for (const auto& [from, copy] : themed_)
    if (from == material) return copy.get();
  return material;
}

}  // namespace platform
