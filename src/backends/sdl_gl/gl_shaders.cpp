/*
 * Turns GLSL sources into linked GL programs, raising driver errors as exceptions. BuildProgram
 * sends both stages through Compile, which prefixes the platform's version line, then links them.
 * The mesh sources form one pair, while the quad vertex shader serves both the mode-switching and
 * the plain fragment shader, so its outputs must keep the names and types they read.
 */
#include "sdl_gl/gl_shaders.h"

#include <stdexcept>
#include <string>

#include "sdl_gl/gl_api.h"

namespace backends {
namespace {

// The sources are written once for both: GLSL 3.30 and GLSL ES 3.00 differ here only in the version
// line and in ES asking for precisions (high, so the web frame matches the desktop's).
#ifdef __EMSCRIPTEN__
constexpr const char* kVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kVersion = "#version 330 core\n";
#endif

// GL joins the three strings in order. The version line leads because GLSL allows only comments
// and blank space before it, and the defines precede the source so that its #ifdef sees them.
GLuint Compile(GLenum kind, const char* source, const char* defines = "") {
  GLuint shader = glCreateShader(kind);
  const char* parts[] = {kVersion, defines, source};
  glShaderSource(shader, 3, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glDeleteShader(shader);
  throw std::runtime_error(std::string("shader does not compile: ") + log);
}

}  // namespace

unsigned int BuildProgram(const char* vertexSource, const char* fragmentSource, const char* fragmentDefines) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, fragmentDefines);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The linked program no longer needs these handles; GL frees an attached shader once its program
  // is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  char log[2048] = {};
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  glDeleteProgram(program);
  throw std::runtime_error(std::string("shaders do not link: ") + log);
}

// aModel fills locations 3 to 6, so aColor starts at 7. With an X scale of 2, s2.x is 4 and a
// normal's x becomes 2 * x / 4 = x / 2; the 1e-8 floor prevents division by zero on a flattened
// axis. The fragment shader restores unit length.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in vec4 aUvRect;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // For a placement without shear, M * (n / scale^2) is the inverse-transpose applied to n.
  mat3 m = mat3(aModel);
  vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(s2, vec3(1e-8)));
  vWorld = world.xyz;
  vUv = mix(aUvRect.xy, aUvRect.zw, aUv);
  vColor = aColor;
  vEmission = aEmission.rgb;
  gl_Position = uViewProj * world;
}
)";

// uLightDir points the way the light travels and must have unit length, since it is not normalised
// here. With uFogRange (50, 150), a distance of 100 gives f = 0.5, an even mix with the fog.
// Emission is added before that, so glowing surfaces fade too.
const char* const kMeshFragmentShader = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform sampler2D uSprites;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
#ifdef TEXTURED
  vec4 base = vColor * texture(uSprites, vUv);
#else
  vec4 base = vColor;  // the white texel: a software rasteriser's filtered fetch costs, a 1.0 does not
#endif
  if (base.a < 0.02) discard;  // the clear parts of a sprite on a quad must not hide what is behind
  float sun = max(dot(n, -uLightDir), 0.0);
  // A sky-and-ground fill keeps the faces turned from the sun readable.
  vec3 fill = mix(vec3(0.30, 0.28, 0.26), vec3(0.52, 0.56, 0.64), n.y * 0.5 + 0.5);
  vec3 rgb = base.rgb * (uAmbient + fill + uLightColor * sun * 0.75) + vEmission;
  if (uFog == 1) {
    float d = length(vWorld - uCameraPos);
    float f = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    rgb = mix(uFogColor.rgb, rgb, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

// vMode is flat because a mode must not be interpolated; adding 0.5 before truncating rounds the
// float to the nearest whole mode.
const char* const kQuadVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = int(aMode + 0.5);
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The numbers must match QuadMode. Modes 3 and 4 measure distance from the quad's centre, so they
// need uv running from 0 to 1: at d = 0.6 a blob keeps half its alpha and a spark all of it.
// Discarded pixels write no depth.
const char* const kQuadFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (vMode == 1) {
    c *= texture(uSprites, vUv);
  } else if (vMode == 2) {
    c.a *= texture(uGlyphs, vUv).r;
  } else if (vMode == 3) {
    float d = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.2, 1.0, d);
  } else if (vMode == 4) {
    float d = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.75, 1.0, d);
  }
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

// Goes with the quads' vertex shader: the colour alone, with no branch, texture or discard, so a
// software rasteriser spends a few instructions a pixel and may treat the draw as opaque.
const char* const kPlainFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

}  // namespace backends
