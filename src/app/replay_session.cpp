/*
 * Records a run and its races, or plays a recording back. The constructor picks the mode: a replay
 * file, a shared link, or normal play. In normal play Start opens the frame buffers, SceneLoaded
 * snapshots the state a race begins from, Note appends each frame, RaceCleared seals the race and
 * Finish writes the files. In a replay SceneLoaded restores that snapshot instead and NextReplayed
 * supplies the frames. Start must come before the first scene load, which uses the race buffer
 * made there.
 */
#include "app/replay_session.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "platform/content/bounded_read.h"
#include "platform/content/content_identity.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/renderer.h"
#include "platform/replay/replay_dir.h"
#include "platform/replay/share_link.h"
#include "platform/store/durable_file.h"
#include "platform/store/settings_file.h"
#include "platform/store/settings_store.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr float kLeadInStep = 1.0f / 60.0f;

fs::path MakeOwnDir() {
  std::string pattern = (fs::temp_directory_path() / "hoprace-replay-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern, so pattern is the new directory's path
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory for the replay in " + pattern);
  return pattern;
}

// The text after "#race=" when given a whole link; @FILE reads it from a file.
std::string LinkText(const std::string& given) {
  std::string text = given;
  if (text.starts_with("@")) {
    // The 2 characters beyond the longest link leave room for a closing "\r\n", stripped below.
    platform::BoundedRead read = platform::ReadAtMost(text.substr(1), platform::kMaxShareLinkChars + 2);
    if (read.status == platform::BoundedRead::Status::CannotRead)
      throw platform::RecordingError(text.substr(1) + ": cannot read it");
    text = std::move(read.text);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  }
  // "#race=" is 6 characters long, so "x#race=abc" gives "abc"; text without the marker is used as
  // it stands.
  if (const size_t at = text.find("#race="); at != std::string::npos) text = text.substr(at + 6);
  return text;
}

void WriteOrThrow(const fs::path& file, const std::string& bytes, platform::FlushCounter& counter) {
  if (auto error = platform::ReplaceFile(file, bytes, counter))
    throw std::runtime_error("cannot write " + file.string() + ": " + *error);
}

}  // namespace

std::string LinkProblemNotice(const std::string& problem) {
  return "This shared race cannot be played (" + problem + "). Here is the game instead.";
}

// The whole run is recorded with --record, and also in a windowed run that was given neither a
// replay nor a link.
ReplaySession::ReplaySession(const Options& o, const fs::path& assetsDir, fs::path saveDir)
    : record_(!o.recordFile.empty() || (!o.headless && o.replayFile.empty() && o.openLink.empty())),
      recordFile_(o.recordFile),
      saveDir_(std::move(saveDir)),
      contentHash_(platform::ContentIdentityLater(assetsDir)),
      raceDir_(o.raceDir) {
  if (!o.replayFile.empty()) {
    platform::Recording recording = platform::Recording::Load(o.replayFile);
    // The recording is compared with this build's version and content before any of it is used;
    // get() waits until the content hash is ready.
    recording.CheckMadeBy(HOPRACE_VERSION, contentHash_.get(), o.replayFile.string());
    StartReplay(std::move(recording), o.replayFile.string());
    return;
  }
  if (!o.openLink.empty()) {
    try {
      StartReplay(platform::OpenShareLink(LinkText(o.openLink), HOPRACE_VERSION, contentHash_.get()),
                  platform::kShareLinkName);
      return;
    } catch (const platform::RecordingError& e) {
      // The game starts as usual: a bad link costs the player nothing but the message.
      linkProblem_ = e.what();
    }
  }
  // Reached when nothing is replayed, as both replay branches return early. Races are captured one
  // by one if the run is recorded or a race directory was given.
  racing_ = record_ || !raceDir_.empty();
  ghosts_ = std::make_unique<platform::GhostLibrary>(saveDir_ / "ghosts", HOPRACE_VERSION, contentHash_);
}

void ReplaySession::StartReplay(platform::Recording recording, const std::string& name) {
  replay_ = std::move(recording);
  replayName_ = name;
  // A race's recording starts in the middle of a run, so the game must first load the race's scene
  // before the recorded frames apply.
  awaitingRace_ = replay_->start.race();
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

// ownDir_ is set by StartReplay alone, so a normal run's save directory is left in place. The
// error code overload is used because a destructor must not throw.
ReplaySession::~ReplaySession() {
  if (ownDir_.empty()) return;
  std::error_code ec;
  fs::remove_all(ownDir_, ec);
}

// An upper bound on the run's frames; a negative otherwise means no limit. For a recording of 900
// frames, 300 stays 300 and -1 gives 900, plus the lead-in allowance if it is a race.
int64_t ReplaySession::Frames(int64_t otherwise) const {
  if (!replay_) return otherwise;
  const int64_t recorded = replay_->frames + (replay_->start.race() ? kMaxLeadInFrames : 0);
  return otherwise >= 0 ? std::min<int64_t>(otherwise, recorded) : recorded;
}

void ReplaySession::Start(platform::Host& host, uint64_t seed, const std::string& scene) {
  made_.gameVersion = HOPRACE_VERSION;
  made_.seed = seed;
  made_.scene = scene;
  made_.viewSize = host.viewSize();
  // Made once and restarted at each scene load. It does not depend on record_, since
  // --record-races alone needs it too.
  if (racing_) raceFrames_.emplace(host.viewSize(), kRaceFrameBytes);
  if (!record_) return;
  // Copied before the first frame changes them: a replay of the run starts from these values.
  made_.store = host.store().values();
  // A kept run never outgrows the space for replays, so that room reserved once holds it all and no
  // frame allocates; a run past it stops recording.
  encoder_.emplace(host.viewSize(), recordFile_.empty() ? platform::kReplayCapBytes : size_t{64} << 10);
}

void ReplaySession::SceneLoaded(platform::Host& host, const std::string& scene) {
  if (replay_) {
    // The snapshot is restored once, at the first load of the race's own scene; loads before and
    // after it pass through.
    if (!awaitingRace_ || scene != replay_->start.scene) return;
    const platform::RecordedStart& s = replay_->start;
    // Starts from the host's current clock, so that fields the recording does not set keep their
    // values.
    platform::GameTime clock = host.time();
    clock.frame = s.frame;
    clock.time = s.time;
    clock.fixedTime = s.fixedTime;
    clock.deltaTime = s.deltaTime;
    host.RestoreClock(clock, s.physicsCarry);
    platform::Rng().Restore(s.rng);
    if (host.hasRenderer()) host.renderer().settings().screenTint = s.screenTint;
    host.pointer() = s.pointer;
    awaitingRace_ = false;
    return;
  }
  // Each scene load opens a race afresh, even if the previous one was not cleared, so a retry
  // holds the frames since its own load.
  if (!racing_) return;
  // Only the store's values and the race's start are copied here, once a load; a frame copies nothing.
  raceOpen_ = true;
  race_.gameVersion = made_.gameVersion;
  // Worked out at start-up on a worker thread, long done by a race's first load.
  race_.contentHash = contentHash_.get();
  race_.seed = made_.seed;
  race_.scene = made_.scene;
  race_.viewSize = host.viewSize();
  platform::RecordedStart& s = race_.start;
  s.scene = scene;
  s.frame = host.time().frame;
  s.time = host.time().time;
  s.fixedTime = host.time().fixedTime;
  s.deltaTime = host.time().deltaTime;
  s.physicsCarry = host.physicsCarry();
  s.rng = platform::Rng().State();
  s.screenTint = host.hasRenderer() ? host.renderer().settings().screenTint : platform::Rgba{0, 0, 0, 0};
  s.pointer = host.pointer();
  race_.store = host.store().values();
  // Marks how many ghost answers came before this race. With 3 so far and 2 more during the race,
  // RaceCleared copies entries 3 and 4.
  raceFirstAnswer_ = ghosts_ ? ghosts_->answers().size() : 0;
  raceFrames_->Restart(host.viewSize());
}

// Takes the pointer both as the frame began and as it stands now. In a replay neither buffer is
// active and the call does nothing.
void ReplaySession::Note(float dt, const platform::PointerState& begun, platform::Host& host) {
  if (raceOpen_) {
    raceFrames_->Add(dt, begun, host.pointer(), host.viewSize());
    // Tested after the frame is added, so the race is given up while there are still up to 256
    // bytes for one more frame.
    if (raceFrames_->bytes().size() > kRaceFrameBytes - 256) raceOpen_ = false;  // too long to keep
  }
  if (!encoder_) return;
  encoder_->Add(dt, begun, host.pointer(), host.viewSize());
  // The cap applies to runs kept automatically; a file named with --record may grow past it.
  // Dropping the encoder also makes Finish skip the write, and outgrown_ has it warn.
  if (recordFile_.empty() && encoder_->bytes().size() > platform::kReplayCapBytes - 4096) {
    encoder_.reset();
    outgrown_ = true;
  }
}

// Sets up the next frame's step, view and input; false means the recording has ended. The lead-in
// count is bounded so that a race whose scene does not load ends in an error instead of running
// on.
bool ReplaySession::NextReplayed(platform::Host& host, float& dt) {
  if (awaitingRace_) {
    // The frames that lead to the race: no input, the scripted step; the race's start replaces
    // whatever they leave.
    if (++leadInFrames_ > kMaxLeadInFrames)
      throw platform::RecordingError(replayName_ + ": its race never started (the scene \"" +
                                     replay_->start.scene + "\" did not load)");
    dt = kLeadInStep;
    host.set_viewSize(replay_->viewSize);
    return true;
  }
  platform::Vec2 view;
  if (decoder_->done()) return false;
  // Decode checked every frame before the run, so this cannot fail.
  if (!decoder_->Next(dt, host.pointer(), view)) throw std::logic_error("the replay ran past its recording");
  host.set_viewSize(view);
  return true;
}

void ReplaySession::RaceCleared(int32_t levelAsset, int32_t levelCounter) {
  if (!raceOpen_) return;
  // Closed first, so a second call before the next scene load does nothing. A race that grew too
  // long was closed by Note and is not kept either.
  raceOpen_ = false;
  race_.start.levelAsset = levelAsset;
  race_.start.levelCounter = levelCounter;
  race_.ghosts.clear();
  if (ghosts_)
    race_.ghosts.assign(ghosts_->answers().begin() + static_cast<long>(raceFirstAnswer_), ghosts_->answers().end());
  race_.frames = raceFrames_->frames();
  race_.frameBytes = raceFrames_->bytes();
  // A copy, because race_ is refilled at the next scene load while this race can still be shared.
  lastRace_ = race_;
  // The cached link belongs to the race before.
  lastLink_.reset();
  if (!raceDir_.empty()) cleared_.push_back(race_);
}

// Builds the link text at the first call after a race and keeps it, so asking again is cheap. An
// empty text means the race has no link to share, and it is cached as well.
bool ReplaySession::CanShare() const {
  if (!linkSink_ || !lastRace_) return false;
  if (!lastLink_) lastLink_ = platform::ShareLinkText(*lastRace_);
  return !lastLink_->empty();
}

void ReplaySession::ShareLastRace() {
  // CanShare also fills lastLink_, so it must run before the link is read.
  if (CanShare()) linkSink_(*lastLink_);
}

// Stops what is kept in the save directory, the ghosts and the run's replay. Files asked for with
// --record or --record-races are still written.
void ReplaySession::StopSaving() {
  saving_ = false;
  if (ghosts_) ghosts_->StopSaving();
}

void ReplaySession::WriteRaces() const {
  if (raceDir_.empty()) return;
  std::error_code ec;
  // An error here is not reported at once: the first write into the directory fails and throws.
  fs::create_directories(raceDir_, ec);
  platform::FlushCounter counter;
  for (size_t i = 0; i < cleared_.size(); ++i) {
    const std::string name = "race-" + std::to_string(i + 1);
    WriteOrThrow(raceDir_ / (name + ".hrec"), cleared_[i].Encode(), counter);
    WriteOrThrow(raceDir_ / (name + ".link"), platform::ShareLinkText(cleared_[i]), counter);
  }
  // One sync after the loop covers all the files written into the directory.
  platform::SyncDirectory(raceDir_, counter);
}

// Ghosts and races are written first, as they do not depend on the run's own encoder, which may be
// absent.
void ReplaySession::Finish() {
  if (ghosts_) ghosts_->Flush();
  WriteRaces();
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
    // A bare file name has an empty parent path, which stands for the working directory.
    fs::path dir = recordFile_.parent_path();
    platform::SyncDirectory(dir.empty() ? fs::path(".") : dir, counter);
    return;
  }
  // Failing to write the file named by --record throws above, but a replay kept automatically
  // costs a warning at most. The size of the ghosts directory is passed along with it.
  if (!saving_) return;
  if (auto error = platform::KeepRecording(saveDir_ / "replays", bytes, platform::BytesIn(saveDir_ / "ghosts")))
    platform::Warning("the run's recording is not kept: " + *error);
}

}  // namespace app
