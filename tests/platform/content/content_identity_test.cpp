/*
 * Checks that the number computed over a content directory follows the names and bytes of its JSON
 * files and ignores a changed picture. The fixture fills a temporary tree before the test and
 * deletes it afterwards. The test holds one value for the original tree and one taken after a
 * level edit, and compares the later renames and additions with the second.
 */
#include "platform/content/content_identity.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

class ContentIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "content_identity_test.XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string, and dir_ is
    // set only after success.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    Put("levels/level01.json", R"({"type": "LevelData"})");
    Put("scenes/Main.json", R"({"objects": []})");
    Put("sprites/coin.png", "png bytes");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Put(const std::string& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  fs::path dir_;
};

TEST_F(ContentIdentityTest, ChangesWithWhatARunCanLoadAndOnlyThat) {
  const uint64_t first = ContentIdentity(dir_);
  EXPECT_EQ(ContentIdentity(dir_), first);
  Put("sprites/coin.png", "other picture");
  EXPECT_EQ(ContentIdentity(dir_), first) << "pictures change nothing a run does";

  Put("levels/level01.json", R"({"type": "LevelData" })");
  const uint64_t edited = ContentIdentity(dir_);
  EXPECT_NE(edited, first) << "one more space in a level";

  fs::rename(dir_ / "levels/level01.json", dir_ / "levels/level02.json");
  EXPECT_NE(ContentIdentity(dir_), edited) << "the same bytes under another name";
  // Moving the file back must restore the value, so a past rename leaves no trace in it.
  fs::rename(dir_ / "levels/level02.json", dir_ / "levels/level01.json");
  EXPECT_EQ(ContentIdentity(dir_), edited);

  Put("templates/new.json", "{}");
  EXPECT_NE(ContentIdentity(dir_), edited) << "a file added";
}

}  // namespace
}  // namespace platform
