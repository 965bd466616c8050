#pragma once
// Gathers this frame's meshes (the scene's renderers, queued instanced batches, mesh particles) into
// per-instance records and sorts them into one batch per built-in mesh and texturing, opaque ones
// first, so that each batch is one instanced draw. Storage is kept between frames: steady frames do
// not allocate.

#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "sdl_gl/quad_batch.h"

namespace backends {

struct MeshInstance {
  float model[16];
  platform::Rgba color;
  platform::Rgba emission;
  float uv[4];  // the texture's place in the sprite atlas: min u, min v, max u, max v
};

struct MeshBatch {
  int mesh = 0;  // index into kBuiltInMeshes
  bool transparent = false;
  bool textured = false;  // false: every instance has the atlas's white texel, no texture to sample
  size_t first = 0;
  size_t count = 0;
};

class SceneBatcher {
 public:
  SceneBatcher();
  void Begin();
  /// Adds one instance; a colour with alpha below 1 is drawn in the transparent pass. An untextured
  /// instance (uv on the white texel) is batched apart from textured ones of its mesh.
  void Add(int mesh, const platform::Mat4& model, platform::Rgba color, platform::Rgba emission, UvRect uv,
           bool textured = false);
  /// Sorts what was added into batches.
  void Finish();
  const std::vector<MeshInstance>& instances() const { return instances_; }
  const std::vector<MeshBatch>& batches() const { return batches_; }

 private:
  struct Item {
    int key;  // transparent, then textured, then mesh: the draw order
    int seq;
    MeshInstance instance;
  };
  std::vector<Item> items_;
  std::vector<MeshInstance> instances_;
  std::vector<MeshBatch> batches_;
};

}  // namespace backends
