#pragma once
// Draws the scene once per frame, after the camera rig has placed the main camera. Backends implement
// it: OpenGL in a window, nothing headless.
//
// Besides the scene's renderers, behaviours may queue instanced batches during the frame
// (DrawMeshInstanced); the backend draws them with the frame and the queue empties after Render.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class Scene;
class Material;

/// Scene-wide drawing settings the game may change (level themes set the fog colour).
struct RenderSettings {
  bool fog = false;
  Rgba fogColor = {0.5f, 0.5f, 0.5f, 1};
  float fogStart = 0;
  float fogEnd = 300;
  Rgba ambientColor = {0.2f, 0.2f, 0.2f, 1};
  /// The sun: the direction its light travels, and its colour.
  Vec3 lightDirection = {0.35f, -0.8f, 0.5f};
  Rgba lightColor = {1, 0.97f, 0.92f, 1};
  /// Laid over the whole frame, HUD included: the fade around level loads. It belongs to the
  /// renderer, so it outlives the scene that started it.
  Rgba screenTint = {0, 0, 0, 0};
};

/// One queued instanced batch: a built-in mesh drawn once per placement matrix.
struct InstancedBatch {
  std::string_view mesh;  // a built-in mesh name; must outlive the frame (content strings do)
  const Material* material = nullptr;
  std::size_t first = 0;  // index of the first matrix in instanceMatrices()
  std::size_t count = 0;
};

class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  /// Draws the scene through Camera::Main(); does nothing without a main camera.
  virtual void Render(Scene& scene) = 0;
  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }

  /// Queues copies of a built-in mesh at these placements for this frame's draw. The matrices are
  /// copied; the queue's storage is reserved once, so steady frames do not allocate.
  void DrawMeshInstanced(std::string_view mesh, const Material* material, std::span<const Mat4> matrices);
  const std::vector<InstancedBatch>& instancedBatches() const { return batches_; }
  const std::vector<Mat4>& instanceMatrices() const { return matrices_; }
  /// Instances queued since the last ClearInstanced (for tests and the headless record).
  std::size_t instanceCount() const { return matrices_.size(); }
  /// Empties the queue; the host calls it after Render.
  void ClearInstanced();

  /// A level theme's copy of a shared material, made from it on first use and drawn wherever the
  /// shared one would be: themes recolour what is drawn while the loaded asset stays as it is.
  Material& ThemedMaterial(const Material& shared);
  /// What to draw for a material: the theme's copy when there is one, else the material itself.
  const Material* Resolve(const Material* material) const;

 private:
  RenderSettings settings_;
  std::vector<InstancedBatch> batches_;
  std::vector<Mat4> matrices_;
  std::vector<std::pair<const Material*, std::unique_ptr<Material>>> themed_;
};

}  // namespace platform
