/*
 * Covers ghost tracks as encoded bytes, the library that keeps the fastest track of a level, and
 * the folder of recordings held under a size cap. Hop makes the sample track, which goes through
 * Encode and Decode or is offered to a GhostLibrary. A library built on a directory saves its best
 * and loads it again later, while one built from a list of answers gives them out in order. Tests
 * that touch the disk use TempDir, which makes a fresh folder and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/replay/ghost_library.h"
#include "platform/replay/ghost_track.h"
#include "platform/replay/replay_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A hop along +Z off the origin, turning as it goes, at uneven frames.
GhostTrack Hop(double finish, float x = 1.5f) {
  GhostTrack t;
  double time = 0;
  for (int i = 0; i < 40; ++i) {
    const float f = static_cast<float>(i) / 39.0f;
    const float angle = 0.6f * f;
    t.samples.push_back({time, {x, 0.5f + std::sin(f * 3.14159f), 3.0f + 7.5f * f},
                         {0, std::sin(angle / 2), 0, std::cos(angle / 2)}});
    // Uneven but always rising, as decoding requires. The last of the 40 samples falls at about
    // 0.629 s.
    time += (i % 3 == 0) ? 0.021 : 0.0137;
  }
  // The finish time is kept apart from the samples, so tests can offer the same path as a faster
  // or slower win.
  t.finishTime = finish;
  return t;
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ghost_test.XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer, and
    // pattern holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form does not throw, so a failed cleanup cannot break out of TearDown.
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

TEST(GhostTrack, PlaysBackWithinAMillimetreAndInterpolatesBetweenFrames) {
  const GhostTrack made = Hop(0.69);
  const std::optional<GhostTrack> back = GhostTrack::Decode(made.Encode());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->samples.size(), made.samples.size());
  EXPECT_DOUBLE_EQ(back->finishTime, 0.69);
  for (size_t i = 0; i < made.samples.size(); ++i) {
    EXPECT_NEAR(back->samples[i].time, made.samples[i].time, 1e-6) << i;
    EXPECT_NEAR(back->samples[i].position.z, made.samples[i].position.z, 0.0006) << i;
    EXPECT_NEAR(back->samples[i].position.y, made.samples[i].position.y, 0.0006) << i;
    EXPECT_NEAR(back->samples[i].rotation.y, made.samples[i].rotation.y, 1e-4) << i;
  }
  size_t cursor = 0;
  const GhostSample& a = back->samples[5];
  const GhostSample& b = back->samples[6];
  const GhostSample mid = back->At((a.time + b.time) / 2, cursor);
  EXPECT_NEAR(mid.position.z, (a.position.z + b.position.z) / 2, 1e-4);
  // At leaves the index of the sample before the requested time in the cursor, and the next call
  // starts from there.
  EXPECT_EQ(cursor, 5u);
  // Before the start it waits at the start; after the end at the end; a step back is found too.
  EXPECT_EQ(back->At(-1, cursor).position, back->samples.front().position);
  EXPECT_EQ(back->At(99, cursor).position, back->samples.back().position);
  // The cursor stands near the end after the call above, so this lookup has to go backwards to
  // find sample 5.
  EXPECT_EQ(back->At(a.time, cursor).position, a.position);
}

TEST(GhostTrack, RefusesBytesThatAreNoTrack) {
  const std::string good = Hop(0.5).Encode();
  GhostTrack backwards = Hop(0.5);
  // Sample 10 now comes before sample 9. Encode still writes such a track; the refusal comes from
  // Decode.
  backwards.samples[10].time = backwards.samples[9].time - 0.01;
  GhostTrack tooLong;
  tooLong.samples.resize(GhostTrack::kMaxSamples + 1);
  // Among the inputs are a good track one byte short and one byte too long, so the length has to
  // match exactly.
  for (const std::string& bytes :
       {std::string(), good.substr(0, good.size() - 1), good + "x", backwards.Encode(), tooLong.Encode(),
        std::string("\xff\xff\xff\xff\x0f", 5)})
    EXPECT_FALSE(GhostTrack::Decode(bytes)) << bytes.size();
}

TEST_F(TempDir, TheFasterWinStaysOnDiskAndOtherContentHasNone) {
  const fs::path dir = root_ / "ghosts";
  {
    GhostLibrary library(dir, "0.1.0", 77);
    EXPECT_FALSE(library.Best(3));
    EXPECT_TRUE(library.Offer(3, Hop(4.2)));
    EXPECT_FALSE(library.Offer(3, Hop(4.5))) << "slower";
    EXPECT_FALSE(library.Offer(3, Hop(4.2))) << "only as fast";
    EXPECT_TRUE(library.Offer(3, Hop(3.9)));
    ASSERT_TRUE(library.Best(3));
    EXPECT_DOUBLE_EQ(library.Best(3)->finishTime, 3.9);
  }
  struct stat st {};
  ASSERT_EQ(::lstat((dir / "level3.ghost").c_str(), &st), 0);
  // Readable and writable by the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  {
    // A second library on the same folder can know the best only from the file, so this checks
    // what was saved.
    GhostLibrary again(dir, "0.1.0", 77);
    ASSERT_TRUE(again.Best(3));
    EXPECT_DOUBLE_EQ(again.Best(3)->finishTime, 3.9);
    EXPECT_FALSE(again.Best(4));
  }
  EXPECT_FALSE(GhostLibrary(dir, "0.1.0", 78).Best(3)) << "other content";
  EXPECT_FALSE(GhostLibrary(dir, "0.2.0", 77).Best(3)) << "another game version";
  // A kept file renamed to another level is not that level's best.
  fs::rename(dir / "level3.ghost", dir / "level5.ghost");
  // Only the name changed, so the level must also be checked against what the file holds.
  EXPECT_FALSE(GhostLibrary(dir, "0.1.0", 77).Best(5));
}

TEST_F(TempDir, ALinkPlantedForABestIsNotFollowed) {
  const fs::path dir = root_ / "ghosts";
  {
    GhostLibrary library(dir, "0.1.0", 77);
    library.Offer(1, Hop(2));
  }
  // The moved file is still a valid best for level 1, so the link itself is the only reason left
  // to refuse it.
  fs::rename(dir / "level1.ghost", root_ / "elsewhere");
  fs::create_symlink(root_ / "elsewhere", dir / "level1.ghost");
  EXPECT_FALSE(GhostLibrary(dir, "0.1.0", 77).Best(1));
}

TEST(GhostLibrary, AReplayIsAnsweredAsItsRunWasAndKeepsNothing) {
  const std::string track = Hop(2.5).Encode();
  // Level 4 is answered with a track; the empty string for level 6 means that the run found no
  // best there.
  GhostLibrary replay({{4, track}, {6, ""}});
  // One second would beat 2.5, but a replay takes no offers, or later answers would differ from
  // those of the run.
  EXPECT_FALSE(replay.Offer(4, Hop(1)));
  ASSERT_TRUE(replay.Best(4));
  EXPECT_FALSE(replay.Best(6));
  EXPECT_FALSE(replay.Best(4)) << "answers run out: a level the run did not ask for gets none";
  // The third question was past the end of the list, yet it is recorded too, as an answer without
  // a track.
  ASSERT_EQ(replay.answers().size(), 3u);
  EXPECT_EQ(replay.answers()[0].track, track);
}

TEST_F(TempDir, KeptRecordingsStayUnderTheCapNewestFirst) {
  const fs::path dir = root_ / "replays";
  // A false result means success. With 100 bytes set aside, three files fit the cap exactly, 3 *
  // 300 + 100 = 1000, so the two oldest have to go.
  for (int i = 0; i < 5; ++i) ASSERT_FALSE(KeepRecording(dir, std::string(300, char('a' + i)), 100, 1000));
  std::vector<std::string> left;
  uint64_t total = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path());
    // A file is filled with a single letter, so its first byte tells which recording it is.
    left.push_back(std::string(1, static_cast<char>(in.get())));
    total += e.file_size();
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_LE(total + 100, 1000u);
  // 950 + 100 is over 1000 even with the folder emptied, so the recording is refused.
  EXPECT_TRUE(KeepRecording(dir, std::string(950, 'z'), 100, 1000)) << "alone past the cap";

  // A replays directory that is a link to elsewhere is not written through, nor its mode changed.
  fs::create_directories(root_ / "elsewhere");
  fs::permissions(root_ / "elsewhere", fs::perms(0755));
  fs::create_directory_symlink(root_ / "elsewhere", root_ / "linked");
  // A true result reports the failure; the checks below make sure that the link's target was left
  // as it was.
  EXPECT_TRUE(KeepRecording(root_ / "linked", "x", 0, 1000));
  EXPECT_TRUE(fs::is_empty(root_ / "elsewhere"));
  EXPECT_EQ(fs::status(root_ / "elsewhere").permissions(), fs::perms(0755));
}

}  // namespace
}  // namespace platform
