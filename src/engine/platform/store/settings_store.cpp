#include "platform/store/settings_store.h"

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
  Load();
}

SettingsStore::~SettingsStore() { Flush(); }

// Every way settings.json can fail to load takes the same road: moved aside, the backup tried, one
// warning, and the game starts.
void SettingsStore::Load() {
  SettingsRead main = ReadSettingsFile(file_);
  if (main.kind == SettingsRead::Kind::Good) {
    values_ = std::move(main.values);
    writer_ = std::make_unique<StoreWriter>(file_, std::move(main.text));
    return;
  }
  writer_ = std::make_unique<StoreWriter>(file_, std::string());
  const fs::path bakFile = WithSuffix(file_, ".bak");
  SettingsRead bak = ReadSettingsFile(bakFile);
  if (bak.kind == SettingsRead::Kind::Good) values_ = std::move(bak.values);
  // A run that ended between moving a damaged file aside and the next write leaves only the backup.
  if (main.kind == SettingsRead::Kind::Missing) {
    if (bak.kind != SettingsRead::Kind::Missing)
      Warning(file_.string() + ": missing" + Describe(bak, bakFile));
    return;
  }
  MovedAside moved = MoveAside(file_);
  std::string message = file_.string() + ": " + main.problem;
  message += moved.error.empty() ? "; moved aside as " + moved.name.filename().string()
                                 : "; could not move it aside (" + moved.error + ")";
  Warning(message + Describe(bak, bakFile));
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::SetInt(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), value).first;
  it->second = value;
  ++changes_;
  if (Trace::On()) Trace::Emit("store_write", {{"key", std::string(key)}, {"value", value}});
}

void SettingsStore::Submit() {
  SerializeSettings(values_, snapshot_);
  writer_->Submit(snapshot_, changes_);
  submitted_ = changes_;
}

void SettingsStore::EndOfFrame() {
  // A frame loop runs: have the thread ready before a level end needs it.
  if (!writerStarted_) {
    writer_->Start();
    writerStarted_ = true;
  }
  HandOver();
}

void SettingsStore::HandOver() {
  if (writer_->attempts() != reportedAttempts_) Report();
  if (changes_ != submitted_ && !lockOutWarned_) Submit();
}

void SettingsStore::Flush() {
  HandOver();
  writer_->WaitIdle();
  Report();
  if (changes_ == 0 || status().savedChange == changes_ || lockOutWarned_) return;
  Submit();
  writer_->WaitIdle();
  Report();
}

// Warnings go out on the frame's thread, never from the writer's.
void SettingsStore::Report() {
  reportedAttempts_ = writer_->attempts();
  StoreStatus s = writer_->status();
  if (s.lockedOut && !lockOutWarned_) {
    Warning(dir_.string() +
            ": another running game is saving here; this one keeps its progress in memory "
            "and does not save");
    lockOutWarned_ = true;
  }
  if (s.lockedOut) return;
  if (s.failures > reportedFailures_ && !failureWarned_)
    Warning(file_.string() + ": not saved (" + s.lastError + "); keeping the values in memory");
  reportedFailures_ = s.failures;
  failureWarned_ = s.failing;
}

}  // namespace platform
