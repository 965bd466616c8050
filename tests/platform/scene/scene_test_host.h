#pragma once
// A host on Bullet and the headless devices, a behaviour that writes every call it gets to one log,
// and a scene source serving templates built in code. Shared by the scene and routine tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bullet/bullet_physics.h"
#include "headless/headless_backends.h"
#include "platform/audio/audio_device.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/scene/event.h"
#include "platform/scene/host.h"
#include "platform/services/analytics_client.h"
#include "platform/store/settings_store.h"

namespace platform::scene_test {

/// Every call of every recorder, in order, as "label.Hook".
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

/// The entries of the log that end with one of the hooks ("OnCreate", ...).
inline std::vector<std::string> Only(std::initializer_list<std::string> hooks) {
  std::vector<std::string> out;
  for (const std::string& e : Log())
    for (const std::string& h : hooks)
      if (e.size() > h.size() && e.compare(e.size() - h.size(), h.size(), h) == 0 &&
          e[e.size() - h.size() - 1] == '.')
        out.push_back(e);
  return out;
}

class SceneTestRecorder : public Behaviour {
 public:
  std::string label = "?";
  Ref<SceneObject> target;
  Ref<Component> buddy;
  Ref<SceneObject> outside;
  int32_t count = 0;
  Event poked;
  bool logFrames =
      true;  // OnFrame, OnAfterFrame and OnPhysicsStep are noisy; tests that count them keep them
  std::function<void(SceneTestRecorder&)> onCreate, onFrame, onDestroyed;

  void OnCreate() override {
    Note("OnCreate");
    if (onCreate) onCreate(*this);
  }
  void OnEnabled() override { Note("OnEnabled"); }
  void OnDisabled() override { Note("OnDisabled"); }
  void OnDestroyed() override {
    Note("OnDestroyed");
    if (onDestroyed) onDestroyed(*this);
  }
  void OnFirstFrame() override { Note("OnFirstFrame"); }
  void OnFrame() override {
    if (logFrames) Note("OnFrame");
    if (onFrame) onFrame(*this);
  }
  void OnAfterFrame() override {
    if (logFrames) Note("OnAfterFrame");
  }
  void OnPhysicsStep() override {
    if (logFrames) Note("OnPhysicsStep");
  }

  void Note(const std::string& what) { Log().push_back(label + "." + what); }
  void Add(int32_t n) { count += n; }
  /// Notes "tick" once at once, then once per frame, n times in all.
  TimedRoutine Ticks(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      Note("tick");
      co_await Wait(0);
    }
  }

  static void Reflect(TypeBuilder<SceneTestRecorder>& t) {
    t.Field("label", &SceneTestRecorder::label)
        .Field("target", &SceneTestRecorder::target)
        .Field("buddy", &SceneTestRecorder::buddy)
        .Field("outside", &SceneTestRecorder::outside)
        .Field("count", &SceneTestRecorder::count)
        .Field("poked", &SceneTestRecorder::poked)
        .Method("Note", &SceneTestRecorder::Note)
        .Method("Add", &SceneTestRecorder::Add)
        .Routine("Ticks", &SceneTestRecorder::Ticks);
  }
};

inline void RegisterSceneTestTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::Get().Add<SceneTestRecorder>("SceneTestRecorder");
}

/// Scenes by name, each a list of templates built in code.
class CodeSceneSource : public SceneSource {
 public:
  /// A new root template of the named scene; fill it in before loading.
  SceneObject& AddRoot(const std::string& scene, const std::string& name) {
    Entry& e = scenes_[scene];
    e.owned.push_back(std::make_unique<ObjectTemplate>(name, std::make_unique<SceneObject>(name)));
    e.roots.push_back(e.owned.back().get());
    return e.owned.back()->root();
  }
  std::span<const ObjectTemplate* const> SceneRoots(std::string_view name) override {
    return scenes_.at(std::string(name)).roots;
  }

 private:
  struct Entry {
    std::vector<std::unique_ptr<ObjectTemplate>> owned;
    std::vector<const ObjectTemplate*> roots;
  };
  std::map<std::string, Entry> scenes_;
};

/// A recorder on a free-standing object (a template being built).
inline SceneTestRecorder& AddRecorder(SceneObject& o, std::string label) {
  auto& r = o.Add<SceneTestRecorder>();
  r.label = std::move(label);
  return r;
}

class SceneHostTest : public ::testing::Test {
 protected:
  SceneHostTest() {
    RegisterSceneTestTypes();
    Log().clear();
    static std::atomic<int> counter{0};
    saveDir_ = std::filesystem::temp_directory_path() /
               ("hoprace-scene-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    previousListener_ = SetWarningListener([this](std::string_view w) { warnings_.emplace_back(w); });
    HostParts parts;
    parts.physics = backends::MakeBulletPhysics();
    parts.renderer = backends::MakeHeadlessRenderer();
    parts.audio = backends::MakeHeadlessAudioDevice();
    parts.store = std::make_unique<SettingsStore>(saveDir_);
    parts.analytics = std::make_unique<AnalyticsClient>(saveDir_ / "analytics.jsonl");
    parts.sceneSource = &source_;
    host_ = std::make_unique<Host>(std::move(parts));
  }
  ~SceneHostTest() override {
    host_.reset();
    SetWarningListener(std::move(previousListener_));
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
  }

  Host& host() { return *host_; }
  Scene& scene() { return host_->scene(); }
  int64_t frame() const { return host_->time().frame; }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) host_->RunFrame(1.0f / 60.0f);
  }
  /// A new active object in the scene with a recorder on it, set up before its OnCreate runs.
  SceneTestRecorder& Recorder(const std::string& label, SceneObject* parent = nullptr,
                              const std::function<void(SceneTestRecorder&)>& setup = {}) {
    auto r = std::make_unique<SceneTestRecorder>();
    r->label = label;
    if (setup) setup(*r);
    SceneTestRecorder& ref = *r;
    scene().CreateObject(label, parent).Attach(std::move(r));
    return ref;
  }

  CodeSceneSource source_;
  std::vector<std::string> warnings_;

 private:
  std::filesystem::path saveDir_;
  WarningListener previousListener_;
  std::unique_ptr<Host> host_;
};

using Lines = std::vector<std::string>;

}  // namespace platform::scene_test
