#include "app/replay_session.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "platform/content/content_identity.h"
#include "platform/core/log.h"
#include "platform/replay/replay_dir.h"
#include "platform/store/durable_file.h"
#include "platform/store/settings_file.h"
#include "platform/store/settings_store.h"

namespace app {
namespace {

namespace fs = std::filesystem;

fs::path MakeOwnDir() {
  std::string pattern = (fs::temp_directory_path() / "hoprace-replay-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory for the replay in " + pattern);
  return pattern;
}

}  // namespace

ReplaySession::ReplaySession(const Options& o, const fs::path& assetsDir, fs::path saveDir)
    : record_(!o.recordFile.empty() || (!o.headless && o.replayFile.empty())),
      recordFile_(o.recordFile),
      saveDir_(std::move(saveDir)),
      contentHash_(platform::ContentIdentityLater(assetsDir)) {
  if (o.replayFile.empty()) {
    ghosts_ = std::make_unique<platform::GhostLibrary>(saveDir_ / "ghosts", HOPRACE_VERSION, contentHash_);
    return;
  }
  replay_ = platform::Recording::Load(o.replayFile);
  replay_->CheckMadeBy(HOPRACE_VERSION, contentHash_.get(), o.replayFile.string());
  ghosts_ = std::make_unique<platform::GhostLibrary>(replay_->ghosts);
  decoder_.emplace(replay_->frameBytes, replay_->viewSize);
  // The store starts from the recorded values, in a directory of the replay's own.
  ownDir_ = saveDir_ = MakeOwnDir();
  std::string text;
  platform::SerializeSettings(replay_->store, text);
  platform::FlushCounter counter;
  if (auto error = platform::ReplaceFile(saveDir_ / "settings.json", text, counter))
    throw std::runtime_error("cannot prepare the replay: " + *error);
}

ReplaySession::~ReplaySession() {
  if (ownDir_.empty()) return;
  std::error_code ec;
  fs::remove_all(ownDir_, ec);
}

int64_t ReplaySession::Frames(int64_t otherwise) const {
  if (!replay_) return otherwise;
  return otherwise >= 0 ? std::min<int64_t>(otherwise, replay_->frames) : replay_->frames;
}

void ReplaySession::Start(platform::Host& host, uint64_t seed, const std::string& scene) {
  if (!record_) return;
  made_.gameVersion = HOPRACE_VERSION;
  made_.seed = seed;
  made_.scene = scene;
  made_.viewSize = host.viewSize();
  made_.store = host.store().values();
  // A kept run never outgrows the space for replays, so that room reserved once holds it all and no
  // frame allocates; a run past it stops recording.
  encoder_.emplace(host.viewSize(), recordFile_.empty() ? platform::kReplayCapBytes : size_t{64} << 10);
}

void ReplaySession::Note(float dt, const platform::PointerState& begun, platform::Host& host) {
  if (!encoder_) return;
  encoder_->Add(dt, begun, host.pointer(), host.viewSize());
  if (recordFile_.empty() && encoder_->bytes().size() > platform::kReplayCapBytes - 4096) {
    encoder_.reset();
    outgrown_ = true;
  }
}

void ReplaySession::NextReplayed(platform::Host& host, float& dt) {
  platform::Vec2 view;
  // Decode checked every frame before the run, so this cannot fail.
  if (!decoder_->Next(dt, host.pointer(), view)) throw std::logic_error("the replay ran past its recording");
  host.set_viewSize(view);
}

void ReplaySession::StopSaving() {
  saving_ = false;
  if (ghosts_) ghosts_->StopSaving();
}

void ReplaySession::Finish() {
  if (ghosts_) ghosts_->Flush();
  if (outgrown_) platform::Warning("the run's recording is not kept: it outgrew the space kept for replays");
  if (!encoder_) return;
  made_.contentHash = contentHash_.get();
  made_.ghosts = ghosts_->answers();
  made_.frames = encoder_->frames();
  made_.frameBytes = encoder_->bytes();
  const std::string bytes = made_.Encode();
  if (!recordFile_.empty()) {
    platform::FlushCounter counter;
    if (auto error = platform::ReplaceFile(recordFile_, bytes, counter))
      throw std::runtime_error("cannot write the recording to " + recordFile_.string() + ": " + *error);
    fs::path dir = recordFile_.parent_path();
    platform::SyncDirectory(dir.empty() ? fs::path(".") : dir, counter);
    return;
  }
  if (!saving_) return;
  if (auto error = platform::KeepRecording(saveDir_ / "replays", bytes, platform::BytesIn(saveDir_ / "ghosts")))
    platform::Warning("the run's recording is not kept: " + *error);
}

}  // namespace app
