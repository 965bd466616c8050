#pragma once
// A sound file and its length, loaded once and shared.

#include <string>

#include "platform/content/data_asset.h"

namespace platform {

template <typename T>
class TypeBuilder;

class AudioClip : public DataAsset {
 public:
  /// Sound file under assets/, e.g. "sounds/coin.wav".
  std::string file;
  /// Seconds.
  float length = 0;

  static void Reflect(TypeBuilder<AudioClip>& t);
};

}  // namespace platform
