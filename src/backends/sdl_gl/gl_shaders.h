#pragma once
// The renderer's programs: lit meshes drawn instanced, coloured or textured quads, and the sky (quads
// of plain colour, which a software rasteriser shades far faster without the quads' other modes).

namespace backends {

/// Compiles and links a program from vertex and fragment source; throws std::runtime_error with the
/// driver's log. The GL context must be current.
/// fragmentDefines: lines put before the fragment source, after its version line.
unsigned int BuildProgram(const char* vertexSource, const char* fragmentSource,
                          const char* fragmentDefines = "");

extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;
extern const char* const kQuadVertexShader;
extern const char* const kQuadFragmentShader;
extern const char* const kPlainFragmentShader;

}  // namespace backends
