/*
 * Checks that a recording comes back from its encoded bytes unchanged, and that bytes which must
 * not be replayed are refused with a message giving the reason. Sample() builds a run from the
 * very start, and RaceSample() gives it a start in the middle of play. The tests encode one of
 * these, decode the result and compare, or spoil something on the way. What is spoiled before
 * encoding still gets a correct seal, so its refusal has to come from the checks on the content.
 */
#include "platform/replay/recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/hash.h"
#include "platform/replay/byte_io.h"
#include "platform/replay/frame_codec.h"

namespace platform {
namespace {

// Both the frame count and the frame bytes come from one encoder, so they agree at 3 frames; a
// test that wants a mismatch changes `frames` afterwards. The negative setting and the ghost with
// an empty track are there as edge values for the round trip.
Recording Sample() {
  Recording r;
  r.gameVersion = "0.1.0";
  r.contentHash = 0x1234abcd5678ef90ull;
  r.seed = 987654321987ull;
  r.scene = "Startup";
  r.viewSize = {720, 1280};
  r.store = {{"coins", 15}, {"level", 3}, {"failedLevel", -1}};
  r.ghosts = {{2, "track-bytes"}, {4, ""}};
  FrameEncoder e(r.viewSize);
  PointerState idle, pressed;
  pressed.down = pressed.held = true;
  pressed.position = {100, 200};
  e.Add(0.016f, idle, idle, r.viewSize);
  e.Add(0.021f, idle, pressed, r.viewSize);
  // Half the width and height of the recorded view, so the stream covers a view that changes size
  // during the run.
  e.Add(0.021f, idle, idle, {360, 640});
  r.frames = e.frames();
  r.frameBytes = e.bytes();
  return r;
}

// A whole run's start block, as a body written by hand needs it.
void WholeRunStart(ByteWriter& w, Vec2 view) {
  // The order and widths of these writes have to match what Decode reads ahead of the settings; a
  // slip here would get the body refused before its settings are reached.
  w.Str16("");
  w.U64(0);
  for (int i = 0; i < 3; ++i) w.F64(0);
  w.F32(0);
  for (int i = 0; i < 4; ++i) w.U64(0);
  for (int i = 0; i < 4; ++i) w.F32(0);
  w.I32(-1);
  w.I32(0);
  // The pointer is stored as a stream of one idle frame, with its length in bytes in front.
  FrameEncoder pointer(view, 16);
  pointer.Add(0, PointerState{}, PointerState{}, view);
  w.U32(static_cast<uint32_t>(pointer.bytes().size()));
  w.Raw(pointer.bytes());
}

// The body with its seal made again, as a forger (or a future format) would.
std::string Resealed(std::string_view file, uint16_t version) {
  // Four letters and a two-byte version lead the file and eight bytes of seal end it, 14 in all,
  // so a 100-byte file has a body of 86 bytes.
  std::string body(file.substr(6, file.size() - 14));
  return Seal("HREC", version, body);
}

TEST(Recording, EverythingComesBackFromTheFile) {
  const Recording r = Sample();
  const Recording back = Recording::Decode(r.Encode(), "r.hrec");
  EXPECT_EQ(back.gameVersion, "0.1.0");
  EXPECT_EQ(back.contentHash, r.contentHash);
  EXPECT_EQ(back.seed, r.seed);
  EXPECT_EQ(back.scene, "Startup");
  EXPECT_EQ(back.viewSize, r.viewSize);
  EXPECT_EQ(back.store, r.store);
  ASSERT_EQ(back.ghosts.size(), 2u);
  EXPECT_EQ(back.ghosts[0].level, 2);
  EXPECT_EQ(back.ghosts[0].track, "track-bytes");
  EXPECT_EQ(back.ghosts[1].track, "");
  EXPECT_EQ(back.frames, 3u);
  EXPECT_EQ(back.frameBytes, r.frameBytes);
}

TEST(Recording, RefusesWhatItMustNotReplayWithAClearReason) {
  const std::string good = Sample().Encode();
  std::string flipped = good;
  // The old seal stays in place, so it no longer fits the body around the changed bit.
  flipped[good.size() / 2] ^= 0x10;
  // A body whose seal is right but whose frame count does not match its frames.
  Recording lying = Sample();
  lying.frames = 4;
  std::string hugeCount = good.substr(0, 6);
  {
    std::string body;
    ByteWriter w(body);
    w.Str16("0.1.0");
    w.U64(1);
    w.U64(1);
    w.Str16("Startup");
    w.F32(720);
    w.F32(1280);
    WholeRunStart(w, {720, 1280});
    // The body stops right after this count: 4294967295 entries are claimed and none follow. The
    // seal is correct, so the refusal has to come from reading the settings.
    w.U32(0xffffffffu);  // settings entries
    hugeCount = Seal("HREC", kRecordingFormat, body);
  }
  struct Case {
    const char* what;
    std::string file;
    const char* says;
  } cases[] = {
      {"empty", "", "not a Hop Race recording"},
      {"garbage", std::string(300, 'x'), "not a Hop Race recording"},
      {"another format", Resealed(good, kRecordingFormat + 1), "a recording of format 3; this game reads format 2"},
      {"the format before races", Resealed(good, 1), "a recording of format 1; this game reads format 2"},
      {"cut to its header", good.substr(0, 6), "damaged or cut short"},
      {"cut by one byte", good.substr(0, good.size() - 1), "damaged or cut short"},
      {"cut in half", good.substr(0, good.size() / 2), "damaged or cut short"},
      {"a flipped bit", flipped, "damaged or cut short"},
      {"frames that do not add up", lying.Encode(), "damaged (frames)"},
      {"four billion settings", hugeCount, "damaged (settings"},
  };
  // Getting past Decode without an exception is itself the failure. The name handed to Decode has
  // to stand directly before the reason in the message.
  for (const Case& c : cases) {
    try {
      Recording::Decode(c.file, "r.hrec");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const RecordingError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("r.hrec: ") + c.says), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

// A race's start, every field away from its default, the pointer held mid-press with a touch.
Recording RaceSample() {
  Recording r = Sample();
  RecordedStart& s = r.start;
  s.scene = "Main";
  s.frame = 5961;
  // These digits need a double. Stored as a float the value would be rounded, and the exact
  // comparison after decoding would fail.
  s.time = 99.35000000000123;
  s.fixedTime = 99.34;
  s.physicsCarry = 0.0100000000007;
  s.deltaTime = 0.016667f;
  s.rng = {0x0123456789abcdefull, 0xfedcba9876543210ull, 7, 0x8000000000000000ull};
  s.screenTint = {0, 0, 0, 0.75f};
  s.pointer.held = true;
  s.pointer.position = {311.5f, 902.25f};
  s.pointer.touchCount = 1;
  s.pointer.touches[0] = {4, {311.5f, 902.25f}, TouchPhase::Stationary};
  s.levelAsset = 12;
  s.levelCounter = 40;
  return r;
}

TEST(Recording, ARaceStartComesBackExactly) {
  const Recording back = Recording::Decode(RaceSample().Encode(), "race.hrec");
  const RecordedStart& s = back.start;
  // Binding a reference to a member of the temporary keeps the whole temporary recording alive
  // until the test ends.
  const RecordedStart& want = RaceSample().start;
  EXPECT_TRUE(s.race());
  EXPECT_EQ(s.scene, "Main");
  EXPECT_EQ(s.frame, 5961);
  EXPECT_EQ(s.time, want.time);
  EXPECT_EQ(s.fixedTime, want.fixedTime);
  EXPECT_EQ(s.physicsCarry, want.physicsCarry);
  EXPECT_EQ(s.deltaTime, want.deltaTime);
  EXPECT_EQ(s.rng, want.rng);
  EXPECT_EQ(s.screenTint, want.screenTint);
  EXPECT_TRUE(s.pointer.held);
  EXPECT_FALSE(s.pointer.down);
  EXPECT_EQ(s.pointer.position, want.pointer.position);
  ASSERT_EQ(s.pointer.touchCount, 1);
  EXPECT_EQ(s.pointer.touches[0].id, 4);
  EXPECT_EQ(s.pointer.touches[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(s.levelAsset, 12);
  EXPECT_EQ(s.levelCounter, 40);
  EXPECT_EQ(back.frameBytes, RaceSample().frameBytes);
  EXPECT_FALSE(Recording::Decode(Sample().Encode(), "run.hrec").start.race());
}

TEST(Recording, RefusesARaceStartNoRunCouldReach) {
  struct Case {
    const char* what;
    // Changes one thing in an otherwise valid race start. The last case clears the scene, which
    // marks a whole run, but leaves frame 5961 and the rest in place, so the two contradict each
    // other.
    void (*spoil)(RecordedStart&);
  } cases[] = {
      {"a dead generator", [](RecordedStart& s) { s.rng = {0, 0, 0, 0}; }},
      {"time before zero", [](RecordedStart& s) { s.time = -1; }},
      {"physics a whole second behind", [](RecordedStart& s) { s.physicsCarry = 1.5; }},
      {"a step past the longest", [](RecordedStart& s) { s.deltaTime = 2; }},
      {"a whole run that starts late", [](RecordedStart& s) { s.scene.clear(); }},
  };
  for (const Case& c : cases) {
    // A fresh sample for each case, so that one spoiled field cannot hide behind the one before
    // it.
    Recording r = RaceSample();
    c.spoil(r.start);
    try {
      Recording::Decode(r.Encode(), "race.hrec");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const RecordingError& e) {
      EXPECT_NE(std::string(e.what()).find("race.hrec: damaged (start)"), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(Recording, OnlyTheGameAndContentThatMadeItReplayIt) {
  const Recording r = Sample();
  EXPECT_NO_THROW(r.CheckMadeBy("0.1.0", r.contentHash, "r.hrec"));
  EXPECT_THROW(r.CheckMadeBy("0.2.0", r.contentHash, "r.hrec"), RecordingError);
  // A hash that differs only in its lowest bit already counts as other content.
  EXPECT_THROW(r.CheckMadeBy("0.1.0", r.contentHash ^ 1, "r.hrec"), RecordingError);
  try {
    r.CheckMadeBy("0.1.0", 0xfeed, "r.hrec");
  } catch (const RecordingError& e) {
    EXPECT_NE(std::string(e.what()).find("other content"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace platform
