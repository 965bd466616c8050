#pragma once
// Draws nothing; counts the frames it was asked to draw.

#include "platform/render/renderer.h"

namespace backends {

class HeadlessRenderer : public platform::Renderer {
 public:
  void Render(platform::Scene&) override { ++frames_; }
  long long frames() const { return frames_; }

 private:
  long long frames_ = 0;
};

}  // namespace backends
