/*
 * Encodes a run of frames, decodes it and checks that steps, pointers and view sizes come back bit
 * for bit, that uneventful frames stay small and that malformed bytes are refused. The encoder is
 * given the pointer both as BeginFrame left it and as the frame ran with it. The decoder must
 * therefore be handed a pointer on which BeginFrame has just been called, and must start from the
 * same view size as the encoder.
 */
#include "platform/replay/frame_codec.h"

#include "platform/replay/byte_io.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace platform {
namespace {

struct Frame {
  float dt;
  PointerState pointer;  // as the frame ran with it
  Vec2 view;
};

PointerState Pressed(Vec2 at) {
  PointerState p;
  p.down = p.held = true;
  p.position = at;
  return p;
}

// A run's frames as a window gives them: uneven measured steps, a scripted 1/60, a step that is no
// whole number of microseconds, a press, a drag, a release, two touches, and a resize.
std::vector<Frame> UnevenRun() {
  std::vector<Frame> frames;
  PointerState p;
  // Stores a copy of the pointer and then begins the next frame, so edits made between two calls
  // are the input of the later one.
  auto add = [&](float dt, Vec2 view = {720, 1280}) {
    frames.push_back({dt, p, view});
    p.BeginFrame();
  };
  add(QuantizeStep(0.0166712f));
  add(QuantizeStep(0.0166712f));
  add(QuantizeStep(0.0213f));
  p = Pressed({361.5f, 198.25f});
  add(1.0f / 60.0f);
  p.delta = {12, -3};
  p.position = {373.5f, 195.25f};
  add(1.0f / 60.0f);
  p.up = true;
  p.held = false;
  add(0.1f);
  p.AddTouch({7, {100, 900}, TouchPhase::Began});
  // A negative id checks that the sign survives the encoding.
  p.AddTouch({-2, {640, 80}, TouchPhase::Began});
  add(QuantizeStep(0.012f), {1080, 1920});
  p.touches[1].phase = TouchPhase::Ended;
  p.soundKey = true;  // M
  // Raising the bit pattern by one gives the next float above 0.0166, a step that rounding to
  // microseconds would lose.
  add(std::bit_cast<float>(std::bit_cast<uint32_t>(0.0166f) + 1), {1080, 1920});
  add(0);
  return frames;
}

void ExpectSame(const PointerState& a, const PointerState& b, size_t frame) {
  EXPECT_EQ(a.down, b.down) << frame;
  EXPECT_EQ(a.up, b.up) << frame;
  EXPECT_EQ(a.held, b.held) << frame;
  EXPECT_EQ(a.soundKey, b.soundKey) << frame;
  EXPECT_EQ(a.position, b.position) << frame;
  EXPECT_EQ(a.delta, b.delta) << frame;
  // Stops here on a mismatch, since the loop below reads both arrays up to a's count.
  ASSERT_EQ(a.touchCount, b.touchCount) << frame;
  for (int i = 0; i < a.touchCount; ++i) {
    EXPECT_EQ(a.touches[i].id, b.touches[i].id) << frame;
    EXPECT_EQ(a.touches[i].position, b.touches[i].position) << frame;
    EXPECT_EQ(a.touches[i].phase, b.touches[i].phase) << frame;
  }
}

TEST(FrameCodec, EveryFramePlaysBackAsItRanToTheBit) {
  const std::vector<Frame> run = UnevenRun();
  FrameEncoder encoder({720, 1280});
  PointerState begun;
  for (const Frame& f : run) {
    encoder.Add(f.dt, begun, f.pointer, f.view);
    // Follows the state the decoder's pointer will have at the start of the next frame; if the two
    // differed, playback would drift from the run.
    begun = f.pointer;
    begun.BeginFrame();
  }
  ASSERT_EQ(encoder.frames(), run.size());

  FrameDecoder decoder(encoder.bytes(), {720, 1280});
  PointerState played;
  for (size_t i = 0; i < run.size(); ++i) {
    played.BeginFrame();
    float dt = -1;
    Vec2 view;
    ASSERT_TRUE(decoder.Next(dt, played, view)) << i;
    // Comparing bits is stricter than comparing floats, which would accept -0 for 0.
    EXPECT_EQ(std::bit_cast<uint32_t>(dt), std::bit_cast<uint32_t>(run[i].dt)) << i;
    EXPECT_EQ(view, run[i].view) << i;
    ExpectSame(played, run[i].pointer, i);
  }
  float dt;
  Vec2 view;
  EXPECT_FALSE(decoder.Next(dt, played, view));
  // Running out of frames also makes Next return false, so damaged() is what tells a normal end
  // from bad data.
  EXPECT_FALSE(decoder.damaged());
}

TEST(FrameCodec, QuietFramesCostOneByteAndMeasuredStepsAFew) {
  FrameEncoder steady({720, 1280});
  PointerState idle;
  for (int i = 0; i < 600; ++i) steady.Add(1.0f / 60.0f, idle, idle, {720, 1280});
  // The first frame carries its step raw.
  EXPECT_EQ(steady.bytes().size(), 600u + 4);

  FrameEncoder measured({720, 1280});
  // The step grows by 50 microseconds a frame and drops back by 300 after seven frames, so it
  // never repeats from one frame to the next.
  for (int i = 0; i < 600; ++i) measured.Add(QuantizeStep(0.0166f + 0.00005f * (i % 7)), idle, idle, {720, 1280});
  // A tag and a change of a few hundred microseconds; a raw step would take five.
  EXPECT_LE(measured.bytes().size(), 600u * 3 + 2);
}

std::string ElevenTouches() {
  std::string bytes;
  ByteWriter w(bytes);
  w.U8(2 | 4);  // a raw step, a pointer
  w.F32(0.02f);
  w.U8(1 << 5);  // touches
  w.U8(11);
  // Filler follows the count so that the bytes do not simply end there, which would be a different
  // kind of damage.
  bytes.append(11 * 14, '\0');
  return bytes;
}

TEST(FrameCodec, DamagedFramesAreRefusedNotPlayed) {
  PointerState idle;
  // Gives each case its own encoder, so that its frame is the first one. Steps outside the range
  // are refused on decoding, not here.
  auto one = [&](auto&& write) {
    FrameEncoder e({720, 1280});
    write(e);
    return e.bytes();
  };
  const std::string press = one([&](FrameEncoder& e) { e.Add(0.02f, idle, Pressed({5, 5}), {720, 1280}); });
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a first frame that repeats a step", std::string(1, '\0')},
      {"unknown tag bits", std::string(1, '\x41')},
      {"cut inside the pointer", press.substr(0, press.size() - 3)},
      {"a step past a second", one([&](FrameEncoder& e) { e.Add(2.5f, idle, idle, {720, 1280}); })},
      {"a negative step", one([&](FrameEncoder& e) { e.Add(-0.01f, idle, idle, {720, 1280}); })},
      {"eleven touches", ElevenTouches()},
      {"an endless varint", std::string("\x01", 1) + std::string(12, '\xff')},
  };
  for (const Case& c : cases) {
    FrameDecoder d(c.bytes, {720, 1280});
    PointerState p;
    float dt;
    Vec2 view;
    EXPECT_FALSE(d.Next(dt, p, view)) << c.what;
    // Returning false is not enough: without the damaged flag, a broken recording would look like
    // one that had ended.
    EXPECT_TRUE(d.damaged()) << c.what;
  }
}

}  // namespace
}  // namespace platform
