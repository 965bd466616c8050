// The content loader on a fuzzed scene, template or data asset file, beside a copy of the shipped assets that
// it may refer to. Bad content must end in a ContentError, never in a crash, a hang or a sanitizer report.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "app/register_all.h"
#include "fuzz_dir.h"
#include "platform/content/content.h"
#include "platform/content/content_error.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  app::RegisterAllTypes();
  std::filesystem::copy(HOPRACE_SOURCE_ASSETS, fuzz::ScratchDir() / "assets",
                        std::filesystem::copy_options::recursive);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path assets = fuzz::ScratchDir() / "assets";
  fuzz::WriteBytes(assets / "scenes" / "Fuzz.json",
                   std::string_view(reinterpret_cast<const char*>(data), size));
  // The same bytes as a scene, then as a template or data asset file.
  try {
    platform::Content content(assets);
    content.SceneRoots("Fuzz");
  } catch (const platform::ContentError&) {
  }
  try {
    platform::Content content(assets);
    content.Asset("scenes/Fuzz");
  } catch (const platform::ContentError&) {
  }
  return 0;
}
