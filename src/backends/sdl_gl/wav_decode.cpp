#include "sdl_gl/wav_decode.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>

namespace backends {

Mix_Chunk* DecodeWav(std::string_view bytes, std::string& error) {
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "too large";
    return nullptr;
  }
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = in ? Mix_LoadWAV_RW(in, 1) : nullptr;
  if (!chunk) error = Mix_GetError();
  return chunk;
}

}  // namespace backends
