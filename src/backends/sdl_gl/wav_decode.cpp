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
