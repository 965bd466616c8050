/*
 * Runs an analytics client against real files in a fresh temporary directory and compares the
 * bytes it leaves there. A fixture supplies the directory and collects warnings in a vector, so a
 * test can check both what reached the file and how often the client complained. Events go in
 * through SendProgression() and come back as raw text or through the static ReadQueue(). Failures
 * come from real obstacles: a directory, a link, a FIFO, a torn line or a limited disk. Two tests
 * at the end use no fixture and check the SDK counter and the application's flags.
 */
#include "platform/services/analytics_client.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/services/application.h"
#include "platform/services/social_sdk.h"
#include "support/full_disk.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "analytics_client_test.XXXXXX").string();
    // mkdtemp() replaces the X's in the buffer it is given, so it needs the mutable string, and
    // root_ may be set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    previous_ = SetWarningListener([this](std::string_view text) { warnings_.emplace_back(text); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it must be swapped out before the fixture dies. The
    // error_code overload below keeps a failed cleanup from throwing.
    SetWarningListener(std::move(previous_));
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string Read(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path root_;
  std::vector<std::string> warnings_;
  WarningListener previous_;
};

TEST_F(AnalyticsClientTest, EachEventIsOneLineReadableAtOnce) {
  // The save directory does not exist yet: the first event creates it.
  const fs::path queue = root_ / "save" / "analytics.jsonl";
  AnalyticsClient client(queue);
  client.SendProgression(ProgressionStatus::Start, Application::Version(), "00000");
  // Read while the client is alive: each line must be on disk without waiting for a close.
  EXPECT_EQ(Read(queue), "{\"status\": \"Start\", \"version\": \"0.1.0\", \"level\": \"00000\"}\n");

  client.SendProgression(ProgressionStatus::Fail, "0.1.0", "00003");
  client.SendProgression(ProgressionStatus::Complete, "0.1.0", "00003");
  EXPECT_EQ(Read(queue),
            "{\"status\": \"Start\", \"version\": \"0.1.0\", \"level\": \"00000\"}\n"
            "{\"status\": \"Fail\", \"version\": \"0.1.0\", \"level\": \"00003\"}\n"
            "{\"status\": \"Complete\", \"version\": \"0.1.0\", \"level\": \"00003\"}\n");
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(AnalyticsClientTest, QueueSurvivesAcrossClients) {
  const fs::path queue = root_ / "analytics.jsonl";
  // Each temporary client is destroyed at the end of its statement, so the second one opens a file
  // that already holds a line and must append to it.
  AnalyticsClient(queue).SendProgression(ProgressionStatus::Start, "0.1.0", "00001");
  AnalyticsClient(queue).SendProgression(ProgressionStatus::Start, "0.1.0", "00002");
  EXPECT_EQ(Read(queue),
            "{\"status\": \"Start\", \"version\": \"0.1.0\", \"level\": \"00001\"}\n"
            "{\"status\": \"Start\", \"version\": \"0.1.0\", \"level\": \"00002\"}\n");
}

TEST_F(AnalyticsClientTest, TextIsEscaped) {
  const fs::path queue = root_ / "analytics.jsonl";
  // The raw newline in the level must come out as backslash and n. Written as it is, it would
  // split one event over two lines and break the rule of one line per event.
  AnalyticsClient(queue).SendProgression(ProgressionStatus::Start, "a\"b", "c\\d\n");
  EXPECT_EQ(Read(queue), "{\"status\": \"Start\", \"version\": \"a\\\"b\", \"level\": \"c\\\\d\\n\"}\n");
}

TEST_F(AnalyticsClientTest, SendingWorksBeforeInitialize) {
  const fs::path queue = root_ / "analytics.jsonl";
  AnalyticsClient client(queue);
  EXPECT_FALSE(client.initialized());
  client.SendProgression(ProgressionStatus::Start, "0.1.0", "00000");
  EXPECT_FALSE(Read(queue).empty());
  client.Initialize();
  // A second call is counted too, which lets callers detect a double initialisation. The event
  // above was queued with a count of zero.
  client.Initialize();
  EXPECT_TRUE(client.initialized());
  EXPECT_EQ(client.initializeCount(), 2);
}

TEST_F(AnalyticsClientTest, UnwritableQueueWarnsAndDropsTheEvent) {
  // A directory where the file should be: fails even for root.
  const fs::path queue = root_ / "analytics.jsonl";
  fs::create_directories(queue);
  AnalyticsClient client(queue);
  client.SendProgression(ProgressionStatus::Complete, "0.1.0", "00000");
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find(queue.string()), std::string::npos) << warnings_[0];
}

TEST_F(AnalyticsClientTest, EachEventIsTraced) {
  std::FILE* sink = std::tmpfile();
  ASSERT_NE(sink, nullptr);
  Trace::Open(sink);
  AnalyticsClient(root_ / "analytics.jsonl").SendProgression(ProgressionStatus::Fail, "0.1.0", "00002");
  // Detach the trace before the sink is read and closed. The test opened the stream, so the test
  // closes it.
  Trace::Open(nullptr);
  std::rewind(sink);
  // fgets() stores at most 255 characters here, so a longer trace line would arrive cut and fail
  // to parse.
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, sink), nullptr);
  std::fclose(sink);
  nlohmann::json event = nlohmann::json::parse(line);
  EXPECT_EQ(event["event"], "analytics");
  EXPECT_EQ(event["status"], "Fail");
  EXPECT_EQ(event["version"], "0.1.0");
  EXPECT_EQ(event["level"], "00002");
}

constexpr const char* kStart = "{\"status\": \"Start\", \"version\": \"0.1.0\", \"level\": \"00001\"}";
constexpr const char* kComplete = "{\"status\": \"Complete\", \"version\": \"0.1.0\", \"level\": \"00001\"}";

TEST_F(AnalyticsClientTest, AFullDiskDropsTheEventWhole) {
  const fs::path queue = root_ / "analytics.jsonl";
  AnalyticsClient client(queue);
  // This line takes 57 bytes plus a newline. The limit below counts them, so it is 57 + 1 + 30 =
  // 88 bytes, and only 30 of the 61 bytes of the "Complete" line fit.
  client.SendProgression(ProgressionStatus::Start, "0.1.0", "00001");
  {
    // Room for half of the next line only.
    testing_support::FullDisk full(std::string(kStart).size() + 1 + 30);
    for (int i = 0; i < 5; ++i) client.SendProgression(ProgressionStatus::Complete, "0.1.0", "00001");
  }
  EXPECT_EQ(Read(queue), std::string(kStart) + "\n") << "the half line is cut back";
  ASSERT_EQ(warnings_.size(), 1u) << "one warning for the five dropped events";
  EXPECT_NE(warnings_[0].find("analytics events dropped"), std::string::npos) << warnings_[0];

  // The same client must recover by itself. This event lands directly after the first line, which
  // works only if the half line was really removed.
  client.SendProgression(ProgressionStatus::Complete, "0.1.0", "00001");
  EXPECT_EQ(AnalyticsClient::ReadQueue(queue), (std::vector<std::string>{kStart, kComplete}));
  {
    // The file is already longer than one byte, so nothing more fits. The good write in between
    // ended the first run of failures, hence a second warning.
    testing_support::FullDisk full(1);
    client.SendProgression(ProgressionStatus::Complete, "0.1.0", "00001");
  }
  EXPECT_EQ(warnings_.size(), 2u) << "a new run of failures after a good write warns again";
}

// The store's rules: the player's file alone, and a link planted under the name is never written
// through; a FIFO there cannot hang the game.
TEST_F(AnalyticsClientTest, TheQueueIsPrivateAndNeverWrittenThroughALink) {
  const fs::path queue = root_ / "analytics.jsonl";
  const fs::path victim = root_ / "victim";
  std::ofstream(victim) << "precious\n";
  // The link's target exists and is writable, so a plain open for appending would succeed and add
  // the event to the victim.
  fs::create_symlink(victim, queue);
  AnalyticsClient client(queue);
  client.SendProgression(ProgressionStatus::Start, "0.1.0", "00001");
  EXPECT_EQ(Read(victim), "precious\n");
  EXPECT_FALSE(fs::is_symlink(queue));
  EXPECT_EQ(AnalyticsClient::ReadQueue(queue), std::vector<std::string>{kStart});
  struct stat st {};
  ASSERT_EQ(::stat(queue.c_str(), &st), 0);
  // The mask drops the file type and keeps the permission, set-id and sticky bits, so a stray
  // special bit fails the test as well.
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  // An older run's queue, readable by all, is made private too.
  const fs::path old = root_ / "old.jsonl";
  std::ofstream(old) << kStart << "\n";
  ::chmod(old.c_str(), 0644);
  AnalyticsClient(old).SendProgression(ProgressionStatus::Complete, "0.1.0", "00001");
  ASSERT_EQ(::stat(old.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(AnalyticsClient::ReadQueue(old), (std::vector<std::string>{kStart, kComplete}));

  const fs::path fifo = root_ / "fifo.jsonl";
  // Opening a FIFO for writing blocks until a reader appears, and there is none here, so a plain
  // open would hang the test instead of failing it. The count of one below also shows that
  // replacing the link and tightening the mode gave no warning.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  AnalyticsClient(fifo).SendProgression(ProgressionStatus::Start, "0.1.0", "00001");
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("not a regular file"), std::string::npos) << warnings_[0];
}

TEST_F(AnalyticsClientTest, ATornTailIsCutBeforeTheNextEventAndSkippedWhenRead) {
  const fs::path queue = root_ / "analytics.jsonl";
  // A line counts only once its newline is there. The reader skips the tail without changing the
  // file; the next send cuts it, or the new event would be glued to the fragment.
  std::ofstream(queue, std::ios::binary) << kStart << "\n{\"status\": \"Comp";
  EXPECT_EQ(AnalyticsClient::ReadQueue(queue), std::vector<std::string>{kStart});

  AnalyticsClient(queue).SendProgression(ProgressionStatus::Complete, "0.1.0", "00001");
  EXPECT_EQ(Read(queue), std::string(kStart) + "\n" + kComplete + "\n");

  // The stream truncates the file, so it now holds a fragment and no newline at all. The cut must
  // then go back to the very start of the file.
  std::ofstream(queue, std::ios::binary) << "torn, with no whole line";
  AnalyticsClient(queue).SendProgression(ProgressionStatus::Start, "0.1.0", "00001");
  EXPECT_EQ(AnalyticsClient::ReadQueue(queue), std::vector<std::string>{kStart});
  EXPECT_TRUE(AnalyticsClient::ReadQueue(root_ / "missing.jsonl").empty());
}

TEST_F(AnalyticsClientTest, EveryEventReachesTheDisk) {
  AnalyticsClient client(root_ / "analytics.jsonl");
  client.SendProgression(ProgressionStatus::Start, "0.1.0", "00001");
  // The sync count is read only after Flush() returns. One event followed by one flush gives one
  // sync, so two rounds give two.
  client.Flush();
  EXPECT_EQ(client.syncs(), 1);
  client.SendProgression(ProgressionStatus::Complete, "0.1.0", "00001");
  client.Flush();
  EXPECT_EQ(client.syncs(), 2) << "the level end is flushed";
  EXPECT_TRUE(warnings_.empty());
}

TEST(SocialSdkTest, CountsInitialisations) {
  SocialSdk sdk;
  EXPECT_EQ(sdk.initializeCount(), 0);
  sdk.Initialize();
  sdk.Initialize();
  EXPECT_EQ(sdk.initializeCount(), 2);
}

TEST(ApplicationTest, FrameRateIsUnsetUntilAskedAndQuitIsRemembered) {
  Application app;
  EXPECT_EQ(Application::Version(), "0.1.0");
  // -1 means that no rate was requested; it is not a rate to be used.
  EXPECT_EQ(app.TargetFrameRate(), -1);
  app.SetTargetFrameRate(60);
  EXPECT_EQ(app.TargetFrameRate(), 60);
  EXPECT_FALSE(app.QuitRequested());
  app.Quit();
  EXPECT_TRUE(app.QuitRequested());
}

}  // namespace
}  // namespace platform
