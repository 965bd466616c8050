#pragma once
// Value animation over time. The frame loop calls Update once per frame; tweens move scene objects or
// drive any float through a getter and a setter. Tweens live in a pool of slots and are reached by
// generation-checked handles, so creating one costs no heap allocation once the pool is warm, and a
// tween whose target is destroyed ends silently. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/inplace_function.h"
#include "platform/core/math.h"
#include "platform/scene/object.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"

namespace platform {

class SceneObject;
class CanvasGroup;
class MeshRenderer;

/// Which position a move reads and writes.
enum class Space { World, Local };
enum class Axis { X, Y, Z };

class TweenEngine {
 public:
  using FloatGetter = InplaceFunction<float()>;
  using FloatSetter = InplaceFunction<void(float)>;
  using VectorGetter = InplaceFunction<Vec3()>;
  using VectorSetter = InplaceFunction<void(Vec3)>;

  static constexpr size_t kSlotsPerChunk = 256;

  TweenEngine();
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  /// Moves target's position to `to`.
  Tween Move(SceneObject& target, Vec3 to, float duration, Space space = Space::World);
  /// Moves one coordinate of target's position; the other two are left to whatever else moves them.
  Tween MoveAxis(SceneObject& target, Axis axis, float to, float duration, Space space = Space::World);
  /// MoveAxis on X, Y or Z.
  Tween MoveX(SceneObject& t, float x, float duration, Space s = Space::World) {
    return MoveAxis(t, Axis::X, x, duration, s);
  }
  Tween MoveY(SceneObject& t, float y, float duration, Space s = Space::World) {
    return MoveAxis(t, Axis::Y, y, duration, s);
  }
  Tween MoveZ(SceneObject& t, float z, float duration, Space s = Space::World) {
    return MoveAxis(t, Axis::Z, z, duration, s);
  }
  /// Moves target to `to` along the straight path (eased) plus `hops` arcs rising `power` above it,
  /// ending exactly at `to`. The arcs keep even time, so one hop peaks at half the duration. Snapping
  /// rounds every coordinate to a whole number.
  Tween Jump(SceneObject& target, Vec3 to, float power, int hops, float duration, bool snap = false,
             Space space = Space::World);
  /// Shakes target's local position around where it starts and ends there. `vibrato` is direction
  /// changes per second; each new direction leaves the reverse of the previous one by up to
  /// `randomness` degrees; `fadeOut` shrinks the swing towards the end.
  Tween Shake(SceneObject& target, float duration, Vec3 strength, float vibrato = 10, float randomness = 90,
              bool snap = false, bool fadeOut = true);
  /// Tweens target's local scale.
  Tween Scale(SceneObject& target, Vec3 to, float duration);
  /// Tweens target's local scale to a uniform scale.
  Tween Scale(SceneObject& target, float to, float duration) {
    return Scale(target, Vec3::One() * to, duration);
  }
  /// Tweens a float from get() to `to` through set. With an owner, the tween ends silently once the
  /// owner is destroyed, so set may safely capture it.
  Tween Float(FloatGetter get, FloatSetter set, float to, float duration, Ref<Object> owner = nullptr);
  /// Tweens a vector from get() to `to` through set, with an owner as for Float.
  Tween Vector(VectorGetter get, VectorSetter set, Vec3 to, float duration, Ref<Object> owner = nullptr);
  /// Fades a group's opacity to `to`; ends silently with the group.
  Tween FadeGroup(CanvasGroup& group, float to, float duration);
  /// Fades the alpha of a colour property ("_BaseColor", say) of the renderer's own material instance,
  /// so that other objects sharing the material keep theirs; ends silently with the renderer.
  /// `property` must outlive the tween (a literal).
  Tween FadeColorAlpha(MeshRenderer& renderer, const char* property, float to, float duration);
  /// A new, empty sequence; it starts on the next Update.
  Sequence NewSequence();

  /// Stops a tween; with complete, it first jumps to its end and runs OnComplete.
  void Kill(Tween tween, bool complete = false);
  /// Stops a sequence and its tweens; with complete, the rest of its steps run at once, then OnComplete.
  void Kill(Sequence sequence, bool complete = false);
  /// Kills every tween of target and every sequence with a tween of target.
  void KillAll(const SceneObject& target, bool complete = false);
  bool IsActive(Tween tween) const;
  bool IsActive(Sequence sequence) const;
  /// Tweens and sequences that are running or waiting.
  size_t ActiveCount() const;
  /// Slots in the pool (for benchmarks and tests).
  size_t Capacity() const { return chunks_.size() * kSlotsPerChunk; }

  /// Advances everything by dt seconds. Tweens made by callbacks during it start updating next time.
  void Update(float dt);
  /// Stops and discards every tween and sequence, without callbacks.
  void Reset();

 private:
  friend class Tween;
  friend class Sequence;
  struct Slot;
  enum class Kind : uint8_t;

  Tween MakeValueTween(Kind kind, float duration, Ref<Object> owner);
  Slot* Find(TweenId id);
  const Slot* Find(TweenId id) const;
  Slot& At(uint32_t index) const;
  uint32_t TakeFreeSlot(bool sequence);
  uint32_t Acquire(Kind kind);
  Tween MakeTween(Kind kind, SceneObject* target, float duration);
  void Finish(Slot& slot);
  void Release(Slot& slot);
  void Sweep();
  bool Fire(const Action& action, uint32_t index, uint32_t generation);
  bool Alive(uint32_t index, uint32_t generation) const;

  float StepTween(uint32_t index, float dt);
  float StepSequence(uint32_t index, float dt);
  static SceneObject* MovedObject(const Slot& slot);
  void Begin(Slot& slot);
  void Apply(Slot& slot, float linear);
  Vec3 ShakeOffset(Slot& slot, float eased);
  bool SequenceTargetGone(const Slot& slot) const;
  bool Targets(const Slot& slot, ObjectId target) const;
  void CompleteTween(uint32_t index);
  void CompleteSequence(uint32_t index);
  void AppendStep(TweenId sequence, int type, TweenId tween, float seconds, Action action);

  std::vector<std::unique_ptr<Slot[]>> chunks_;  // chunks never move, so a slot outlives pool growth
  std::vector<uint32_t> free_;
  std::vector<uint32_t> freeSequences_;  // free slots whose step lists have capacity
  std::vector<uint32_t> active_;         // live slots in creation order, plus dead ones until the next sweep
  int busy_ = 0;                         // inside Update or a callback: dead slots are not reused yet
};

}  // namespace platform
