#pragma once
// Draws the scene with OpenGL 3.3 core in the window's context.

#include <filesystem>
#include <memory>

#include "platform/render/renderer.h"

namespace platform {
class Window;
}

namespace backends {

class GlRenderer final : public platform::Renderer {
 public:
  /// Needs the window's context current; reads sprites and the font once, here.
  GlRenderer(const platform::Window& window, const std::filesystem::path& assetsDir);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Render(platform::Scene& scene) override;

 private:
  const platform::Window& window_;
};

}  // namespace backends
