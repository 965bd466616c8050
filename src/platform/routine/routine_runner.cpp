#include "platform/routine/routine_runner.h"

#include "platform/scene/behaviour.h"

namespace platform {
namespace {
// Game time is a sum of frame lengths; a wait of 1.75 s must end on frame 105 at 60 Hz, not 106.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineRunner::RoutineRunner() { entries_.reserve(64); }
RoutineRunner::~RoutineRunner() { StopEverything(); }

void RoutineRunner::Schedule(Entry& e, double now, int64_t frame) {
  e.resumeAt = now + e.handle.promise().waitSeconds;
  e.startFrame = frame;
}

void RoutineRunner::Kill(Entry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.generation = 0;
}

RoutineHandle RoutineRunner::Start(Behaviour& owner, TimedRoutine routine, double now, int64_t frame) {
  TimedRoutine::Handle h = routine.Release();
  if (!h) return {};
  h.resume();
  if (h.done()) {
    h.destroy();
    return {};
  }
  Entry e{h, owner.id(), 0, 0, nextGeneration_++};
  Schedule(e, now, frame);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].handle) {
      entries_[i] = e;
      return {static_cast<uint32_t>(i), e.generation};
    }
  }
  entries_.push_back(e);
  return {static_cast<uint32_t>(entries_.size() - 1), e.generation};
}

void RoutineRunner::Stop(RoutineHandle handle) {
  if (handle.index < entries_.size() && entries_[handle.index].generation == handle.generation &&
      handle.generation != 0)
    Kill(entries_[handle.index]);
}

void RoutineRunner::StopAll(const Behaviour& owner) {
  for (Entry& e : entries_)
    if (e.handle && e.owner == owner.id()) Kill(e);
}

void RoutineRunner::StopEverything() {
  for (Entry& e : entries_) Kill(e);
}

void RoutineRunner::Update(double now, int64_t frame) {
  const size_t count = entries_.size();  // routines started during this step wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.handle) continue;
    auto* owner = static_cast<Behaviour*>(ObjectTable::Find(e.owner));
    if (!owner) {
      Kill(e);
      continue;
    }
    if (frame <= e.startFrame || now + kTimeEpsilon < e.resumeAt) continue;
    TimedRoutine::Handle h = e.handle;
    h.resume();
    // The body may have started routines (entries_ may have grown) or stopped this one.
    Entry& again = entries_[i];
    if (again.handle != h) continue;
    if (h.done())
      Kill(again);
    else
      Schedule(again, now, frame);
  }
}

size_t RoutineRunner::RunningCount() const {
  size_t n = 0;
  for (const Entry& e : entries_) n += e.handle ? 1 : 0;
  return n;
}

}  // namespace platform
