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
  e.generation = 0;
  // Destroying a coroutine whose body is on the stack would free the frame it runs in.
  if (e.running) return;
  if (e.handle) e.handle.destroy();
  e.handle = {};
}

size_t RoutineRunner::FreeSlot() {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].handle) return i;
  entries_.emplace_back();
  return entries_.size() - 1;
}

bool RoutineRunner::Resume(size_t i) {
  TimedRoutine::Handle h = entries_[i].handle;
  entries_[i].running = true;
  h.resume();
  // The body may have started routines (entries_ may have grown) or stopped this one.
  Entry& e = entries_[i];
  e.running = false;
  if (e.generation != 0 && !h.done()) return true;
  Kill(e);
  return false;
}

RoutineHandle RoutineRunner::Start(Behaviour& owner, TimedRoutine routine, double now, int64_t frame) {
  TimedRoutine::Handle h = routine.Release();
  if (!h) return {};
  // In its slot before the first run, so that a stop from inside the body finds it.
  size_t i = FreeSlot();
  const uint32_t generation = nextGeneration_++;
  entries_[i] = Entry{h, owner.id(), 0, frame, generation};
  if (!Resume(i)) return {};
  Schedule(entries_[i], now, frame);
  return {static_cast<uint32_t>(i), generation};
}

void RoutineRunner::Stop(RoutineHandle handle) {
  if (handle.generation != 0 && handle.index < entries_.size() &&
      entries_[handle.index].generation == handle.generation)
    Kill(entries_[handle.index]);
}

void RoutineRunner::StopAll(const Behaviour& owner) {
  for (Entry& e : entries_)
    if (e.generation != 0 && e.owner == owner.id()) Kill(e);
}

void RoutineRunner::StopEverything() {
  for (Entry& e : entries_) Kill(e);
}

void RoutineRunner::Update(double now, int64_t frame) {
  const size_t count = entries_.size();  // routines started during this step wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.generation == 0) continue;
    if (!ObjectTable::Find(e.owner)) {
      Kill(e);
      continue;
    }
    if (frame <= e.startFrame || now + kTimeEpsilon < e.resumeAt) continue;
    if (Resume(i)) Schedule(entries_[i], now, frame);
  }
}

size_t RoutineRunner::RunningCount() const {
  size_t n = 0;
  for (const Entry& e : entries_) n += e.handle && e.generation != 0 ? 1 : 0;
  return n;
}

}  // namespace platform
