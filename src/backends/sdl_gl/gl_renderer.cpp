/*
 * Draws a scene with OpenGL. The constructor makes the programs, buffers and textures; Render then
 * runs each frame in a fixed order: clear, collect, upload, draw. Collecting turns components into
 * CPU batches: mesh instances in batcher_, quads placed in the world in world_, UI quads in
 * screen_. Mesh instances share one buffer, filled once and read by both mesh passes, while the
 * quad batches take turns in another. GL state carries over between draws, so DrawQuads and
 * DrawMeshes set their own depth and cull state.
 */
#include "sdl_gl/gl_renderer.h"

#include "sdl_gl/gl_api.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "sdl_gl/gl_shaders.h"
#include "platform/core/log.h"
#include "platform/input/window.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/host.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace backends {
namespace {

using platform::Mat4;
using platform::Rgba;
using platform::Vec2;
using platform::Vec3;

constexpr Rgba kSkyTop = {0.42f, 0.70f, 1.0f, 1};
constexpr Rgba kSkyBottom = {0.86f, 0.94f, 1.0f, 1};
constexpr std::string_view kRacerTag = "Player";
// Half the side of the shadow quad when the feet are on the ground.
constexpr float kShadowRadius = 0.42f;
constexpr float kShadowReach = 6;  // metres below a racer where its shadow fades out

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

Rgba Mul(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Maps x from 0..view.x and y from 0..view.y to -1..1, with y = 0 at the bottom edge. In a view
// 800 wide, x = 400 gives 2 / 800 * 400 - 1 = 0, the centre. Both sizes must be nonzero.
Mat4 PixelsToClip(Vec2 view) {
  Mat4 m;
  m.at(0, 0) = 2 / view.x;
  m.at(1, 1) = 2 / view.y;
  m.at(2, 2) = 1;
  m.at(0, 3) = -1;
  m.at(1, 3) = -1;
  return m;
}

// Our camera looks along +Z with +Y up in a left-handed world; Camera::ProjectionMatrix already puts
// depth in w = +z, which is the clip space OpenGL expects, so the view only undoes the camera's
// placement. This is the one place world space meets GL's.
Mat4 ClipFromWorld(const platform::Camera& camera, Vec2 view) {
  const platform::SceneObject& o = camera.object();
  // The scale is fixed at 1 so that a scaled camera object does not stretch the picture.
  return camera.ProjectionMatrix(view) * Mat4::TRS(o.position(), o.rotation(), {1, 1, 1}).Inverse();
}

// Acts on the vertex array and GL_ARRAY_BUFFER bound at the time, so both must be bound first.
void SetFloatAttrib(GLuint loc, int size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(loc);
  glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
}

GLuint MakeTexture(GLint format, int size, GLenum dataFormat, const void* pixels) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows are tightly packed; the default alignment of 4 would misread one-byte pixels whenever a
  // row's length is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format, size, size, 0, dataFormat, GL_UNSIGNED_BYTE, pixels);
  // There are no mipmaps, and GL's default minifying filter needs them: without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

// Needs a current OpenGL context, as does the destructor.
GlRenderer::GlRenderer(const platform::Window& window, const std::filesystem::path& assetsDir)
    : window_(window), sprites_(assetsDir / "sprites"), ui_(glyphs_, sprites_) {
  // Index 0 is untextured and index 1 textured; DrawMeshes relies on this order.
  meshPrograms_ = {BuildProgram(kMeshVertexShader, kMeshFragmentShader),
                   BuildProgram(kMeshVertexShader, kMeshFragmentShader, "#define TEXTURED\n")};
  quadProgram_ = BuildProgram(kQuadVertexShader, kQuadFragmentShader);
  plainProgram_ = BuildProgram(kQuadVertexShader, kPlainFragmentShader);
  for (size_t t = 0; t < meshPrograms_.size(); ++t) {
    // Locations belong to a single program, so they are looked up for both. A uniform the shader
    // compiler dropped yields -1, which glUniform calls ignore.
    auto m = [&](const char* name) { return glGetUniformLocation(meshPrograms_[t], name); };
    // Filled by position: this order must match the fields of the uniform struct.
    meshU_[t] = {m("uViewProj"),  m("uSprites"),  m("uLightDir"), m("uLightColor"), m("uAmbient"),
                 m("uCameraPos"), m("uFogColor"), m("uFogRange"), m("uFog")};
  }
  auto q = [this](const char* name) { return glGetUniformLocation(quadProgram_, name); };
  quadU_ = {q("uMatrix"), q("uSprites"), q("uGlyphs")};
  plainMatrix_ = glGetUniformLocation(plainProgram_, "uMatrix");
  glGenBuffers(1, &instanceVbo_);
  CreateMeshes();
  CreateQuadBuffer();
  CreateTextures();
}

GlRenderer::~GlRenderer() {
  for (GpuMesh& mesh : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
  }
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadVbo_);
  glDeleteTextures(1, &spriteTexture_);
  glDeleteTextures(1, &glyphTexture_);
  for (unsigned int program : meshPrograms_) glDeleteProgram(program);
  glDeleteProgram(quadProgram_);
  glDeleteProgram(plainProgram_);
}

// Gives each built-in mesh its own vertex array. The index in meshes_ is the index in
// kBuiltInMeshes.
void GlRenderer::CreateMeshes() {
  for (size_t i = 0; i < meshes_.size(); ++i) {
    MeshData data = BuildMesh(kBuiltInMeshes[i]);
    GpuMesh& mesh = meshes_[i];
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    SetFloatAttrib(0, 3, stride, offsetof(MeshVertex, px));
    SetFloatAttrib(1, 3, stride, offsetof(MeshVertex, nx));
    SetFloatAttrib(2, 2, stride, offsetof(MeshVertex, u));
    glGenBuffers(1, &mesh.ibo);
    // The vertex array remembers this binding, so it must be made while mesh.vao is bound; drawing
    // then needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<int>(data.indices.size());
    // Locations 3 to 9 advance once per instance: four matrix columns, colour, emission and uv.
    // Their pointers are set in DrawMeshes, because they depend on where a batch starts.
    for (GLuint loc = 3; loc <= 9; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
  }
  glBindVertexArray(0);
}

void GlRenderer::CreateQuadBuffer() {
  glGenVertexArrays(1, &quadVao_);
  glBindVertexArray(quadVao_);
  // The buffer has no storage yet. DrawQuads allocates it under the same name, so the pointers
  // recorded here stay valid.
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
  SetFloatAttrib(0, 3, stride, offsetof(QuadVertex, x));
  SetFloatAttrib(1, 2, stride, offsetof(QuadVertex, u));
  SetFloatAttrib(2, 4, stride, offsetof(QuadVertex, r));
  SetFloatAttrib(3, 1, stride, offsetof(QuadVertex, mode));
  glBindVertexArray(0);
}

void GlRenderer::CreateTextures() {
  spriteTexture_ = MakeTexture(GL_RGBA8, SpriteAtlas::kSize, GL_RGBA, sprites_.pixels().data());
  glyphTexture_ = MakeTexture(GL_R8, GlyphAtlas::kSize, GL_RED, glyphs_.pixels().data());
  glyphs_.ClearDirty();
}

void GlRenderer::UploadGlyphs() {
  if (!glyphs_.dirty()) return;
  glBindTexture(GL_TEXTURE_2D, glyphTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kSize, GlyphAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                  glyphs_.pixels().data());
  glyphs_.ClearDirty();
}

void GlRenderer::CollectMeshes(platform::Scene& scene, const platform::Camera& camera, Vec2 drawable) {
  for (platform::Component* c : scene.components()) {
    // The cast gives null for a null entry as well as for another type.
    auto* r = dynamic_cast<platform::MeshRenderer*>(c);
    if (!r || !r->IsActiveAndEnabled()) continue;
    const int mesh = BuiltInMeshIndex(r->mesh);
    if (mesh < 0) continue;
    const platform::Material* mat = Resolve(r->drawnMaterial());
    // An override replaces the material's colours altogether; otherwise its two colours are
    // multiplied, and with no material the mesh is white.
    Rgba color = r->overrideColor ? r->color : mat ? Mul(mat->baseColor, mat->color) : Rgba{1, 1, 1, 1};
    Rgba emission = mat ? mat->emissionColor : Rgba{0, 0, 0, 1};
    // Null when there is no base map or the atlas lacks it; the mesh is then batched as
    // untextured.
    const UvRect* uv = mat && !mat->baseMap.empty() ? sprites_.Find(mat->baseMap) : nullptr;
    batcher_.Add(mesh, r->object().LocalToWorld(), color, emission, uv ? *uv : sprites_.white(),
                 uv != nullptr);
  }
  const auto& matrices = instanceMatrices();
  for (const platform::InstancedBatch& b : instancedBatches()) {
    const int mesh = BuiltInMeshIndex(b.mesh);
    if (mesh < 0) continue;
    const platform::Material* mat = Resolve(b.material);
    // Instanced batches take only colours from their material; its base map is not looked up.
    Rgba color = mat ? Mul(mat->baseColor, mat->color) : Rgba{1, 1, 1, 1};
    Rgba emission = mat ? mat->emissionColor : Rgba{0, 0, 0, 1};
    // Props: those wholly outside the view are left out, far spheres drawn low.
    const Vec3 eye = camera.object().position();
    // Built from the same matrix and size that Render draws with, so what is culled agrees with
    // what would be on screen.
    const ViewVolume volume(ClipFromWorld(camera, drawable));
    const float bound = BoundingRadius(mesh);
    for (size_t i = b.first; i < b.first + b.count; ++i) {
      const Mat4& m = matrices[i];
      // Elements 12 to 14 hold the instance's position. The radius grows with the largest axis
      // scale, so a stretched prop is not dropped too early: a bound of 0.5 at scale 3 is tested
      // as 1.5.
      if (!volume.MayShow({m.m[12], m.m[13], m.m[14]}, bound * LargestScale(m))) continue;
      batcher_.Add(mesh == kSphereMesh ? SphereMeshFor(m, eye) : mesh, m, color, emission, sprites_.white());
    }
  }
}

void GlRenderer::CollectShadows(platform::Scene& scene) {
  // Physics is reached through the host, so without one there are no shadows.
  if (!platform::Host::Exists()) return;
  platform::PhysicsWorld& physics = platform::Host::Current().physics();
  const platform::LayerMask ground = platform::LayerMask::Of("Block", "Surface");
  for (platform::Component* c : scene.components()) {
    // A racer: the one body on an object tagged "Player", however its look is built.
    if (!c || c->object().tag() != kRacerTag) continue;
    auto* r = dynamic_cast<platform::RigidBody*>(c);
    if (!r || !r->IsActiveAndEnabled()) continue;
    const Vec3 feet = r->object().position();
    platform::RayHit hit;
    // The ray starts 0.3 above the feet so that it still meets ground they touch or have sunk into
    // slightly. The next line takes that 0.3 off again.
    if (!physics.Raycast(feet + Vec3{0, 0.3f, 0}, Vec3::Down(), kShadowReach, ground, &hit)) continue;
    const float height = std::max(hit.distance - 0.3f, 0.0f);
    // On the ground fade is 1, the half side 0.42 and the alpha 0.45. At height 3 fade is 0.5,
    // which gives 0.42 * 0.8 = 0.336 and an alpha of 0.225.
    const float fade = 1 - height / kShadowReach;
    const float s = kShadowRadius * (0.6f + 0.4f * fade);
    // Lifted a little, or the quad would flicker against the surface it lies on.
    const Vec3 p = hit.point + Vec3{0, 0.02f, 0};
    world_.Add(p + Vec3{-s, 0, -s}, p + Vec3{-s, 0, s}, p + Vec3{s, 0, s}, p + Vec3{s, 0, -s}, {},
               {0.05f, 0.08f, 0.2f, 0.45f * fade}, QuadMode::Blob);
  }
}

void GlRenderer::CollectParticles(platform::Scene& scene, const platform::Camera& camera) {
  const platform::Quat facing = camera.object().rotation();
  // Quads spanned by the camera's own right and up axes face it from wherever they are.
  const Vec3 right = facing * Vec3::Right(), up = facing * Vec3::Up();
  for (platform::Component* c : scene.components()) {
    auto* ps = dynamic_cast<platform::ParticleSystem*>(c);
    if (!ps || !ps->IsActiveAndEnabled()) continue;
    // An empty or unknown mesh name gives -1, and the particles are drawn as flat quads.
    const int mesh = ps->mesh.empty() ? -1 : BuiltInMeshIndex(ps->mesh);
    for (const platform::Particle& p : ps->particles()) {
      if (mesh >= 0) {
        // Mesh particles spin about one fixed, tilted axis; the flat quads below ignore the
        // rotation.
        Mat4 m = Mat4::TRS(p.position, platform::Quat::AngleAxis(p.rotation, {0.3f, 1, 0.2f}),
                           {p.size, p.size, p.size});
        batcher_.Add(mesh, m, p.color, {0, 0, 0, 1}, sprites_.white());
        continue;
      }
      // Half extents: a size of 0.2 puts the edges 0.1 from the centre.
      const Vec3 a = right * (p.size * 0.5f), b = up * (p.size * 0.5f);
      world_.Add(p.position - a - b, p.position - a + b, p.position + a + b, p.position + a - b, {}, p.color,
                 QuadMode::Spark);
    }
  }
}

void GlRenderer::DrawQuads(const QuadBatch& quads, const Mat4& matrix, bool depthTest, bool plain) {
  const auto& v = quads.vertices();
  // Returns before any GL state is touched, so callers can't count on the state this method sets.
  if (v.empty()) return;
  if (plain) {
    glUseProgram(plainProgram_);
    glUniformMatrix4fv(plainMatrix_, 1, GL_FALSE, matrix.m);
  } else {
    glUseProgram(quadProgram_);
    glUniformMatrix4fv(quadU_.matrix, 1, GL_FALSE, matrix.m);
    glUniform1i(quadU_.sprites, 0);
    glUniform1i(quadU_.glyphs, 1);
  }
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  const size_t bytes = v.size() * sizeof(QuadVertex);
  // The capacity only grows. After a batch of 4000 bytes, one of 1000 still allocates 4000 and
  // fills the first 1000.
  quadCapacity_ = std::max(quadCapacity_, bytes);
  // Passing null gives the buffer fresh storage, so the driver need not wait for earlier draws
  // that still read the old contents. Sky, world and screen quads all pass through this buffer in
  // one frame.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v.data());
  if (depthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  // Blended quads leave depth alone, so they can't hide what is drawn after them. The mask stays
  // off until DrawMeshes or BeginFrame turns it on.
  glDepthMask(GL_FALSE);
  // Quads may be seen from either side, such as a shadow viewed from below.
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  ++drawCalls_;
}

// Runs twice a frame over the same batches, and each run skips those of the other kind.
void GlRenderer::DrawMeshes(const platform::Camera& camera, const Mat4& viewProj, bool transparent) {
  const platform::RenderSettings& s = settings();
  const Vec3 light = platform::Normalized(s.lightDirection), eye = camera.object().position();
  // Textured batches are few (coins, icons): the untextured program draws the rest.
  for (size_t t = 0; t < meshPrograms_.size(); ++t) {
    const MeshUniforms& u = meshU_[t];
    glUseProgram(meshPrograms_[t]);
    // Uniform values are kept per program, so both programs get the full set before any batch is
    // drawn.
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m);
    glUniform1i(u.sprites, 0);
    glUniform3f(u.lightDir, light.x, light.y, light.z);
    glUniform3f(u.lightColor, s.lightColor.r, s.lightColor.g, s.lightColor.b);
    glUniform3f(u.ambient, s.ambientColor.r, s.ambientColor.g, s.ambientColor.b);
    glUniform3f(u.cameraPos, eye.x, eye.y, eye.z);
    glUniform4f(u.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b, s.fogColor.a);
    glUniform2f(u.fogRange, s.fogStart, s.fogEnd);
    glUniform1i(u.fog, s.fog ? 1 : 0);
  }
  // The loop above ended on index 1, so the first untextured batch switches back to index 0.
  bool textured = true;  // the program last used
  glEnable(GL_DEPTH_TEST);
  // Transparent meshes are still tested against the opaque depth but write none, so they don't cut
  // holes in each other.
  glDepthMask(transparent ? GL_FALSE : GL_TRUE);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
  // glVertexAttribPointer captures the buffer bound here; binding another vertex array does not
  // change it.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  for (const MeshBatch& b : batcher_.batches()) {
    if (b.transparent != transparent) continue;
    if (b.textured != textured) {
      textured = b.textured;
      glUseProgram(meshPrograms_[textured ? 1 : 0]);
    }
    const GpuMesh& mesh = meshes_[static_cast<size_t>(b.mesh)];
    glBindVertexArray(mesh.vao);
    // The draw call takes no first instance, so the instance pointers are moved to the batch's
    // start instead. A matrix column is four 4-byte floats, hence the step of 16, and the matrix
    // must come first in MeshInstance.
    const size_t base = b.first * sizeof(MeshInstance);
    for (GLuint col = 0; col < 4; ++col)
      glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + col * 16));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, emission)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(MeshInstance, uv)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++drawCalls_;
    // For example, 36 indices and 10 instances add 12 * 10 = 120 triangles. The casts make the
    // product 64-bit.
    meshTriangles_ += static_cast<int64_t>(mesh.indexCount / 3) * static_cast<int64_t>(b.count);
  }
}

// An opaque sky covers the frame without blending: a software rasteriser then writes its pixels
// without reading the clear colour back, and the picture is the same. Its gradient is plain colour,
// drawn by the plain program: under llvmpipe the quads' shader (modes, textures, discard) over the
// sky alone cost about a quarter of the frame's rasterising.
void GlRenderer::DrawSky(Vec2 view) {
  sky_.Clear();
  const platform::RenderSettings& s = settings();
  // With fog on, the gradient starts from the fog colour, so distant fogged meshes blend into the
  // horizon.
  const Rgba bottom = s.fog ? s.fogColor : kSkyBottom;
  sky_.AddGradient({0, 0}, view, bottom, kSkyTop);
  // Both ends must be opaque: a fog alpha of 0.5 would need the clear colour to show through, so
  // blending stays on.
  const bool opaque = bottom.a >= 1 && kSkyTop.a >= 1;
  if (opaque) glDisable(GL_BLEND);
  DrawQuads(sky_, PixelsToClip(view), false, true);
  // Later draws rely on the blending that BeginFrame turned on.
  if (opaque) glEnable(GL_BLEND);
}

void GlRenderer::BeginFrame(Vec2 drawable) {
  drawCalls_ = 0;
  meshTriangles_ = 0;
  glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
  // glClear obeys the depth mask, which the last frame's quads left off. Without this line the old
  // depth would survive the clear.
  glDepthMask(GL_TRUE);
  glClearColor(kSkyBottom.r, kSkyBottom.g, kSkyBottom.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, glyphTexture_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, spriteTexture_);
}

// Begin and Finish bracket every Add to the batcher, and Finish comes before UploadInstances reads
// the result. With no camera the world batches stay empty, but the screen UI is still built.
void GlRenderer::Collect(platform::Scene& scene, const platform::Camera* camera, Vec2 view) {
  batcher_.Begin();
  world_.Clear();
  screen_.Clear();
  if (camera) {
    CollectMeshes(scene, *camera, window_.Size());
    CollectParticles(scene, *camera);
    CollectShadows(scene);
    ui_.BuildWorldText(scene, world_);
  }
  batcher_.Finish();
  static const platform::PointerState kNoPointer;
  ui_.BuildScreen(scene, view, platform::Host::Exists() ? platform::Host::Current().pointer() : kNoPointer,
                  screen_);
  // An alpha this small is less than one step of an 8-bit channel (1 / 255 is about 0.0039), so
  // the full-screen quad is saved.
  if (settings().screenTint.a > 0.003f) ui_.AddTint(screen_, settings().screenTint);
  UploadGlyphs();
}

// Uploads the instances of all batches at once, reusing the grow-only scheme of DrawQuads. It must
// run after Collect and before the first DrawMeshes.
void GlRenderer::UploadInstances() {
  const auto& inst = batcher_.instances();
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t bytes = inst.size() * sizeof(MeshInstance);
  instanceCapacity_ = std::max(instanceCapacity_, bytes);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  // With no instances, data() may be null and there is nothing to copy.
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), inst.data());
}

void GlRenderer::Render(platform::Scene& scene) {
  // The drawable size sets the viewport and the projection; the view size is the unit the UI and
  // sky are laid out in. The two may differ.
  const Vec2 drawable = window_.Size();
  const Vec2 view = platform::Host::Exists() ? platform::Host::Current().viewSize() : window_.ViewSize();
  // May be null: the frame is then just sky and screen UI.
  platform::Camera* camera = platform::Camera::Main(scene);
  BeginFrame(drawable);
  Collect(scene, camera, view);
  UploadInstances();
  DrawSky(view);
  if (camera) {
    const Mat4 viewProj = ClipFromWorld(*camera, drawable);
    // Opaque meshes go first to lay down depth. World quads and then transparent meshes are
    // blended over them, and both are hidden where an opaque mesh is nearer.
    DrawMeshes(*camera, viewProj, false);
    DrawQuads(world_, viewProj, true);
    DrawMeshes(*camera, viewProj, true);
  }
  DrawQuads(screen_, PixelsToClip(view), false);
  glBindVertexArray(0);
  // The count is raised after the test but before the report, so the check after the first frame
  // runs at 0 and reports frame 1.
  if (framesDrawn_++ % kGlCheckEvery == 0) ReportGlErrors();
}

// After the first frame, then every kGlCheckEvery frames: a driver that refuses a call says so in a
// line, not a black window, and one that starts refusing in a long session is seen too. glGetError can
// stall a pipeline, hence not every frame.
void GlRenderer::ReportGlErrors() {
  // GL can hold several error flags and each call returns and clears one, so this reads until none
  // is left.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
    platform::Warning("OpenGL error " + std::to_string(e) + " by frame " + std::to_string(framesDrawn_));
}

}  // namespace backends
