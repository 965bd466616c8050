#pragma once
// What a run records and what a replay plays: a run with a window (or --record) keeps its frames as
// played and writes them at exit; a run with --replay takes its seed, scene, settings, view, ghosts and
// every frame from the recording, in a save directory of its own that is removed afterwards, so the
// player's progress is neither read nor changed.

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "platform/input/pointer_state.h"
#include "platform/replay/frame_codec.h"
#include "platform/replay/ghost_library.h"
#include "platform/replay/recording.h"
#include "platform/scene/host.h"

namespace app {

class ReplaySession {
 public:
  /// Reads --replay (throws platform::RecordingError: exit 2) and starts working out the content's
  /// identity, which only a replay waits for here.
  ReplaySession(const Options& o, const std::filesystem::path& assetsDir, std::filesystem::path saveDir);
  /// Removes a replay's own save directory.
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  bool replaying() const { return replay_.has_value(); }
  uint64_t Seed(uint64_t otherwise) const { return replay_ ? replay_->seed : otherwise; }
  const std::string& Scene(const std::string& otherwise) const { return replay_ ? replay_->scene : otherwise; }
  const std::filesystem::path& saveDir() const { return saveDir_; }
  platform::Vec2 ViewSize(platform::Vec2 otherwise) const { return replay_ ? replay_->viewSize : otherwise; }
  /// A replay runs its recorded frames, or fewer.
  int64_t Frames(int64_t otherwise) const;
  platform::GhostLibrary* ghosts() { return ghosts_.get(); }
  /// The store found its directory held by another running game: this run keeps no recording and no
  /// ghost there (a --record file, named by the player, is still written).
  void StopSaving();

  /// Once the host is made, before the first scene loads: what the store starts from.
  void Start(platform::Host& host, uint64_t seed, const std::string& scene);
  /// Replaying: this frame's pointer (already begun), view and step from the recording.
  void NextReplayed(platform::Host& host, float& dt);
  /// Recording: the frame about to run, with the pointer as BeginFrame left it.
  void Note(float dt, const platform::PointerState& begun, platform::Host& host);
  /// After the run: writes the recording (--record: a failure throws; kept runs: it warns).
  void Finish();

 private:
  bool record_ = false;
  std::filesystem::path recordFile_;
  std::filesystem::path saveDir_;
  std::filesystem::path ownDir_;  // a replay's, removed at the end
  std::shared_future<uint64_t> contentHash_;  // worked out off the start-up's thread
  std::optional<platform::Recording> replay_;
  std::optional<platform::FrameDecoder> decoder_;
  platform::Recording made_;
  std::optional<platform::FrameEncoder> encoder_;
  bool outgrown_ = false;
  bool saving_ = true;  // a kept run that passed the space for replays: no longer recorded
  std::unique_ptr<platform::GhostLibrary> ghosts_;
};

}  // namespace app
