#pragma once
// WAV bytes held in memory to a mixer chunk in the open device's format.

#include <string>
#include <string_view>

struct Mix_Chunk;

namespace backends {

/// The decoded chunk (free it with Mix_FreeChunk), or nullptr with why in error. The mixer must be open.
/// Refuses a rate outside 8000 to 192000 Hz and a sound that would take over 64 MB in the device's format.
Mix_Chunk* DecodeWav(std::string_view bytes, std::string& error);

}  // namespace backends
