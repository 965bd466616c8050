#include <gtest/gtest.h>

#include <regex>

#include "e2e_support.h"

namespace e2e {
namespace {

RunResult RunWith(const std::filesystem::path& save, const std::filesystem::path& assets = HOPRACE_ASSETS,
                  std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--headless", "--save-dir",    save.string(), "--frames", "30",
                                   "--assets",   assets.string(), "--trace",     "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunGame(args);
}

std::string LevelLabel(const RunResult& r) {
  std::string text;
  for (auto& e : r.Events("label"))
    if (e["path"] == "Canvas/TopBar/LevelText") text = e["text"];
  return text;
}

TEST(DamagedSettings, AreMovedAsideAndTheBackupIsUsed) {
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"truncated", R"({"coins": 40, "lev)"},
      {"a string", R"({"coins": 40, "level": "two"})"},
      {"beyond 32 bits", R"({"coins": 40, "level": 4294967297})"},
      {"beyond double range", R"({"coins": 40, "level": 1e999})"},
      {"nested 200,000 deep", "{\"level\": " + std::string(200000, '[') + std::string(200000, ']') + "}"},
      {"not an object", "[1, 2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto save = FreshDir("damaged");
    WriteFile(save / "settings.json", c.content);
    WriteFile(save / "settings.json.bak", R"({"coins": 7, "level": 2})");
    RunResult r = RunWith(save);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("warning:"), std::string::npos) << r.err;
    std::string copy;
    for (const auto& entry : std::filesystem::directory_iterator(save))
      if (entry.path().filename().string().starts_with("settings.json.damaged-"))
        copy = ReadFile(entry.path());
    EXPECT_EQ(copy, c.content) << "the damaged copy is kept";
    EXPECT_LT(r.err.size(), 1000u) << "the warning quotes the bad value short";
    EXPECT_EQ(LevelLabel(r), "LEVEL 3") << "the backup's counter is used";
    EXPECT_EQ(ReadJson(save / "settings.json.bak"), nlohmann::json::parse(R"({"coins": 7, "level": 2})"));
  }
}

struct ContentCase {
  const char* name;
  const char* file;
  const char* from;  // text replaced in the shipped file
  const char* to;
  const char* message;  // expected at the start of standard error, after "hoprace: "
};

TEST(BadContent, NamesTheFileAndFieldAndExitsWithTwo) {
  const ContentCase cases[] = {
      {"unknown type", "scenes/Main.json", R"("type": "PlayerInput")", R"("type": "PlayerInputs")",
       "assets/scenes/Main.json: /objects/3/components/1/type: unknown component type \"PlayerInputs\""},
      {"wrong field type", "levels/level01.json", R"("accuracy": 0.5)", R"("accuracy": "high")",
       "assets/levels/level01.json: /fields/accuracy: expected a number"},
      {"beyond 32 bits", "scenes/Main.json", R"("editorLevel": -1)", R"("editorLevel": 3000000000)",
       "assets/scenes/Main.json: /objects/0/components/0/fields/editorLevel: expected a 32-bit integer"},
      {"dangling reference", "scenes/Main.json", R"("aiBoy": "@Rival:AIPlayerController")",
       R"("aiBoy": "@Rivals:AIPlayerController")",
       "assets/scenes/Main.json: /objects/1/components/0/fields/aiBoy: no object at \"Rivals\""},
      {"malformed JSON", "templates/block.json", R"("mesh": "cube")", R"("mesh": "cube",,)",
       "assets/templates/block.json: parse error"},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto assets = CopyOfAssets("content");
    std::string text = ReadFile(assets / c.file);
    ASSERT_NE(text.find(c.from), std::string::npos) << "the shipped content changed; update this case";
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    WriteFile(assets / c.file, text);
    auto save = FreshDir("content");
    WriteFile(save / "settings.json", R"({"coins": 5})");
    RunResult r = RunWith(save, assets);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.rfind(std::string("hoprace: ") + c.message, 0), 0u) << r.err;
    EXPECT_EQ(ReadFile(save / "settings.json"), R"({"coins": 5})") << "bad content never writes the store";
  }
}

TEST(BadInputScript, GivesTheLineAndExitsWithTwo) {
  auto save = FreshDir("script");
  auto script = save / "bad.input";
  WriteFile(script, "# fine\n0.5 tap 10 10\n1.0 jump 3 4\n");
  RunResult r = RunWith(save, HOPRACE_ASSETS, {"--input", script.string()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(script.string() + ":3: unknown action \"jump\""), std::string::npos) << r.err;
}

TEST(BadCommandLine, ExitsWithTwo) {
  auto save = FreshDir("cli");
  EXPECT_EQ(RunWith(save, HOPRACE_ASSETS, {"--frames", "many"}).exitCode, 2);
  EXPECT_EQ(RunWith(save, HOPRACE_ASSETS, {"--size", "big"}).exitCode, 2);
  EXPECT_EQ(RunWith(save, HOPRACE_ASSETS, {"--no-such-option"}).exitCode, 2);
}

}  // namespace
}  // namespace e2e
