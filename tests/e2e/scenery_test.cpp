// The shipped levels' scenery and wall-run courses keep out of the racers' way: nothing of them stands in
// the lanes (the rival's at x -2, the player's at x 0, blocks 1 wide) or reaches the hazard volumes under
// them (the DeathZone spans y -3.5..-2.5).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr double kLaneLeft = -2.5, kLaneRight = 0.5;
constexpr double kDeathZoneTop = -2.5;

const nlohmann::json* Child(const nlohmann::json& o, const std::string& name) {
  if (!o.contains("children")) return nullptr;
  for (auto& c : o["children"])
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

double At(const nlohmann::json& o, int axis) {
  return o.contains("position") ? o["position"][axis].get<double>() : 0;
}

TEST(Scenery, PropsAndCoursesStayClearOfTheLanesAndTheHazards) {
  int levels = 0, courses = 0;
  for (auto& entry : fs::directory_iterator(fs::path(HOPRACE_ASSETS) / "templates")) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("level", 0) != 0) continue;
    SCOPED_TRACE(file);
    const nlohmann::json level = ReadJson(entry.path())["template"];
    ++levels;
    const nlohmann::json* props = Child(level, "Props");
    ASSERT_NE(props, nullptr) << "every level has its scenery";
    for (auto& group : (*props)["children"]) {
      EXPECT_FALSE(group["children"].empty()) << group["name"];
      for (auto& marker : group["children"]) {
        const double x = At(marker, 0);
        EXPECT_TRUE(x < kLaneLeft - 0.5 || x > kLaneRight + 0.5) << marker["name"] << " at x " << x;
      }
    }
    const nlohmann::json* course = Child(level, "WallRun");
    if (!course) continue;
    ++courses;
    for (auto& part : (*course)["children"]) {
      if (!part.contains("scale")) continue;  // the runners and the trigger carry no solid box
      const double x = At(*course, 0) + At(part, 0), half = part["scale"][0].get<double>() / 2;
      EXPECT_TRUE(x + half < kLaneLeft - 1 || x - half > kLaneRight + 1) << part["name"];
      EXPECT_GT(At(*course, 1) + At(part, 1) - part["scale"][1].get<double>() / 2, kDeathZoneTop)
          << part["name"];
    }
  }
  EXPECT_GE(levels, 5);
  EXPECT_GE(courses, 2);
}

TEST(Scenery, TheMainSceneRanksTheRunners) {
  const nlohmann::json main = ReadJson(fs::path(HOPRACE_ASSETS) / "scenes/Main.json");
  bool ranked = false;
  for (auto& o : main["objects"])
    if (o["name"] == "GameManager")
      for (auto& c : o["components"]) ranked |= c["type"] == "RankController";
  EXPECT_TRUE(ranked);
}

}  // namespace
}  // namespace e2e
