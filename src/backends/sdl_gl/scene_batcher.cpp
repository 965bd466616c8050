/*
 * Turns a frame's loose draws into contiguous runs that can be drawn together. Add packs mesh and
 * flags into one integer key beside the instance data, and Finish sorts by that key and copies the
 * instances out, opening a batch whenever the key changes. Begin must come before each frame's
 * first Add, and Finish runs once after the last, since it appends to instances_ and batches_
 * without clearing them.
 */
#include "sdl_gl/scene_batcher.h"

#include <algorithm>
#include <cstring>

namespace backends {
namespace {
// The mesh index fills the low eight bits of the key, so it must stay within 0 to 255. Mesh 3,
// textured and transparent, gets 3 + 256 + 512 = 771.
constexpr int kTexturedBit = 1 << 8;
constexpr int kTransparentBit = 1 << 9;
}

SceneBatcher::SceneBatcher() {
  items_.reserve(4096);
  instances_.reserve(4096);
  batches_.reserve(32);
}

void SceneBatcher::Begin() {
  items_.clear();
  instances_.clear();
  batches_.clear();
}

void SceneBatcher::Add(int mesh, const platform::Mat4& model, platform::Rgba color, platform::Rgba emission,
                       UvRect uv, bool textured) {
  Item item;
  item.key = mesh | (textured ? kTexturedBit : 0) | (color.a < 0.999f ? kTransparentBit : 0);
  item.seq = static_cast<int>(items_.size());
  std::memcpy(item.instance.model, model.m, sizeof model.m);
  item.instance.color = color;
  item.instance.emission = emission;
  item.instance.uv[0] = uv.min.x;
  item.instance.uv[1] = uv.min.y;
  item.instance.uv[2] = uv.max.x;
  item.instance.uv[3] = uv.max.y;
  items_.push_back(item);
}

void SceneBatcher::Finish() {
  // Scene order within a batch, so equal depths draw the same way every frame (std::stable_sort would
  // allocate its buffer each frame).
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; });
  int batchKey = -1;
  for (const Item& item : items_) {
    if (batches_.empty() || batchKey != item.key) {
      batchKey = item.key;
      batches_.push_back({item.key & 0xff, (item.key & kTransparentBit) != 0, (item.key & kTexturedBit) != 0,
                          instances_.size(), 0});
    }
    instances_.push_back(item.instance);
    ++batches_.back().count;
  }
}

}  // namespace backends
