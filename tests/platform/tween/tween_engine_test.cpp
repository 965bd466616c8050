/*
 * Drives the tween engine by hand with fixed time steps and checks where the targets end up, which
 * callbacks ran and which handles are still active. Tweens start through calls such as Move, Jump,
 * Shake or Float, are configured by chaining setters on the returned handle, and advance when
 * Update is called. Sequences take over tweens that were created first and then appended. The
 * tests also destroy targets, kill tweens from inside callbacks and reuse pooled slots, since
 * handles outlive the tweens they name.
 */
#include "platform/tween/tween_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "support/vec_expect.h"

namespace platform {
namespace {

// Absorbs the float error of adding up many small steps; exact comparisons are kept for values a
// tween must land on or leave untouched.
constexpr float kTol = 1e-4f;

using testing_support::ExpectNear;

// Gives each test its own engine, one unparented object and a log for callback order. The engine
// is declared before the object, so it is destroyed after it.
class TweenEngineTest : public ::testing::Test {
 protected:
  // Runs frames of dt until seconds have passed.
  void Run(float seconds, float dt = 0.01f) {
    // Rounds instead of truncating, because a quotient such as 0.3f / 0.05f may fall just under 6
    // and would lose a frame. Time that is no multiple of dt goes to the nearest whole frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) engine.Update(dt);
  }

  TweenEngine engine;
  SceneObject obj{"Block"};
  std::vector<std::string> log;
};

TEST_F(TweenEngineTest, TransformTweensReachTheirEndsInTheirSpace) {
  SceneObject parent{"Parent"};
  parent.SetLocalPosition({10, 0, 0});
  // Hides the fixture's obj. The parent sits at x = 10, so the two spaces give different results:
  // a local move to {1, 2, 3} must read as {11, 2, 3} in the world.
  SceneObject& obj = parent.AddChild("Block");
  struct Case {
    const char* name;
    // Plain function pointers suffice because the lambdas below capture nothing; engine and object
    // come in as arguments.
    Tween (*start)(TweenEngine&, SceneObject&);
    Vec3 (*read)(const SceneObject&);
    Vec3 want;
  } cases[] = {
      {"world move",
       [](TweenEngine& e, SceneObject& o) {
         return e.Move(o, {1, 2, 3}, 0.5f);
       },
       [](const SceneObject& o) { return o.position(); },
       {1, 2, 3}},
      {"local move",
       [](TweenEngine& e, SceneObject& o) {
         return e.Move(o, {1, 2, 3}, 0.5f, Space::Local);
       },
       [](const SceneObject& o) { return o.position(); },
       {11, 2, 3}},
      {"local z",
       [](TweenEngine& e, SceneObject& o) { return e.MoveZ(o, 7, 0.5f, Space::Local); },
       [](const SceneObject& o) { return o.localPosition(); },
       {0, 0, 7}},
      {"world x",
       [](TweenEngine& e, SceneObject& o) { return e.MoveX(o, 4, 0.5f); },
       [](const SceneObject& o) { return o.position(); },
       {4, 0, 0}},
      {"scale",
       [](TweenEngine& e, SceneObject& o) { return e.Scale(o, 0.5f, 0.5f); },
       [](const SceneObject& o) { return o.localScale(); },
       {0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the parent's origin, world {10, 0, 0}, so no case can pass on what the
    // previous one left behind.
    obj.SetLocalPosition({});
    obj.SetLocalScale(Vec3::One());
    const Tween t = c.start(engine, obj);
    Run(0.25f);
    EXPECT_TRUE(engine.IsActive(t));
    EXPECT_FALSE(AlmostEqual(c.read(obj), c.want, 1e-3f)) << "not there half way";
    // Brings the total to 0.51 s, one frame beyond the 0.5 s duration, so rounding in the summed
    // steps cannot leave the tween unfinished.
    Run(0.26f);
    EXPECT_FALSE(engine.IsActive(t));
    ExpectNear(c.read(obj), c.want);
  }
}

TEST_F(TweenEngineTest, DelayedYoyoBounceGoesDownAndBack) {
  obj.SetPosition({0, 1, 0});
  int completed = 0, started = 0;
  engine.MoveY(obj, 0.9f, 0.1f)
      .SetDelay(0.5f)
      .SetLoops(2, LoopMode::Yoyo)
      .OnStart([&] { ++started; })
      .OnComplete([&] { ++completed; });
  engine.Update(0.49f);
  EXPECT_EQ(obj.position().y, 1) << "still waiting";
  EXPECT_EQ(started, 0);
  // Uses up the rest of the 0.5 s delay, so the loop below begins with the movement: 0.1 s down
  // and 0.1 s back, 20 frames of 0.01 s.
  engine.Update(0.01f);
  float lowest = 1, lowestAt = 0;
  for (int i = 1; i <= 20; ++i) {
    obj.SetPosition({static_cast<float>(i), obj.position().y, 0});  // another mover owns x
    engine.Update(0.01f);
    EXPECT_EQ(obj.position().x, static_cast<float>(i)) << "a y move leaves x alone";
    // The strict comparison keeps the first frame at the lowest point. The turn may fall one frame
    // early or late through rounding, hence the 0.011 tolerance on the time.
    if (obj.position().y < lowest) lowest = obj.position().y, lowestAt = 0.01f * static_cast<float>(i);
  }
  EXPECT_NEAR(lowest, 0.9f, kTol);
  EXPECT_NEAR(lowestAt, 0.1f, 0.011f);
  EXPECT_NEAR(obj.position().y, 1, 1e-3f) << "back up at 0.2 s";
  // One more frame pushes the tween past its end whatever the rounding, after which the height
  // must be exactly 1 and both callbacks must have run once, not once per loop.
  engine.Update(0.01f);
  EXPECT_EQ(obj.position().y, 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine.ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, RestartLoopsStartOverAndInfiniteLoopsKeepGoing) {
  const Tween t = engine.MoveX(obj, 1, 0.2f).SetEase(Ease::Linear).SetLoops(3);
  // 0.3 s is one full pass of 0.2 s plus half of the second, so a linear restart loop stands at
  // 0.5. The next run brings the total to 0.65 s, past the three passes' 0.6 s.
  Run(0.3f, 0.05f);
  EXPECT_NEAR(obj.position().x, 0.5f, kTol) << "half way through the second pass";
  Run(0.35f, 0.05f);
  EXPECT_FALSE(engine.IsActive(t));
  EXPECT_NEAR(obj.position().x, 1, kTol);

  // A loop count of -1 means no end: 10 s is 50 passes and the handle must still be active.
  const Tween forever = engine.MoveX(obj, 0, 0.2f).SetLoops(-1, LoopMode::Yoyo);
  Run(10, 0.05f);
  EXPECT_TRUE(engine.IsActive(forever));
}

TEST_F(TweenEngineTest, JumpArcPeaksAtPowerAndEndsOnTheSpot) {
  struct Case {
    Ease ease;
    int hops;
    // Fraction of the one-second jump at which the first hop is highest. One hop peaks at 0.5; two
    // hops share the time, so the first peaks at 0.25.
    float peakAt;
  } cases[] = {{Ease::Linear, 1, 0.5f}, {kDefaultEase, 1, 0.5f}, {Ease::Linear, 2, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hops);
    obj.SetPosition({0, 0.5f, 0});
    const Vec3 end{0, 0.5f, 4};
    engine.Jump(obj, end, 2, c.hops, 1).SetEase(c.ease);
    Run(c.peakAt, 0.05f);
    const float straight = 0.5f + 0;  // the straight path is level
    EXPECT_NEAR(obj.position().y, straight + 2, kTol) << "arc height above the straight path";
    // Progress along the ground follows the ease while the arc follows time. With kDefaultEase,
    // which is OutQuad, the object is already 0.75 of the way at half time, so 4 * peakAt holds
    // for the linear rows alone.
    if (c.ease == Ease::Linear) {
      EXPECT_NEAR(obj.position().z, 4 * c.peakAt, kTol);
    }
    Run(1 - c.peakAt + 0.05f, 0.05f);
    // Compared exactly: a finished jump must land on the end itself, with no trace of the arc.
    EXPECT_EQ(obj.position(), end);
    EXPECT_EQ(engine.ActiveCount(), 0u);
  }
}

TEST_F(TweenEngineTest, LocalJumpMovesRelativeToTheParent) {
  SceneObject parent{"Lane"};
  parent.SetLocalPosition({-2, 0, 0});
  SceneObject& obj = parent.AddChild("Racer");
  engine.Jump(obj, {0, 0.5f, 3}, 2, 1, 0.4f, false, Space::Local).SetEase(Ease::Linear);
  Run(0.2f);
  // Half way, y is 0.25 on the slope from 0 to 0.5 plus the full arc of 2, and z is 1.5. The
  // parent's -2 shows up in x because this reads the world position.
  ExpectNear(obj.position(), {-2, 0.25f + 2, 1.5f});
  Run(0.21f);
  ExpectNear(obj.localPosition(), {0, 0.5f, 3});
}

TEST_F(TweenEngineTest, ShakeStaysWithinStrengthAndReturnsToStart) {
  // Fixes the generator's state so that random draws repeat from run to run and a failure can be
  // reproduced.
  Rng().Seed(5);
  const Vec3 start{1, 2, 3};
  obj.SetLocalPosition(start);
  engine.Shake(obj, 2, {0.1f, 0, 0.1f}, 20, 90, false, false).SetEase(Ease::InExpo);
  float farthest = 0;
  // 119 frames of 1/60 s stop just short of the 2 s duration, so each sample is taken while the
  // shake is running. The 6 frames after the loop carry it over the end.
  for (int i = 0; i < 119; ++i) {
    engine.Update(1.0f / 60);
    const Vec3 d = obj.localPosition() - start;
    ASSERT_LE(std::fabs(d.x), 0.1f + 1e-5f);
    ASSERT_LE(std::fabs(d.z), 0.1f + 1e-5f);
    ASSERT_EQ(d.y, 0) << "no strength on y";
    // Without this, a shake that never moved the object would satisfy all the bounds above.
    farthest = std::max(farthest, Length(d));
  }
  EXPECT_GT(farthest, 0.02f) << "it did shake";
  Run(0.1f, 1.0f / 60);
  EXPECT_EQ(obj.localPosition(), start);
}

TEST_F(TweenEngineTest, SequenceRunsStepsInOrderFromWhereThePreviousEnded) {
  obj.SetPosition({0, 1, 0});
  const Tween sink = engine.MoveY(obj, 0.9f, 0.1f).OnComplete([&] { log.push_back("sunk"); });
  // Created while the block is still at y = 1, but it must end at 0.9. That works if the shake
  // reads its start when its step begins, not when it is created.
  const Tween shake = engine.Shake(obj, 0.5f, {0.1f, 0, 0.1f}, 20, 90, false, false)
                          .OnStart([&] { log.push_back("shake start"); })
                          .OnComplete([&] { log.push_back("shaken"); });
  Sequence seq = engine.NewSequence();
  seq.Append(sink)
      .AppendCallback([&] { log.push_back("callback"); })
      .AppendInterval(0.2f)
      .Append(shake)
      .OnComplete([&] { log.push_back("done"); });
  // The timeline is sink 0 to 0.1 s, callback at 0.1, interval to 0.3, shake to 0.8. The four runs
  // stop at 0.05, 0.15, 0.25 and 0.85 s, each inside a different stretch.
  Run(0.05f);
  EXPECT_LT(obj.position().y, 1);
  Run(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"sunk", "callback"}));
  Run(0.1f);
  EXPECT_EQ(log.size(), 2u) << "the interval holds the shake back";
  Run(0.6f);
  EXPECT_EQ(log, (std::vector<std::string>{"sunk", "callback", "shake start", "shaken", "done"}));
  ExpectNear(obj.position(), {0, 0.9f, 0});  // the shake ends where the sink left the block
  EXPECT_FALSE(engine.IsActive(seq));
}

TEST_F(TweenEngineTest, AppendedTweensDoNotRunOnTheirOwn) {
  const Tween move = engine.MoveX(obj, 5, 0.1f);
  Sequence seq = engine.NewSequence();
  // Appending hands the tween over to the sequence. Left on its own it would have reached x = 5 by
  // 0.1 s; now it must wait out the 1 s interval, with its handle still active.
  seq.AppendInterval(1).Append(move);
  Run(0.5f);
  EXPECT_EQ(obj.position().x, 0);
  EXPECT_TRUE(engine.IsActive(move));
  Run(0.7f);
  EXPECT_NEAR(obj.position().x, 5, kTol);
}

TEST_F(TweenEngineTest, KillStopsWithOrWithoutCompleting) {
  struct Case {
    bool complete;
    int loops;
    // A negative value means the object stays where the kill caught it. Completing one pass gives
    // 4, while completing a yoyo of two passes gives 0, since its last pass ends back at the
    // start.
    float wantX;
    int wantCompleted;
  } cases[] = {{false, 1, -1, 0}, {true, 1, 4, 1}, {true, 2, 0, 1}};
  for (const Case& c : cases) {
    obj.SetPosition({});
    int completed = 0;
    const Tween t =
        engine.MoveX(obj, 4, 1).SetLoops(c.loops, LoopMode::Yoyo).OnComplete([&] { ++completed; });
    Run(0.5f);
    const float midX = obj.position().x;
    engine.Kill(t, c.complete);
    EXPECT_FALSE(engine.IsActive(t));
    EXPECT_NEAR(obj.position().x, c.wantX < 0 ? midX : c.wantX, kTol);
    // Lets time run past the first row's 1 s duration, so a tween that survived its kill would
    // complete and spoil the count.
    Run(1);
    engine.Kill(t, true);  // a stale handle is harmless
    EXPECT_EQ(completed, c.wantCompleted);
  }
}

TEST_F(TweenEngineTest, ValueTweensReadTheirStartWhenTheDelayEnds) {
  float alpha = 1;
  Vec3 anchor;
  engine.Float([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 0.4f).SetDelay(3).SetEase(Ease::Linear);
  engine.Vector([&] { return anchor; }, [&](Vec3 v) { anchor = v; }, {200, 100, 0}, 0.2f).SetDelay(0.5f);
  engine.Update(0.1f);
  alpha = 0.5f;  // changed while the fade waits
  anchor = {100, 0, 0};
  // One large step crosses both delays and must carry the rest into the tweens. The total is 3.2
  // s: the fade is 0.2 s into its 0.4 s, giving 0.25, and the vector has long ended.
  engine.Update(3.1f);
  EXPECT_NEAR(alpha, 0.25f, kTol) << "half way down from 0.5, not from 1";
  ExpectNear(anchor, {200, 100, 0});
}

TEST_F(TweenEngineTest, CompletingADelayedTweenStartsItFirst) {
  obj.SetPosition({1, 0, 0});
  engine.Move(obj, {2, 0, 0}, 1).SetDelay(5);
  float fade = 1;
  int started = 0;
  Tween f =
      engine.Float([&] { return fade; }, [&](float v) { fade = v; }, 0, 0.4f).OnStart([&] { ++started; });
  // No Update has run yet, so completing must first do the start work, reading the start value and
  // calling OnStart, before it jumps to the end. The delayed move below goes through the same
  // path.
  engine.Kill(f, true);
  engine.KillAll(obj, true);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(fade, 0);
  EXPECT_EQ(obj.position(), (Vec3{2, 0, 0}));
}

TEST_F(TweenEngineTest, KillAllStopsTheTargetsTweensAndSequences) {
  SceneObject other{"Other"};
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    // Clears the tween on the other object, which outlives KillAll in the first round and would
    // otherwise raise the second round's count to 2.
    engine.Reset();
    log.clear();
    obj.SetPosition({});
    engine.MoveX(obj, 1, 1).OnComplete([&] { log.push_back("x"); });
    engine.Scale(obj, 2, 1).OnComplete([&] { log.push_back("scale"); });
    const Tween keep = engine.MoveX(other, 1, 1).OnComplete([&] { log.push_back("other"); });
    Sequence seq = engine.NewSequence();
    // The sequence has no target of its own; it counts as the object's because it holds a tween on
    // it. At 0.1 s that tween still waits behind the interval, yet completing must bring z to 3.
    seq.AppendInterval(0.5f).Append(engine.MoveZ(obj, 3, 1)).OnComplete([&] { log.push_back("seq"); });
    Run(0.1f);
    engine.KillAll(obj, complete);
    EXPECT_EQ(engine.ActiveCount(), 1u);
    EXPECT_TRUE(engine.IsActive(keep));
    EXPECT_FALSE(engine.IsActive(seq));
    if (complete) {
      EXPECT_EQ(log, (std::vector<std::string>{"x", "scale", "seq"}));
      ExpectNear(obj.position(), {1, 0, 3});
      ExpectNear(obj.localScale(), {2, 2, 2});
    } else {
      EXPECT_TRUE(log.empty());
    }
  }
}

TEST_F(TweenEngineTest, DestroyedTargetStopsSilently) {
  auto doomed = std::make_unique<SceneObject>("Doomed");
  struct Group : Object {
    float alpha = 1;
  };
  auto group = std::make_unique<Group>();
  int calls = 0;
  engine.MoveX(*doomed, 1, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Group* raw = group.get();
  // The lambdas hold a raw pointer, so the engine cannot see the group through them. Passing the
  // group as the last argument ties the tween to its lifetime; without it the next update would
  // read freed memory.
  engine.Float([raw] { return raw->alpha; }, [raw](float a) { raw->alpha = a; }, 0, 1, group.get())
      .OnComplete([&] { ++calls; });
  Sequence seq = engine.NewSequence();
  seq.Append(engine.MoveY(*doomed, 1, 1)).OnComplete([&] { ++calls; });
  Run(0.1f);
  // The OnUpdate calls made so far are legitimate; from the destruction on, the count must stand
  // still, even though 2 s is longer than any of these tweens.
  const int before = calls;
  doomed.reset();
  group.reset();
  Run(2);
  EXPECT_EQ(calls, before);
  EXPECT_EQ(engine.ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, ResetDiscardsEverythingWithoutCallbacks) {
  int calls = 0;
  const Tween t = engine.MoveX(obj, 1, 1).OnComplete([&] { ++calls; });
  Sequence seq = engine.NewSequence();
  seq.Append(engine.MoveY(obj, 1, 1)).AppendCallback([&] { ++calls; });
  Run(0.1f);
  engine.Reset();
  EXPECT_EQ(engine.ActiveCount(), 0u);
  EXPECT_FALSE(engine.IsActive(t));
  EXPECT_FALSE(engine.IsActive(seq));
  Run(2);
  EXPECT_EQ(calls, 0);
  // Starting a tween after the reset shows that the engine stays usable. Its id must differ from
  // the old one, or the stale handle t would control the new tween.
  const Tween again = engine.MoveX(obj, 0, 0.1f);
  EXPECT_NE(again.id(), t.id()) << "a reused slot gets a new generation";
  Run(0.2f);
  EXPECT_NEAR(obj.position().x, 0, kTol);
}

TEST_F(TweenEngineTest, CallbacksMayMakeAndKillTweensDuringUpdate) {
  // The press-and-release pattern: on completion, stop the target's tweens and start the way back.
  obj.SetLocalPosition({});
  // The callback kills its own target's tweens while its own completion is still being handled,
  // then adds another. The new tween must survive that and must not take part in the running
  // update.
  engine.MoveY(obj, -0.5f, 0.15f, Space::Local).OnComplete([&] {
    engine.KillAll(obj);
    engine.MoveY(obj, 0, 0.1f, Space::Local).OnComplete([&] { log.push_back("raised"); });
  });
  engine.Update(0.15f);
  EXPECT_EQ(obj.localPosition().y, -0.5f) << "the new tween waits for the next update";
  engine.Update(0.1f);
  EXPECT_NEAR(obj.localPosition().y, 0, kTol);
  EXPECT_EQ(log, std::vector<std::string>{"raised"});

  // A callback that kills a tween further down the list, itself, and then resets everything.
  SceneObject other{"Other"};
  Tween victim, self;
  // Both handles are captured by reference because they are assigned after the lambda is made. By
  // the first Update they are set, and the callback then kills a later tween, completes itself and
  // empties the list being walked.
  self = engine.MoveX(obj, 5, 1).OnUpdate([&] {
    engine.Kill(victim);
    engine.Kill(self, true);
    engine.Reset();
  });
  victim = engine.MoveX(other, 5, 1);
  engine.Update(0.1f);
  EXPECT_EQ(other.position().x, 0) << "killed before its turn";
  EXPECT_EQ(engine.ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, PoolGrowsWhenNeededAndReusesSlots) {
  std::vector<Tween> tweens;
  // Starts far more tweens than the other tests do, and checks that the earlier handles stay valid
  // while the pool grows.
  for (int i = 0; i < 600; ++i) tweens.push_back(engine.MoveX(obj, 1, 0.1f));
  const size_t capacity = engine.Capacity();
  EXPECT_GE(capacity, 600u);
  for (const Tween& t : tweens) EXPECT_TRUE(engine.IsActive(t));
  Run(0.2f);
  EXPECT_EQ(engine.ActiveCount(), 0u);
  const Tween fresh = engine.MoveX(obj, 2, 0.1f);
  // With the one above this makes 600 again, the same load as before, so the freed slots must be
  // enough.
  for (int i = 0; i < 599; ++i) engine.MoveX(obj, 2, 0.1f);
  EXPECT_EQ(engine.Capacity(), capacity) << "no growth once warm";
  for (Tween& t : tweens) {  // stale handles to reused slots touch nothing
    // If the delay reached a new tween, that tween would still be waiting after the final 0.11 s
    // run and the last count would not be zero.
    t.SetDelay(100).OnComplete([] { FAIL() << "a stale handle reached a new tween"; });
    engine.Kill(t);
  }
  EXPECT_TRUE(engine.IsActive(fresh));
  EXPECT_EQ(engine.ActiveCount(), 600u);
  Run(0.11f);
  EXPECT_EQ(engine.ActiveCount(), 0u);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(TweenFadeTest, FadesAGroupAndTheRenderersOwnMaterialAndEndWithTheirTarget) {
  TweenEngine engine;
  SceneObject panel{"Panel"};
  CanvasGroup& group = panel.Add<CanvasGroup>();
  engine.FadeGroup(group, 0, 0.4f).SetEase(Ease::Linear);
  SceneObject splash{"Splash"};
  Material shared;
  shared.SetColor("_BaseColor", {1, 1, 1, 1});
  MeshRenderer& renderer = splash.Add<MeshRenderer>();
  // The material is shared, so the fade must write to the renderer's own copy: that copy reads 0.5
  // half way while the shared one stays at 1.
  renderer.SetSharedMaterial(&shared);
  engine.FadeColorAlpha(renderer, "_BaseColor", 0, 0.4f).SetEase(Ease::Linear);
  // 20 steps of 0.01 s are half of the 0.4 s, and the linear ease turns that into an alpha of 0.5.
  for (int i = 0; i < 20; ++i) engine.Update(0.01f);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(renderer.material().GetColor("_BaseColor").a, 0.5f, 1e-4f);
  EXPECT_EQ(shared.GetColor("_BaseColor").a, 1) << "other users of the material keep theirs";
  for (int i = 0; i < 21; ++i) engine.Update(0.01f);  // a step past the end, whatever the rounding
  EXPECT_NEAR(group.alpha, 0, 1e-4f);
  EXPECT_EQ(engine.ActiveCount(), 0u);

  auto gone = std::make_unique<SceneObject>("Gone");
  engine.FadeGroup(gone->Add<CanvasGroup>(), 0, 1);
  gone.reset();  // the group goes with its object: the fade stops without touching it
  engine.Update(0.5f);
  EXPECT_EQ(engine.ActiveCount(), 0u);
}

}  // namespace
}  // namespace platform
