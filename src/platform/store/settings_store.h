#pragma once
// The persistent store of 32-bit integers under string keys, kept in settings.json in the save directory.
// Every write replaces the file atomically after keeping the last good version as settings.json.bak; a
// damaged file is moved aside as settings.json.damaged and the store falls back to the backup.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class SettingsStore {
 public:
  /// Loads saveDir/settings.json; never throws for what the files hold and writes nothing unless the file
  /// is damaged (then it is moved aside).
  explicit SettingsStore(std::filesystem::path saveDir);

  /// The stored value, or defaultValue when the key is absent.
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  /// True when the key holds a value.
  bool HasKey(std::string_view key) const;
  /// Stores the value and writes the whole store to disk at once; on a write failure the value is kept in
  /// memory and the file on disk is left as it was.
  void SetInt(std::string_view key, int32_t value);

  /// saveDir/settings.json.
  const std::filesystem::path& file() const { return file_; }

 private:
  using Values = std::map<std::string, int32_t, std::less<>>;
  void Load();
  void Write();

  std::filesystem::path dir_;
  std::filesystem::path file_;
  Values values_;
  // Set when settings.json on disk holds good content worth keeping as the backup.
  bool fileGood_ = false;
  // A failing disk warns once, not on every write.
  bool writeFailureWarned_ = false;
};

}  // namespace platform
