#include "platform/core/coalescing_worker.h"

namespace platform {

#if HOPRACE_NO_THREADS

CoalescingWorker::~CoalescingWorker() = default;
void CoalescingWorker::Start() {}
void CoalescingWorker::Wait() {}

void CoalescingWorker::Ask() {
  asked_ = true;
  if (running_) return;  // asked from inside the job: one more run after this one
  running_ = true;
  while (asked_) {
    asked_ = false;
    job_();
  }
  running_ = false;
}

#else

CoalescingWorker::~CoalescingWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void CoalescingWorker::Start() {
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void CoalescingWorker::Ask() {
  {
    std::lock_guard lock(mutex_);
    asked_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void CoalescingWorker::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !asked_ && !busy_; });
}

void CoalescingWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Stopping still runs what was asked for: the last frame's work must reach the disk.
    wake_.wait(lock, [this] { return asked_ || stop_; });
    if (!asked_) return;
    asked_ = false;
    busy_ = true;
    lock.unlock();
    job_();
    lock.lock();
    busy_ = false;
    if (!asked_) idle_.notify_all();
  }
}

#endif

}  // namespace platform
