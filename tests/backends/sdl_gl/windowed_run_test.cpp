// The game in a real window under a virtual X server with Mesa's software OpenGL: taps at the jump
// buttons' screen positions move the player, and the frames at the start, mid-race and on the cleared
// panel show what a player would see there.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "e2e/e2e_support.h"

namespace sdl_gl_test {
namespace {

// Drawn at half size: the view the game lays out in is still 720x1280, so the taps below are in those
// pixels (origin bottom-left), and the checks in fractions of the frame.
constexpr const char* kSize = "360x640";
constexpr const char* kTaps = R"(# the two-block button, then the three-block one, as a player would race
1.0 tap 360 200
1.6 tap 600 200
2.2 tap 600 200
2.8 tap 600 200
3.4 tap 600 200
4.0 tap 600 200
4.6 tap 600 200
5.2 tap 600 200
5.8 tap 600 200
6.4 tap 600 200
)";

struct Rgb {
  int r, g, b;
};

class Frame {
 public:
  explicit Frame(const std::filesystem::path& png) {
    data_.reset(stbi_load(png.string().c_str(), &w_, &h_, nullptr, 3));
  }
  bool loaded() const { return data_ != nullptr; }
  /// The pixel at fractions of the width and height from the top-left.
  Rgb At(float fx, float fy) const {
    int x = std::min(static_cast<int>(fx * w_), w_ - 1), y = std::min(static_cast<int>(fy * h_), h_ - 1);
    const unsigned char* p = data_.get() + (static_cast<size_t>(y) * w_ + x) * 3;
    return {p[0], p[1], p[2]};
  }
  /// How many pixels of a region (fractions, top-left origin) pass a test.
  template <typename Test>
  int Count(float x0, float y0, float x1, float y1, Test test) const {
    int n = 0;
    for (int y = static_cast<int>(y0 * h_); y < static_cast<int>(y1 * h_); ++y)
      for (int x = static_cast<int>(x0 * w_); x < static_cast<int>(x1 * w_); ++x)
        n += test(At(x / float(w_), y / float(h_)));
    return n;
  }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  struct Free {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
  };
  std::unique_ptr<unsigned char, Free> data_;
  int w_ = 0, h_ = 0;
};

bool White(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
bool Reddish(Rgb c) { return c.r > 150 && c.r > c.g + 60 && c.r > c.b + 60; }
bool Bluish(Rgb c) { return c.b > 150 && c.b > c.r + 70; }
bool Greenish(Rgb c) { return c.g > 150 && c.g > c.r + 50 && c.g > c.b + 30; }
bool Orangey(Rgb c) { return c.r > 200 && c.g > 100 && c.g < 200 && c.b < 110; }

// The window's system libraries (D-Bus, the GL driver) hold allocations until exit, which a leak
// checker would report; leaks of our own code are caught by the headless runs. Sound goes to SDL's
// dummy driver, so the mixer runs without a sound card.
void QuietWindowedRuns() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// The three runs, by name, and the frame each one ends on.
constexpr std::pair<const char*, const char*> kRuns[] = {{"start", "20"}, {"mid", "170"}, {"cleared", "600"}};

class WindowedRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    QuietWindowedRuns();
    dir_ = new std::filesystem::path(e2e::FreshDir("windowed"));
    e2e::WriteFile(*dir_ / "taps.input", kTaps);
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (std::string(XVFB_RUN).empty())
      GTEST_SKIP() << "no X server can be started: xvfb-run is not installed";
  }

  /// The run of this name, made on first use (ctest runs each test in its own process).
  const e2e::RunResult& Run(const char* name) {
    for (size_t i = 0; i < std::size(kRuns); ++i) {
      if (std::string(kRuns[i].first) != name) continue;
      if (!runs_[i]) {
        runs_[i] =
            e2e::RunGame({"-a", "-s", "-screen 0 800x1000x24", HOPRACE_GAME, "--size", kSize, "--seed", "5",
                          "--save-dir", (*dir_ / name).string(), "--input", (*dir_ / "taps.input").string(),
                          "--trace", "-", "--frames", kRuns[i].second, "--screenshot", ShotFile(name)});
      }
      return *runs_[i];
    }
    throw std::logic_error(std::string("no run ") + name);
  }
  /// The run's last frame.
  Frame Shot(const char* name) {
    Run(name);
    return Frame(ShotFile(name));
  }
  static std::string ShotFile(const char* name) { return (*dir_ / (std::string(name) + ".png")).string(); }

  static inline std::filesystem::path* dir_ = nullptr;
  static inline std::optional<e2e::RunResult> runs_[std::size(kRuns)];
};

TEST_F(WindowedRunTest, EveryRunExitsCleanlyWithItsFrame) {
  for (auto [name, frames] : kRuns) EXPECT_EQ(Run(name).exitCode, 0) << Run(name).err;
  for (const char* name : {"start", "mid", "cleared"}) {
    Frame f = Shot(name);
    ASSERT_TRUE(f.loaded()) << name;
    EXPECT_EQ(f.width(), 360) << "the frame is the drawable, at --size";
  }
}

TEST_F(WindowedRunTest, TheStartShowsSkyLanesRacersButtonsAndTheHud) {
  Frame f = Shot("start");
  ASSERT_TRUE(f.loaded());
  const auto sky = [](Rgb c) { return c.b > 230 && c.b > c.r + 40 && c.g > c.r; };  // pale, and not a gate
  EXPECT_GT(f.Count(0.3f, 0.15f, 0.7f, 0.2f, sky), 1000) << "sky";
  EXPECT_GT(f.Count(0.25f, 0.45f, 0.75f, 0.55f, White), 200) << "the two lanes of blocks";
  EXPECT_GT(f.Count(0.1f, 0.5f, 0.45f, 0.75f, Reddish), 200) << "the rival on the left lane";
  EXPECT_GT(f.Count(0.55f, 0.5f, 0.9f, 0.75f, Bluish), 200) << "the player on the right lane";
  EXPECT_GT(f.Count(0.02f, 0.78f, 0.3f, 0.88f, Greenish), 200) << "jump button 1";
  EXPECT_GT(f.Count(0.38f, 0.78f, 0.62f, 0.88f, Bluish), 200) << "jump button 2";
  EXPECT_GT(f.Count(0.7f, 0.78f, 0.98f, 0.88f, Orangey), 200) << "jump button 3";
  EXPECT_GT(f.Count(0.1f, 0.02f, 0.45f, 0.09f, White), 80) << "the LEVEL label in the top bar";
  EXPECT_GT(f.Count(0.51f, 0.02f, 0.61f, 0.09f, Orangey), 40) << "the coin icon";
}

TEST_F(WindowedRunTest, TapsAtTheButtonsMakeThePlayerJump) {
  const auto jumps = Run("mid").Events("jump");
  int playerJumps = 0;
  for (const auto& j : jumps) playerJumps += j["racer"] == "player";
  EXPECT_GE(playerJumps, 2) << Run("mid").err;
  ASSERT_FALSE(jumps.empty());
  EXPECT_EQ(jumps.front()["racer"], "player");
  EXPECT_EQ(jumps.front()["to"].get<int>() - jumps.front()["from"].get<int>(), 2) << "the middle button is 2";
}

TEST_F(WindowedRunTest, MidRaceTheLaneHasMovedOnUnderTheCamera) {
  Frame start = Shot("start"), mid = Shot("mid");
  ASSERT_TRUE(start.loaded() && mid.loaded());
  EXPECT_GT(mid.Count(0.55f, 0.4f, 0.95f, 0.78f, Bluish), 200) << "the camera keeps the player in view";
  int changed = 0;
  for (float y = 0.2f; y < 0.75f; y += 0.01f)
    for (float x = 0.05f; x < 0.95f; x += 0.01f) {
      Rgb a = start.At(x, y), b = mid.At(x, y);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
    }
  EXPECT_GT(changed, 300) << "a real frame of a race under way, not the first one again";
}

TEST_F(WindowedRunTest, TheClearedPanelIsShownOverTheDimmedLane) {
  const auto panels = Run("cleared").Events("panel");
  ASSERT_FALSE(panels.empty()) << Run("cleared").err;
  EXPECT_EQ(panels.back()["name"], "levelClearedPanel");
  Frame f = Shot("cleared");
  ASSERT_TRUE(f.loaded());
  EXPECT_GT(f.Count(0.1f, 0.22f, 0.9f, 0.3f, White), 300) << "LEVEL CLEARED";
  EXPECT_GT(f.Count(0.3f, 0.66f, 0.7f, 0.74f, Greenish), 500) << "the NEXT button";
  EXPECT_EQ(f.Count(0.3f, 0.1f, 0.7f, 0.18f, Bluish), 0) << "the sky is dimmed behind the panel";
}

// Every window shape a phone or a desktop gives, at half size, with the largest coin total a save can
// hold: the top bar's texts and the jump buttons stay inside the frame.
TEST(WindowShapesTest, TheTopBarAndTheJumpButtonsFitAtEveryShapeWithTheLargestCoinTotal) {
  if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "no X server can be started: xvfb-run is not installed";
  QuietWindowedRuns();
  const std::filesystem::path dir = e2e::FreshDir("shapes");
  // 720x1280, 540x1170 (19.5:9), 400x700, 768x1024 and 1280x720, halved.
  for (const char* size : {"360x640", "270x585", "200x350", "384x512", "640x360"}) {
    SCOPED_TRACE(size);
    const std::filesystem::path save = dir / size;
    std::filesystem::create_directories(save);
    e2e::WriteFile(save / "settings.json", R"({"coins": 2147483647})");
    const std::string shot = (save / "frame.png").string();
    const e2e::RunResult r =
        e2e::RunGame({"-a", "-s", "-screen 0 800x1000x24", HOPRACE_GAME, "--size", size, "--seed", "5",
                      "--save-dir", save.string(), "--frames", "20", "--screenshot", shot});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Frame f(shot);
    ASSERT_TRUE(f.loaded());
    // The coin total, pure white (the scenery's white is shaded), ends inside the frame's right edge.
    const auto text = [](Rgb c) { return c.r > 248 && c.g > 248 && c.b > 248; };
    EXPECT_GT(f.Count(0.5f, 0.0f, 1.0f, 0.12f, text), 10) << "the coin total is drawn";
    EXPECT_EQ(f.Count(0.994f, 0.0f, 1.0f, 0.12f, text), 0) << "and not cut off at the right edge";
    // In the icon's row (the level bar's gold lies lower), right of the middle: the coin icon's gold
    // ends before the count's first white column, and the digits stand tall enough to read.
    const float viewHeight = 1280 * std::max(1.0f, (f.height() / 1280.0f) / (f.width() / 720.0f));
    const int rowTop = static_cast<int>(45 / viewHeight * f.height());
    const int rowBottom = static_cast<int>(85 / viewHeight * f.height());
    const auto gold = [](Rgb c) { return c.r > 200 && c.g > 140 && c.b < 90; };
    int iconRight = -1, textLeft = f.width(), textTop = f.height(), textBottom = -1;
    for (int y = rowTop; y < rowBottom; ++y)
      for (int x = f.width() / 2; x < f.width(); ++x) {
        const Rgb c = f.At((x + 0.5f) / f.width(), (y + 0.5f) / f.height());
        if (gold(c)) iconRight = std::max(iconRight, x);
        if (text(c)) textLeft = std::min(textLeft, x);
      }
    for (int y = 0; y < f.height() / 8; ++y)
      for (int x = std::max(textLeft, iconRight + 1); x < f.width(); ++x)
        if (text(f.At((x + 0.5f) / f.width(), (y + 0.5f) / f.height()))) {
          textTop = std::min(textTop, y);
          textBottom = std::max(textBottom, y);
        }
    ASSERT_GE(iconRight, 0) << "the coin icon is drawn";
    EXPECT_GT(textLeft, iconRight) << "the count starts right of its icon, not on it";
    EXPECT_GE(textBottom - textTop + 1, 24 / viewHeight * f.height()) << "digits at least 24 view pixels tall";
    if (f.width() > f.height()) continue;  // landscape shows the whole lane wide; scenery stands at its sides
    // Jump button 3 (orange) is whole: some of it, none on the frame's last columns.
    EXPECT_GT(f.Count(0.6f, 0.6f, 1.0f, 1.0f, Orangey), 50) << "button 3 is in the frame";
    EXPECT_EQ(f.Count(0.995f, 0.6f, 1.0f, 1.0f, Orangey), 0) << "and not cut by its right edge";
    const auto button1 = [](Rgb c) { return Greenish(c) && c.r < 120; };  // the grass is paler
    EXPECT_GT(f.Count(0.0f, 0.6f, 0.4f, 1.0f, button1), 50) << "button 1 is in the frame";
    EXPECT_EQ(f.Count(0.0f, 0.6f, 0.005f, 1.0f, button1), 0) << "and not cut by the left edge";
  }
}

// A phone taller than 9:16 (19.5:9, halved) sees more view above and below the 720x1280 layout: the
// cleared panel's dimmer covers all of it, not a 9:16 box with the bright scene round it.
TEST(WindowShapesTest, TheClearedPanelDimsTheWholeViewOfATallPhone) {
  if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "no X server can be started: xvfb-run is not installed";
  QuietWindowedRuns();
  const std::filesystem::path dir = e2e::FreshDir("tall_panel");
  std::string taps;
  for (int i = 0; i < 10; ++i) taps += std::to_string(1.0 + 0.6 * i) + " tap-object JumpButton3\n";
  e2e::WriteFile(dir / "taps.input", taps);
  const std::string shot = (dir / "frame.png").string();
  const e2e::RunResult r = e2e::RunGame({"-a", "-s", "-screen 0 800x1000x24", HOPRACE_GAME, "--size", "270x585",
                                         "--seed", "5", "--save-dir", (dir / "save").string(), "--input",
                                         (dir / "taps.input").string(), "--trace", "-", "--frames", "600",
                                         "--screenshot", shot});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto panels = r.Events("panel");
  ASSERT_FALSE(panels.empty());
  ASSERT_EQ(panels.back()["name"], "levelClearedPanel");
  Frame f(shot);
  ASSERT_TRUE(f.loaded());
  EXPECT_GT(f.Count(0.1f, 0.25f, 0.9f, 0.35f, White), 100) << "LEVEL CLEARED";
  // The 720x1280 layout fills 0.82 of this frame's height, centred: the rest is 0.09 above and below.
  EXPECT_EQ(f.Count(0.0f, 0.0f, 1.0f, 0.08f, Bluish), 0) << "the sky above the layout is dimmed too";
  EXPECT_EQ(f.Count(0.0f, 0.93f, 1.0f, 1.0f, Greenish), 0) << "and the buttons and grass below it";
}

}  // namespace
}  // namespace sdl_gl_test
