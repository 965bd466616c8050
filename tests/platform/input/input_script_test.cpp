/*
 * Tests the parser that turns text lines of time, action and arguments into a list of input
 * events. Good scripts are checked event by event, including the source line each one came from.
 * Bad ones must throw InputScriptError with an exact message that starts with the file name and,
 * for an error in a line, its number. The name passed to Parse serves only as that label here,
 * while Load opens a real path.
 */
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(InputScriptTest, ParsesEveryActionCommentsAndBlankLines) {
  const InputScript script = InputScript::Parse(
      "# a whole-line comment\n"
      "\n"
      "0 down 10 20\n"
      "0.5\tmove 11.5 -3   # trailing comment\n"
      "0.5 up 12 1e2\r\n"
      "   \n"
      "1 tap 360 640\n"
      "2.25 tap-object Canvas/Menu/PlayButton\n",
      "menu.txt");
  const auto& e = script.events();
  // Eight lines give five events, as comments and blank lines yield none. The assertion stops the
  // test before an index could run past the end.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].action, InputAction::Down);
  EXPECT_EQ(e[0].point, (Vec2{10, 20}));
  // Lines count from 1 and include skipped ones: a comment and a blank line come before this
  // event.
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].action, InputAction::Move);
  // The move and the up share the time 0.5, so equal times are accepted; only a step backwards is
  // an error.
  EXPECT_EQ(e[1].time, 0.5);
  EXPECT_EQ(e[1].point, (Vec2{11.5f, -3}));
  EXPECT_EQ(e[2].action, InputAction::Up);
  // 1e2 reads as 100, and the carriage return that ends this line does not become part of the
  // number.
  EXPECT_EQ(e[2].point, (Vec2{12, 100}));
  EXPECT_EQ(e[3].action, InputAction::Tap);
  EXPECT_EQ(e[4].action, InputAction::TapObject);
  EXPECT_EQ(e[4].objectName, "Canvas/Menu/PlayButton");
  EXPECT_EQ(e[4].time, 2.25);
  EXPECT_EQ(e[4].line, 8);
}

TEST(InputScriptTest, EmptyScriptHasNoEvents) {
  EXPECT_TRUE(InputScript::Parse("", "a.txt").events().empty());
  EXPECT_TRUE(InputScript::Parse("# nothing\n\n", "a.txt").events().empty());
}

// One script and the whole message it must produce, compared to the last character.
struct BadLine {
  const char* text;
  const char* message;
};

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrorTest, NamesFileLineAndProblem) {
  try {
    InputScript::Parse(GetParam().text, "run.txt");
    FAIL() << "no error for: " << GetParam().text;
  } catch (const InputScriptError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrorTest,
    ::testing::Values(
        BadLine{"0 jump 1 2",
                "run.txt:1: unknown action \"jump\" (expected down, up, move, tap, tap-object or key)"},
        BadLine{"# c\n0 down 1", "run.txt:2: down expects X Y (2 arguments), got 1 argument"},
        BadLine{"0 up 1 2 3", "run.txt:1: up expects X Y (2 arguments), got 3 arguments"},
        BadLine{"0 tap", "run.txt:1: tap expects X Y (2 arguments), got 0 arguments"},
        BadLine{"0 key q", "run.txt:1: unknown key \"q\" (expected m)"},
        BadLine{"0 key", "run.txt:1: key expects NAME (1 argument), got 0 arguments"},
        BadLine{"0 tap-object", "run.txt:1: tap-object expects NAME (1 argument), got 0 arguments"},
        BadLine{"0 tap-object Play Button",
                "run.txt:1: tap-object expects NAME (1 argument), got 2 arguments"},
        BadLine{"0 move 1 y", "run.txt:1: Y \"y\" is not a number"},
        BadLine{"0 move 1x 2", "run.txt:1: X \"1x\" is not a number"},
        BadLine{"0 move nan 2", "run.txt:1: X \"nan\" is not a finite number"},
        BadLine{"0 move 1 inf", "run.txt:1: Y \"inf\" is not a finite number"},
        BadLine{"soon tap 1 2", "run.txt:1: time \"soon\" is not a number"},
        BadLine{"-0.5 tap 1 2", "run.txt:1: time -0.5 is negative"},
        BadLine{"inf tap 1 2", "run.txt:1: time \"inf\" is not a finite number"},
        BadLine{"1.5", "run.txt:1: expected TIME ACTION ARGS, got only a time"},
        BadLine{"1 tap 1 2\n\n1 tap 1 2\n0.5 tap 1 2",
                "run.txt:4: time 0.5 is before the previous event's time 1"},
        // Quoted input is clipped and escaped: a message stays one short line.
        BadLine{"0 move 1 yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
                "run.txt:1: Y \"yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy...\" is not a number"},
        BadLine{"0 ta\x01\x1b[2Jp 1 2",
                "run.txt:1: unknown action \"ta\\x01\\x1b[2Jp\" (expected down, up, move, tap, tap-object or "
                "key)"}),
    // Named by position: a name built from the case's bytes would differ from run to run.
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(InputScriptTest, MissingFileCannotOpen) {
  try {
    InputScript::Load("/nonexistent/dir/script.txt");
    FAIL();
  } catch (const InputScriptError& e) {
    EXPECT_STREQ(e.what(), "/nonexistent/dir/script.txt: cannot open");
  }
}

TEST(InputScriptTest, LongLinesAndEndlessFilesAreRefused) {
  try {
    InputScript::Parse("0 tap 1 2\n0 tap-object " + std::string(InputScript::kMaxLineBytes, 'n') + "\n",
                       "run.txt");
    FAIL();
  } catch (const InputScriptError& e) {
    EXPECT_STREQ(e.what(), "run.txt:2: line longer than the limit of 1024 bytes");
  }
  try {
    // /dev/zero never reaches an end, so Load has to stop by counting what it reads; waiting for
    // the end of the file would hang.
    InputScript::Load("/dev/zero");
    FAIL();
  } catch (const InputScriptError& e) {
    EXPECT_STREQ(e.what(), "/dev/zero: larger than the limit of 4194304 bytes");
  }
}

}  // namespace
}  // namespace platform
