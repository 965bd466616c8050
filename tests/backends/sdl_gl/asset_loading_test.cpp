// Sprites and sounds are read through the bounded asset reader and decoded from memory: whatever sits in
// assets/sprites or assets/sounds (a FIFO, a device link, a huge file, another image format, a header
// that asks for gigabytes), the start neither hangs nor allocates without bound, and the good files load.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/bounded_read.h"
#include "platform/core/log.h"
#include "platform/replay/byte_io.h"
#include "sdl_gl/png_codec.h"
#include "sdl_gl/sdl_audio_device.h"
#include "sdl_gl/sprite_atlas.h"

namespace sdl_gl_test {
namespace {

namespace fs = std::filesystem;

class AssetLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "asset_loading_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    previous_ = platform::SetWarningListener([this](std::string_view t) { warnings_.emplace_back(t); });
  }
  void TearDown() override {
    platform::SetWarningListener(std::move(previous_));
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  static void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The hostile names every folder gets: a FIFO with no writer, a device and a file past the size cap.
  void PlantHostileFiles(const fs::path& dir, const std::string& ext, size_t cap) {
    ASSERT_EQ(::mkfifo((dir / ("fifo" + ext)).c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / ("zero" + ext));
    std::ofstream(dir / ("huge" + ext), std::ios::binary).seekp(static_cast<std::streamoff>(cap)) << 'x';
  }
  // The warning about one file, or "" when there is none.
  std::string WarningAbout(const std::string& name) const {
    for (const std::string& w : warnings_)
      if (w.find("/" + name + ":") != std::string::npos) return w;
    return "";
  }

  fs::path root_;
  std::vector<std::string> warnings_;
  platform::WarningListener previous_;
};

// A 2x2 PNG made by our own writer, with its header's sides changed to w x h (stb ignores the CRC).
std::string PngOfSize(const fs::path& scratch, uint32_t w, uint32_t h) {
  const uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  EXPECT_TRUE(backends::WritePngBottomUp(scratch, 2, 2, pixels));
  std::string png = platform::ReadAssetFile(scratch, 1 << 20).text;
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
    png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
  }
  return png;
}

// A 2x2 24-bit BMP: a format the sprite loader must not decode, whatever its name.
std::string Bmp() {
  std::string b = "BM";
  platform::ByteWriter out(b);
  for (uint32_t v : {70u, 0u, 54u, 40u, 2u, 2u}) out.U32(v);
  out.U16(1), out.U16(24);
  for (uint32_t v : {0u, 16u, 2835u, 2835u, 0u, 0u}) out.U32(v);
  const unsigned char pixels[16] = {0xff, 0, 0, 0, 0xff, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0};
  b.append(reinterpret_cast<const char*>(pixels), sizeof pixels);
  return b;
}

// A PCM WAV of silence: the header says rate, channels and bits, the data chunk holds dataBytes.
std::string Wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes) {
  std::string b = "RIFF";
  platform::ByteWriter out(b);
  const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
  out.U32(36 + dataBytes), out.Raw("WAVEfmt "), out.U32(16), out.U16(1), out.U16(channels), out.U32(rate);
  out.U32(rate * block), out.U16(block), out.U16(bits), out.Raw("data"), out.U32(dataBytes);
  b.append(dataBytes, '\0');
  return b;
}

TEST_F(AssetLoadingTest, TheSpriteAtlasTakesOnlyPngsOfBoundedSizeAndSides) {
  const fs::path dir = root_ / "sprites";
  fs::create_directories(dir);
  fs::copy_file(fs::path(HOPRACE_SOURCE_ASSETS) / "sprites/coin.png", dir / "coin.png");
  Write(dir / "bmp.png", Bmp());
  Write(dir / "wide.png", PngOfSize(root_ / "scratch.png", 20000, 2));
  Write(dir / "vast.png", PngOfSize(root_ / "scratch.png", 30000, 30000));
  Write(dir / "side.png", PngOfSize(root_ / "scratch.png", backends::kMaxPngSide + 1, 2));
  // An empty IDAT chunk first: stb would copy it through a null pointer.
  std::string emptyChunk = PngOfSize(root_ / "scratch.png", 2, 2);
  emptyChunk.insert(33, std::string("\0\0\0\0IDAT\0\0\0\0", 12));
  Write(dir / "empty-chunk.png", emptyChunk);
  PlantHostileFiles(dir, ".png", backends::SpriteAtlas::kMaxFileBytes);

  backends::SpriteAtlas atlas(dir);

  EXPECT_EQ(atlas.size(), 1u);
  EXPECT_NE(atlas.Find("coin"), nullptr);
  EXPECT_NE(WarningAbout("bmp.png").find("not a PNG file"), std::string::npos) << WarningAbout("bmp.png");
  for (const char* name : {"wide.png", "vast.png", "side.png"})
    EXPECT_NE(WarningAbout(name).find("too large"), std::string::npos) << WarningAbout(name);
  EXPECT_NE(WarningAbout("empty-chunk.png").find("an empty image data chunk"), std::string::npos)
      << WarningAbout("empty-chunk.png");
  EXPECT_NE(WarningAbout("fifo.png").find("not a regular file"), std::string::npos);
  EXPECT_NE(WarningAbout("zero.png").find("not a regular file"), std::string::npos);
  EXPECT_NE(WarningAbout("huge.png").find("larger than the limit of 1048576 bytes"), std::string::npos)
      << WarningAbout("huge.png");
  EXPECT_EQ(warnings_.size(), 8u);
}

TEST_F(AssetLoadingTest, TheMixerTakesOnlyRegularWavFilesOfBoundedSize) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  const fs::path dir = root_ / "sounds";
  fs::create_directories(dir);
  fs::copy_file(fs::path(HOPRACE_SOURCE_ASSETS) / "sounds/coin.wav", dir / "coin.wav");
  Write(dir / "junk.wav", std::string("RIFF\x10\x00\x00\x00WAVEjunk", 16));
  // A real sound whose data chunk claims 4 GB: the mixer would try to allocate it.
  std::string greedy = platform::ReadAssetFile(dir / "coin.wav", 1 << 20).text;
  ASSERT_NE(greedy.find("data"), std::string::npos);
  greedy.replace(greedy.find("data") + 4, 4, "\x00\xf0\xff\xff");
  Write(dir / "greedy.wav", greedy);
  // The mixer converts to the device's rate at load: 3.5 KB at 2 Hz would take hundreds of MB and a second.
  Write(dir / "slow.wav", Wav(2, 1, 16, 3500));
  // A plausible rate, but 3.2 MB of 8-bit samples at 8 kHz become 70 MB in the device's format.
  Write(dir / "dense.wav", Wav(8000, 1, 8, 3'200'000));
  PlantHostileFiles(dir, ".wav", backends::SdlAudioDevice::kMaxSoundFileBytes);

  backends::SdlAudioDevice device(root_);
  if (!device.open()) GTEST_SKIP() << "no audio driver, not even SDL's dummy one";

  EXPECT_EQ(device.clipCount(), 1u);
  EXPECT_FALSE(WarningAbout("junk.wav").empty());
  EXPECT_NE(WarningAbout("greedy.wav").find("a chunk runs past the end of the file"), std::string::npos)
      << WarningAbout("greedy.wav");
  EXPECT_NE(WarningAbout("slow.wav").find("a sample rate of 2 Hz; sounds are 8000 to 192000 Hz"),
            std::string::npos)
      << WarningAbout("slow.wav");
  EXPECT_NE(WarningAbout("dense.wav").find("more than the limit of 67108864"), std::string::npos)
      << WarningAbout("dense.wav");
  EXPECT_NE(WarningAbout("fifo.wav").find("not a regular file"), std::string::npos);
  EXPECT_NE(WarningAbout("zero.wav").find("not a regular file"), std::string::npos);
  EXPECT_NE(WarningAbout("huge.wav").find("larger than the limit of 4194304 bytes"), std::string::npos)
      << WarningAbout("huge.wav");
  EXPECT_EQ(warnings_.size(), 7u);
}

}  // namespace
}  // namespace sdl_gl_test
