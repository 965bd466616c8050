#pragma once
// What a run records and what a replay plays: a run with a window (or --record) keeps its frames as
// played and writes them at exit; a run with --replay takes its seed, scene, settings, view, ghosts and
// every frame from the recording, in a save directory of its own that is removed afterwards, so the
// player's progress is neither read nor changed.
//
// Each race is kept too, from its scene's load to its cleared panel, with what the frames before left
// behind (RecordedStart), so that it can be shared as a link and replayed on its own: its replay runs
// the first scene until the race's scene loads, and there puts the clock, the generator, the pointer
// and the screen's tint back as they were.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/input/pointer_state.h"
#include "platform/replay/frame_codec.h"
#include "platform/replay/ghost_library.h"
#include "platform/replay/race_recorder.h"
#include "platform/replay/recording.h"
#include "platform/scene/host.h"

namespace app {

class ReplaySession final : public platform::RaceRecorder {
 public:
  /// The most a race's frames may take; a longer race is not kept (its link would be too long anyway).
  static constexpr size_t kRaceFrameBytes = 256 << 10;
  /// Frames a race's replay may run before its scene loads.
  static constexpr int kMaxLeadInFrames = 600;

  /// Reads --replay (throws platform::RecordingError: exit 2) or --open-link (a link that cannot be
  /// played is kept as linkProblem()) and starts working out the content's identity
  /// (on a worker thread), which a replay or a link waits for here.
  ReplaySession(const Options& o, const std::filesystem::path& assetsDir, std::filesystem::path saveDir);
  /// Removes a replay's own save directory.
  ~ReplaySession() override;
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  bool replaying() const { return replay_.has_value(); }
  /// The replay is of a race (a link's, or a race-N.hrec): its level.
  const platform::RecordedStart* replayedRace() const {
    return replay_ && replay_->start.race() ? &replay_->start : nullptr;
  }
  /// Why --open-link's link is not played; empty when it is, or when there was none.
  const std::string& linkProblem() const { return linkProblem_; }
  uint64_t Seed(uint64_t otherwise) const { return replay_ ? replay_->seed : otherwise; }
  const std::string& Scene(const std::string& otherwise) const { return replay_ ? replay_->scene : otherwise; }
  const std::filesystem::path& saveDir() const { return saveDir_; }
  platform::Vec2 ViewSize(platform::Vec2 otherwise) const { return replay_ ? replay_->viewSize : otherwise; }
  /// A replay runs its recorded frames, or fewer (a race's, and the frames that lead to it).
  int64_t Frames(int64_t otherwise) const;
  platform::GhostLibrary* ghosts() { return ghosts_.get(); }
  /// The store found its directory held by another running game: this run keeps no recording and no
  /// ghost there (a --record file, named by the player, is still written).
  void StopSaving();
  /// Where a shared race's link goes (the web page); without one nothing can be shared.
  void set_linkSink(std::function<void(const std::string&)> sink) { linkSink_ = std::move(sink); }

  /// Once the host is made, before the first scene loads: what the store starts from.
  void Start(platform::Host& host, uint64_t seed, const std::string& scene);
  /// Every scene load, as soon as its objects are copied in: a race starts (recording), or the
  /// replayed race's start is reached (replaying).
  void SceneLoaded(platform::Host& host, const std::string& scene);
  /// Replaying: this frame's pointer (already begun), view and step from the recording; false once
  /// every recorded frame has run.
  bool NextReplayed(platform::Host& host, float& dt);
  /// Recording: the frame about to run, with the pointer as BeginFrame left it.
  void Note(float dt, const platform::PointerState& begun, platform::Host& host);
  /// After the run: writes the recording (--record: a failure throws; kept runs: it warns) and the
  /// --record-races files (a failure throws).
  void Finish();

  void RaceCleared(int32_t levelAsset, int32_t levelCounter) override;
  bool CanShare() const override;
  void ShareLastRace() override;

 private:
  void StartReplay(platform::Recording recording, const std::string& name);
  void WriteRaces() const;

  bool record_ = false;
  std::filesystem::path recordFile_;
  std::filesystem::path saveDir_;
  std::filesystem::path ownDir_;  // a replay's, removed at the end
  std::shared_future<uint64_t> contentHash_;  // worked out off the start-up's thread
  std::optional<platform::Recording> replay_;
  std::string replayName_;
  std::optional<platform::FrameDecoder> decoder_;
  bool awaitingRace_ = false;  // a race's replay before its scene loaded
  int leadInFrames_ = 0;
  std::string linkProblem_;
  platform::Recording made_;
  std::optional<platform::FrameEncoder> encoder_;
  bool outgrown_ = false;
  bool saving_ = true;  // a kept run that passed the space for replays: no longer recorded
  std::unique_ptr<platform::GhostLibrary> ghosts_;

  // The race being recorded, from its scene's load; open until its cleared panel.
  bool racing_ = false;
  bool raceOpen_ = false;
  platform::Recording race_;
  size_t raceFirstAnswer_ = 0;
  std::optional<platform::FrameEncoder> raceFrames_;
  std::optional<platform::Recording> lastRace_;
  mutable std::optional<std::string> lastLink_;  // made when first asked for
  std::filesystem::path raceDir_;
  std::vector<platform::Recording> cleared_;  // for --record-races
  std::function<void(const std::string&)> linkSink_;
};

/// What the player reads when a shared link cannot be played (the game starts instead).
std::string LinkProblemNotice(const std::string& problem);

}  // namespace app
