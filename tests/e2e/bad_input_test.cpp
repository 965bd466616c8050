/*
 * Runs the real game on damaged, malformed or oversized input and checks how it ends: the exit
 * code, what it prints on standard error and what is left in the save folder. Damaged settings are
 * survived with a warning and exit code 0, bad content, scripts and options stop the run with 2,
 * and output that cannot be written gives 1. Each case gets its save folder from FreshDir, and
 * content cases edit a copy of the assets. RunWith supplies the usual options, and
 * RunWithChangedContent builds on it to break one place in one file.
 */
#include <gtest/gtest.h>

#include <regex>

#include "e2e_support.h"

namespace e2e {
namespace {

// A short headless run with its trace on standard output, where LevelLabel's events come from. The
// extra arguments go last, so a case can give an option such as --frames a second time with a bad
// value.
RunResult RunWith(const std::filesystem::path& save, const std::filesystem::path& assets = HOPRACE_ASSETS,
                  std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--headless", "--save-dir",    save.string(), "--frames", "30",
                                   "--assets",   assets.string(), "--trace",     "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunGame(args);
}

// The text of the last label event for the top bar's level, or an empty string if there was none;
// later events overwrite earlier ones.
std::string LevelLabel(const RunResult& r) {
  std::string text;
  for (auto& e : r.Events("label"))
    if (e["path"] == "Canvas/TopBar/LevelText") text = e["text"];
  return text;
}

TEST(DamagedSettings, AreMovedAsideAndTheBackupIsUsed) {
  // The number cases are valid JSON that does not fit the field. 4294967297 is 2^32 + 1, so
  // cutting it to 32 bits would give level 1 and the label "LEVEL 2" instead of the backup's
  // "LEVEL 3". 1e999 is past the largest double, and the deeply nested case would exhaust the
  // stack of a reader that recursed without a limit.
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
    // The name of the kept copy varies after its prefix, so the folder is searched. If no such
    // file exists, copy stays empty and the comparison below fails.
    std::string copy;
    for (const auto& entry : std::filesystem::directory_iterator(save))
      if (entry.path().filename().string().starts_with("settings.json.damaged-"))
        copy = ReadFile(entry.path());
    EXPECT_EQ(copy, c.content) << "the damaged copy is kept";
    EXPECT_LT(r.err.size(), 1000u) << "the warning quotes the bad value short";
    // The stored level counts from zero and the label from one: the backup's 2 shows as "LEVEL 3".
    EXPECT_EQ(LevelLabel(r), "LEVEL 3") << "the backup's counter is used";
    // The backup must survive its own use. It is compared as parsed JSON, so a change of spacing
    // alone would not fail the test.
    EXPECT_EQ(ReadJson(save / "settings.json.bak"), nlohmann::json::parse(R"({"coins": 7, "level": 2})"));
  }
}

// A run on a copy of the shipped content with the first `from` in `file` replaced: it must stop with
// exit code 2 and leave the store as it was.
RunResult RunWithChangedContent(const std::string& file, const std::string& from, const std::string& to) {
  auto assets = CopyOfAssets("content");
  std::string text = ReadFile(assets / file);
  // An ASSERT cannot be used here, since it returns without a value and this function returns a
  // RunResult. The check is therefore repeated below: replacing at npos would throw and hide the
  // clearer message.
  EXPECT_NE(text.find(from), std::string::npos) << "the shipped content changed; update this case";
  if (text.find(from) != std::string::npos) text.replace(text.find(from), from.size(), to);
  WriteFile(assets / file, text);
  auto save = FreshDir("content");
  WriteFile(save / "settings.json", R"({"coins": 5})");
  RunResult r = RunWith(save, assets);
  EXPECT_EQ(r.exitCode, 2);
  // Compared byte for byte, so even rewriting the same values in another layout would count as a
  // write.
  EXPECT_EQ(ReadFile(save / "settings.json"), R"({"coins": 5})") << "bad content never writes the store";
  return r;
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
      {"wrong field type", "levels/level01.json", R"("accuracy": 0.85)", R"("accuracy": "high")",
       "assets/levels/level01.json: /fields/accuracy: expected a number"},
      {"beyond 32 bits", "scenes/Main.json", R"("editorLevel": -1)", R"("editorLevel": 3000000000)",
       "assets/scenes/Main.json: /objects/0/components/0/fields/editorLevel: expected a 32-bit integer"},
      {"dangling reference", "scenes/Main.json", R"("aiBoy": "@Rival:AIPlayerController")",
       R"("aiBoy": "@Rivals:AIPlayerController")",
       "assets/scenes/Main.json: /objects/1/components/0/fields/aiBoy: no object at \"Rivals\""},
      {"a level's template that is not there", "levels/level01.json", R"("levelPrefab": "asset:templates/level01")",
       R"("levelPrefab": "asset:templates/level01x")",
       "assets/levels/level01.json: /fields/levelPrefab: no such file assets/templates/level01x.json"},
      {"malformed JSON", "templates/block.json", R"("mesh": "cube")", R"("mesh": "cube",,)",
       "assets/templates/block.json: parse error"},
      {"a particle burst past the pool", "templates/confetti.json", R"("count": 70)", R"("count": 2147483647)",
       "assets/templates/confetti.json: /template/components/0/fields/bursts/0/count: expected an integer from "
       "0 to 4096"},
      {"a particle pool past the limit", "templates/confetti.json", R"("maxParticles": 120)",
       R"("maxParticles": 100000)",
       "assets/templates/confetti.json: /template/components/0/fields/maxParticles: expected an integer from 0 "
       "to 4096"},
  };
  for (const ContentCase& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = RunWithChangedContent(c.file, c.from, c.to);
    // Looking for the message at position 0 only makes this a "starts with" test, so details after
    // the listed text, such as a JSON parser's own wording, are left open.
    EXPECT_EQ(r.err.rfind(std::string("hoprace: ") + c.message, 0), 0u) << r.err;
  }
}

// The next level's template is read while the cleared panel shows: one that cannot be read stops the
// run there, naming the level's field, and the won level is kept.
TEST(BadContent, ALevelTemplateThatCannotBeReadStopsTheRunWhenItsLevelComesUp) {
  auto assets = EasyAssets("next-broken");
  nlohmann::json level = ReadJson(assets / "levels/level02.json");
  // Only the second level is broken, so the game starts normally and the first level can be won
  // before the fault is met.
  level["fields"]["levelPrefab"] = "asset:templates/level02gone";
  WriteFile(assets / "levels/level02.json", level.dump(1));
  auto save = FreshDir("next-broken");
  WriteFile(save / "run.input", WinningScript(20));
  RunResult r = RunGame({"--headless", "--seed", "4", "--frames", "1200", "--save-dir", save.string(), "--assets",
                         assets.string(), "--input", (save / "run.input").string(), "--trace", "-"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("hoprace: assets/levels/level02.json: /fields/levelPrefab: no such file "
                       "assets/templates/level02gone.json\n"),
            std::string::npos)
      << r.err;
  // When it stops depends on the worker that reads the file: in the panel, or at the latest when the
  // next level loads.
  EXPECT_EQ(r.Events("finish").size(), 1u) << "the second level never starts";
  const nlohmann::json store = ReadJson(save / "settings.json");
  // The counter starts at 0 in the fresh save folder, so 1 means exactly one win was stored.
  EXPECT_EQ(store["level"], 1) << "the win was saved before the next level was read";
  EXPECT_GE(store["coins"].get<int>(), 15) << "the first level's reward";
}

std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

TEST(HostileContent, IsRefusedQuicklyNamingTheFileAndPointerThatHoldTheFault) {
  // Pointers into Main.json as patterns: other objects may come before these ones.
  const std::string kMainObject = R"(hoprace: assets/scenes/Main\.json: /objects/\d+(/children/\d+)*)";
  // The expected text is a regular expression because object indices may shift, but the limits are
  // exact. With 20,000 objects put in front, indices 0 to 4095 are the 4096 allowed and
  // /objects/4096 is the first refused. In the deep case the pointer has 2 + 2 × 31 = 64 steps,
  // since each further child adds "children" and an index.
  const struct {
    const char* name;
    const char* file;
    // These two are std::string rather than const char*, unlike in ContentCase, so that a
    // replacement can be built with Repeat or hold a NUL byte. A plain C string would end at that
    // NUL and the text after it would never reach the file.
    std::string from;
    std::string to;
    std::string pattern;  // the whole of standard error
  } cases[] = {
      {"binding without a target", "scenes/Main.json", R"("target": "@Player:PlayerController")",
       R"("target": null)",
       kMainObject +
           R"(/components/\d+/fields/onPressed/\d+/target: a binding needs a target "@Path:Type"\n)"},
      {"jump count at the int limit", "scenes/Main.json", R"("arg": 1)", R"("arg": 2147483647)",
       kMainObject + R"(/components/\d+/fields/onPressed/\d+/arg: expected an integer from -4096 to 4096\n)"},
      {"number out of range in a referenced asset", "levels/level01.json", R"("accuracy": 0.85)",
       R"("accuracy": 1e999)",
       R"(hoprace: assets/levels/level01\.json: /fields/accuracy: number "1e999" is out of range\n)"},
      {"number out of range in the scene", "scenes/Main.json", R"("editorLevel": -1)",
       R"("editorLevel": 1e999)",
       kMainObject + R"(/components/\d+/fields/editorLevel: number "1e999" is out of range\n)"},
      {"duplicate key", "scenes/Main.json", R"("editorLevel": -1)", R"("editorLevel": -1, "editorLevel": 2)",
       kMainObject + R"(/components/\d+/fields/editorLevel: duplicate key\n)"},
      {"text after a NUL byte", "templates/block.json", "]}}", std::string("]}}\0{\"x\": 1}", 13),
       R"(hoprace: assets/templates/block\.json: NUL byte at line \d+, column \d+ \(content is plain text\)\n)"},
      {"a scene where a template belongs", "levels/level01.json",
       R"("levelPrefab": "asset:templates/level01")", R"("levelPrefab": "asset:scenes/Startup")",
       R"(hoprace: assets/levels/level01\.json: /fields/levelPrefab: asset:scenes/Startup is neither a template )"
       R"(nor a data asset: .*\n)"},
      {"objects nested 20,000 deep", "scenes/Main.json", R"("objects": [)",
       R"("objects": [)" + Repeat(R"({"name": "N", "children": [)", 20000) + Repeat("]}", 20000) + ",",
       R"(hoprace: assets/scenes/Main\.json: /objects/0(/children/0){31}: nested deeper than the limit of 64 )"
       R"(levels\n)"},
      {"20,000 objects", "scenes/Main.json", R"("objects": [)",
       R"("objects": [)" + Repeat(R"({"name": "Block"}, )", 20000),
       R"(hoprace: assets/scenes/Main\.json: /objects/4096: more than the limit of 4096 objects in one file )"
       R"(\(template copies included\)\n)"},
      {"a block with 1,000 components", "templates/block.json", R"("components": [)",
       R"("components": [)" + Repeat(R"({"type": "BoxCollider"}, )", 1000),
       R"(hoprace: assets/templates/block\.json: /template/components: more than the limit of 64 components on )"
       R"(one object\n)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = RunWithChangedContent(c.file, c.from, c.to);
    // regex_match must cover the whole output, so a second error line or a stray warning fails the
    // case. Only the first 500 characters are shown on failure, as some inputs are huge.
    EXPECT_TRUE(std::regex_match(r.err, std::regex(c.pattern))) << r.err.substr(0, 500);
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
  // Out of range: never bent into a huge seed or an endless run.
  for (const char* seed : {"-1", "18446744073709551616", "1e23"})
    EXPECT_EQ(RunWith(save, HOPRACE_ASSETS, {"--seed", seed}).exitCode, 2) << seed;
  // Started through RunGame because RunWith already passes --frames 30; here the bad value is the
  // only one given, and the whole message can be compared.
  RunResult endless =
      RunGame({"--headless", "--save-dir", save.string(), "--frames", "99999999999999999999"});
  EXPECT_EQ(endless.exitCode, 2);
  EXPECT_EQ(
      endless.err,
      "hoprace: --frames: expected a whole number from 0 to 1000000000, got \"99999999999999999999\"\n");
}

TEST(BadCommandLine, AHugeSceneNameIsQuotedShort) {
  const std::string name = std::string(100000, 'S') + "\nsecond line";
  RunResult r = RunGame({"--headless", "--save-dir", FreshDir("scene").string(), "--scene", name});
  EXPECT_EQ(r.exitCode, 2);
  // Of the 100,000 letters 40 are quoted. The four dots are the three that mark the cut and the
  // one of ".json". The line break in the name lies past the cut, so the message stays on one
  // line.
  EXPECT_EQ(r.err, "hoprace: assets/scenes/" + std::string(40, 'S') + "....json: file not found\n");
}

// /dev/zero never reaches an end and reports a size of 0, so asking for the file's size first
// would not catch it: the limit has to hold while reading. 4194304 bytes is 4 × 1024 × 1024.
TEST(BadCommandLine, AnEndlessInputScriptIsRefused) {
  RunResult r = RunWith(FreshDir("zero"), HOPRACE_ASSETS, {"--input", "/dev/zero"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "hoprace: /dev/zero: larger than the limit of 4194304 bytes\n");
}

// /dev/full opens normally but fails each write with "No space left on device", so the fault shows
// only if the game checks the result of its writes. The code is 1 here, not 2, which the tests
// above expect for bad input.
TEST(UnwritableOutput, IsReportedWithExitCodeOne) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--trace", "/dev/full"}, "hoprace: cannot write the trace to /dev/full: No space left on device\n"},
      {{"--dump-state", "/dev/full"}, "hoprace: cannot write the state dump to /dev/full\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    // The arguments are built here instead of with RunWith, which already sends the trace to
    // standard output.
    std::vector<std::string> args = {"--headless", "--save-dir", FreshDir("full").string(), "--frames", "30"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult r = RunGame(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.message);
  }
}

}  // namespace
}  // namespace e2e
