/*
 * Advances animations held in a pool of reusable slots and writes their values to scene objects or
 * through setters. A factory call takes a slot, fills it in and returns a handle. Update then
 * steps the live slots that no sequence owns, while a sequence steps its own tweens one at a time
 * and hands unused time to the next step. Start values are read when a tween first runs, not when
 * it is made. Ending a slot only marks it dead and bumps its generation, because callbacks may end
 * or create tweens mid-step; Sweep recycles dead slots once busy_ is back to zero.
 */
#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace platform {

// The underlying type must match the declaration in the header. Sequences share the pool and the
// id type with tweens, which is why Kill, IsActive and AppendStep check the kind.
enum class TweenEngine::Kind : uint8_t { Move, MoveAxis, Jump, Shake, Scale, Float, Vector, Sequence };

namespace {

// Negative, so it cannot be mistaken for left-over time, which is zero or more.
constexpr float kRunning = -1;  // a step's result while the tween has not ended
enum StepType { kStepTween, kStepInterval, kStepCallback };

// One entry of a sequence. Intervals use duration and elapsed, callbacks use action; a tween step
// holds only the id, as its timing lives in its own slot.
struct SequenceStep {
  int type = kStepTween;
  TweenId tween;
  float duration = 0;
  float elapsed = 0;
  Action action;
};

// Returns a reference into v, so that Apply can overwrite one coordinate in place.
float& AxisOf(Vec3& v, Axis axis) { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; }

Vec3 Snapped(Vec3 v, bool snap) { return snap ? Vec3{std::round(v.x), std::round(v.y), std::round(v.z)} : v; }

Vec3 GetPosition(const SceneObject& o, Space space) {
  return space == Space::World ? o.position() : o.localPosition();
}

void SetPosition(SceneObject& o, Space space, Vec3 p) {
  if (space == Space::World)
    o.SetPosition(p);
  else
    o.SetLocalPosition(p);
}

// A direction that leaves the reverse of previous by up to maxDegrees, about a random axis.
Vec3 NextShakeDirection(Vec3 previous, float maxDegrees) {
  // With no previous swing to reverse, any direction will do.
  if (previous == Vec3::Zero()) return Rng().OnUnitSphere();
  // The cross product gives an axis at right angles to previous, so the whole angle drawn counts
  // as deviation. With maxDegrees 90 the result lies between straight back and sideways.
  Vec3 axis = Normalized(Cross(previous, Rng().OnUnitSphere()));
  // A random vector parallel to previous yields no axis, so Up is tried instead.
  if (axis == Vec3::Zero()) axis = Normalized(Cross(previous, Vec3::Up()));
  return Quat::AngleAxis(Rng().Range(-maxDegrees, maxDegrees), axis) * -previous;
}

}  // namespace

// State of one tween or sequence; which fields matter depends on kind. Acquire resets everything
// except the generation and the capacity of steps, so a new field needs a default that suits a
// fresh tween.
struct TweenEngine::Slot {
  // Starts at 1 because Find treats generation 0 as no tween.
  uint32_t generation = 1;
  bool live = false;
  bool started = false;
  bool owned = false;  // runs as a step of a sequence
  // Tells a tween that never had a target from one whose target has been destroyed; only the
  // latter is ended early.
  bool hasTarget = false;
  bool snap = false;
  bool fadeOut = false;
  Kind kind = Kind::Move;
  Space space = Space::World;
  Axis axis = Axis::X;
  Ease ease = kDefaultEase;
  LoopMode loopMode = LoopMode::Restart;
  // Total number of passes, at least 1, or -1 to run forever.
  int loops = 1;
  int hops = 1;
  // The shake segment whose end points are in shakeFrom and shakeTo; -1 before the first one.
  int segment = -1;
  // elapsed counts from the first update and includes the delay.
  float duration = 0, delay = 0, elapsed = 0;
  float power = 0, vibrato = 0, randomness = 0;
  // Tweens of a single number (MoveAxis, Float) keep it in the x of from and to, whichever axis
  // they move.
  Vec3 from, to, strength, shakeFrom, shakeTo, shakeDir;
  Ref<Object> target;
  FloatGetter getter;
  FloatSetter setter;
  VectorGetter vectorGetter;
  VectorSetter vectorSetter;
  Action onStart, onUpdate, onComplete;
  std::vector<SequenceStep> steps;
  // The step in progress; the ones before it are finished or have been started for the last time.
  size_t stepIndex = 0;
};

// Value tweens hold an owner of any kind; the others move a scene object.
SceneObject* TweenEngine::MovedObject(const Slot& s) {
  // An owner need not be a SceneObject, so the cast below is only valid for the kinds whose target
  // came in through MakeTween.
  const bool value = s.kind == Kind::Float || s.kind == Kind::Vector;
  return value ? nullptr : static_cast<SceneObject*>(s.target.get());
}

TweenEngine::TweenEngine() {
  free_.reserve(kSlotsPerChunk);
  freeSequences_.reserve(kSlotsPerChunk);
  active_.reserve(kSlotsPerChunk);
  chunks_.push_back(std::make_unique<Slot[]>(kSlotsPerChunk));
  // Pushed in reverse because slots are taken from the back: index 0 is handed out first.
  for (uint32_t i = kSlotsPerChunk; i > 0; --i) free_.push_back(i - 1);
}

TweenEngine::~TweenEngine() = default;

TweenEngine::Slot& TweenEngine::At(uint32_t index) const {
  // Index 300, for example, is slot 44 of chunk 1.
  return chunks_[index / kSlotsPerChunk][index % kSlotsPerChunk];
}

TweenEngine::Slot* TweenEngine::Find(TweenId id) {
  return const_cast<Slot*>(static_cast<const TweenEngine*>(this)->Find(id));
}

const TweenEngine::Slot* TweenEngine::Find(TweenId id) const {
  if (id.generation == 0 || id.index >= Capacity()) return nullptr;
  const Slot& s = At(id.index);
  // Finish bumps the generation, so an old handle still fails here after its slot has been given
  // to a new tween.
  return s.live && s.generation == id.generation ? &s : nullptr;
}

bool TweenEngine::Alive(uint32_t index, uint32_t generation) const {
  return Find(TweenId{index, generation}) != nullptr;
}

uint32_t TweenEngine::TakeFreeSlot(bool sequence) {
  if (free_.empty() && freeSequences_.empty()) {
    // Read before the new chunk is added, so it is the index of that chunk's first slot: 256 when
    // one chunk exists.
    const uint32_t base = static_cast<uint32_t>(Capacity());
    chunks_.push_back(std::make_unique<Slot[]>(kSlotsPerChunk));
    for (uint32_t i = kSlotsPerChunk; i > 0; --i) free_.push_back(base + i - 1);
  }
  // Sequences prefer slots that held one, whose step lists already have room; tweens the others.
  std::vector<uint32_t>& preferred = sequence ? freeSequences_ : free_;
  // Falls back to the other list, so the pool grows only when both are empty.
  std::vector<uint32_t>& list = !preferred.empty() ? preferred : sequence ? free_ : freeSequences_;
  const uint32_t index = list.back();
  list.pop_back();
  return index;
}

uint32_t TweenEngine::Acquire(Kind kind) {
  const uint32_t index = TakeFreeSlot(kind == Kind::Sequence);
  Slot& s = At(index);
  // Carried across the reset below; starting again at 1 would bring handles from the slot's
  // earlier lives back to life.
  const uint32_t generation = s.generation;
  std::vector<SequenceStep> steps = std::move(s.steps);  // keep the capacity
  s = Slot{};
  s.generation = generation;
  s.steps = std::move(steps);
  s.kind = kind;
  s.live = true;
  // During an Update this lands beyond the count it took at the start, so the new tween first
  // moves on the next one.
  active_.push_back(index);
  return index;
}

Tween TweenEngine::MakeTween(Kind kind, SceneObject* target, float duration) {
  const uint32_t index = Acquire(kind);
  Slot& s = At(index);
  s.duration = std::max(0.0f, duration);
  if (target) {
    s.target = Ref<Object>(target);
    s.hasTarget = true;
  }
  return Tween(this, TweenId{index, s.generation});
}

// Ends the slot's life at once (handles go stale); its storage is recycled by the next safe sweep.
void TweenEngine::Finish(Slot& slot) {
  if (!slot.live) return;
  slot.live = false;
  // On overflow the generation skips 0, which is reserved for the empty handle.
  if (++slot.generation == 0) slot.generation = 1;
  // Ending a sequence ends its unfinished tweens too. Steps that already ran have stale ids, which
  // Find rejects. The recursion is one level deep, as AppendStep refuses nested sequences.
  for (const SequenceStep& step : slot.steps)
    if (Slot* child = step.type == kStepTween ? Find(step.tween) : nullptr) Finish(*child);
}

void TweenEngine::Release(Slot& slot) {
  // Drops the callables, and whatever they captured, as soon as the slot is recycled instead of
  // when it is next used.
  slot.getter = nullptr;
  slot.setter = nullptr;
  slot.vectorGetter = nullptr;
  slot.vectorSetter = nullptr;
  slot.onStart = nullptr;
  slot.onUpdate = nullptr;
  slot.onComplete = nullptr;
  // clear keeps the capacity, which Sweep then uses to choose the free list.
  slot.steps.clear();
  slot.target = nullptr;
}

void TweenEngine::Sweep() {
  // A callback may be running from a slot that has just died. Releasing it now would destroy the
  // callable under its own feet, so the sweep is left to the outermost call.
  if (busy_ > 0) return;
  size_t kept = 0;
  for (uint32_t index : active_) {
    Slot& s = At(index);
    if (s.live) {
      // Compacts in place and keeps creation order, which is also the order of updates.
      active_[kept++] = index;
    } else {
      Release(s);
      (s.steps.capacity() > 0 ? freeSequences_ : free_).push_back(index);
    }
  }
  active_.resize(kept);
}

// Runs a callback with sweeping held off and reports whether the tween survived it. The callback
// may kill its own tween, so callers with work left must stop when this returns false.
bool TweenEngine::Fire(const Action& action, uint32_t index, uint32_t generation) {
  if (action) {
    ++busy_;
    action();
    --busy_;
  }
  return Alive(index, generation);
}

Tween TweenEngine::Move(SceneObject& target, Vec3 to, float duration, Space space) {
  Tween t = MakeTween(Kind::Move, &target, duration);
  Slot& s = *Find(t.id());
  s.to = to;
  s.space = space;
  return t;
}

Tween TweenEngine::MoveAxis(SceneObject& target, Axis axis, float to, float duration, Space space) {
  Tween t = MakeTween(Kind::MoveAxis, &target, duration);
  Slot& s = *Find(t.id());
  s.to.x = to;
  s.axis = axis;
  s.space = space;
  return t;
}

Tween TweenEngine::Jump(SceneObject& target, Vec3 to, float power, int hops, float duration, bool snap,
                        Space space) {
  Tween t = MakeTween(Kind::Jump, &target, duration);
  Slot& s = *Find(t.id());
  s.to = to;
  s.power = power;
  // At least one arc, so zero or negative hops act as 1.
  s.hops = std::max(1, hops);
  s.snap = snap;
  s.space = space;
  return t;
}

Tween TweenEngine::Shake(SceneObject& target, float duration, Vec3 strength, float vibrato, float randomness,
                         bool snap, bool fadeOut) {
  Tween t = MakeTween(Kind::Shake, &target, duration);
  Slot& s = *Find(t.id());
  s.strength = strength;
  s.vibrato = std::max(0.0f, vibrato);
  s.randomness = randomness;
  s.snap = snap;
  s.fadeOut = fadeOut;
  return t;
}

Tween TweenEngine::Scale(SceneObject& target, Vec3 to, float duration) {
  Tween t = MakeTween(Kind::Scale, &target, duration);
  Find(t.id())->to = to;
  return t;
}

Tween TweenEngine::MakeValueTween(Kind kind, float duration, Ref<Object> owner) {
  Tween t = MakeTween(kind, nullptr, duration);
  Slot& s = *Find(t.id());
  // Goes by the id, so that a tween made without an owner is not taken for one whose owner is
  // gone.
  s.hasTarget = !owner.id().IsNone();
  s.target = owner;
  return t;
}

Tween TweenEngine::Float(FloatGetter get, FloatSetter set, float to, float duration, Ref<Object> owner) {
  Tween t = MakeValueTween(Kind::Float, duration, owner);
  Slot& s = *Find(t.id());
  s.getter = std::move(get);
  s.setter = std::move(set);
  s.to.x = to;
  return t;
}

Tween TweenEngine::FadeGroup(CanvasGroup& group, float to, float duration) {
  Ref<CanvasGroup> g = &group;
  // The group is also passed as owner, so StepTween checks that it still exists before each step.
  return Float([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration, Ref<Object>(&group));
}

Tween TweenEngine::FadeColorAlpha(MeshRenderer& renderer, const char* property, float to, float duration) {
  Ref<MeshRenderer> r = &renderer;
  return Float([r, property] { return r->material().GetColor(property).a; },
               [r, property](float a) {
                 Material& m = r->material();
                 // Reads the whole colour again on every step and replaces only alpha, so changes
                 // made to red, green or blue meanwhile are kept.
                 Rgba c = m.GetColor(property);
                 c.a = a;
                 m.SetColor(property, c);
               },
               to, duration, Ref<Object>(&renderer));
}

Tween TweenEngine::Vector(VectorGetter get, VectorSetter set, Vec3 to, float duration, Ref<Object> owner) {
  Tween t = MakeValueTween(Kind::Vector, duration, owner);
  Slot& s = *Find(t.id());
  s.vectorGetter = std::move(get);
  s.vectorSetter = std::move(set);
  s.to = to;
  return t;
}

Sequence TweenEngine::NewSequence() {
  const uint32_t index = Acquire(Kind::Sequence);
  return Sequence(this, TweenId{index, At(index).generation});
}

// Reads the start value on the first step after the delay, so a tween that follows another in a
// sequence starts from where that one left the object.
void TweenEngine::Begin(Slot& s) {
  s.started = true;
  auto* obj = MovedObject(s);
  switch (s.kind) {
    case Kind::Move:
    case Kind::Jump:
      s.from = GetPosition(*obj, s.space);
      break;
    case Kind::MoveAxis: {
      Vec3 p = GetPosition(*obj, s.space);
      s.from.x = AxisOf(p, s.axis);
      break;
    }
    case Kind::Shake:
      s.from = obj->localPosition();
      break;
    case Kind::Scale:
      s.from = obj->localScale();
      break;
    case Kind::Float:
      s.from.x = s.getter ? s.getter() : 0.0f;
      break;
    case Kind::Vector:
      s.from = s.vectorGetter ? s.vectorGetter() : Vec3::Zero();
      break;
    case Kind::Sequence:
      break;
  }
}

// linear is the progress through the current pass (already reversed on a yoyo's way back).
void TweenEngine::Apply(Slot& s, float linear) {
  const float eased = Evaluate(s.ease, linear);
  auto* obj = MovedObject(s);
  switch (s.kind) {
    case Kind::Move:
      SetPosition(*obj, s.space, Snapped(Lerp(s.from, s.to, eased), s.snap));
      break;
    case Kind::MoveAxis: {
      // Reads the current position each time, so the other two coordinates keep what other tweens
      // or code gave them.
      Vec3 p = GetPosition(*obj, s.space);
      AxisOf(p, s.axis) = s.from.x + (s.to.x - s.from.x) * eased;
      SetPosition(*obj, s.space, p);
      break;
    }
    case Kind::Jump: {
      const float hop = linear * static_cast<float>(s.hops);
      // Position within the current hop, from 0 to 1. With 2 hops, linear 0.25 gives hop 0.5 and u
      // 0.5, where the arc 4 * u * (1 - u) reaches its full height of power.
      const float u = linear >= 1 ? 0 : hop - std::floor(hop);
      const Vec3 arc = Vec3::Up() * (s.power * 4 * u * (1 - u));
      // The path follows the eased progress while the arc follows linear time, so easing does not
      // squeeze the hops together.
      SetPosition(*obj, s.space, Snapped(Lerp(s.from, s.to, eased) + arc, s.snap));
      break;
    }
    case Kind::Shake:
      obj->SetLocalPosition(Snapped(s.from + ShakeOffset(s, eased), s.snap));
      break;
    case Kind::Scale:
      obj->SetLocalScale(Lerp(s.from, s.to, eased));
      break;
    case Kind::Float:
      if (s.setter) s.setter(s.from.x + (s.to.x - s.from.x) * eased);
      break;
    case Kind::Vector:
      if (s.vectorSetter) s.vectorSetter(Lerp(s.from, s.to, eased));
      break;
    case Kind::Sequence:
      break;
  }
}

// The swing goes from one random offset to the next, one segment per direction change; the last
// segment returns to zero so the shake ends where it began.
Vec3 TweenEngine::ShakeOffset(Slot& s, float eased) {
  // A vibrato of 10 over 0.5 seconds gives 5 segments. An eased progress of 0.5 then makes x 2.5:
  // halfway through segment 2.
  const int segments = std::max(1, static_cast<int>(std::lround(s.vibrato * s.duration)));
  const float x = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
  const int segment = std::min(static_cast<int>(x), segments - 1);
  if (segment != s.segment) {
    // Continues from the last swing's end only when the segments follow on. After a long frame
    // that skipped some, or a restarted loop, the swing begins at zero.
    s.shakeFrom = segment == s.segment + 1 ? s.shakeTo : Vec3::Zero();
    if (segment == segments - 1) {
      s.shakeTo = Vec3::Zero();
    } else {
      s.shakeDir = NextShakeDirection(s.shakeDir, s.randomness);
      // With 5 segments the swings have strengths 1, 0.8, 0.6 and 0.4, and the fifth returns to
      // zero.
      const float fade = s.fadeOut ? 1 - static_cast<float>(segment) / static_cast<float>(segments) : 1;
      s.shakeTo = platform::Scale(s.shakeDir, s.strength) * fade;
    }
    s.segment = segment;
  }
  return Lerp(s.shakeFrom, s.shakeTo, x - static_cast<float>(segment));
}

// Advances one tween; returns the time left over past its end, or kRunning.
float TweenEngine::StepTween(uint32_t index, float dt) {
  Slot& s = At(index);
  const uint32_t gen = s.generation;
  // Checked before anything touches the target. The tween ends without OnComplete.
  if (s.hasTarget && !s.target) {
    Finish(s);
    return kRunning;
  }
  s.elapsed += dt;
  if (s.elapsed < s.delay) return kRunning;
  if (!s.started) {
    Begin(s);
    if (!Fire(s.onStart, index, gen)) return kRunning;
  }
  const float t = s.elapsed - s.delay;
  const float total = s.duration * static_cast<float>(s.loops);
  // A tween that loops forever is never done. One with zero duration and a finite count is done on
  // its first step past the delay.
  const bool done = s.loops > 0 && t >= total;
  int loop = s.loops > 0 ? s.loops - 1 : 0;
  // Stays 1 when the tween is done or has no duration, so the exact end value is applied however
  // far the frame overshot.
  float local = 1;
  if (!done && s.duration > 0) {
    // With duration 1 and t 1.25 this is loop 1 at local 0.25; a yoyo runs that pass backwards and
    // applies 0.75.
    loop = static_cast<int>(t / s.duration);
    local = t / s.duration - static_cast<float>(loop);
  }
  const bool back = s.loopMode == LoopMode::Yoyo && loop % 2 == 1;
  Apply(s, back ? 1 - local : local);
  if (!Fire(s.onUpdate, index, gen) || !done) return kRunning;
  // Finished before OnComplete runs, so inside the callback the tween's handle is already stale.
  Finish(s);
  Fire(s.onComplete, index, s.generation);
  // Time past the end, which StepSequence gives to the next step: 0.35 seconds into a 0.3 second
  // tween leaves 0.05.
  return t - total;
}

bool TweenEngine::SequenceTargetGone(const Slot& s) const {
  for (const SequenceStep& step : s.steps) {
    const Slot* child = step.type == kStepTween ? Find(step.tween) : nullptr;
    // Finished tweens are no longer found, so losing the target of a past step does not matter,
    // while losing that of a later step ends the whole sequence.
    if (child && child->hasTarget && !child->target) return true;
  }
  return false;
}

float TweenEngine::StepSequence(uint32_t index, float dt) {
  Slot& s = At(index);
  const uint32_t gen = s.generation;
  if (SequenceTargetGone(s)) {
    Finish(s);
    return kRunning;
  }
  float remaining = dt;
  // One update can pass through several steps as long as time is left over. The size is read on
  // each round, so steps appended by a callback are picked up. A sequence still empty at its first
  // update completes at once.
  while (s.stepIndex < s.steps.size()) {
    SequenceStep& step = s.steps[s.stepIndex];
    if (step.type == kStepInterval) {
      step.elapsed += remaining;
      if (step.elapsed < step.duration) return kRunning;
      // An interval of 0.5 with 0.4 elapsed that receives 0.3 passes 0.2 on to the next step.
      remaining = step.elapsed - step.duration;
      ++s.stepIndex;
    } else if (step.type == kStepCallback) {
      // Moved on before the callback runs, so the callback is not repeated if it completes this
      // same sequence.
      ++s.stepIndex;
      const Action action = std::move(step.action);  // the step list may grow while it runs
      if (!Fire(action, index, gen)) return kRunning;
    } else {
      const TweenId child = step.tween;
      // A tween killed on its own earlier counts as a step that took no time.
      const float left = Find(child) ? StepTween(child.index, remaining) : 0.0f;
      // The child's callbacks may have killed this sequence, so check it before touching the steps
      // again.
      if (!Alive(index, gen)) return kRunning;
      if (Find(child)) return kRunning;
      // A child that died without completing returned kRunning; clamping keeps that -1 from being
      // subtracted from the following steps.
      remaining = std::max(0.0f, left);
      ++s.stepIndex;
    }
  }
  Finish(s);
  Fire(s.onComplete, index, s.generation);
  return remaining;
}

void TweenEngine::Update(float dt) {
  ++busy_;
  const size_t count = active_.size();  // tweens made during this update wait for the next
  for (size_t i = 0; i < count; ++i) {
    // Indexed rather than iterated, since callbacks can add to active_ and make it reallocate.
    // Nothing is removed while busy_ is raised, so positions stay put.
    const uint32_t index = active_[i];
    const Slot& s = At(index);
    // Tweens owned by a sequence are stepped by StepSequence; stepping them here as well would run
    // them out of turn.
    if (!s.live || s.owned) continue;
    if (s.kind == Kind::Sequence)
      StepSequence(index, dt);
    else
      StepTween(index, dt);
  }
  --busy_;
  Sweep();
}

// Jumps to the end whatever delay or passes remain. OnStart still runs first if the tween had not
// begun, since Apply needs the start value.
void TweenEngine::CompleteTween(uint32_t index) {
  Slot& s = At(index);
  const uint32_t gen = s.generation;
  if (s.hasTarget && !s.target) return Finish(s);
  if (!s.started) {
    Begin(s);
    if (!Fire(s.onStart, index, gen)) return;
  }
  // An even number of yoyo passes finishes back at the start value. A tween that loops forever has
  // no last pass and goes to its target.
  const bool endsBack = s.loopMode == LoopMode::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  Apply(s, endsBack ? 0.0f : 1.0f);
  Finish(s);
  Fire(s.onComplete, index, s.generation);
}

void TweenEngine::CompleteSequence(uint32_t index) {
  Slot& s = At(index);
  const uint32_t gen = s.generation;
  while (s.stepIndex < s.steps.size()) {
    // Begins with the step in progress and advances before running it, so a nested completion goes
    // on with the next step. Intervals are skipped.
    SequenceStep& step = s.steps[s.stepIndex++];
    if (step.type == kStepTween) {
      if (Find(step.tween)) CompleteTween(step.tween.index);
    } else if (step.type == kStepCallback) {
      const Action action = std::move(step.action);
      if (!Fire(action, index, gen)) return;
    }
    if (!Alive(index, gen)) return;
  }
  Finish(s);
  Fire(s.onComplete, index, s.generation);
}

void TweenEngine::Kill(Tween tween, bool complete) {
  Slot* s = Find(tween.id());
  if (!s || s->kind == Kind::Sequence) return;
  if (complete)
    CompleteTween(tween.id().index);
  else
    Finish(*s);
  Sweep();
}

void TweenEngine::Kill(Sequence sequence, bool complete) {
  Slot* s = Find(sequence.id());
  if (!s || s->kind != Kind::Sequence) return;
  if (complete)
    CompleteSequence(sequence.id().index);
  else
    Finish(*s);
  Sweep();
}

bool TweenEngine::Targets(const Slot& s, ObjectId target) const {
  if (s.kind != Kind::Sequence) return s.hasTarget && s.target.id() == target;
  for (const SequenceStep& step : s.steps) {
    const Slot* child = step.type == kStepTween ? Find(step.tween) : nullptr;
    if (child && Targets(*child, target)) return true;
  }
  return false;
}

void TweenEngine::KillAll(const SceneObject& target, bool complete) {
  // Holds off sweeping so that completion callbacks cannot shift active_ under the loop; they can
  // still kill later entries, hence the live check on each round.
  ++busy_;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    Slot& s = At(index);
    if (!s.live || s.owned || !Targets(s, target.id())) continue;
    if (!complete)
      Finish(s);
    else if (s.kind == Kind::Sequence)
      CompleteSequence(index);
    else
      CompleteTween(index);
  }
  --busy_;
  Sweep();
}

bool TweenEngine::IsActive(Tween tween) const {
  const Slot* s = Find(tween.id());
  return s && s->kind != Kind::Sequence;
}

bool TweenEngine::IsActive(Sequence sequence) const {
  const Slot* s = Find(sequence.id());
  return s && s->kind == Kind::Sequence;
}

size_t TweenEngine::ActiveCount() const {
  // Dead slots can stay in active_ until the next sweep, so its size would overstate. Tweens
  // inside a sequence count too: a sequence holding two unfinished tweens counts as three.
  return static_cast<size_t>(
      std::count_if(active_.begin(), active_.end(), [this](uint32_t i) { return At(i).live; }));
}

void TweenEngine::Reset() {
  for (uint32_t index : active_) Finish(At(index));
  // Does nothing when called from a callback; the slots are then recycled once the outer call
  // sweeps.
  Sweep();
}

void TweenEngine::AppendStep(TweenId sequence, int type, TweenId tween, float seconds, Action action) {
  Slot* s = Find(sequence);
  if (!s || s->kind != Kind::Sequence) return;
  if (type == kStepTween) {
    Slot* child = Find(tween);
    // Ignored without an error: a stale handle, a tween that already belongs to a sequence, or a
    // sequence. A second owner would step the same tween twice.
    if (!child || child->owned || child->kind == Kind::Sequence) return;
    child->owned = true;
  }
  // Slots that have held steps keep this room and go to freeSequences_, where later sequences find
  // them.
  if (s->steps.capacity() == 0) s->steps.reserve(8);
  s->steps.push_back(SequenceStep{type, tween, std::max(0.0f, seconds), 0, std::move(action)});
}

Tween& Tween::SetDelay(float seconds) {
  // A default handle has no engine and a stale one finds no slot; either way the call does nothing
  // and chaining goes on. The other setters follow the same pattern.
  if (auto* s = engine_ ? engine_->Find(id_) : nullptr) s->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* s = engine_ ? engine_->Find(id_) : nullptr) s->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopMode mode) {
  if (auto* s = engine_ ? engine_->Find(id_) : nullptr) {
    // Any negative count means forever, and 0 becomes a single pass.
    s->loops = count < 0 ? -1 : std::max(1, count);
    s->loopMode = mode;
  }
  return *this;
}

Tween& Tween::OnStart(Action action) {
  if (auto* s = engine_ ? engine_->Find(id_) : nullptr) s->onStart = std::move(action);
  return *this;
}

Tween& Tween::OnUpdate(Action action) {
  if (auto* s = engine_ ? engine_->Find(id_) : nullptr) s->onUpdate = std::move(action);
  return *this;
}

Tween& Tween::OnComplete(Action action) {
  if (auto* s = engine_ ? engine_->Find(id_) : nullptr) s->onComplete = std::move(action);
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  // Only the id is handed over and looked up in this sequence's engine, so the tween must come
  // from the same one.
  if (engine_) engine_->AppendStep(id_, kStepTween, tween.id(), 0, nullptr);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (engine_) engine_->AppendStep(id_, kStepInterval, TweenId{}, seconds, nullptr);
  return *this;
}

Sequence& Sequence::AppendCallback(Action action) {
  if (engine_) engine_->AppendStep(id_, kStepCallback, TweenId{}, 0, std::move(action));
  return *this;
}

Sequence& Sequence::OnComplete(Action action) {
  if (auto* s = engine_ ? engine_->Find(id_) : nullptr) {
    if (s->kind == TweenEngine::Kind::Sequence) s->onComplete = std::move(action);
  }
  return *this;
}

}  // namespace platform
