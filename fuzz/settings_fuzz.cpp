// The settings store's load path on a fuzzed settings.json: whatever the file holds, the store opens,
// answers reads and never throws.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz_dir.h"
#include "platform/store/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path save = fuzz::ScratchDir() / "save";
  std::filesystem::remove_all(save);  // what the last input moved aside
  std::filesystem::create_directories(save);
  fuzz::WriteBytes(save / "settings.json", std::string_view(reinterpret_cast<const char*>(data), size));
  platform::SettingsStore store(save);
  for (const char* key : {"level", "coins", "failedLevel", "lastLevel"}) store.GetInt(key, 0);
  return 0;
}
