// The content forms of the reward fields: layer masks and colour gradients, read and written back, and
// the errors that name what is wrong.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/register_all.h"
#include "platform/content/content.h"
#include "platform/content/content_error.h"
#include "platform/content/field_json.h"
#include "platform/physics/layer_mask_traits.h"
#include "rewards/bonus_section.h"
#include "rewards/coin.h"

namespace rewards_test {
namespace {

// Writes a small scene file into a temporary directory of its own for each test and loads it
// through the real content code, so that errors carry the full path to the field.
class RewardContentTest : public ::testing::Test {
 protected:
  RewardContentTest() {
    // Needed before a scene can name a component type. A new fixture is made for each test, so
    // this call is repeated within one process and has to bear that.
    app::RegisterAllTypes();
    // mkdtemp replaces the six X's in place, hence the writable string; afterwards pattern holds
    // the directory's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "reward_content.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "scenes");
  }
  ~RewardContentTest() override {
    // The overload with an error code does not throw on a failed removal, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A scene of one object with one component of these fields; the error's text, or "" when it loads.
  std::string Load(const std::string& type, const std::string& fields) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Content reads it. Both strings go in as they are: fields must be JSON text.
    std::ofstream(dir_ / "scenes/S.json") << R"({"objects": [{"name": "A", "components": [{"type": ")" << type
                                          << R"(", "fields": )" << fields << "}]}]}";
    try {
      // Replaces the Content of an earlier Load, so pointers taken from that one must not be used
      // again. When an error is returned, roots_ has not been refreshed.
      content_ = std::make_unique<platform::Content>(dir_);
      auto roots = content_->SceneRoots("S");
      roots_.assign(roots.begin(), roots.end());
      return "";
    } catch (const platform::ContentError& e) {
      // Only content errors become text; another exception goes through and fails the test.
      return e.what();
    }
  }
  std::filesystem::path dir_;
  std::unique_ptr<platform::Content> content_;
  std::vector<const platform::ObjectTemplate*> roots_;
};

TEST_F(RewardContentTest, LayerMasksReadAsNamesOrBitsAndWriteBackAsNames) {
  // An assertion, because roots_[0] is read next and is filled only by a successful load.
  ASSERT_EQ(Load("Coin", R"({"coinPlaneLayer": ["UI", "Block"]})"), "");
  const auto* coin = roots_[0]->root().Get<game::Coin>();
  EXPECT_EQ(coin->coinPlaneLayer, platform::LayerMask::Of("UI", "Block"));
  // Given as UI, Block but written as Block, UI: the order in the input is not kept.
  EXPECT_EQ(platform::WriteField(coin->coinPlaneLayer),
            (nlohmann::json{"Block", "UI"}));
  ASSERT_EQ(Load("Coin", R"({"coinPlaneLayer": 260})"), "");
  // Fetched anew, since coin points into the content that the second Load replaced. 260 is 256 +
  // 4, so bits 8 and 2 are set.
  EXPECT_EQ(roots_[0]->root().Get<game::Coin>()->coinPlaneLayer.bits, 260u);
  EXPECT_EQ(platform::WriteField(platform::LayerMask(1u << 30)), 1u << 30)
      << "a layer without a name is written as bits";
}

TEST_F(RewardContentTest, BadMasksAndGradientsNameTheFieldAndWhatWasExpected) {
  // The number in a path counts from zero, so /coinPlaneLayer/1 is the second name. A time out of
  // range (1.5) and one out of order (0.2 after 0.5) share a message.
  struct Case {
    const char* type;
    const char* fields;
    const char* message;
  } cases[] = {
      {"Coin", R"({"coinPlaneLayer": ["UI", "Nope"]})", "/coinPlaneLayer/1: expected a layer name"},
      {"Coin", R"({"coinPlaneLayer": "UI"})",
       "/coinPlaneLayer: expected a list of layer names or a 32-bit mask"},
      {"BonusSection", R"({"gradient": {"time": 0}})", "/gradient: expected a list of gradient keys"},
      {"BonusSection", R"({"gradient": [{"time": 0}]})", "/gradient/0: expected a key with time and color"},
      {"BonusSection", R"({"gradient": [{"time": 1.5, "color": [1, 0, 0]}]})",
       "/gradient/0/time: expected a time in 0..1, not before the previous key's"},
      {"BonusSection",
       R"({"gradient": [{"time": 0.5, "color": [1, 0, 0]}, {"time": 0.2, "color": [0, 0, 1]}]})",
       "/gradient/1/time: expected a time in 0..1, not before the previous key's"},
      {"BonusSection", R"({"gradient": [{"time": 0, "color": "red"}]})",
       "/gradient/0/color: expected an array"},
  };
  for (const Case& c : cases) {
    const std::string error = Load(c.type, c.fields);
    // Looks for the path and message inside the text, so the error may say more around them.
    EXPECT_NE(error.find("/objects/0/components/0/fields" + std::string(c.message)), std::string::npos)
        << c.fields << " gave: " << error;
  }
}

TEST_F(RewardContentTest, AGradientReadsItsKeysInOrderAndWritesThemBack) {
  const char* fields =
      R"({"gradient": [{"time": 0, "color": [1, 0, 0]}, {"time": 1, "color": [0, 0, 1, 0.5]}]})";
  ASSERT_EQ(Load("BonusSection", fields), "");
  const game::Gradient& g = roots_[0]->root().Get<game::BonusSection>()->gradient;
  ASSERT_EQ(g.keys.size(), 2u);
  // The fourth number is the alpha. The first key leaves it out and is written back with 1.0,
  // while this one keeps its 0.5.
  EXPECT_EQ(g.keys[1].color, (platform::Rgba{0, 0, 1, 0.5f}));
  const nlohmann::json written = platform::WriteField(g);
  EXPECT_EQ(written[1]["time"], 1.0);
  EXPECT_EQ(written[0]["color"], (nlohmann::json{1.0, 0.0, 0.0, 1.0}));
}

}  // namespace
}  // namespace rewards_test
