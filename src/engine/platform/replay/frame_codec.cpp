/*
 * Packs each frame as a tag byte followed by just the parts it announces, in the order step,
 * pointer, view. Encoder and decoder both carry the last step, the last whole-microsecond step and
 * the view, and must change them at the same points, so frames decode only in order and from the
 * same starting view. The pointer is stored against the state BeginFrame left, which the caller of
 * Next must reproduce first. One damaged frame ends decoding for good.
 */
#include "platform/replay/frame_codec.h"

#include <bit>
#include <cmath>

#include "platform/replay/byte_io.h"

namespace platform {
namespace {

// The frame's first byte.
constexpr uint8_t kStepSame = 0, kStepMicros = 1, kStepRaw = 2, kStepMask = 3;
// The step kind fills bits 0 and 1, so the flags start at bit 2.
constexpr uint8_t kPointer = 1 << 2, kView = 1 << 3;
// The pointer's mask byte.
constexpr uint8_t kDown = 1, kUp = 1 << 1, kHeld = 1 << 2, kPosition = 1 << 3, kDelta = 1 << 4,
                  kTouches = 1 << 5, kSoundKey = 1 << 6;
// Beyond any screen: a coordinate past it is damage, not input.
constexpr float kMaxCoordinate = 1e6f;
constexpr int64_t kMaxMicros = 1'000'000;

// Entries past touchCount are leftovers and are not compared.
bool SameTouches(const PointerState& a, const PointerState& b) {
  if (a.touchCount != b.touchCount) return false;
  for (int i = 0; i < a.touchCount; ++i) {
    const Touch &s = a.touches[i], &t = b.touches[i];
    if (s.id != t.id || s.phase != t.phase || !(s.position == t.position)) return false;
  }
  return true;
}

bool Coordinate(ByteReader& r, float& v) { return r.F32(v) && std::fabs(v) <= kMaxCoordinate; }

bool Point(ByteReader& r, Vec2& p) { return Coordinate(r, p.x) && Coordinate(r, p.y); }

}  // namespace

float SecondsFromMicros(int64_t micros) { return static_cast<float>(static_cast<double>(micros) / 1e6); }

// 1/60 s becomes 16667 microseconds. Building the result with SecondsFromMicros is what lets Add's
// exact bit test accept it as a short step, up to one second.
float QuantizeStep(float seconds) {
  // Written as a negation so that NaN gives 0 too.
  if (!(seconds > 0)) return 0;
  return SecondsFromMicros(std::llround(static_cast<double>(seconds) * 1e6));
}

FrameEncoder::FrameEncoder(Vec2 viewSize, size_t reserveBytes) : view_(viewSize) { bytes_.reserve(reserveBytes); }

// Puts back the values a new FrameDecoder starts from; one left over would shift the first steps
// of the next recording.
void FrameEncoder::Restart(Vec2 viewSize) {
  bytes_.clear();
  lastDtBits_ = 0;
  lastMicros_ = 0;
  view_ = viewSize;
  frames_ = 0;
}

void FrameEncoder::Add(float dt, const PointerState& begun, const PointerState& p, Vec2 viewSize) {
  ByteWriter w(bytes_);
  const size_t tagAt = bytes_.size();
  // Holds the tag's place until the flags are known. It is found again by index, because appending
  // may move the string's storage.
  w.U8(0);
  uint8_t tag = 0;
  const uint32_t bits = std::bit_cast<uint32_t>(dt);
  const int64_t micros = std::llround(static_cast<double>(dt) * 1e6);
  // lastDtBits_ starts as the bits of 0.0f, so without the frame count a first step of zero would
  // pass for a repeat, which the decoder refuses.
  if (frames_ > 0 && bits == lastDtBits_) {
    tag = kStepSame;
  } else if (micros >= 0 && micros <= kMaxMicros && std::bit_cast<uint32_t>(SecondsFromMicros(micros)) == bits) {
    // Taken only when whole microseconds give back the very same float. After 16667, a step of
    // 16668 stores a change of 1, in one byte.
    tag = kStepMicros;
    w.Zigzag(micros - lastMicros_);
    lastMicros_ = micros;
  } else {
    tag = kStepRaw;
    w.F32(dt);
  }
  lastDtBits_ = bits;

  uint8_t mask = (p.down ? kDown : 0) | (p.up ? kUp : 0) | (p.held ? kHeld : 0) | (p.soundKey ? kSoundKey : 0);
  if (!(p.position == begun.position)) mask |= kPosition;
  if (!(p.delta == begun.delta)) mask |= kDelta;
  if (!SameTouches(p, begun)) mask |= kTouches;
  const uint8_t begunMask = (begun.down ? kDown : 0) | (begun.up ? kUp : 0) | (begun.held ? kHeld : 0) |
                            (begun.soundKey ? kSoundKey : 0);
  // begunMask never has the position, delta or touches bit, so a difference in any of them forces
  // the mask out, as does a changed button.
  if (mask != begunMask) {
    tag |= kPointer;
    w.U8(mask);
    if (mask & kPosition) w.F32(p.position.x), w.F32(p.position.y);
    if (mask & kDelta) w.F32(p.delta.x), w.F32(p.delta.y);
    if (mask & kTouches) {
      w.U8(static_cast<uint8_t>(p.touchCount));
      for (int i = 0; i < p.touchCount; ++i) {
        const Touch& t = p.touches[i];
        w.Zigzag(t.id);
        w.F32(t.position.x);
        w.F32(t.position.y);
        w.U8(static_cast<uint8_t>(t.phase));
      }
    }
  }
  if (!(viewSize == view_)) {
    tag |= kView;
    w.F32(viewSize.x);
    w.F32(viewSize.y);
    view_ = viewSize;
  }
  bytes_[tagAt] = static_cast<char>(tag);
  ++frames_;
}

FrameDecoder::FrameDecoder(std::string_view bytes, Vec2 viewSize) : bytes_(bytes), view_(viewSize) {}

bool FrameDecoder::done() const { return at_ == bytes_.size(); }

bool FrameDecoder::Next(float& dt, PointerState& p, Vec2& viewSize) {
  if (damaged_ || done()) return false;
  ByteReader r(bytes_.substr(at_));
  const size_t before = r.remaining();
  uint8_t tag;
  // Unknown tag bits count as damage, since the length of what they announce cannot be known.
  if (!r.U8(tag) || (tag & ~(kStepMask | kPointer | kView)) != 0) return Fail();
  switch (tag & kStepMask) {
    case kStepSame:
      // A first frame has no step to repeat.
      if (at_ == 0) return Fail();
      dt = std::bit_cast<float>(lastDtBits_);
      break;
    case kStepMicros: {
      int64_t change;
      // Two valid steps differ by at most kMaxMicros; checking that first also keeps the addition
      // from overflowing.
      if (!r.Zigzag(change) || change < -kMaxMicros || change > kMaxMicros) return Fail();
      const int64_t micros = lastMicros_ + change;
      if (micros < 0 || micros > kMaxMicros) return Fail();
      lastMicros_ = micros;
      dt = SecondsFromMicros(micros);
      break;
    }
    case kStepRaw:
      if (!r.F32(dt)) return Fail();
      break;
    default:
      return Fail();
  }
  if (!(dt >= 0 && dt <= kMaxRecordedStep)) return Fail();
  // Set for every kind of step, so a repeat can follow a raw one as well.
  lastDtBits_ = std::bit_cast<uint32_t>(dt);

  if (tag & kPointer) {
    uint8_t mask;
    if (!r.U8(mask) || (mask & ~(kDown | kUp | kHeld | kPosition | kDelta | kTouches | kSoundKey)) != 0)
      return Fail();
    // The buttons are replaced outright, while position, delta and touches keep what BeginFrame
    // left unless their bit is set.
    p.down = mask & kDown;
    p.soundKey = mask & kSoundKey;
    p.up = mask & kUp;
    p.held = mask & kHeld;
    if ((mask & kPosition) && !Point(r, p.position)) return Fail();
    if ((mask & kDelta) && !Point(r, p.delta)) return Fail();
    if (mask & kTouches) {
      uint8_t count;
      if (!r.U8(count) || count > PointerState::kMaxTouches) return Fail();
      p.touchCount = count;
      for (int i = 0; i < count; ++i) {
        Touch& t = p.touches[i];
        int64_t id;
        uint8_t phase;
        // The id is checked at 64 bits because the cast to int below would silently change a
        // larger one.
        if (!r.Zigzag(id) || id < INT32_MIN || id > INT32_MAX || !Point(r, t.position) || !r.U8(phase) ||
            phase > static_cast<uint8_t>(TouchPhase::Canceled))
          return Fail();
        t.id = static_cast<int>(id);
        t.phase = static_cast<TouchPhase>(phase);
      }
    }
  }
  if (tag & kView) {
    Vec2 view;
    if (!Point(r, view) || !(view.x >= 1 && view.y >= 1)) return Fail();
    view_ = view;
  }
  viewSize = view_;
  // Moves on only once the whole frame is accepted. A failed frame leaves at_ at its start, though
  // dt and the pointer may already be partly overwritten.
  at_ += before - r.remaining();
  return true;
}

}  // namespace platform
