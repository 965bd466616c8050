#include "sdl_gl/wav_decode.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstdint>

namespace backends {
namespace {

// SDL allocates what a chunk declares before it reads it: a 70-byte file can ask for 4 GB. So the chunk
// list is walked first and a chunk longer than the rest of the file is refused. Returns what is wrong,
// or "".
std::string CheckChunks(std::string_view b) {
  if (b.size() < 12 || !b.starts_with("RIFF") || b.substr(8, 4) != "WAVE") return "not a WAV file";
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t length = 0;
    for (size_t i = 4; i-- > 0;) length = length << 8 | static_cast<uint8_t>(b[at + 4 + i]);
    if (length > b.size() - at - 8) return "a chunk runs past the end of the file";
    at += 8 + size_t{length} + (length & 1);  // chunks are padded to an even length
  }
  return "";
}

}  // namespace

Mix_Chunk* DecodeWav(std::string_view bytes, std::string& error) {
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "too large";
    return nullptr;
  }
  error = CheckChunks(bytes);
  if (!error.empty()) return nullptr;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!in) {
    error = SDL_GetError();
    return nullptr;
  }
  // Closed here, not by the mixer: some of its failure paths leave the stream open.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(in, 0);
  if (!chunk) error = Mix_GetError();
  SDL_RWclose(in);
  return chunk;
}

}  // namespace backends
