/*
 * Checks the life of a scene: loading, the per-frame calls, activation, destruction, lookup and
 * replacement by another scene. Scenes are described in source_ and brought in with LoadNow or
 * RequestLoad, or objects are made directly in the running scene. Recorders write each life cycle
 * call to a shared log, and hooks set on them make changes in the middle of a step. Much of what
 * is checked is timing: creation takes effect at once, while destruction and requested loads wait
 * for the end of the frame.
 */
#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include "scene_test_host.h"

namespace platform::scene_test {
namespace {

class SceneTest : public SceneHostTest {
 protected:
  /// Scene "one": root A (recorders a1, a2) with child B (recorder b), then root C (recorder c).
  void BuildSceneOne() {
    // Scene order is depth first, with the components of an object in the order they were added:
    // a1, a2, b, c.
    SceneObject& a = source_.AddRoot("one", "A");
    AddRecorder(a, "a1");
    AddRecorder(a, "a2");
    AddRecorder(a.AdoptDetached(std::make_unique<SceneObject>("B")), "b");
    AddRecorder(source_.AddRoot("one", "C"), "c");
  }
};

TEST_F(SceneTest, LoadCreatesEveryObjectThenRunsOnCreateAndOnEnabledPerComponentInSceneOrder) {
  BuildSceneOne();
  // a1 looks for the last root from its OnCreate: every object exists before any life cycle call.
  auto& a1 = static_cast<SceneTestRecorder&>(*source_.SceneRoots("one")[0]->root().components()[0]);
  bool sawC = false;
  // The hook has to be in place before the load, because OnCreate runs inside LoadNow.
  a1.onCreate = [&](SceneTestRecorder& r) { sawC = r.object().scene()->Find("C") != nullptr; };

  scene().LoadNow("one");

  EXPECT_TRUE(sawC);
  // Each component gets its OnEnabled straight after its OnCreate, before the next component is
  // created.
  EXPECT_EQ(Log(), (Lines{"a1.OnCreate", "a1.OnEnabled", "a2.OnCreate", "a2.OnEnabled", "b.OnCreate",
                          "b.OnEnabled", "c.OnCreate", "c.OnEnabled"}));
  EXPECT_EQ(scene().name(), "one");
}

TEST_F(SceneTest, OnFirstFrameRunsOnceForAllBeforeAnyOnFrame) {
  BuildSceneOne();
  scene().LoadNow("one");
  RunFrames(2);
  EXPECT_EQ(Only({"OnCreate", "OnFirstFrame", "OnFrame"}),
            (Lines{"a1.OnCreate", "a2.OnCreate", "b.OnCreate", "c.OnCreate",                  // the load
                   "a1.OnFirstFrame", "a2.OnFirstFrame", "b.OnFirstFrame", "c.OnFirstFrame",  // frame 1
                   "a1.OnFrame", "a2.OnFrame", "b.OnFrame", "c.OnFrame",                      //
                   "a1.OnFrame", "a2.OnFrame", "b.OnFrame", "c.OnFrame"}));                   // frame 2
}

TEST_F(SceneTest, BehaviourMadeDuringOnFrameStartsOnTheNextFrame) {
  bool made = false;
  Recorder("maker", nullptr, [&](SceneTestRecorder& r) {
    r.onFrame = [&](SceneTestRecorder&) {
      // OnCreate runs inside this call, which is why late.OnCreate comes between the maker's
      // OnFrame and OnAfterFrame. The flag limits the hook to one new recorder over both frames.
      if (!made) Recorder("late");
      made = true;
    };
  });
  RunFrames(2);
  EXPECT_EQ(Only({"OnCreate", "OnFirstFrame", "OnFrame", "OnAfterFrame"}),
            (Lines{"maker.OnCreate", "maker.OnFirstFrame", "maker.OnFrame", "late.OnCreate",
                   "maker.OnAfterFrame",  // late has had no frame yet, so no after-frame either
                   "late.OnFirstFrame", "maker.OnFrame", "late.OnFrame", "maker.OnAfterFrame",
                   "late.OnAfterFrame"}));
}

TEST_F(SceneTest, FrameStepsKeepSceneOrderAsBehavioursLeaveAndComeBack) {
  SceneTestRecorder& a = Recorder("a");
  SceneTestRecorder& b = Recorder("b");
  SceneTestRecorder& c = Recorder("c");
  // A later one disabled in a step is skipped at once and called at once when enabled again; an
  // earlier one enabled in a step waits for the next step.
  a.onFrame = [&](SceneTestRecorder&) {
    if (frame() == 2) c.SetEnabled(false);
    if (frame() == 3) c.SetEnabled(true);
  };
  c.onFrame = [&](SceneTestRecorder&) {
    // By now a has had its OnFrame for frame 4, so it loses only the OnAfterFrame. In frame 5 it
    // comes back too late for OnFrame but in time for OnAfterFrame.
    if (frame() == 4) a.SetEnabled(false);
    if (frame() == 5) a.SetEnabled(true);
  };
  // Uses up frame 1, so that the four logged frames are 2 to 5, the numbers the hooks test for.
  RunFrames(1);
  b.SetEnabled(false);
  b.SetEnabled(true);  // back in its place, not after c
  Log().clear();
  RunFrames(4);
  EXPECT_EQ(
      Only({"OnFrame", "OnAfterFrame"}),
      (Lines{"a.OnFrame",      "b.OnFrame", "a.OnAfterFrame", "b.OnAfterFrame",                       // 2
             "a.OnFrame",      "b.OnFrame", "c.OnFrame",      "a.OnAfterFrame", "b.OnAfterFrame",     // 3
             "c.OnAfterFrame",                                                                        //
             "a.OnFrame",      "b.OnFrame", "c.OnFrame",      "b.OnAfterFrame", "c.OnAfterFrame",     // 4
             "b.OnFrame",      "c.OnFrame", "a.OnAfterFrame", "b.OnAfterFrame", "c.OnAfterFrame"}));  // 5
}

struct DefinesFrame : Behaviour {
  void OnFrame() override {}
};
// Overrides nothing itself; the hook it inherits must still be counted, or its OnFrame would be
// missed.
struct InheritsFrame : DefinesFrame {};
class HidesAfterFrame : public Behaviour {
  void OnAfterFrame() override {}
};
struct DefinesAll : Behaviour {
  void OnPhysicsStep() override {}
  void OnFrame() override {}
  void OnAfterFrame() override {}
};
// The hooks are worked out from the type at compile time. The base class counts for none of them,
// so a bit stands for an override further down.
static_assert(HooksOf<Behaviour>() == 0);
static_assert(HooksOf<DefinesFrame>() == kHookFrame);
static_assert(HooksOf<InheritsFrame>() == kHookFrame);
static_assert(HooksOf<HidesAfterFrame>() == kHookAfterFrame, "a private override still counts");
static_assert(HooksOf<DefinesAll>() == kAllHooks);

TEST_F(SceneTest, InactiveObjectGetsItsOnCreateWhenFirstActivated) {
  SceneObject& parent = source_.AddRoot("one", "Parent");
  // The child stays active itself and is held back only by its parent, so activating the parent
  // below must wake both.
  parent.SetActive(false);
  AddRecorder(parent, "p");
  AddRecorder(parent.AdoptDetached(std::make_unique<SceneObject>("Child")), "q");
  scene().LoadNow("one");
  RunFrames(1);
  EXPECT_TRUE(Log().empty());

  SceneObject& live = *scene().Find("Parent");
  live.SetActive(true);
  EXPECT_EQ(Log(), (Lines{"p.OnCreate", "p.OnEnabled", "q.OnCreate", "q.OnEnabled"}));
  Log().clear();
  live.SetActive(false);
  live.SetActive(true);  // created once: only the enabled state toggles
  // Both are disabled, then both enabled, parent first each time. This happens before their first
  // frame, and OnFirstFrame must still come just once afterwards.
  EXPECT_EQ(Log(), (Lines{"p.OnDisabled", "q.OnDisabled", "p.OnEnabled", "q.OnEnabled"}));
  Log().clear();
  RunFrames(1);
  EXPECT_EQ(Only({"OnFirstFrame"}), (Lines{"p.OnFirstFrame", "q.OnFirstFrame"}));
}

TEST_F(SceneTest, DeactivationRunsOnDisabledAndStopsPerFrameCalls) {
  SceneTestRecorder& r = Recorder("r");
  RunFrames(1);
  Log().clear();
  r.object().SetActive(false);
  RunFrames(2);
  // The single line comes from SetActive itself; the two frames add nothing.
  EXPECT_EQ(Log(), (Lines{"r.OnDisabled"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
  SceneTestRecorder& keep = Recorder("keep");
  SceneTestRecorder& doomed = Recorder("doomed");
  Ref<SceneObject> object(&doomed.object());
  Ref<SceneTestRecorder> behaviour(&doomed);
  keep.onFrame = [&](SceneTestRecorder&) {
    // The call comes before doomed has had its turn in frame 2, yet doomed still gets its OnFrame
    // and OnAfterFrame.
    if (frame() == 2) scene().Destroy(doomed.object());
  };
  RunFrames(1);
  Log().clear();
  RunFrames(1);
  EXPECT_EQ(Only({"OnFrame", "OnAfterFrame", "OnDisabled", "OnDestroyed"}),
            (Lines{"keep.OnFrame", "doomed.OnFrame", "keep.OnAfterFrame", "doomed.OnAfterFrame",
                   "doomed.OnDisabled", "doomed.OnDestroyed"}));
  // From here on the plain reference doomed dangles; only the Ref handles can still be asked.
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(behaviour, nullptr);
  EXPECT_EQ(scene().Find("doomed"), nullptr);
  EXPECT_EQ(scene().roots().size(), 1u);
}

TEST_F(SceneTest, DestroyedComponentLeavesItsObjectAtTheEndOfTheFrame) {
  SceneTestRecorder& keep = Recorder("keep");
  SceneTestRecorder& doomed = AddRecorder(keep.object(), "doomed");
  SceneTestRecorder& after = AddRecorder(keep.object(), "after");
  Ref<SceneTestRecorder> gone(&doomed);
  keep.onFrame = [&](SceneTestRecorder&) {
    // The frame test also keeps the hook from touching doomed in frame 3, when the component no
    // longer exists.
    if (frame() == 2) scene().DestroyComponent(doomed);
  };
  RunFrames(1);
  Log().clear();
  RunFrames(1);
  EXPECT_EQ(
      Only({"OnFrame", "OnDisabled", "OnDestroyed"}),
      (Lines{"keep.OnFrame", "doomed.OnFrame", "after.OnFrame", "doomed.OnDisabled", "doomed.OnDestroyed"}));
  EXPECT_EQ(gone, nullptr);
  ASSERT_EQ(keep.object().components().size(), 2u);
  // The later component moves up from index 2 to 1, so an index held across a frame may name
  // another component.
  EXPECT_EQ(keep.object().components()[1].get(), &after);
  Log().clear();
  RunFrames(1);
  EXPECT_EQ(Only({"OnFrame"}), (Lines{"keep.OnFrame", "after.OnFrame"}));
}

TEST_F(SceneTest, DestroyTakesTheSubtreeChildrenFirst) {
  SceneTestRecorder& parent = Recorder("parent");
  Recorder("child", &parent.object());
  Log().clear();
  scene().Destroy(parent.object());
  RunFrames(1);
  EXPECT_EQ(Only({"OnDestroyed"}), (Lines{"child.OnDestroyed", "parent.OnDestroyed"}));
}

TEST_F(SceneTest, ObjectMadeInsideADyingTreeByOnDestroyedGoesWithIt) {
  SceneTestRecorder& r = Recorder("r", nullptr, [&](SceneTestRecorder& self) {
    // The new recorder is attached to an object whose destruction is already under way, so it is
    // created and has to be destroyed within the same frame.
    self.onDestroyed = [&](SceneTestRecorder& dying) { Recorder("late", &dying.object()); };
  });
  scene().Destroy(r.object());
  RunFrames(1);
  // Checked before another frame runs: the late component must leave the list together with its
  // object and not a frame later.
  EXPECT_TRUE(scene().components().empty());
  RunFrames(1);  // would touch the late one's freed memory if it were still listed
  EXPECT_EQ(Only({"OnCreate", "OnDestroyed"}),
            (Lines{"r.OnCreate", "r.OnDestroyed", "late.OnCreate", "late.OnDestroyed"}));
}

TEST_F(SceneTest, DelayedDestroyHappensAtTheEndOfTheFirstFrameThatLate) {
  struct Case {
    float delay;
    int64_t frame;
  };
  // Delays count in frames of 1/60 s: 0.5 s is 30 frames and 1.75 s is 105. Zero and negative
  // delays both end with the next frame run. The cases share one clock, so later ones start part
  // way into the run.
  for (Case c : {Case{-1, 1}, Case{0, 1}, Case{0.5f, 30}, Case{1.75f, 105}}) {
    SCOPED_TRACE(c.delay);
    const int64_t start = frame();
    Ref<SceneObject> o(&scene().CreateObject("timed"));
    scene().Destroy(*o, c.delay);
    RunFrames(static_cast<int>(c.frame - 1));
    EXPECT_NE(o, nullptr);
    RunFrames(1);
    EXPECT_EQ(o, nullptr);
    EXPECT_EQ(frame() - start, c.frame);
  }
}

TEST_F(SceneTest, ObjectThatWasNeverActiveIsDestroyedWithoutLifeCycleCalls) {
  SceneObject& o = scene().CreateObject("sleeper");
  // The object is switched off before the recorder is attached, so OnCreate never becomes due.
  // With no OnCreate there must be no OnDestroyed either.
  o.SetActive(false);
  auto r = std::make_unique<SceneTestRecorder>();
  r->label = "sleeper";
  o.Attach(std::move(r));
  scene().Destroy(o);
  RunFrames(1);
  EXPECT_TRUE(Log().empty());
}

TEST_F(SceneTest, FindFirstAndFindAllSkipInactiveAndDestroyedObjects) {
  SceneTestRecorder& off = Recorder("off");
  off.object().SetActive(false);
  SceneObject& hiddenParent = scene().CreateObject("hidden parent");
  Recorder("under hidden", &hiddenParent);
  hiddenParent.SetActive(false);
  SceneTestRecorder& dying = Recorder("dying");
  SceneTestRecorder& on1 = Recorder("on1");
  SceneTestRecorder& on2 = Recorder("on2");
  scene().Destroy(dying.object());
  // Of the five recorders one is inactive itself, one is inactive through its parent and two are
  // being destroyed, which leaves on2. The frame that follows carries out the destruction.
  scene().Destroy(on1.object());
  RunFrames(1);

  EXPECT_EQ(scene().FindFirst<SceneTestRecorder>(), &on2);
  std::vector<SceneTestRecorder*> all;
  scene().FindAll(all);
  EXPECT_EQ(all, (std::vector<SceneTestRecorder*>{&on2}));
  on2.object().SetActive(false);
  EXPECT_EQ(scene().FindFirst<SceneTestRecorder>(), nullptr);
}

TEST_F(SceneTest, ChildrenKeepTheirOrderAndPathsFindThem) {
  SceneObject& canvas = scene().CreateObject("Canvas");
  SceneObject& top = canvas.AddChild("TopBar");
  SceneObject& bottom = canvas.AddChild("BottomBar");
  SceneObject& level = top.AddChild("LevelText");
  SceneObject& coins = top.AddChild("CoinText");
  SceneObject& other = scene().CreateObject("Other");
  SceneObject& otherLevel = other.AddChild("LevelText");
  EXPECT_EQ(canvas.children(), (std::vector<SceneObject*>{&top, &bottom}));
  EXPECT_EQ(canvas.child(1), &bottom);
  // An index past the end gives null.
  EXPECT_EQ(canvas.child(2), nullptr);

  struct Case {
    const char* path;
    SceneObject* scene;   // Scene::Find from the roots
    SceneObject* canvas;  // canvas.FindPath
  };
  const Case cases[] = {
      {"Canvas", &canvas, nullptr},
      {"Canvas/TopBar/LevelText", &level, nullptr},
      {"TopBar/LevelText", nullptr, &level},  // a scene path starts at a root
      {"TopBar/CoinText", nullptr, &coins},
      {"LevelText", &level, nullptr},  // a bare name: the first, depth first
      {"Other/LevelText", &otherLevel, nullptr},
      {"BottomBar", &bottom, &bottom},
      {"Canvas/Missing", nullptr, nullptr},
      {"TopBar/LevelText/Deeper", nullptr, nullptr},
      {"Missing", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Each path is looked up in two ways. FindPath starts at the direct children of the canvas, so
    // a bare "LevelText", two levels down, is found from the scene but not from the canvas.
    EXPECT_EQ(scene().Find(c.path), c.scene);
    EXPECT_EQ(canvas.FindPath(c.path), c.canvas);
  }
  EXPECT_EQ(top.FindChild("CoinText"), &coins);
  EXPECT_EQ(canvas.FindChild("LevelText"), nullptr);  // not a direct child
  EXPECT_EQ(level.Path(), "Canvas/TopBar/LevelText");

  top.SetParent(&other);  // moved to the end of its new parent's children
  EXPECT_EQ(canvas.children(), (std::vector<SceneObject*>{&bottom}));
  EXPECT_EQ(other.children(), (std::vector<SceneObject*>{&otherLevel, &top}));
  // The moved object brings its children along, and they are found under the new path.
  EXPECT_EQ(scene().Find("Other/TopBar/CoinText"), &coins);
}

TEST_F(SceneTest, RequestedLoadReplacesAllButKeptObjectsAtTheEndOfTheFrame) {
  SceneObject& first = source_.AddRoot("first", "Old");
  AddRecorder(first, "old");
  AddRecorder(first.AdoptDetached(std::make_unique<SceneObject>("Kept child")), "keptChild");
  AddRecorder(source_.AddRoot("first", "Keeper"), "keeper");
  AddRecorder(source_.AddRoot("second", "New"), "new");
  scene().LoadNow("first");
  SceneObject* keeper = scene().Find("Keeper");
  SceneObject* keptChild = scene().Find("Kept child");
  // The calls are made in this order, and the expected roots show it: the keeper was a root
  // already, and the child joins after it.
  scene().KeepAlive(*keeper);
  scene().KeepAlive(*keptChild);  // moves to the root, out of the doomed tree
  Ref<SceneObject> old(scene().Find("Old"));
  std::vector<std::string> loaded;
  // Set after the first load, so only the requested one is reported.
  scene().onLoaded = [&](const std::string& name) { loaded.push_back(name); };
  for (SceneObject* o : {old.get(), keeper, keptChild})
    static_cast<SceneTestRecorder*>(o->components()[0].get())->logFrames = false;
  auto& oldRecorder = static_cast<SceneTestRecorder&>(*old->components()[0]);
  // The loop above silenced the frame lines of all three recorders. Only the old one is switched
  // back on, which keeps the expected log short; OnFirstFrame is logged in either case.
  oldRecorder.logFrames = true;
  // The request comes in the middle of a step, and the old scene still finishes its frame:
  // OnAfterFrame comes before any of its objects is disabled.
  oldRecorder.onFrame = [&](SceneTestRecorder&) { scene().RequestLoad("second"); };
  RunFrames(1);
  // Three recorders each logged OnCreate and OnEnabled, which makes six lines.
  Log().erase(Log().begin(), Log().begin() + 6);  // the first load

  EXPECT_EQ(Log(), (Lines{"old.OnFirstFrame", "keptChild.OnFirstFrame", "keeper.OnFirstFrame", "old.OnFrame",
                          "old.OnAfterFrame", "old.OnDisabled", "old.OnDestroyed", "new.OnCreate",
                          "new.OnEnabled"}));
  EXPECT_EQ(loaded, (Lines{"second"}));
  EXPECT_EQ(scene().name(), "second");
  EXPECT_EQ(old, nullptr);
  // The kept objects come first, with the new scene's root behind them. They also have no
  // OnDisabled or second OnCreate in the log, so the load passes them by.
  EXPECT_EQ(scene().roots(), (std::vector<SceneObject*>{keeper, keptChild, scene().Find("New")}));
}

TEST_F(SceneTest, DelayedDestroyOfAKeptObjectOutlivesASceneLoad) {
  AddRecorder(source_.AddRoot("next", "New"), "new");
  Ref<SceneObject> kept(&scene().CreateObject("Kept"));
  scene().KeepAlive(*kept);
  // 0.5 s is 30 frames. The load happens at the end of the first, and the pending destruction must
  // survive it: the object is still there after 1 + 28 = 29 frames and gone after one more.
  scene().Destroy(*kept, 0.5f);
  scene().RequestLoad("next");
  RunFrames(1);
  EXPECT_NE(kept, nullptr);
  RunFrames(28);
  EXPECT_NE(kept, nullptr);
  RunFrames(1);
  EXPECT_EQ(kept, nullptr);
}

// A type index must read as a dynamic_cast scan of components() would, through every way components
// come and go, whether it was first asked for before or after.
class Marker : public Component {};
// Shows that an index for a type includes the types derived from it.
class SubMarker : public Marker {};

TEST_F(SceneTest, ComponentsOfATypeFollowTheSceneInSceneOrder) {
  // The slow reference to compare with. Null entries are skipped here and in the indexed version,
  // so just the live components and their order count.
  auto scan = [this] {
    std::vector<Component*> out;
    for (Component* c : scene().components())
      if (c && dynamic_cast<Marker*>(c)) out.push_back(c);
    return out;
  };
  auto indexed = [this] {
    std::vector<Component*> out;
    for (Component* c : scene().ComponentsOfType<Marker>())
      if (c) out.push_back(c);
    return out;
  };
  // Looks the object up at each use, because every pass of the loop below makes a new "First".
  auto first = [this]() -> SceneObject& { return *scene().Find("First"); };
  // The steps depend on one another: "Second" must be added before it can be destroyed, and
  // "First" gets another marker before its original one goes.
  struct Step {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"before any change", [] {}},
      {"a marker and a derived one are added",
       [&] {
         SceneObject& o = scene().CreateObject("Second");
         o.Add<SubMarker>();
         o.Add<Marker>();
       }},
      {"a marker is added to an earlier object", [&] { first().Add<Marker>(); }},
      {"a component is destroyed", [&] { scene().DestroyComponent(*first().components()[0]); }},
      {"an object is destroyed", [&] { scene().Destroy(*scene().Find("Second")); }},
      {"a child of an earlier object gets one",
       [&] { scene().CreateObject("Child", &first()).Add<SubMarker>(); }},
      {"everything is cleared", [&] { scene().Clear(); }},
  };
  // Late first: once asked for, a scene keeps the index.
  for (bool askedFirst : {false, true}) {
    scene().Clear();
    SCOPED_TRACE(askedFirst ? "indexed from the start" : "indexed late");
    // Asks while the scene is empty, so each later component has to be entered into an existing
    // index. In the other pass the first request comes when a marker is already there.
    if (askedFirst) (void)scene().ComponentsOfType<Marker>();
    scene().CreateObject("First").Add<Marker>();
    Recorder("plain");
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.run();
      // Compared once before the frame ends and once after it, because a destroyed component
      // leaves only at the end of the frame and the index must agree with the scan at both
      // moments.
      EXPECT_EQ(indexed(), scan()) << "within the frame";
      RunFrames(1);
      EXPECT_EQ(indexed(), scan()) << "after the frame's destroys";
    }
  }
}

}  // namespace
}  // namespace platform::scene_test
