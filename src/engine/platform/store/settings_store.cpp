#include "platform/store/settings_store.h"

#include "platform/content/quoted.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/store/durable_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Describe(const SettingsRead& bak, const fs::path& bakFile) {
  if (bak.kind == SettingsRead::Kind::Good) return "; using the values of " + bakFile.string();
  if (bak.kind == SettingsRead::Kind::Missing) return "; no backup, starting empty";
  return "; the backup is unusable too (" + bak.problem + "), starting empty";
}

}  // namespace

SettingsStore::SettingsStore(fs::path saveDir)
    : dir_(saveDir.empty() ? fs::path(".") : std::move(saveDir)), file_(dir_ / "settings.json") {
  std::string cannotSave = Lock();
  Load(std::move(cannotSave));
}

SettingsStore::~SettingsStore() { Flush(); }

// At open, not at the first save: a game that starts second must never write, or its old values would
// roll back what the first one saves meanwhile. It keeps to memory for its whole run.
std::string SettingsStore::Lock() {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) return "cannot create the directory: " + ec.message();
  switch (lock_.Acquire(WithSuffix(file_, ".lock"))) {
    case SaveDirLock::State::Held:
      // No other writer can be using a temporary file: what is left came from a killed run.
      RemoveStaleTemporaries(file_);
      RemoveStaleTemporaries(WithSuffix(file_, ".bak"));
      return "";
    case SaveDirLock::State::HeldElsewhere:
      Warning(dir_.string() + ": " + std::string(kLockedOutNotice) + " (another copy of the game holds " +
              WithSuffix(file_, ".lock").filename().string() + ")");
      return "";  // never written: the store hands the writer nothing
    case SaveDirLock::State::Unlocked:
      break;
  }
  return lock_.error();
}

// Every way settings.json can fail to load takes the same road: moved aside, the backup tried, one
// warning, and the game starts. Only the holder of the lock moves anything.
void SettingsStore::Load(std::string cannotSave) {
  const bool mine = lock_.state() == SaveDirLock::State::Held;
  SettingsRead main = ReadSettingsFile(file_);
  if (main.kind == SettingsRead::Kind::Good) {
    values_ = std::move(main.values);
    writer_ = std::make_unique<StoreWriter>(file_, std::move(main.text), std::move(cannotSave));
  } else {
    writer_ = std::make_unique<StoreWriter>(file_, std::string(), std::move(cannotSave));
    LoadBackup(main, mine);
  }
  SerializeSettings(values_, snapshot_);
  bytes_ = snapshot_.size();
}

void SettingsStore::LoadBackup(const SettingsRead& main, bool mine) {
  const fs::path bakFile = WithSuffix(file_, ".bak");
  SettingsRead bak = ReadSettingsFile(bakFile);
  if (bak.kind == SettingsRead::Kind::Good) values_ = std::move(bak.values);
  // A run that ended between moving a damaged file aside and the next write leaves only the backup.
  if (main.kind == SettingsRead::Kind::Missing) {
    if (bak.kind != SettingsRead::Kind::Missing)
      Warning(file_.string() + ": missing" + Describe(bak, bakFile));
    return;
  }
  std::string message = file_.string() + ": " + main.problem;
  if (mine) {
    MovedAside moved = MoveAside(file_);
    message += moved.error.empty() ? "; moved aside as " + moved.name.filename().string()
                                   : "; could not move it aside (" + moved.error + ")";
  }
  Warning(message + Describe(bak, bakFile));
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::SetInt(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  // The text the writer would make, counted before the change: a store the reader would refuse is
  // never written.
  const size_t bytes = it != values_.end()
                           ? bytes_ - SerializedValueBytes(it->second) + SerializedValueBytes(value)
                           : bytes_ + SerializedEntryBytes(key, value) + (values_.empty() ? 0 : 1);
  if (bytes > kMaxSettingsBytes) {
    if (!sizeWarned_)
      Warning(file_.string() + ": " + Quoted(key) + " not stored: the store would pass its limit of " +
              std::to_string(kMaxSettingsBytes) + " bytes");
    sizeWarned_ = true;
    return;
  }
  bytes_ = bytes;
  if (it == values_.end()) it = values_.emplace(std::string(key), value).first;
  it->second = value;
  ++changes_;
  if (Trace::On()) Trace::Emit("store_write", {{"key", std::string(key)}, {"value", value}});
}

StoreStatus SettingsStore::status() const {
  StoreStatus s = writer_->status();
  s.lockedOut = lockedOut();
  return s;
}

void SettingsStore::Submit() {
  SerializeSettings(values_, snapshot_);
  writer_->Submit(snapshot_, changes_);
  submitted_ = changes_;
}

void SettingsStore::EndOfFrame() {
  // A frame loop runs: have the thread ready before a level end needs it.
  if (!writerStarted_ && !lockedOut()) {
    writer_->Start();
    writerStarted_ = true;
  }
  HandOver();
}

void SettingsStore::HandOver() {
  if (lockedOut()) return;
  if (writer_->attempts() != reportedAttempts_) Report();
  if (changes_ != submitted_) Submit();
}

void SettingsStore::Flush() {
  if (lockedOut()) return;
  HandOver();
  writer_->WaitIdle();
  Report();
  if (changes_ == 0 || status().savedChange == changes_) return;
  Submit();
  writer_->WaitIdle();
  Report();
}

// Warnings go out on the frame's thread, never from the writer's.
void SettingsStore::Report() {
  reportedAttempts_ = writer_->attempts();
  StoreStatus s = writer_->status();
  if (s.failures > reportedFailures_ && !failureWarned_)
    Warning(file_.string() + ": not saved (" + s.lastError + "); keeping the values in memory");
  reportedFailures_ = s.failures;
  failureWarned_ = s.failing;
  if (s.backupFailures > 0 && !backupWarned_)
    Warning(WithSuffix(file_, ".bak").string() + ": the backup was not replaced (" + s.backupError +
            "); " + file_.filename().string() + " was saved");
  backupWarned_ = s.backupFailures > 0;
}

}  // namespace platform
