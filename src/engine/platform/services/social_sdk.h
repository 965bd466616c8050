#pragma once
// The social service. There is no network behind it: it only records that the game started it.

namespace platform {

class SocialSdk {
 public:
  /// Starts the service; counts the calls.
  void Initialize() { ++initializeCount_; }
  /// How many times Initialize has been called.
  int initializeCount() const { return initializeCount_; }

 private:
  int initializeCount_ = 0;
};

}  // namespace platform
