/*
 * Gives the content tests a set of reflected types and a temporary assets directory to read them
 * from. The types between them cover numbers, a vector, a string, an enum, object and component
 * references, templates, a data asset, an event and a callable method. Tests call
 * RegisterContentTestTypes before loading content that names these types, then write JSON through
 * TempAssets and open a Content on its directory.
 */
#pragma once
// Small reflected types for the content tests, registered once per process.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/content/lazy_template.h"
#include "platform/content/type_registry.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace platform {

enum class TestMood : int32_t { Calm, Angry };
template <>
struct EnumNames<TestMood> {
  // Names stand in the order of the enumerator values: Calm is 0 and kNames[0], Angry is 1 and
  // kNames[1].
  static constexpr std::array<std::string_view, 2> kNames{"Calm", "Angry"};
};

struct TestLevelData : DataAsset {
  int32_t length = 0;
  std::vector<int32_t> avoidIndices;
  LazyTemplate lane;
  static void Reflect(TypeBuilder<TestLevelData>& t) {
    t.Field("length", &TestLevelData::length)
        .Field("avoidIndices", &TestLevelData::avoidIndices)
        .Field("lane", &TestLevelData::lane);
  }
};

struct TestBase : Component {
  int32_t baseCount = 0;
  static void Reflect(TypeBuilder<TestBase>& t) { t.Field("baseCount", &TestBase::baseCount); }
};

struct TestMover : TestBase {
  float speed = 1;
  std::string label;
  TestMood mood = TestMood::Calm;
  Ref<SceneObject> target;
  Ref<Component> buddy;
  const ObjectTemplate* spawn = nullptr;
  const TestLevelData* level = nullptr;
  Event onHit;
  // Not listed in Reflect, so it is no content field; Hop is what changes it.
  int32_t hops = 0;
  void Hop(int n) { hops += n; }
  static void Reflect(TypeBuilder<TestMover>& t) {
    t.Field("speed", &TestMover::speed)
        .Field("label", &TestMover::label)
        .Field("mood", &TestMover::mood)
        .Field("target", &TestMover::target)
        .Field("buddy", &TestMover::buddy)
        .Field("spawn", &TestMover::spawn)
        .Field("level", &TestMover::level)
        .Field("onHit", &TestMover::onHit)
        .Method("Hop", &TestMover::Hop, ArgRange{-3, 3});
  }
};

struct TestSpot : Component {
  Vec3 offset;
  static void Reflect(TypeBuilder<TestSpot>& t) { t.Field("offset", &TestSpot::offset); }
};

inline void RegisterContentTestTypes() {
  // The static flag lets every fixture's SetUp call this, while the registry receives each type
  // once.
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry& r = TypeRegistry::Get();
  r.Add<TestBase>("TestBase");
  r.Add<TestMover>("TestMover");
  // Both types are added before they are linked. TestMover's Reflect does not list baseCount,
  // which belongs to TestBase.
  r.SetBase<TestMover, TestBase>();
  r.Add<TestSpot>("TestSpot");
  r.Add<TestLevelData>("TestLevelData");
}

/// A fresh directory named "assets" under a temporary root, removed with the object.
class TempAssets {
 public:
  TempAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "content_test.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    // Error messages expected by the lazy template tests begin with "assets/", so they depend on
    // this directory name.
    dir_ = root_ / "assets";
    std::filesystem::create_directories(dir_);
  }
  ~TempAssets() {
    // With an error code, remove_all reports a failed cleanup without throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // A copy would share root_, and the first of the two destroyed would delete the other's files.
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  /// Writes assets/NAME.json.
  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::path p = dir_ / (name + ".json");
    // A name may hold slashes: "templates/lane" becomes assets/templates/lane.json, whose parent
    // must exist before the stream opens.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path dir_;
};

}  // namespace platform
