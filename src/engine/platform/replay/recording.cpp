/*
 * Turns a recording into one sealed block of bytes and rebuilds it, refusing what does not hold
 * together. Encode writes the fields in a fixed order and Decode reads them in the same one, as
 * WriteStart and ReadStart do for the start, so a new field needs the same place on both sides and
 * a new kRecordingFormat. Load limits how much is read and passes it to Decode, which checks the
 * seal, then the ranges, then the frames. Decoding does not compare the game version or content
 * with the running game; that is left to CheckMadeBy, which the caller must call.
 */
#include "platform/replay/recording.h"

#include <fmt/format.h>

#include "platform/content/bounded_read.h"
#include "platform/content/quoted.h"
#include "platform/input/pointer_state.h"
#include "platform/replay/byte_io.h"
#include "platform/replay/frame_codec.h"

namespace platform {
namespace {

constexpr std::string_view kMagic = "HREC";

// The pointer as one frame from a fresh one: the frame codec already says every part of it.
std::string EncodePointer(const PointerState& pointer, Vec2 view) {
  FrameEncoder encoder(view, 64);
  encoder.Add(0, PointerState{}, pointer, view);
  return encoder.bytes();
}

// Accepts just what EncodePointer makes: a single frame with a zero step and the recording's own
// view. The pointer is reset first because the frame was encoded against a fresh one.
bool DecodePointer(std::string_view bytes, Vec2 view, PointerState& pointer) {
  FrameDecoder decoder(bytes, view);
  float dt;
  Vec2 seen;
  pointer = PointerState{};
  return decoder.Next(dt, pointer, seen) && decoder.done() && dt == 0 && seen == view;
}

// The view must already be in the stream, since ReadStart needs it to decode the pointer.
void WriteStart(ByteWriter& w, const RecordedStart& s, Vec2 view) {
  w.Str16(s.scene);
  w.U64(static_cast<uint64_t>(s.frame));
  w.F64(s.time);
  w.F64(s.fixedTime);
  w.F64(s.physicsCarry);
  w.F32(s.deltaTime);
  for (uint64_t v : s.rng) w.U64(v);
  w.F32(s.screenTint.r);
  w.F32(s.screenTint.g);
  w.F32(s.screenTint.b);
  w.F32(s.screenTint.a);
  w.I32(s.levelAsset);
  w.I32(s.levelCounter);
  const std::string pointer = EncodePointer(s.pointer, view);
  w.U32(static_cast<uint32_t>(pointer.size()));
  w.Raw(pointer);
}

// A whole run's start is all zero; a race's must be a moment a run can reach.
bool ReadStart(ByteReader& r, RecordedStart& s, Vec2 view) {
  uint64_t frame;
  uint32_t length;
  std::string_view pointer;
  if (!r.Str16(s.scene, kMaxRecordedNameBytes) || !r.U64(frame) || !r.F64(s.time) || !r.F64(s.fixedTime) ||
      !r.F64(s.physicsCarry) || !r.F32(s.deltaTime))
    return false;
  for (uint64_t& v : s.rng)
    if (!r.U64(v)) return false;
  if (!r.F32(s.screenTint.r) || !r.F32(s.screenTint.g) || !r.F32(s.screenTint.b) || !r.F32(s.screenTint.a) ||
      !r.I32(s.levelAsset) || !r.I32(s.levelCounter) || !r.U32(length) || length > 1024 ||
      !r.Raw(length, pointer) || !DecodePointer(pointer, view, s.pointer))
    return false;
  s.frame = static_cast<int64_t>(frame);
  if (!s.race()) return frame == 0 && s.time == 0;
  const bool generatorLives = (s.rng[0] | s.rng[1] | s.rng[2] | s.rng[3]) != 0;
  // The frame is compared while still unsigned, so a negative number written by WriteStart appears
  // as a huge one and fails the limit. Each floating-point test is phrased as what must hold,
  // which makes a NaN fail as well.
  return frame <= (uint64_t{1} << 40) && s.time >= 0 && s.time < 1e9 && s.fixedTime >= 0 &&
         s.fixedTime <= s.time + 1 && s.physicsCarry >= 0 && s.physicsCarry < 1 && s.deltaTime >= 0 &&
         s.deltaTime <= kMaxRecordedStep && generatorLives;
}

}  // namespace

std::string Recording::Encode() const {
  std::string body;
  body.reserve(frameBytes.size() + 256);
  ByteWriter w(body);
  w.Str16(gameVersion);
  w.U64(contentHash);
  w.U64(seed);
  w.Str16(scene);
  w.F32(viewSize.x);
  w.F32(viewSize.y);
  WriteStart(w, start, viewSize);
  w.U32(static_cast<uint32_t>(store.size()));
  for (const auto& [key, value] : store) {
    w.Str16(key);
    w.I32(value);
  }
  w.U32(static_cast<uint32_t>(ghosts.size()));
  for (const GhostAnswer& g : ghosts) {
    w.I32(g.level);
    w.U32(static_cast<uint32_t>(g.track.size()));
    w.Raw(g.track);
  }
  // The count and the byte length are both stored, and Decode checks the count against what the
  // bytes really decode to.
  w.U32(frames);
  w.U32(static_cast<uint32_t>(frameBytes.size()));
  w.Raw(frameBytes);
  return Seal(kMagic, kRecordingFormat, body);
}

Recording Recording::Decode(std::string_view file, const std::string& name) {
  const Unsealed u = Unseal(file, kMagic, kRecordingFormat);
  switch (u.problem) {
    case SealProblem::None:
      break;
    case SealProblem::NotOurs:
      throw RecordingError(name + ": not a Hop Race recording");
    case SealProblem::OtherVersion:
      throw RecordingError(fmt::format("{}: a recording of format {}; this game reads format {}", name,
                                       u.version, kRecordingFormat));
    case SealProblem::Damaged:
      throw RecordingError(name + ": damaged or cut short (its check sum does not match)");
  }
  // This only builds the exception; each use has to throw it.
  auto bad = [&](const char* what) { return RecordingError(name + ": damaged (" + what + ")"); };
  Recording rec;
  ByteReader r(u.body);
  // The view's range is a negated "all within bounds" because a NaN fails every comparison. Asking
  // whether a side is below 1 or above 1e5 would let it through.
  if (!r.Str16(rec.gameVersion, kMaxRecordedNameBytes) || !r.U64(rec.contentHash) || !r.U64(rec.seed) ||
      !r.Str16(rec.scene, kMaxRecordedNameBytes) || !r.F32(rec.viewSize.x) || !r.F32(rec.viewSize.y) ||
      !(rec.viewSize.x >= 1 && rec.viewSize.y >= 1 && rec.viewSize.x <= 1e5f && rec.viewSize.y <= 1e5f))
    throw bad("header");
  if (!ReadStart(r, rec.start, rec.viewSize)) throw bad("start");
  uint32_t count;
  // The count is checked before the loop, so a false one cannot make the store grow without limit.
  if (!r.U32(count) || count > kMaxRecordedKeys) throw bad("settings count");
  for (uint32_t i = 0; i < count; ++i) {
    std::string key;
    int32_t value;
    if (!r.Str16(key, kMaxRecordedKeyBytes) || !r.I32(value)) throw bad("settings");
    // A key that occurs twice keeps its last value.
    rec.store[key] = value;
  }
  if (!r.U32(count) || count > kMaxRecordedGhosts) throw bad("ghost count");
  for (uint32_t i = 0; i < count; ++i) {
    GhostAnswer g;
    uint32_t length;
    std::string_view bytes;
    if (!r.I32(g.level) || !r.U32(length) || !r.Raw(length, bytes)) throw bad("ghosts");
    // Raw gives a view, so the ghost takes its own copy of the track.
    g.track.assign(bytes);
    rec.ghosts.push_back(std::move(g));
  }
  uint32_t length;
  std::string_view bytes;
  // Bytes left over after the frames make the recording invalid, even when everything before them
  // was read.
  if (!r.U32(rec.frames) || !r.U32(length) || !r.Raw(length, bytes) || !r.done()) throw bad("frames");
  // Every frame is read once here, so a replay never starts on a file it cannot finish.
  FrameDecoder decoder(bytes, rec.viewSize);
  PointerState pointer;
  float dt;
  Vec2 view;
  uint32_t decoded = 0;
  // The bound lets one frame more than claimed be decoded, so that a surplus shows. With 10
  // claimed and 12 present, the loop stops at 11, which differs from 10 and is refused.
  while (decoded <= rec.frames && decoder.Next(dt, pointer, view)) {
    pointer.BeginFrame();
    ++decoded;
  }
  if (decoder.damaged() || !decoder.done() || decoded != rec.frames) throw bad("frames");
  // The frames are kept in their encoded form; the states decoded above served only as a check.
  rec.frameBytes.assign(bytes);
  return rec;
}

// The limit is applied while reading, before any decoding. The message turns it back into
// megabytes: 64 << 20 shifted down by 20 is 64.
Recording Recording::Load(const std::filesystem::path& file) {
  BoundedRead read = ReadAtMost(file, kMaxRecordingBytes);
  if (read.status == BoundedRead::Status::CannotRead) throw RecordingError(file.string() + ": cannot read it");
  if (read.status == BoundedRead::Status::TooLarge)
    throw RecordingError(file.string() + ": larger than any recording (" +
                         std::to_string(kMaxRecordingBytes >> 20) + " MB)");
  return Decode(read.text, file.string());
}

// The version must match as exact text, with no notion of older or newer. It is compared first, so
// when both differ the message speaks of the version. The recorded version comes from the file,
// hence Quoted in the message.
void Recording::CheckMadeBy(std::string_view version, uint64_t content, const std::string& name) const {
  if (gameVersion != version)
    throw RecordingError(fmt::format("{}: recorded by Hop Race {}; this is {}", name, Quoted(gameVersion), version));
  if (contentHash != content)
    throw RecordingError(fmt::format("{}: recorded on other content (identity {:016x}; these assets are {:016x})",
                                     name, contentHash, content));
}

}  // namespace platform
