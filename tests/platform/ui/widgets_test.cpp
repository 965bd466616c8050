/*
 * Checks label tracing, rectangle placement and button clicks on components hung under one canvas.
 * No frame is run: SetText, ComputeScreenRect and Click are called directly and their results read
 * straight after. The trace sink is shared by the whole process, so it is closed again after use.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "headless/headless_backends.h"
#include "platform/content/type_registry.h"
#include "platform/core/trace.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/host.h"
#include "platform/services/analytics_client.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"

namespace platform {
namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  WidgetsTest() : host_(MakeParts()) {
    canvas_ = &host_.scene().CreateObject("Canvas");
    canvas_->Add<Canvas>();
    canvas_->Add<UiRect>();
  }
  // The sink is set through a static call and would outlast the fixture, so it is reset even when
  // a test ends early.
  ~WidgetsTest() override { Trace::Open(nullptr); }
  static HostParts MakeParts() {
    HostParts p;
    p.renderer = backends::MakeHeadlessRenderer();
    p.audio = backends::MakeHeadlessAudioDevice();
    p.viewSize = {720, 1280};
    return p;
  }
  SceneObject& Child(SceneObject& parent, const char* name) {
    return host_.scene().CreateObject(name, &parent);
  }
  Host host_;
  SceneObject* canvas_ = nullptr;
};

// Rewinds first because the stream was just written to: its position is at the end, and C asks for
// a reposition between writing and reading.
std::string ReadAll(std::FILE* f) {
  std::string out;
  std::rewind(f);
  // An int, not a char, so that a byte of 0xFF is not taken for EOF.
  for (int c; (c = std::fgetc(f)) != EOF;) out.push_back(static_cast<char>(c));
  return out;
}

TEST_F(WidgetsTest, LabelTracesEverySettingOfItsTextEvenUnchanged) {
  TextLabel& label = Child(Child(*canvas_, "TopBar"), "LevelText").Add<TextLabel>();
  std::FILE* sink = std::tmpfile();
  ASSERT_NE(sink, nullptr);
  Trace::Open(sink);
  label.SetText("LEVEL 3");
  label.SetText("LEVEL 3");
  label.SetText("LEVEL 4");
  // Tracing stops before the file is read and closed, so nothing can write to a closed stream.
  Trace::Open(nullptr);
  std::string lines = ReadAll(sink);
  std::fclose(sink);
  EXPECT_EQ(label.text(), "LEVEL 4");
  std::vector<nlohmann::json> events;
  // One event per line; text after the last newline would be left out.
  for (size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
    events.push_back(nlohmann::json::parse(lines.substr(start, end - start)));
  // Stops the test here on a wrong count, as the indexing below would run past the end.
  ASSERT_EQ(events.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i]["event"], "label");
    EXPECT_EQ(events[i]["path"], "Canvas/TopBar/LevelText");
  }
  EXPECT_EQ(events[0]["text"], "LEVEL 3");
  EXPECT_EQ(events[1]["text"], "LEVEL 3");
  EXPECT_EQ(events[2]["text"], "LEVEL 4");
}

TEST_F(WidgetsTest, RectanglesArePlacedFromTheirParentsAnchorsAndPivot) {
  // The size is added to the span between the anchors. The top bar is 720 - 40 = 680 wide, from 20
  // to 700, and hangs 200 down from 1280. The corner case has its pivot at (20, 1280 - 30), so it
  // reaches from 1250 down to 1200.
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, position, size;
    ScreenRect expect;
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{310, 615}, {410, 665}}},  // centred
      {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {{20, 1200}, {120, 1250}}},   // top-left corner
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 200}, {{20, 1080}, {700, 1280}}},  // stretched top bar
  };
  SceneObject& panel = Child(*canvas_, "Panel");
  UiRect& rect = panel.Add<UiRect>();
  for (const Case& c : cases) {
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.size = c.size;
    ScreenRect r = rect.ComputeScreenRect();
    EXPECT_EQ(r.min, c.expect.min);
    EXPECT_EQ(r.max, c.expect.max);
  }
  // A child sits in its parent's rectangle, not the view's.
  UiRect& inner = Child(panel, "Icon").Add<UiRect>();
  // The panel still has the last case's rectangle, (20, 1080) to (700, 1280), whose centre is
  // (360, 1180).
  inner.size = {10, 10};
  EXPECT_EQ(inner.ComputeScreenRect().center(), (Vec2{360, 1180}));
}

struct ClickCounter : Component {
  int clicks = 0;
  void Count() { ++clicks; }
  static void Reflect(TypeBuilder<ClickCounter>& t) { t.Method("Count", &ClickCounter::Count); }
};

TEST_F(WidgetsTest, ButtonClicksOnlyWhenInteractable) {
  static const TypeInfo& type = TypeRegistry::Get().Add<ClickCounter>("WidgetsTestCounter");
  SceneObject& o = Child(*canvas_, "Button");
  ClickCounter& counter = o.Add<ClickCounter>();
  UiButton& button = o.Add<UiButton>();
  button.onClick.bindings().push_back({&counter, &type, type.FindMethod("Count"), {}});
  EXPECT_TRUE(button.Click());
  button.interactable = false;
  EXPECT_FALSE(button.Click());
  button.interactable = true;
  // The group sits on the button's ancestor and the button's own flag is true again, so this
  // refusal can come only from the group.
  CanvasGroup& group = canvas_->Add<CanvasGroup>();
  group.interactable = false;
  EXPECT_FALSE(button.Click());
  // One click out of three tries: a refused click must not run the binding either.
  EXPECT_EQ(counter.clicks, 1);
}

}  // namespace
}  // namespace platform
