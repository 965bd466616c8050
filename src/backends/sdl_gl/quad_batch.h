#pragma once
// Textured, coloured quads gathered on the CPU and drawn in one call: the sky, widgets, text,
// particles, world labels and blob shadows. The mode picks what the fragment shader samples.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace backends {

enum class QuadMode : uint8_t {
  Plain = 0,   // the colour
  Sprite = 1,  // the sprite atlas times the colour
  Glyph = 2,   // the glyph atlas's coverage times the colour
  Blob = 3,    // a soft round shadow
  Spark = 4,   // a round particle with a soft edge
};

struct QuadVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
  float mode;
};

/// Texture coordinates of a quad's corners: min at the first corner, max at the opposite one.
struct UvRect {
  platform::Vec2 min = {0, 0};
  platform::Vec2 max = {1, 1};
};

class QuadBatch {
 public:
  explicit QuadBatch(size_t reserveQuads = 4096) { vertices_.reserve(reserveQuads * 6); }
  void Clear() { vertices_.clear(); }
  /// A quad from four corners in order around it (p0 takes uv.min, p2 uv.max).
  void Add(platform::Vec3 p0, platform::Vec3 p1, platform::Vec3 p2, platform::Vec3 p3, UvRect uv,
           platform::Rgba color, QuadMode mode);
  /// An axis-aligned rectangle in the XY plane (screen space); uv.min at the bottom-left.
  void AddRect(platform::Vec2 min, platform::Vec2 max, UvRect uv, platform::Rgba color, QuadMode mode);
  /// The same with one colour at the bottom edge and another at the top.
  void AddGradient(platform::Vec2 min, platform::Vec2 max, platform::Rgba bottom, platform::Rgba top);
  const std::vector<QuadVertex>& vertices() const { return vertices_; }
  size_t quadCount() const { return vertices_.size() / 6; }

 private:
  void Push(platform::Vec3 p, platform::Vec2 uv, platform::Rgba c, QuadMode mode);
  std::vector<QuadVertex> vertices_;
};

}  // namespace backends
