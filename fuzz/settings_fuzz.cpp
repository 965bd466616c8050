// The settings store on a fuzzed settings.json: whatever the file holds, the store opens, answers reads
// and never throws; and what it then writes (the input's values and a change of its own) reads back
// equal, within the reader's limit.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_dir.h"
#include "platform/store/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path save = fuzz::ScratchDir() / "save";
  std::filesystem::remove_all(save);  // what the last input moved aside
  std::filesystem::create_directories(save);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteBytes(save / "settings.json", bytes);
  platform::SettingsValues written;
  {
    platform::SettingsStore store(save);
    for (const char* key : {"level", "coins", "failedLevel", "lastLevel"}) store.GetInt(key, 0);
    // A key made of the input's first bytes (as printable ASCII and control characters: the game's keys
    // are its own words), so that odd keys are written too.
    std::string key(bytes.substr(0, 24));
    for (char& c : key) c = static_cast<char>(static_cast<unsigned char>(c) % 0x7f);
    store.SetInt(key, static_cast<int32_t>(size));
    store.SetInt("level", store.GetInt("level", 0) ^ 1);
    store.Flush();
    if (store.status().failing || store.lockedOut()) std::abort();
    written = store.values();
  }
  if (std::filesystem::file_size(save / "settings.json") > platform::kMaxSettingsBytes) std::abort();
  platform::SettingsStore reread(save);
  if (reread.values() != written) std::abort();
  return 0;
}
