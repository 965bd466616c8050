#pragma once
// Draws the scene with OpenGL 3.3 core in the window's context: a sky, the lit meshes (one instanced
// draw per built-in mesh and texturing, opaque then transparent), blob shadows under the racers
// (bodies tagged "Player"), particles and 3D labels, then the canvases over it all in view pixels.
// Everything per frame lives in buffers kept from frame to frame, so steady frames do not allocate.

#include <array>
#include <filesystem>
#include <memory>

#include "sdl_gl/glyph_atlas.h"
#include "sdl_gl/mesh_data.h"
#include "sdl_gl/quad_batch.h"
#include "sdl_gl/scene_batcher.h"
#include "sdl_gl/sprite_atlas.h"
#include "sdl_gl/ui_builder.h"
#include "platform/render/renderer.h"

namespace platform {
class Window;
class Camera;
}  // namespace platform

namespace backends {

class GlRenderer final : public platform::Renderer {
 public:
  /// Needs the window's context current; reads the sprites and the font here, once.
  GlRenderer(const platform::Window& window, const std::filesystem::path& assetsDir);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void Render(platform::Scene& scene) override;
  /// Draw calls of the last frame.
  int drawCalls() const { return drawCalls_; }
  /// Triangles of the meshes drawn in the last frame (quads and text left out).
  int64_t meshTriangles() const { return meshTriangles_; }

 private:
  struct GpuMesh {
    unsigned int vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct MeshUniforms {
    int viewProj, sprites, lightDir, lightColor, ambient, cameraPos, fogColor, fogRange, fog;
  };
  struct QuadUniforms {
    int matrix, sprites, glyphs;
  };

  void CreateMeshes();
  void CreateQuadBuffer();
  void CreateTextures();
  void BeginFrame(platform::Vec2 drawable);
  void Collect(platform::Scene& scene, const platform::Camera* camera, platform::Vec2 view);
  void UploadInstances();
  void CollectMeshes(platform::Scene& scene, const platform::Camera& camera, platform::Vec2 drawable);
  void CollectShadows(platform::Scene& scene);
  void CollectParticles(platform::Scene& scene, const platform::Camera& camera);
  void UploadGlyphs();
  void DrawSky(platform::Vec2 view);
  void DrawMeshes(const platform::Camera& camera, const platform::Mat4& viewProj, bool transparent);
  /// plain: the colour alone (the sky), whatever the quads' modes.
  void DrawQuads(const QuadBatch& quads, const platform::Mat4& matrix, bool depthTest, bool plain = false);
  void ReportGlErrors();

  const platform::Window& window_;
  GlyphAtlas glyphs_;
  SpriteAtlas sprites_;
  UiBuilder ui_;
  SceneBatcher batcher_;
  QuadBatch sky_{1};
  QuadBatch world_;
  QuadBatch screen_;
  std::array<GpuMesh, std::size(kBuiltInMeshes)> meshes_{};
  std::array<unsigned int, 2> meshPrograms_{};  // untextured, textured
  std::array<MeshUniforms, 2> meshU_{};
  unsigned int quadProgram_ = 0, plainProgram_ = 0;
  QuadUniforms quadU_{};
  int plainMatrix_ = -1;
  unsigned int instanceVbo_ = 0, quadVao_ = 0, quadVbo_ = 0;
  size_t instanceCapacity_ = 0, quadCapacity_ = 0;
  unsigned int spriteTexture_ = 0, glyphTexture_ = 0;
  int drawCalls_ = 0;
  int64_t meshTriangles_ = 0;
  static constexpr uint64_t kGlCheckEvery = 600;
  uint64_t framesDrawn_ = 0;
};

}  // namespace backends
