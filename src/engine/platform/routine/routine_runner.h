#pragma once
// Owns the started routines and resumes them in the frame loop's routine step.

#include <vector>

#include "platform/routine/timed_routine.h"
#include "platform/scene/object.h"

namespace platform {

class Behaviour;

class RoutineRunner {
 public:
  RoutineRunner();
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  /// Runs the routine to its first wait now; keeps it if it did not finish.
  RoutineHandle Start(Behaviour& owner, TimedRoutine routine, double now, int64_t frame);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& owner);
  void StopEverything();
  /// Resumes every routine whose wait has ended; drops those whose owner is gone.
  void Update(double now, int64_t frame);
  size_t RunningCount() const;

 private:
  struct Entry {
    TimedRoutine::Handle handle;
    ObjectId owner;
    double resumeAt = 0;
    int64_t startFrame = 0;
    uint32_t generation = 0;  // 0 once stopped
    bool running = false;     // its body is executing: a stop only marks it, the resume ends it
  };
  void Schedule(Entry& e, double now, int64_t frame);
  void Kill(Entry& e);
  size_t FreeSlot();
  /// Resumes the routine in slot i; false when it finished or was stopped (the slot is then free).
  bool Resume(size_t i);
  std::vector<Entry> entries_;
  uint32_t nextGeneration_ = 1;
};

}  // namespace platform
