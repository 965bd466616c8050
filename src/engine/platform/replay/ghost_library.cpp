/*
 * Answers with the best race kept for a level and replaces it when a faster one is offered. Best
 * and Offer both go through Kept, which fills cache_ from the sealed file on the first request.
 * Offer leaves sealed bytes in pending_ for the worker, which runs Save; pendingMutex_ guards
 * pending_ and saveProblem_, the members both threads change. A replay bypasses cache and disk and
 * hands back its recorded answers.
 */
#include "platform/replay/ghost_library.h"

#include <fmt/format.h>
#include <system_error>

#include "platform/content/bounded_read.h"
#include "platform/core/coalescing_worker.h"
#include "platform/core/log.h"
#include "platform/replay/byte_io.h"
#include "platform/replay/replay_dir.h"
#include "platform/store/durable_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kMagic = "HGST";

fs::path FileOf(const fs::path& dir, int32_t level) { return dir / fmt::format("level{}.ghost", level); }

}  // namespace

namespace {

// The shared state outlives the promise, so get on the result returns at once.
std::shared_future<uint64_t> Ready(uint64_t value) {
  std::promise<uint64_t> p;
  p.set_value(value);
  return p.get_future().share();
}

}  // namespace

GhostLibrary::GhostLibrary(fs::path dir, std::string gameVersion, uint64_t contentHash)
    : GhostLibrary(std::move(dir), std::move(gameVersion), Ready(contentHash)) {}

GhostLibrary::GhostLibrary(fs::path dir, std::string gameVersion, std::shared_future<uint64_t> contentHash)
    : dir_(std::move(dir)), gameVersion_(std::move(gameVersion)), contentHash_(std::move(contentHash)) {
  // With no directory there is no worker, which is why Flush tests writer_ and Offer tests dir_
  // first.
  if (!dir_.empty()) writer_ = std::make_unique<CoalescingWorker>([this] { Save(); });
}

GhostLibrary::GhostLibrary(std::vector<GhostAnswer> replayed) : replaying_(true), replayed_(std::move(replayed)) {}

GhostLibrary::~GhostLibrary() { Flush(); }

std::string GhostLibrary::Seal(int32_t level, const std::string& track) const {
  std::string body;
  ByteWriter w(body);
  w.Str16(gameVersion_);
  w.U64(contentHash_.get());
  w.I32(level);
  w.U32(static_cast<uint32_t>(track.size()));
  w.Raw(track);
  return platform::Seal(kMagic, kFormat, body);
}

std::optional<std::string> GhostLibrary::Unseal(std::string_view file, int32_t level) const {
  const Unsealed u = platform::Unseal(file, kMagic, kFormat);
  if (u.problem != SealProblem::None) return std::nullopt;
  ByteReader r(u.body);
  std::string version;
  uint64_t content;
  int32_t keptLevel;
  uint32_t length;
  std::string_view track;
  if (!r.Str16(version, kMaxRecordedNameBytes) || !r.U64(content) || !r.I32(keptLevel) || !r.U32(length) ||
      !r.Raw(length, track) || !r.done())
    return std::nullopt;
  // The version is compared first, so a file from another one is turned away without waiting for
  // the content hash. The level check catches a file renamed to another level.
  if (version != gameVersion_ || content != contentHash_.get() || keptLevel != level) return std::nullopt;
  // Decoded only to prove that it can be; the bytes themselves are what is kept.
  if (!GhostTrack::Decode(track)) return std::nullopt;
  return std::string(track);
}

std::optional<std::string> GhostLibrary::Kept(int32_t level) {
  auto it = cache_.find(level);
  if (it != cache_.end()) return it->second;
  std::optional<std::string> track;
  if (!dir_.empty()) {
    // A link planted in the save directory is not followed.
    std::error_code ec;
    const fs::path file = FileOf(dir_, level);
    // A missing file fails this test quietly, so the warning is left for a regular file that
    // cannot be used.
    if (fs::symlink_status(file, ec).type() == fs::file_type::regular) {
      BoundedRead read = ReadAtMost(file, kMaxFileBytes);
      if (read.status == BoundedRead::Status::Ok) track = Unseal(read.text, level);
      if (!track) Warning(file.string() + ": not a best race of this game and content; ignored");
    }
  }
  // An empty result is cached too, so a missing or refused file is not read or warned about again.
  cache_[level] = track;
  return track;
}

std::optional<GhostTrack> GhostLibrary::Best(int32_t level) {
  GhostAnswer answer{level, {}};
  if (replaying_) {
    // A mismatch does not advance the position: with answers for levels 1 and 2, requests for 1,
    // 3, 2 give nothing for 3 and still serve 2.
    if (nextReplayed_ < replayed_.size() && replayed_[nextReplayed_].level == level)
      answer = replayed_[nextReplayed_++];
    else
      Warning(fmt::format("the replay asks for the ghost of level {}, which its recording did not", level));
  } else if (std::optional<std::string> kept = Kept(level)) {
    answer.track = std::move(*kept);
  }
  // An empty track is noted as well, so that a replay also repeats the answer "no ghost".
  answers_.push_back(answer);
  if (answer.track.empty()) return std::nullopt;
  return GhostTrack::Decode(answer.track);
}

bool GhostLibrary::Offer(int32_t level, const GhostTrack& track) {
  if (replaying_) return false;
  ReportSaveProblem();
  if (std::optional<std::string> kept = Kept(level)) {
    std::optional<GhostTrack> best = GhostTrack::Decode(*kept);
    // A tie keeps the old race. The kept time is rounded to microseconds, so the offered one
    // should be in KeptTime form: 61.2345668 would otherwise beat its own copy, 61.234567.
    if (best && best->finishTime <= track.finishTime) return false;
  }
  std::string bytes = track.Encode();
  if (!dir_.empty() && saving_) {
    {
      std::lock_guard lock(pendingMutex_);
      // Keyed by level, so a newer best replaces one the writer has not yet taken.
      pending_[level] = Seal(level, bytes);
    }
    writer_->Ask();
  }
  cache_[level] = std::move(bytes);
  return true;
}

void GhostLibrary::Flush() {
  if (writer_) writer_->Wait();
  ReportSaveProblem();
}

void GhostLibrary::Save() {
  std::map<int32_t, std::string> files;
  {
    std::lock_guard lock(pendingMutex_);
    // Takes the whole batch at once, so the lock is not held during disk work and Offer can queue
    // more meanwhile.
    files.swap(pending_);
  }
  if (auto problem = MakePrivateDirectory(dir_)) {
    Stash(*problem + "; the best race is not kept");
    // This batch is dropped; its races stay in cache_ for the rest of the run.
    return;
  }
  FlushCounter counter;
  for (const auto& [level, file] : files) {
    // A failure is noted and the loop goes on, so one level's file does not hold back the others.
    if (auto error = ReplaceFile(FileOf(dir_, level), file, counter))
      Stash(FileOf(dir_, level).string() + ": best race not kept (" + *error + ")");
  }
  // One sync after all the replacements covers the whole batch.
  if (auto error = SyncDirectory(dir_, counter)) Stash(dir_.string() + ": " + *error);
}

void GhostLibrary::Stash(std::string problem) {
  std::lock_guard lock(pendingMutex_);
  if (saveProblem_.empty()) saveProblem_ = std::move(problem);
}

// Warnings go out on the frame's thread, never from the writer's.
void GhostLibrary::ReportSaveProblem() {
  std::string problem;
  {
    std::lock_guard lock(pendingMutex_);
    // The swap also empties saveProblem_, so a failure is reported once and Stash can take the
    // next.
    problem.swap(saveProblem_);
  }
  if (!problem.empty()) Warning(problem);
}

uint64_t BytesIn(const fs::path& dir) {
  uint64_t total = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // symlink_status looks at the entry itself, so a link to a regular file is not counted.
    if (it->symlink_status(ec).type() == fs::file_type::regular) total += it->file_size(ec);
  }
  return total;
}

}  // namespace platform
