#include "platform/ui/ui_layout.h"

#include <gtest/gtest.h>

#include "headless/headless_backends.h"
#include "platform/render/renderer.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"
#include "platform/content/type_registry.h"
#include "platform/render/register_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_down_receiver.h"
#include "platform/ui/register_types.h"
#include "platform/ui/ui_rect.h"

namespace platform {
namespace {

Vec2 XY(Vec3 v) { return {v.x, v.y}; }

void ExpectNear2(Vec2 actual, Vec2 expected, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
}

// A widget off-centre in a panel that hangs from the top-right corner of the canvas with its own pivot
// in its corner, so that no two of the frames involved share an origin.
class UiLayoutTest : public ::testing::Test {
 protected:
  UiLayoutTest() : host_(MakeParts()) {
    canvas_.Add<Canvas>();
    canvas_.Add<UiRect>();
    panelRect_ = &Rect(panel_, {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {300, 200});
    rect_ = &Rect(widget_, {0.25f, 0.75f}, {0.25f, 0.75f}, {0.2f, 0.6f}, {10, -20}, {50, 40});
    RunFrames(1);
  }
  static HostParts MakeParts() {
    HostParts p;
    p.renderer = backends::MakeHeadlessRenderer();
    p.audio = backends::MakeHeadlessAudioDevice();
    p.viewSize = {720, 1280};
    return p;
  }
  static UiRect& Rect(SceneObject& o, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 at, Vec2 size) {
    UiRect& r = o.Add<UiRect>();
    r.anchorMin = amin;
    r.anchorMax = amax;
    r.pivot = pivot;
    r.anchoredPosition = at;
    r.size = size;
    return r;
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) host_.RunFrame(1.0f / 60);
  }
  /// Where the rectangle's pivot is on screen.
  static Vec2 PivotOnScreen(const UiRect& r) {
    ScreenRect s = r.ComputeScreenRect();
    return {s.min.x + r.pivot.x * s.size().x, s.min.y + r.pivot.y * s.size().y};
  }

  Host host_;
  SceneObject& canvas_ = host_.scene().CreateObject("Canvas");
  SceneObject& panel_ = host_.scene().CreateObject("Panel", &canvas_);
  SceneObject& widget_ = host_.scene().CreateObject("Widget", &panel_);
  UiRect* panelRect_ = nullptr;
  UiRect* rect_ = nullptr;
};

TEST_F(UiLayoutTest, TheTransformFollowsTheRectOnAnOverlayCanvas) {
  // Panel pivot: the top-right corner less (40, 60); widget pivot: a quarter across and three
  // quarters up the panel, plus (10, -20).
  const Vec2 panelPivot{680, 1220};
  const Vec2 widgetPivot{680 - 300 + 75 + 10, 1220 - 200 + 150 - 20};
  ExpectNear2(PivotOnScreen(*rect_), widgetPivot);
  ExpectNear2(XY(canvas_.position()), {360, 640});
  ExpectNear2(XY(panel_.position()), panelPivot);
  ExpectNear2(XY(widget_.position()), widgetPivot);
  ExpectNear2(XY(widget_.localPosition()), widgetPivot - panelPivot);
}

TEST_F(UiLayoutTest, WritesToEitherSideMoveTheWidgetOnScreen) {
  struct Case {
    const char* what;
    void (*write)(SceneObject& widget, UiRect& rect);
    Vec2 expectPivot;
  } cases[] = {
      {"world position",
       [](SceneObject& w, UiRect&) {
         w.SetPosition({100, 300, 0});
       },
       {100, 300}},
      {"local position",
       [](SceneObject& w, UiRect&) {
         w.SetLocalPosition({-50, 25, 0});
       },
       {680 - 50, 1220 + 25}},
      {"anchored position",
       [](SceneObject&, UiRect& r) {
         r.anchoredPosition = {0, 0};
       },
       {455, 1170}},
      {"both, the rect last",
       [](SceneObject& w, UiRect& r) {
         w.SetPosition({100, 300, 0});
         r.anchoredPosition = {0, 0};
       },
       {455, 1170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rect_->anchoredPosition = {10, -20};
    RunFrames(1);
    c.write(widget_, *rect_);
    RunFrames(1);
    ExpectNear2(PivotOnScreen(*rect_), c.expectPivot);
    ExpectNear2(XY(widget_.position()), c.expectPivot);
    RunFrames(3);  // and it stays there
    ExpectNear2(PivotOnScreen(*rect_), c.expectPivot);
  }
}

// A still widget keeps its last placement; any rectangle field of it or of its parent written since
// must still move its transform.
TEST_F(UiLayoutTest, RectFieldsWrittenOnAStillWidgetOrItsParentMoveIt) {
  struct Case {
    const char* what;
    void (*write)(UiRect& panel, UiRect& widget);
  } cases[] = {
      {"parent's size",
       [](UiRect& p, UiRect&) {
         p.size = {360, 250};
       }},
      {"parent's anchors",
       [](UiRect& p, UiRect&) {
         p.anchorMin = p.anchorMax = {0.5f, 0.25f};
       }},
      {"parent's pivot",
       [](UiRect& p, UiRect&) {
         p.pivot = {0, 0.5f};
       }},
      {"widget's anchors, stretched",
       [](UiRect&, UiRect& w) {
         w.anchorMax = {0.75f, 0.9f};
       }},
      {"widget's pivot in a stretch",
       [](UiRect&, UiRect& w) {
         w.anchorMin = {0.1f, 0.2f};
         w.pivot = {1, 0};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFrames(3);  // still: the layout has the placements of the last frames
    c.write(*panelRect_, *rect_);
    RunFrames(1);
    const Vec2 panelPivot = PivotOnScreen(*panelRect_);
    ExpectNear2(XY(panel_.localPosition()), panelPivot - Vec2{360, 640});
    ExpectNear2(XY(widget_.localPosition()), PivotOnScreen(*rect_) - panelPivot);
  }
}

// A copy of a laid-out widget, brought to life at its parent's pivot: the rectangle places it, whatever
// its original's last layout left behind.
TEST_F(UiLayoutTest, ACopyOfALaidOutWidgetShownAtThePivotIsPlacedByItsRect) {
  TypeRegistry& types = TypeRegistry::Get();
  if (!types.Find("UiRect")) {  // copying needs the types; other tests of this binary may have added them
    RegisterRenderTypes(types);
    RegisterUiTypes(types);
  }
  widget_.SetActive(false);
  SceneObject& copy = host_.scene().Instantiate(widget_, &panel_);
  widget_.SetActive(true);
  copy.SetLocalPosition({0, 0, 2});
  copy.SetActive(true);
  RunFrames(1);
  ExpectNear2(XY(copy.position()), PivotOnScreen(*rect_));
  ExpectNear2(PivotOnScreen(*copy.Get<UiRect>()), PivotOnScreen(*rect_));
}

TEST_F(UiLayoutTest, AParentMovedOrScaledCarriesItsChildrenWithoutDrift) {
  const Vec2 before = PivotOnScreen(*rect_);
  panel_.SetPosition(panel_.position() + Vec3{-100, -200, 0});
  RunFrames(1);
  ExpectNear2(PivotOnScreen(*rect_), before - Vec2{100, 200});
  ExpectNear2(rect_->anchoredPosition, {10, -20});

  panel_.SetLocalScale({2, 2, 1});
  RunFrames(5);
  const Vec2 panelPivot = PivotOnScreen(*panelRect_);
  ExpectNear2(PivotOnScreen(*rect_), panelPivot + (before - Vec2{100, 200} - panelPivot) * 2);
  ExpectNear2(rect_->ComputeScreenRect().size(), {100, 80});
  ExpectNear2(rect_->anchoredPosition, {10, -20});
}

TEST_F(UiLayoutTest, TweensOfTheTransformMoveTheWidgetEveryFrame) {
  host_.tweens().Move(widget_, {200, 400, 0}, 1);
  RunFrames(30);
  const Vec2 halfway = PivotOnScreen(*rect_);
  EXPECT_GT(halfway.x, 200);
  EXPECT_LT(halfway.x, 465);
  RunFrames(31);
  ExpectNear2(PivotOnScreen(*rect_), {200, 400});
}

TEST_F(UiLayoutTest, ACopyReparentedOntoTheCanvasTakesTheRectWrittenAfter) {
  // The floating "+N" text: made at the root, put under the canvas keeping its world placement, then
  // placed by its anchored position and flown to a point in world space.
  SceneObject& text = host_.scene().CreateObject("Plus");
  UiRect& r = text.Add<UiRect>();
  text.SetParent(&canvas_, true);
  r.anchoredPosition = {-100, 50};
  RunFrames(1);
  ExpectNear2(PivotOnScreen(r), {260, 690});
  host_.tweens().Move(text, widget_.position(), 1);
  RunFrames(61);
  ExpectNear2(PivotOnScreen(r), PivotOnScreen(*rect_));
}

TEST_F(UiLayoutTest, AWidgetPlacedWhileHiddenShowsThereAndKeepsItsDepth) {
  SceneObject& hand = host_.scene().CreateObject("Hand", &canvas_);
  hand.SetActive(false);
  UiRect& r = hand.Add<UiRect>();
  hand.SetLocalPosition({120, -80, 1});  // the tap hint: local position with 1 as its depth
  hand.SetActive(true);
  RunFrames(1);
  ExpectNear2(PivotOnScreen(r), {480, 560});
  EXPECT_EQ(hand.localPosition(), (Vec3{120, -80, 1}));
}

TEST_F(UiLayoutTest, PressesFindAWidgetWhereItsTransformPutIt) {
  struct Counter : Component, PointerDownReceiver {
    int presses = 0;
    void OnPointerDown() override { ++presses; }
  };
  Counter& counter = widget_.Add<Counter>();
  const Vec2 old = PivotOnScreen(*rect_);
  widget_.SetPosition({100, 300, 0});  // written between frames, as a tween or a callback would
  for (Vec2 at : {old, Vec2{100, 300}}) {
    PointerState& p = host_.pointer();
    p.BeginFrame();
    p.position = at;
    p.down = true;
    host_.RunFrame(1.0f / 60);
  }
  EXPECT_EQ(counter.presses, 1);
}

// Writes the widget's transform as the last game step of the frame, and reads where the widget is as
// the renderer would.
struct LateMover : Behaviour {
  Vec3 to;
  void OnAfterFrame() override { object().SetPosition(to); }
};
struct RectReader : Renderer {
  const UiRect* rect = nullptr;
  Vec2 drawnAt;
  void Render(Scene&) override { drawnAt = rect->ComputeScreenRect().center(); }
};

TEST(UiLayoutFrameTest, TheFrameIsDrawnWithTheMovesOfItsLastSteps) {
  HostParts parts;
  auto reader = std::make_unique<RectReader>();
  RectReader& r = *reader;
  parts.renderer = std::move(reader);
  parts.audio = backends::MakeHeadlessAudioDevice();
  Host host(std::move(parts));
  SceneObject& canvas = host.scene().CreateObject("Canvas");
  canvas.Add<Canvas>();
  canvas.Add<UiRect>();
  SceneObject& hint = host.scene().CreateObject("Hint", &canvas);
  r.rect = &hint.Add<UiRect>();
  hint.Add<LateMover>().to = {123, 456, 0};
  host.RunFrame(1.0f / 60);
  EXPECT_NEAR(r.drawnAt.x, 123, 1e-3f);
  EXPECT_NEAR(r.drawnAt.y, 456, 1e-3f);
}

}  // namespace
}  // namespace platform
