#pragma once
// The player's best winning race of each level, for its ghost. Kept as DIR/levelN.ghost, one sealed
// file each ("HGST", format, game version, content identity, level, track); a file of another version
// or other content, or a damaged one, is no best. Saving a new best never waits on the disk: a writer
// thread does it with the store's durable rules (exclusive new file, 0600, flushed, renamed over).
//
// A replay serves the answers its recording was given instead, in the same order, and keeps nothing.

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/replay/ghost_track.h"
#include "platform/replay/recording.h"

namespace platform {

class CoalescingWorker;

class GhostLibrary {
 public:
  static constexpr uint16_t kFormat = 1;
  /// A kept best larger than this is damaged.
  static constexpr size_t kMaxFileBytes = 2 << 20;

  /// Bests kept in dir; an empty dir keeps them in memory only.
  GhostLibrary(std::filesystem::path dir, std::string gameVersion, uint64_t contentHash);
  /// The same with the identity still being worked out: it is waited for when a kept best is read or
  /// a new one sealed.
  GhostLibrary(std::filesystem::path dir, std::string gameVersion, std::shared_future<uint64_t> contentHash);
  /// Serves a recording's answers.
  explicit GhostLibrary(std::vector<GhostAnswer> replayed);
  /// Waits for the last save.
  ~GhostLibrary();
  GhostLibrary(const GhostLibrary&) = delete;
  GhostLibrary& operator=(const GhostLibrary&) = delete;

  /// The level's best race, if one is kept. Every answer is noted for the run's recording.
  std::optional<GhostTrack> Best(int32_t level);
  /// A won race: becomes the level's best when there is none or it finished sooner. True when it did.
  bool Offer(int32_t level, const GhostTrack& track);
  /// The answers given so far, in order.
  const std::vector<GhostAnswer>& answers() const { return answers_; }
  /// Waits until every best offered so far is on disk or has failed.
  void Flush();
  /// From now on a new best is kept in memory only: another running game owns the save directory.
  void StopSaving() { saving_ = false; }

  /// The sealed file of one best, and the reverse (nothing for a file that is not a usable best).
  std::string Seal(int32_t level, const std::string& track) const;
  std::optional<std::string> Unseal(std::string_view file, int32_t level) const;

 private:
  std::optional<std::string> Kept(int32_t level);
  void Save();
  void Stash(std::string problem);
  void ReportSaveProblem();

  std::filesystem::path dir_;
  std::string gameVersion_;
  std::shared_future<uint64_t> contentHash_;
  bool replaying_ = false;
  bool saving_ = true;
  std::vector<GhostAnswer> replayed_;
  size_t nextReplayed_ = 0;
  std::vector<GhostAnswer> answers_;
  // Level -> the track's bytes; read from disk at most once a level.
  std::map<int32_t, std::optional<std::string>> cache_;
  std::mutex pendingMutex_;
  std::map<int32_t, std::string> pending_;  // sealed files waiting for the writer
  std::string saveProblem_;                 // the writer's first failure, for the frame's thread
  std::unique_ptr<CoalescingWorker> writer_;  // last: stops before the members it uses go
};

/// Bytes held by the regular files directly in dir (0 when there is none).
uint64_t BytesIn(const std::filesystem::path& dir);

}  // namespace platform
