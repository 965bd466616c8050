/*
 * Expands quads into plain triangle vertices, six each, appended to one list in call order.
 * AddRect goes through Add, and everything ends in Push, which repeats the mode in each vertex.
 */
#include "sdl_gl/quad_batch.h"

namespace backends {

void QuadBatch::Push(platform::Vec3 p, platform::Vec2 uv, platform::Rgba c, QuadMode mode) {
  vertices_.push_back({p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a, static_cast<float>(mode)});
}

// The triangles are p0 p1 p2 and p0 p2 p3, sharing the diagonal, so both have the same winding.
void QuadBatch::Add(platform::Vec3 p0, platform::Vec3 p1, platform::Vec3 p2, platform::Vec3 p3, UvRect uv,
                    platform::Rgba color, QuadMode mode) {
  const platform::Vec2 t0 = uv.min, t1 = {uv.min.x, uv.max.y}, t2 = uv.max, t3 = {uv.max.x, uv.min.y};
  Push(p0, t0, color, mode);
  Push(p1, t1, color, mode);
  Push(p2, t2, color, mode);
  Push(p0, t0, color, mode);
  Push(p2, t2, color, mode);
  Push(p3, t3, color, mode);
}

void QuadBatch::AddRect(platform::Vec2 min, platform::Vec2 max, UvRect uv, platform::Rgba color,
                        QuadMode mode) {
  Add({min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}, uv, color, mode);
}

// Pushes its corners directly because Add takes one colour; the order matches AddRect, and
// interpolation between the edges makes the gradient.
void QuadBatch::AddGradient(platform::Vec2 min, platform::Vec2 max, platform::Rgba bottom,
                            platform::Rgba top) {
  const auto mode = QuadMode::Plain;
  Push({min.x, min.y, 0}, {0, 0}, bottom, mode);
  Push({min.x, max.y, 0}, {0, 1}, top, mode);
  Push({max.x, max.y, 0}, {1, 1}, top, mode);
  Push({min.x, min.y, 0}, {0, 0}, bottom, mode);
  Push({max.x, max.y, 0}, {1, 1}, top, mode);
  Push({max.x, min.y, 0}, {1, 0}, bottom, mode);
}

}  // namespace backends
