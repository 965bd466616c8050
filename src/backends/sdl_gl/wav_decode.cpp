#include "sdl_gl/wav_decode.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/replay/byte_io.h"

namespace backends {
namespace {

// The mixer converts a sound to the device's rate when it loads it, sizing the buffer from the rate
// ratio: a 3.5 KB file at 2 Hz takes hundreds of MB, at 1 Hz the size overflows. So the rate is held to
// what sounds use, and what the conversion would make is bounded.
constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 192000;
constexpr uint16_t kMaxChannels = 8;
constexpr uint64_t kMaxDecodedBytes = 64u << 20;

struct WavShape {
  bool hasFormat = false;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  uint64_t dataBytes = 0;
};

// The fields of a format chunk the limits need; false when the chunk is too short to hold them.
bool ReadFormat(std::string_view body, WavShape& shape) {
  platform::ByteReader in(body);
  uint16_t tag = 0;
  uint32_t byteRate = 0;
  uint16_t blockAlign = 0;
  shape.hasFormat = true;
  return in.U16(tag) && in.U16(shape.channels) && in.U32(shape.rate) && in.U32(byteRate) &&
         in.U16(blockAlign) && in.U16(shape.bits);
}

// SDL also allocates what a chunk declares before it reads it: a 70-byte file can ask for 4 GB. So the
// chunk list is walked first and a chunk longer than the rest of the file is refused. Returns what is
// wrong, or "".
std::string ReadChunks(std::string_view b, WavShape& shape) {
  if (b.size() < 12 || !b.starts_with("RIFF") || b.substr(8, 4) != "WAVE") return "not a WAV file";
  platform::ByteReader in(b.substr(12));
  while (in.remaining() >= 8) {
    std::string_view id;
    uint32_t length = 0;
    std::string_view body;
    in.Raw(4, id);
    in.U32(length);
    if (!in.Raw(length, body)) return "a chunk runs past the end of the file";
    uint8_t pad = 0;
    if (length & 1) in.U8(pad);  // chunks are padded to an even length; the last one may not be
    if (id == "fmt ") {
      // The mixer reads the first; a second could say another rate than the one checked.
      if (shape.hasFormat) return "two format chunks";
      if (!ReadFormat(body, shape)) return "a format chunk too short";
    } else if (id == "data") {
      shape.dataBytes += length;
    }
  }
  return "";
}

std::string CheckShape(const WavShape& s) {
  if (!s.hasFormat) return "no format chunk";
  if (s.rate < kMinRate || s.rate > kMaxRate)
    return "a sample rate of " + std::to_string(s.rate) + " Hz; sounds are " + std::to_string(kMinRate) +
           " to " + std::to_string(kMaxRate) + " Hz";
  if (s.channels == 0 || s.channels > kMaxChannels) return std::to_string(s.channels) + " channels";
  int freq = 0;
  int channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels) == 0) return "the mixer is not open";
  // 4 bits a sample is the densest encoding the mixer reads (ADPCM).
  const uint64_t frames = s.dataBytes * 8 / (uint64_t{s.channels} * std::max<uint16_t>(s.bits, 4));
  const uint64_t decoded = (frames * static_cast<uint64_t>(freq) / s.rate + 1) *
                           static_cast<uint64_t>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
  if (decoded > kMaxDecodedBytes)
    return "it would decode to " + std::to_string(decoded) + " bytes, more than the limit of " +
           std::to_string(kMaxDecodedBytes);
  return "";
}

}  // namespace

Mix_Chunk* DecodeWav(std::string_view bytes, std::string& error) {
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "too large";
    return nullptr;
  }
  WavShape shape;
  error = ReadChunks(bytes, shape);
  if (error.empty()) error = CheckShape(shape);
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
