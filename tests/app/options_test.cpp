// --screenshot captures a frame of a window: it needs one, and the frame to capture.
#include "app/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app_test {
namespace {

std::optional<int> Parse(std::vector<std::string> args, app::Options& o) {
  args.insert(args.begin(), "hoprace");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
}

TEST(OptionsTest, AScreenshotNeedsAWindowAndAFrameCount) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> code;
  };
  const Case cases[] = {{{"--screenshot", "a.png", "--frames", "5"}, std::nullopt},
                        {{"--screenshot", "a.png"}, 2},
                        {{"--screenshot", "a.png", "--frames", "5", "--headless"}, 2},
                        {{"--frames", "5", "--size", "360x640"}, std::nullopt}};
  for (const Case& c : cases) {
    app::Options o;
    EXPECT_EQ(Parse(c.args, o), c.code) << c.args[0] << " " << c.args.size();
  }
  app::Options o;
  ASSERT_EQ(Parse({"--size", "360x640"}, o), std::nullopt);
  EXPECT_EQ(o.viewSize, (platform::Vec2{360, 640}));
}

}  // namespace
}  // namespace app_test
