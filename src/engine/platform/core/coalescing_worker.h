#pragma once
// A thread that runs one job whenever it is asked to; asks that come while the job runs fold into one
// more run. It is how disk work leaves the frame's thread: the frame asks and never waits.
// Built with HOPRACE_NO_THREADS (the browser build, whose files live in memory until the page copies
// them out), an ask runs the job at once on the caller's thread instead.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class CoalescingWorker {
 public:
  explicit CoalescingWorker(std::function<void()> job) : job_(std::move(job)) {}
  /// Finishes a run that was asked for, then stops.
  ~CoalescingWorker();
  CoalescingWorker(const CoalescingWorker&) = delete;
  CoalescingWorker& operator=(const CoalescingWorker&) = delete;

  /// Starts the thread ahead of the first ask, so that the ask costs no thread creation.
  void Start();
  /// Asks for a run; never waits. The thread starts on the first ask if Start was not called.
  void Ask();
  /// Blocks until every run asked for is done.
  void Wait();

 private:
  void Run();

  std::function<void()> job_;
  bool asked_ = false;
#if HOPRACE_NO_THREADS
  bool running_ = false;
#else
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
#endif
};

}  // namespace platform
