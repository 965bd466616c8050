#pragma once
// Draws the scene once per frame, after the camera rig has placed the main camera. Backends implement
// it: OpenGL in a window, nothing headless.

#include "platform/core/math.h"

namespace platform {

class Scene;

/// Scene-wide drawing settings the game may change (level themes set the fog colour).
struct RenderSettings {
  bool fog = false;
  Rgba fogColor = {0.5f, 0.5f, 0.5f, 1};
  float fogStart = 0;
  float fogEnd = 300;
  Rgba ambientColor = {0.2f, 0.2f, 0.2f, 1};
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Draws the scene through Camera::Main(); does nothing without a main camera.
  virtual void Render(Scene& scene) = 0;
  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }

 private:
  RenderSettings settings_;
};

}  // namespace platform
