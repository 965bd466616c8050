#pragma once
// The persistent store of 32-bit integers under string keys, kept in settings.json in the save directory.
//
// Writes never touch the disk on the caller's thread. The host calls EndOfFrame once per frame: the
// frame's writes become one snapshot that a writer thread saves as one crash-safe replace (the previous
// version kept as settings.json.bak). A store locks its directory when it opens; a second game on the
// same directory says so once and keeps its values in memory only, for its whole run. A settings.json
// that cannot be read as a store is moved aside under a time-stamped name and the store falls back to
// the backup. The text written is compact and never larger than the reader accepts.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/save_dir_lock.h"
#include "platform/store/settings_file.h"
#include "platform/store/store_writer.h"

namespace platform {

/// What a game that cannot save tells its player (the HUD shows it, the warning quotes it).
inline constexpr std::string_view kLockedOutNotice = "progress is not saved while another copy runs";

class SettingsStore {
 public:
  /// Creates saveDir and locks it (settings.json.lock), then loads saveDir/settings.json; never throws
  /// for what the files hold and writes no store unless the file is damaged (then it is moved aside).
  /// This is also the load path to feed hostile files through.
  explicit SettingsStore(std::filesystem::path saveDir);
  /// Flushes: whatever was set reaches the disk before the store goes.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// The stored value, or defaultValue when the key is absent.
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  /// Every value held now.
  const SettingsValues& values() const { return values_; }
  /// True when the key holds a value.
  bool HasKey(std::string_view key) const;
  /// Stores the value in memory at once; it reaches the disk with the frame's other writes. On a write
  /// failure the value is kept in memory and the file on disk is left as it was. A change that would
  /// take the store past kMaxSettingsBytes is refused, with one warning.
  void SetInt(std::string_view key, int32_t value);

  /// Hands the writes since the last call to the writer as one snapshot; never waits on the disk. The
  /// host calls it at the end of every frame.
  void EndOfFrame();
  /// Writes everything set so far and waits until it is on disk or has failed (a failed earlier write is
  /// tried again). For exit and tests; a frame never calls it.
  void Flush();
  /// What the writer has done; settled after Flush.
  StoreStatus status() const;
  /// Another running game held the directory when this store opened: this one never writes.
  bool lockedOut() const { return lock_.state() == SaveDirLock::State::HeldElsewhere; }

  /// saveDir/settings.json.
  const std::filesystem::path& file() const { return file_; }

 private:
  std::string Lock();
  void Load(std::string cannotSave);
  void LoadBackup(const SettingsRead& main, bool mine);
  void HandOver();
  void Submit();
  void Report();

  std::filesystem::path dir_;
  std::filesystem::path file_;
  SaveDirLock lock_;  // before the writer: held until its thread has stopped
  SettingsValues values_;
  size_t bytes_ = 0;  // of the text SerializeSettings makes of values_
  std::unique_ptr<StoreWriter> writer_;
  std::string snapshot_;
  uint64_t changes_ = 0;
  uint64_t submitted_ = 0;
  uint64_t reportedAttempts_ = 0;
  long reportedFailures_ = 0;
  bool writerStarted_ = false;
  // A failing disk warns once, not on every write; so do a refused change and a backup left as it was.
  bool failureWarned_ = false;
  bool sizeWarned_ = false;
  bool backupWarned_ = false;
};

}  // namespace platform
