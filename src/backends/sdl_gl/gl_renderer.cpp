#include "backends/sdl_gl/gl_renderer.h"

#include <epoxy/gl.h>

#include "platform/input/window.h"

namespace backends {

GlRenderer::GlRenderer(const platform::Window& window, const std::filesystem::path&) : window_(window) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(platform::Scene&) {
  platform::Vec2 size = window_.Size();
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  glClearColor(0.55f, 0.8f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace backends
