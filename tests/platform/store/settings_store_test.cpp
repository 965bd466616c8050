#include "platform/store/settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "settings_store_test.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dir_ = root_ / "save";
    previous_ = SetWarningListener([this](std::string_view text) { warnings_.emplace_back(text); });
  }
  void TearDown() override {
    SetWarningListener(std::move(previous_));
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path File(const char* name) const { return dir_ / name; }
  void Put(const char* name, const std::string& text) {
    fs::create_directories(dir_);
    std::ofstream(File(name), std::ios::binary) << text;
  }
  std::string Get(const char* name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    if (!fs::exists(dir_)) return names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  fs::path dir_;
  std::vector<std::string> warnings_;
  WarningListener previous_;
};

TEST_F(SettingsStoreTest, ValuesSurviveIntoTheNextRun) {
  {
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
  EXPECT_EQ(Get("settings.json"), "{\"coins\": 15, \"failedLevel\": -1, \"level\": 2}\n");
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, ExtremeValuesRoundTrip) {
  SettingsStore(dir_).SetInt("min", INT32_MIN);
  SettingsStore(dir_).SetInt("max", INT32_MAX);
  SettingsStore store(dir_);
  EXPECT_EQ(store.GetInt("min", 0), INT32_MIN);
  EXPECT_EQ(store.GetInt("max", 0), INT32_MAX);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, ReadingWritesNothing) {
  SettingsStore missing(dir_);
  EXPECT_EQ(missing.GetInt("level", 3), 3);
  EXPECT_FALSE(fs::exists(dir_));

  Put("settings.json", "{\"level\": 4}");
  SettingsStore present(dir_);
  EXPECT_EQ(present.GetInt("level", 0), 4);
  EXPECT_EQ(Listing(), std::vector<std::string>{"settings.json"});
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, WriteKeepsThePreviousVersionAsBackup) {
  Put("settings.json", "{\"level\": 4}");
  SettingsStore store(dir_);
  store.SetInt("level", 5);
  EXPECT_EQ(Get("settings.json.bak"), "{\"level\": 4}");
  store.SetInt("level", 6);
  EXPECT_EQ(Get("settings.json.bak"), "{\"level\": 5}\n");
  EXPECT_EQ(Get("settings.json"), "{\"level\": 6}\n");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"settings.json", "settings.json.bak"}));
}

TEST_F(SettingsStoreTest, KeysTheGameNeverReadsAreKept) {
  Put("settings.json", "{\"zeta\": 9, \"alpha\": -3, \"level\": 1}");
  SettingsStore(dir_).SetInt("coins", 2);
  EXPECT_EQ(Get("settings.json"), "{\"alpha\": -3, \"coins\": 2, \"level\": 1, \"zeta\": 9}\n");
}

TEST_F(SettingsStoreTest, EachWriteIsTraced) {
  std::FILE* sink = std::tmpfile();
  ASSERT_NE(sink, nullptr);
  Trace::Open(sink);
  SettingsStore store(dir_);
  store.SetInt("coins", 15);
  store.SetInt("coins", 15);
  Trace::Open(nullptr);
  std::rewind(sink);
  char line[256];
  int lines = 0;
  while (std::fgets(line, sizeof line, sink)) {
    nlohmann::json event = nlohmann::json::parse(line);
    EXPECT_EQ(event["event"], "store_write");
    EXPECT_EQ(event["key"], "coins");
    EXPECT_EQ(event["value"], 15);
    ++lines;
  }
  std::fclose(sink);
  EXPECT_EQ(lines, 2);
}

struct Damage {
  const char* name;
  std::string content;
  const char* problem;
};

class DamagedSettingsTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSettingsTest, IsMovedAsideAndTheBackupIsUsed) {
  Put("settings.json.bak", "{\"coins\": 11, \"level\": 3}");
  Put("settings.json.damaged", "an older damaged file");
  Put("settings.json", GetParam().content);

  SettingsStore store(dir_);

  EXPECT_EQ(store.GetInt("coins", 0), 11);
  EXPECT_EQ(store.GetInt("level", 0), 3);
  EXPECT_FALSE(fs::exists(File("settings.json")));
  EXPECT_EQ(Get("settings.json.damaged"), GetParam().content);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find(File("settings.json").string() + ": "), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find(GetParam().problem), std::string::npos) << warnings_[0];
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedSettingsTest,
    ::testing::Values(
        Damage{"Truncated", "{\"coins\": 15, \"lev", "not valid JSON"},
        Damage{"StringValue", "{\"coins\": \"15\"}", "/coins: expected a 32-bit integer, got \"15\""},
        Damage{"TwoToThe32", "{\"coins\": 4294967296}", "/coins: expected a 32-bit integer, got 4294967296"},
        Damage{"TwoToThe31", "{\"coins\": 2147483648}", "/coins: expected a 32-bit integer, got 2147483648"},
        Damage{"BelowMinimum", "{\"level\": 1, \"coins\": -2147483649}", "/coins: expected a 32-bit integer"},
        Damage{"Float", "{\"coins\": 1.5}", "/coins: expected a 32-bit integer, got 1.5"},
        Damage{"Boolean", "{\"coins\": true}", "/coins: expected a 32-bit integer, got true"},
        Damage{"NestedArray", "{\"coins\": [1]}", "/coins: expected a 32-bit integer, got [1]"},
        Damage{"TopLevelArray", "[1, 2]", "expected a JSON object, got array"},
        Damage{"Empty", "", "empty file"},
        Damage{"BinaryGarbage", std::string("\x00\xff\x13{\x80", 5), "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, DamagedFileWithoutUsableBackupStartsEmpty) {
  Put("settings.json", "{\"coins\": 1.5}");
  Put("settings.json.bak", "[]");
  SettingsStore store(dir_);
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_EQ(Get("settings.json.damaged"), "{\"coins\": 1.5}");
  ASSERT_EQ(warnings_.size(), 1u);

  // The first write after a damaged file must not copy anything over the old backup.
  store.SetInt("level", 1);
  EXPECT_EQ(Get("settings.json.bak"), "[]");
  EXPECT_EQ(SettingsStore(dir_).GetInt("level", 0), 1);
}

TEST_F(SettingsStoreTest, RestoredBackupIsNotLostIfTheRunEndsBeforeAWrite) {
  Put("settings.json.bak", "{\"level\": 7}");
  Put("settings.json", "{broken");
  SettingsStore(dir_).GetInt("level", 0);
  warnings_.clear();

  SettingsStore next(dir_);
  EXPECT_EQ(next.GetInt("level", 0), 7);
  EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileAndTheValuesInMemory) {
  Put("settings.json", "{\"level\": 4}");
  // A directory in the way of the temporary file makes the write fail even for root.
  fs::create_directories(File("settings.json.tmp") / "blocker");
  SettingsStore store(dir_);
  store.SetInt("level", 5);
  store.SetInt("level", 6);

  EXPECT_EQ(store.GetInt("level", 0), 6);
  EXPECT_EQ(Get("settings.json"), "{\"level\": 4}");
  EXPECT_EQ(warnings_.size(), 1u);

  fs::remove_all(File("settings.json.tmp"));
  store.SetInt("coins", 1);
  EXPECT_EQ(Get("settings.json"), "{\"coins\": 1, \"level\": 6}\n");
}

TEST_F(SettingsStoreTest, SaveDirThatCannotBeCreatedDoesNotCrash) {
  fs::create_directories(root_);
  std::ofstream(root_ / "plain-file") << "x";
  SettingsStore store(root_ / "plain-file" / "save");
  store.SetInt("level", 2);
  EXPECT_EQ(store.GetInt("level", 0), 2);
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
}  // namespace platform
