#pragma once
// Base of data assets (level data, colour sets...). Loaded once per process from assets/; the loaded
// asset is never changed, a copy is a real copy.

#include <string>

namespace platform {

class DataAsset {
 public:
  virtual ~DataAsset() = default;
  /// The asset's name under assets/, without extension ("levels/level01").
  const std::string& assetName() const { return assetName_; }
  void set_assetName(std::string name) { assetName_ = std::move(name); }

 private:
  std::string assetName_;
};

}  // namespace platform
