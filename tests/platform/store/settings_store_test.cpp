/*
 * Opens settings stores on real directories and checks what each leaves on disk, in memory and in
 * the warnings. SetInt() changes memory, EndOfFrame() closes a batch, and Flush() or the
 * destructor gets it to settings.json while the version before it becomes the .bak file. Many
 * tests plant a file, open a store, change it, and then compare bytes, directory listing and
 * status counters. The lock taken at open decides who may write, so a store opened while another
 * is alive can only read. Damaged files, full disks, links and foreign lock files each have tests
 * of their own.
 */
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "support/full_disk.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Serves as both user and group id when the lock test gives up root.
constexpr uid_t kNobody = 65534;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "settings_store_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Only root_ exists at this point. The save directory is left for the store, or for Put(), to
    // create.
    dir_ = root_ / "save";
    previous_ = SetWarningListener([this](std::string_view text) { warnings_.emplace_back(text); });
  }
  void TearDown() override {
    // The listener holds a pointer to this fixture, so the earlier one goes back before the
    // fixture is destroyed.
    SetWarningListener(std::move(previous_));
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path File(const std::string& name) const { return dir_ / name; }
  void Put(const std::string& name, const std::string& text) {
    fs::create_directories(dir_);
    std::ofstream(File(name), std::ios::binary) << text;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Uses lstat(), so a link left under the name would show its own mode and not that of its
  // target.
  unsigned Mode(const std::string& name) const {
    struct stat st {};
    EXPECT_EQ(::lstat(File(name).c_str(), &st), 0) << name;
    return st.st_mode & 07777;
  }
  // Directory order is unspecified, so the names are sorted to make whole listings comparable. A
  // missing directory gives an empty list, where the iterator would throw.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    if (!fs::exists(dir_)) return names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The copies that damaged files were moved aside to, oldest name first.
  std::vector<std::string> DamagedCopies() const {
    // The prefix ends in a dash, so a plain "settings.json.damaged" is not counted as one of the
    // store's copies.
    std::vector<std::string> names;
    for (const std::string& name : Listing())
      if (name.starts_with("settings.json.damaged-")) names.push_back(name);
    return names;
  }

  fs::path root_;
  fs::path dir_;
  std::vector<std::string> warnings_;
  WarningListener previous_;
};

TEST_F(SettingsStoreTest, ValuesSurviveIntoTheNextRun) {
  {
    // There is no EndOfFrame() or Flush() in this block, so the destructor has to save. Of the two
    // writes to "level" only the last, 2, reaches the file.
    SettingsStore store(dir_);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    store.SetInt("coins", 15);
    store.SetInt("failedLevel", -1);
    store.SetInt("level", 1);
    store.SetInt("level", 2);
  }
  SettingsStore next(dir_);
  EXPECT_TRUE(next.HasKey("coins"));
  EXPECT_EQ(next.GetInt("coins", 0), 15);
  EXPECT_EQ(next.GetInt("failedLevel", 0), -1);
  EXPECT_EQ(next.GetInt("level", 0), 2);
  EXPECT_EQ(Get("settings.json"), "{\"coins\":15,\"failedLevel\":-1,\"level\":2}\n");
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, ExtremeValuesRoundTrip) {
  // Each temporary store loads, changes one key and saves as it dies, so the second must carry
  // "min" over while adding "max".
  SettingsStore(dir_).SetInt("min", INT32_MIN);
  SettingsStore(dir_).SetInt("max", INT32_MAX);
  SettingsStore store(dir_);
  EXPECT_EQ(store.GetInt("min", 0), INT32_MIN);
  EXPECT_EQ(store.GetInt("max", 0), INT32_MAX);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, ReadingWritesNothingButTheLock) {
  {
    SettingsStore missing(dir_);
    EXPECT_EQ(missing.GetInt("level", 3), 3);
  }
  // The lock file outlives the store that made it. Its presence alone therefore says nothing about
  // whether a game is running.
  EXPECT_EQ(Listing(), std::vector<std::string>{"settings.json.lock"}) << "locked at open, no store written";

  Put("settings.json", "{\"level\": 4}");
  {
    SettingsStore present(dir_);
    EXPECT_EQ(present.GetInt("level", 0), 4);
    // The text planted above has a space after the colon. Ending a frame with no changes must not
    // rewrite it, or a backup would show up in the listing.
    present.EndOfFrame();
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"settings.json", "settings.json.lock"}));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, AFramesWritesBecomeOneReplaceAtItsEnd) {
  Put("settings.json", "{\"level\": 4}");
  SettingsStore store(dir_);
  store.SetInt("level", 5);
  store.SetInt("failedLevel", -1);
  store.SetInt("coins", 20);
  EXPECT_EQ(Get("settings.json"), "{\"level\": 4}") << "nothing reaches the disk inside the frame";
  // EndOfFrame() comes first and Flush() second; the disk is examined only after the flush.
  store.EndOfFrame();
  store.Flush();
  EXPECT_EQ(Get("settings.json"), "{\"coins\":20,\"failedLevel\":-1,\"level\":5}\n");
  EXPECT_EQ(Get("settings.json.bak"), "{\"level\": 4}") << "the backup is the state before the frame";
  StoreStatus s = store.status();
  EXPECT_EQ(s.writes, 1);
  EXPECT_EQ(s.fsyncs, 3) << "backup, file, directory";
  // Each of the three calls changed something: level went from 4 to 5, and failedLevel and coins
  // were new. After one replace, savedChange therefore stands at 3 while writes stands at 1.
  EXPECT_EQ(s.savedChange, 3u);

  // Frames without writes, and writes that change nothing, cost no disk work.
  store.EndOfFrame();
  // coins is 20 already, so this call leaves nothing to save and the counters must stay at 1 and
  // 3.
  store.SetInt("coins", 20);
  store.EndOfFrame();
  store.Flush();
  EXPECT_EQ(store.status().writes, 1);
  EXPECT_EQ(store.status().fsyncs, 3);
  EXPECT_EQ(Listing(),
            (std::vector<std::string>{"settings.json", "settings.json.bak", "settings.json.lock"}));
}

TEST_F(SettingsStoreTest, WriteKeepsThePreviousVersionAsBackup) {
  Put("settings.json", "{\"level\": 4}");
  SettingsStore store(dir_);
  store.SetInt("level", 5);
  store.Flush();
  // The backup is always one save behind. After the first flush it holds the planted text byte for
  // byte, space included; after the second it holds the store's own compact text for level 5.
  EXPECT_EQ(Get("settings.json.bak"), "{\"level\": 4}");
  store.SetInt("level", 6);
  store.Flush();
  EXPECT_EQ(Get("settings.json.bak"), "{\"level\":5}\n");
  EXPECT_EQ(Get("settings.json"), "{\"level\":6}\n");
}

TEST_F(SettingsStoreTest, KeysTheGameNeverReadsAreKept) {
  Put("settings.json", "{\"zeta\": 9, \"alpha\": -3, \"level\": 1}");
  // A store that wrote only the keys it was asked about would drop zeta and alpha here. They are
  // kept, and the output is sorted by key.
  SettingsStore(dir_).SetInt("coins", 2);
  EXPECT_EQ(Get("settings.json"), "{\"alpha\":-3,\"coins\":2,\"level\":1,\"zeta\":9}\n");
}

TEST_F(SettingsStoreTest, EachWriteIsTracedInOrder) {
  std::FILE* sink = std::tmpfile();
  ASSERT_NE(sink, nullptr);
  Trace::Open(sink);
  {
    SettingsStore store(dir_);
    store.SetInt("level", 1);
    store.SetInt("coins", 15);
    // The repeated value changes nothing on disk, yet it must still be traced: the trace records
    // calls to SetInt(), not saves. The loop below also requires that opening and closing a store
    // adds no other kind of event.
    store.SetInt("coins", 15);
    store.EndOfFrame();
  }
  Trace::Open(nullptr);
  std::rewind(sink);
  char line[256];
  std::vector<std::string> writes;
  while (std::fgets(line, sizeof line, sink)) {
    nlohmann::json event = nlohmann::json::parse(line);
    EXPECT_EQ(event["event"], "store_write");
    writes.push_back(event["key"].get<std::string>() + "=" + std::to_string(event["value"].get<int>()));
  }
  std::fclose(sink);
  EXPECT_EQ(writes, (std::vector<std::string>{"level=1", "coins=15", "coins=15"}));
}

// One kind of broken file. The name becomes part of the test's name, so it must be unique and use
// only letters, digits or underscores. The content is a std::string because it may hold NUL bytes,
// and the problem is a piece of text the warning must contain.
struct Damage {
  const char* name;
  std::string content;
  const char* problem;
};

class DamagedSettingsTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

// The backup has different values from the damaged contents, so reading 11 and 3 proves where they
// came from. Opening only loads the backup into memory: settings.json stays absent until something
// is saved. The older damaged file must survive, so the new copy needs a name of its own.
TEST_P(DamagedSettingsTest, IsMovedAsideAndTheBackupIsUsed) {
  Put("settings.json.bak", "{\"coins\": 11, \"level\": 3}");
  Put("settings.json.damaged", "an older damaged file");
  Put("settings.json", GetParam().content);

  SettingsStore store(dir_);

  EXPECT_EQ(store.GetInt("coins", 0), 11);
  EXPECT_EQ(store.GetInt("level", 0), 3);
  EXPECT_FALSE(fs::exists(File("settings.json")));
  EXPECT_EQ(Get("settings.json.damaged"), "an older damaged file");
  ASSERT_EQ(DamagedCopies().size(), 1u);
  EXPECT_EQ(Get(DamagedCopies()[0]), GetParam().content);
  ASSERT_EQ(warnings_.size(), 1u);
  const std::string& warning = warnings_[0];
  // rfind() with position 0 can match only at the start, so the warning must begin with the path.
  EXPECT_EQ(warning.rfind(File("settings.json").string() + ": ", 0), 0u) << warning;
  EXPECT_NE(warning.find(GetParam().problem), std::string::npos) << warning;
  EXPECT_NE(warning.find("moved aside as " + DamagedCopies()[0]), std::string::npos) << warning;
  EXPECT_LT(warning.size(), 400u) << "the bad value is quoted short";
  EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
}

// Nested(2) gives "[[]]". At a depth of 200000 the text is 400000 bytes, still under the size
// limit, so the depth itself is tested: code that recursed once per level could run out of stack.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The numbers sit on the edges of 32 bits. 2147483648 is one above the maximum, -2147483649 one
// below the minimum, and 4294967296 would wrap to 0 if it were merely cut to 32 bits. The number
// beyond 64 bits must be quoted with the digits it was written with. TooLarge is valid JSON padded
// with spaces, so only its size can reject it. BinaryGarbage passes its length, because its first
// byte is NUL and would otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedSettingsTest,
    ::testing::Values(
        Damage{"Truncated", "{\"coins\": 15, \"lev", "not valid JSON"},
        Damage{"StringValue", "{\"coins\": \"15\"}", "/coins: expected a 32-bit integer, got \"15\""},
        Damage{"TwoToThe32", "{\"coins\": 4294967296}", "/coins: expected a 32-bit integer, got 4294967296"},
        Damage{"TwoToThe31", "{\"coins\": 2147483648}", "/coins: expected a 32-bit integer, got 2147483648"},
        Damage{"BelowMinimum", "{\"level\": 1, \"coins\": -2147483649}", "/coins: expected a 32-bit integer"},
        Damage{"BeyondSixtyFourBits", "{\"coins\": 99999999999999999999}",
               "/coins: expected a 32-bit integer, got 99999999999999999999"},
        Damage{"BeyondDoubleRange", "{\"level\": 1e999}",
               "/level: expected a 32-bit integer, got a number out of range"},
        Damage{"Float", "{\"coins\": 1.5}", "/coins: expected a 32-bit integer, got 1.5"},
        Damage{"Boolean", "{\"coins\": true}", "/coins: expected a 32-bit integer, got true"},
        Damage{"Null", "{\"coins\": null}", "/coins: expected a 32-bit integer, got null"},
        Damage{"NestedArray", "{\"coins\": [1]}", "/coins: expected a 32-bit integer, got an array"},
        Damage{"NestedObject", "{\"coins\": {\"a\": 1}}", "/coins: expected a 32-bit integer, got an object"},
        Damage{"DeepValue", "{\"level\": " + Nested(200000) + "}",
               "/level: expected a 32-bit integer, got an array"},
        Damage{"DeepTopLevel", Nested(200000), "expected a JSON object, got array"},
        Damage{"TopLevelArray", "[1, 2]", "expected a JSON object, got array"},
        Damage{"TopLevelNumber", "7", "expected a JSON object, got number"},
        Damage{"HugeString", "{\"coins\": \"" + std::string(100000, 'x') + "\"}",
               "/coins: expected a 32-bit integer, got \"xxxxxxxx"},
        Damage{"HugeKey", "{\"" + std::string(100000, 'k') + "\": true}", "/kkkkkkkk"},
        Damage{"ControlCharacterInKey", "{\"a\\nb\": 1.5}", "/a\\nb: expected a 32-bit integer"},
        Damage{"TooLarge", "{\"level\": 1" + std::string(kMaxSettingsBytes, ' ') + "}",
               "larger than 1048576 bytes"},
        Damage{"Empty", "", "empty file"},
        Damage{"BinaryGarbage", std::string("\x00\xff\x13{\x80", 5), "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, SomethingOtherThanAFileIsMovedAsideToo) {
  Put("settings.json.bak", "{\"level\": 3}");
  // The directory is not empty, so it cannot simply be removed or replaced by a file. Moving it as
  // a whole keeps its contents and frees the name for the save below.
  fs::create_directories(File("settings.json") / "inside");
  SettingsStore store(dir_);
  EXPECT_EQ(store.GetInt("level", 0), 3);
  ASSERT_EQ(DamagedCopies().size(), 1u);
  EXPECT_TRUE(fs::is_directory(File(DamagedCopies()[0]) / "inside"));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("not a regular file"), std::string::npos) << warnings_[0];
  store.SetInt("level", 4);
  store.Flush();
  EXPECT_EQ(Get("settings.json"), "{\"level\":4}\n");
}

TEST_F(SettingsStoreTest, EveryDamagedCopyIsKept) {
  // The three copies are made in quick succession by one process, so their names must differ even
  // then. The texts are sorted before the comparison, which keeps the test independent of how the
  // names order.
  for (const char* text : {"{first", "{second", "{third"}) {
    Put("settings.json", text);
    SettingsStore store(dir_);
  }
  std::vector<std::string> copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 3u);
  std::vector<std::string> texts;
  for (const std::string& name : copies) texts.push_back(Get(name));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"{first", "{second", "{third"}));
}

TEST_F(SettingsStoreTest, DamagedFileWithoutUsableBackupStartsEmpty) {
  Put("settings.json", "{\"coins\": 1.5}");
  // An empty array is valid JSON but not an object, so it fails as a backup. One warning covers
  // both files.
  Put("settings.json.bak", "[]");
  SettingsStore store(dir_);
  EXPECT_FALSE(store.HasKey("coins"));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("the backup is unusable too"), std::string::npos) << warnings_[0];

  // The first write after a damaged file must not copy anything over the old backup.
  store.SetInt("level", 1);
  store.Flush();
  EXPECT_EQ(Get("settings.json.bak"), "[]");
  // The first store is still open, so this temporary one is locked out. It can still load what was
  // saved, which is all this check needs.
  EXPECT_EQ(SettingsStore(dir_).GetInt("level", 0), 1);
}

TEST_F(SettingsStoreTest, RestoredBackupIsNotLostIfTheRunEndsBeforeAWrite) {
  Put("settings.json.bak", "{\"level\": 7}");
  Put("settings.json", "{broken");
  // This run loads the backup, changes nothing and ends. It leaves settings.json moved aside and
  // only the backup in place.
  SettingsStore(dir_).GetInt("level", 0);
  warnings_.clear();

  // With settings.json missing, the store must fall back to the backup and not take this for a
  // first start. Clearing the list above makes the one warning this run's own.
  SettingsStore next(dir_);
  EXPECT_EQ(next.GetInt("level", 0), 7);
  EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(SettingsStoreTest, AFullDiskLeavesBothFilesWholeAndLosesNothing) {
  Put("settings.json", "{\"level\": 4}");
  Put("settings.json.bak", "{\"level\": 3}");
  SettingsStore store(dir_);
  {
    // The new text, {"level":5} and a newline, takes 12 bytes, so it cannot fit into 8.
    testing_support::FullDisk full(8);
    store.SetInt("level", 5);
    store.EndOfFrame();
    store.SetInt("level", 6);
    store.Flush();
  }
  EXPECT_EQ(store.GetInt("level", 0), 6);
  EXPECT_EQ(Get("settings.json"), "{\"level\": 4}");
  EXPECT_EQ(Get("settings.json.bak"), "{\"level\": 3}") << "the backup is never cut in place";
  ASSERT_EQ(warnings_.size(), 1u) << "a failing disk warns once";
  EXPECT_NE(warnings_[0].find(File("settings.json").string() + ": not saved (cannot write the temporary"),
            std::string::npos)
      << warnings_[0];
  EXPECT_TRUE(store.status().failing);
  // EndOfFrame() and Flush() each lead to an attempt, so at least two are counted. A lower bound
  // leaves room for further retries.
  EXPECT_GE(store.status().failures, 2);
  EXPECT_EQ(store.status().savedChange, 0u);

  // Room again: the next flush saves what memory kept, with no new write needed.
  store.Flush();
  EXPECT_EQ(Get("settings.json"), "{\"level\":6}\n");
  // The backup goes from 3 to 4, the last version that was on disk. Level 5 existed only in memory
  // and was overtaken by 6, so it appears in neither file.
  EXPECT_EQ(Get("settings.json.bak"), "{\"level\": 4}");
  EXPECT_FALSE(store.status().failing);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"settings.json", "settings.json.bak", "settings.json.lock"}))
      << "no temporary file is left behind";
}

TEST_F(SettingsStoreTest, ReadOnlyFilesDoNotStopSaving) {
  Put("settings.json", "{\"level\": 4}");
  Put("settings.json.bak", "{\"level\": 3}");
  // Replacing a file by rename needs write permission on the directory, not on the file, so mode
  // 0444 is no obstacle. Opening the old file for writing would fail for an ordinary user.
  fs::permissions(File("settings.json"), fs::perms(0444));
  fs::permissions(File("settings.json.bak"), fs::perms(0444));
  SettingsStore store(dir_);
  // Two rounds are needed: the first replaces the planted files, the second replaces files the
  // store wrote itself.
  for (int level : {5, 6}) {
    store.SetInt("level", level);
    store.Flush();
  }
  EXPECT_EQ(Get("settings.json"), "{\"level\":6}\n");
  EXPECT_EQ(Get("settings.json.bak"), "{\"level\":5}\n");
  EXPECT_EQ(Mode("settings.json"), 0600u) << "our own mode, not the old file's";
  EXPECT_EQ(Mode("settings.json.bak"), 0600u);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, PlantedLinksAreReplacedNeverFollowed) {
  const fs::path victim = root_ / "victim";
  std::ofstream(victim) << "precious";
  Put("settings.json", "{\"level\": 4}");
  const std::string pid = std::to_string(getpid());
  // Following any of these links while writing would overwrite the victim, which is compared at
  // the end.
  for (std::string name : {"settings.json.bak", "settings.json.tmp", "settings.json.lock"})
    fs::create_symlink(victim, File(name));
  // Names a writer of this process might pick, and a leftover of a killed run.
  for (int n = 0; n < 4; ++n)
    fs::create_symlink(victim, File("settings.json.tmp-" + pid + "-" + std::to_string(n)));
  // Unlike the links, this is a regular file with readable settings. It must be removed and its
  // level 99 must never be loaded.
  Put("settings.json.tmp-1-0", "{\"level\": 99}");

  SettingsStore store(dir_);
  for (int level : {5, 6}) {
    store.SetInt("level", level);
    store.Flush();
  }
  EXPECT_EQ(Get("settings.json"), "{\"level\":6}\n");
  // The path is taken from the save directory, so this reads the victim in the fixture's root.
  EXPECT_EQ(Get("../victim"), "precious");
  EXPECT_FALSE(fs::is_symlink(File("settings.json.bak")));
  EXPECT_EQ(Get("settings.json.bak"), "{\"level\":5}\n");
  EXPECT_FALSE(fs::is_symlink(File("settings.json.lock")));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"settings.json", "settings.json.bak", "settings.json.lock",
                                                 "settings.json.tmp"}))
      << "the old fixed name is not ours to remove; every temporary of our own is gone";
}

// Two games on one directory: the one that opened second must never write, even while the first has
// saved nothing yet, and even after the first has gone; else its old values roll progress back.
TEST_F(SettingsStoreTest, TheGameThatOpensSecondNeverWritesAndSaysSoOnce) {
  // Held by pointer so that the first store can be closed while the second is still open.
  auto first = std::make_unique<SettingsStore>(dir_);
  SettingsStore second(dir_);
  EXPECT_TRUE(second.lockedOut());
  EXPECT_FALSE(first->lockedOut());
  ASSERT_EQ(warnings_.size(), 1u) << "at open, before any save";
  EXPECT_NE(warnings_[0].find(dir_.string() + ": progress is not saved while another copy runs"),
            std::string::npos)
      << warnings_[0];

  second.SetInt("level", 6);
  second.SetInt("coins", 2160);
  second.EndOfFrame();
  second.Flush();
  EXPECT_FALSE(fs::exists(File("settings.json"))) << "the first game has saved nothing, the second nothing";

  first->SetInt("level", 1);
  first->Flush();
  first.reset();
  // The lock is free by now, but the second store loaded its values before level 1 was saved.
  // Writing them would replace newer progress with 7 and 2160, so being locked out lasts for the
  // life of the store.
  second.SetInt("level", 7);
  second.Flush();
  EXPECT_EQ(second.GetInt("level", 0), 7) << "kept in memory";
  EXPECT_TRUE(second.status().lockedOut);
  EXPECT_EQ(second.status().writes, 0);
  EXPECT_EQ(Get("settings.json"), "{\"level\":1}\n") << "no take-over once the first has gone";
  EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(SettingsStoreTest, TheGameThatOpensSecondLeavesADamagedFileWhereItIs) {
  Put("settings.json", "{broken");
  Put("settings.json.bak", "{\"level\": 3}");
  // The lock is taken without a store, so nothing but the lock can hold the second one back. It
  // must stay in scope to the end of the test. flock() ties a lock to the open file, so two opens
  // conflict within one process as they would between two games.
  SaveDirLock other;
  ASSERT_EQ(other.Acquire(File("settings.json.lock")), SaveDirLock::State::Held);
  SettingsStore second(dir_);
  EXPECT_EQ(second.GetInt("level", 0), 3) << "the backup, read";
  EXPECT_TRUE(DamagedCopies().empty()) << "only the holder of the lock moves files";
  EXPECT_EQ(Get("settings.json"), "{broken");
}

TEST_F(SettingsStoreTest, TheLockGoesWithTheStore) {
  { SettingsStore(dir_).SetInt("level", 1); }
  SettingsStore next(dir_);
  next.SetInt("level", 2);
  next.Flush();
  EXPECT_FALSE(next.status().lockedOut);
  EXPECT_EQ(Get("settings.json"), "{\"level\":2}\n");
}

TEST_F(SettingsStoreTest, SaveDirThatCannotBeCreatedDoesNotCrash) {
  fs::create_directories(root_);
  // A path component that is a regular file makes directory creation fail even for root, which a
  // permission bit would not.
  std::ofstream(root_ / "plain-file") << "x";
  SettingsStore store(root_ / "plain-file" / "save");
  store.SetInt("level", 2);
  store.Flush();
  EXPECT_EQ(store.GetInt("level", 0), 2);
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_TRUE(store.status().failing);
}

// A lock file this run cannot write (left read-only, or by a run under sudo) or a directory under the
// name: flock needs only a read-only descriptor, so saving goes on.
TEST_F(SettingsStoreTest, ALockFileThatCannotBeWrittenStillLocks) {
  struct Case {
    const char* name;
    unsigned mode;
    bool directory;
  } cases[] = {{"read-only", 0444, false}, {"readable by all", 0644, false}, {"a directory", 0755, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty directory, or the previous case's settings and lock would
    // carry over.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path lock = File("settings.json.lock");
    if (c.directory)
      fs::create_directories(lock);
    else
      std::ofstream{lock};
    // The mode is set explicitly because the umask affects the one given at creation.
    ASSERT_EQ(::chmod(lock.c_str(), c.mode), 0);
    // Root reads and writes everything: then the game runs as another user, and the lock stays root's.
    const bool asOtherUser = ::geteuid() == 0;
    if (asOtherUser) {
      // mkdtemp() makes root_ accessible to its owner only, so the other user could not even enter
      // it without this change. The lock file is deliberately left out.
      ASSERT_EQ(::chown(root_.c_str(), kNobody, kNobody), 0);
      ASSERT_EQ(::chown(dir_.c_str(), kNobody, kNobody), 0);
    }
    // Only root forks. Otherwise pid is 0 without a fork, and the branch below runs in the test
    // process itself.
    const pid_t pid = asOtherUser ? ::fork() : 0;
    if (pid == 0) {
      // The group must change first: once the user id is dropped, the process may no longer change
      // its group. Exit code 3 tells this failure apart from a failed save, which gives 1.
      if (asOtherUser && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
      // A failed EXPECT in a forked child would not reach the parent's results, so the checks are
      // gathered in one flag and passed on as the exit status.
      bool saved;
      {
        SettingsStore store(dir_);
        store.SetInt("level", 5);
        store.Flush();
        saved = !store.lockedOut() && !store.status().failing && store.status().writes == 1;
        // Opened while the first store is alive. If it were not locked out, the first would only
        // seem to hold the lock.
        SettingsStore second(dir_);
        saved = saved && second.lockedOut();
      }
      saved = saved && Get("settings.json") == "{\"level\":5}\n";
      // _exit() skips destructors and the test framework, so the child does not run TearDown() and
      // delete the directory its parent still uses.
      if (asOtherUser) ::_exit(saved ? 0 : 1);
      EXPECT_TRUE(saved);
      EXPECT_EQ(warnings_.size(), 1u) << "only the second store's";
      warnings_.clear();
    } else {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the store as another user failed";
    }
  }
}

// The writer never writes what the reader refuses: compact text, and a change that would pass the
// limit is refused with one warning; what is written reads back whole.
TEST_F(SettingsStoreTest, AStoreNearTheReadLimitIsWrittenSoThatItReadsBack) {
  // Each entry "kNNNNNN":-2000000000, is 22 bytes compact, 24 spaced: 10 bytes short of the limit
  // compact, 95 KB past it spaced.
  const size_t entries = (kMaxSettingsBytes - 2) / 22;
  {
    SettingsStore store(dir_);
    char key[16];
    for (size_t i = 0; i < entries; ++i) {
      std::snprintf(key, sizeof key, "k%06zu", i);
      store.SetInt(key, -2000000000);
    }
    EXPECT_TRUE(warnings_.empty());
    // This entry needs 17 bytes with its comma and only 10 are free, so it is refused. The order
    // matters: the next call frees 10 more, and the key would then fit. Its absence shows that the
    // limit is applied at the call, not at the flush.
    store.SetInt("one more key", 1);
    store.SetInt("k000000", 1);          // shorter: fits
    store.SetInt("k000001", INT32_MIN);  // as long: fits
    store.Flush();
    EXPECT_FALSE(store.HasKey("one more key"));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("\"one more key\" not stored: the store would pass its limit of 1048576 bytes"),
              std::string::npos)
        << warnings_[0];
  }
  EXPECT_LE(fs::file_size(File("settings.json")), kMaxSettingsBytes);
  SettingsStore next(dir_);
  EXPECT_EQ(next.values().size(), entries);
  EXPECT_EQ(next.GetInt("k000000", 0), 1);
  EXPECT_EQ(next.GetInt("k000001", 0), INT32_MIN);
  char last[16];
  // Keys count from zero, so the last one is k047661. Finding it shows that the file was not cut
  // at its end.
  std::snprintf(last, sizeof last, "k%06zu", entries - 1);
  EXPECT_EQ(next.GetInt(last, 0), -2000000000);
  EXPECT_EQ(warnings_.size(), 1u) << "the next start reads it without a complaint";
}

// A directory where the backup goes cannot be replaced: one warning, and the progress still saved, by
// the same atomic replace.
TEST_F(SettingsStoreTest, ABackupThatCannotBeReplacedStillLetsTheStoreSave) {
  Put("settings.json", "{\"level\": 4}");
  // A rename cannot put a file over a directory, so the backup step fails on both saves while
  // settings.json itself is still replaced.
  fs::create_directories(File("settings.json.bak") / "inside");
  SettingsStore store(dir_);
  for (int level : {5, 6}) {
    store.SetInt("level", level);
    store.Flush();
  }
  EXPECT_EQ(Get("settings.json"), "{\"level\":6}\n");
  EXPECT_FALSE(store.status().failing);
  EXPECT_EQ(store.status().writes, 2);
  EXPECT_TRUE(fs::is_directory(File("settings.json.bak") / "inside")) << "not ours to remove";
  ASSERT_EQ(warnings_.size(), 1u) << "once, not every save";
  EXPECT_NE(warnings_[0].find(File("settings.json.bak").string() + ": the backup was not replaced ("),
            std::string::npos)
      << warnings_[0];
  EXPECT_NE(warnings_[0].find("settings.json was saved"), std::string::npos) << warnings_[0];
  // The first store is still open, so this one is locked out and only reads. Its own warning comes
  // after the count was checked.
  EXPECT_EQ(SettingsStore(dir_).GetInt("level", 0), 6);
}

}  // namespace
}  // namespace platform
