/*
 * Checks how text is quoted for messages and how JSON pointers are built from tokens, both with
 * escaping and a length limit.
 */
#include "platform/content/quoted.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/content/json_reader.h"

namespace platform {
namespace {

TEST(QuotedTest, CutsAfterFortyBytesEscapesAndNeverSplitsACharacter) {
  // Exactly 40 bytes pass whole; a 41st is dropped and three dots stand inside the closing quote.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"JumpStep", "\"JumpStep\""},
      {std::string(40, 'a'), "\"" + std::string(40, 'a') + "\""},
      {std::string(41, 'a'), "\"" + std::string(40, 'a') + "...\""},
      {"a\nb\tc\rd\x01"
       "e\x7f",
       "\"a\\nb\\tc\\rd\\x01e\\x7f\""},
      {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
      // "é" is two bytes at 39 and 40: cut before it, not through it.
      {std::string(39, 'a') + "\xc3\xa9" + "zz", "\"" + std::string(39, 'a') + "...\""},
      {"", "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.in), c.out) << c.out;
}

TEST(QuotedTest, PointerTokensAreEscapedAndClipped) {
  // A slash inside a token becomes ~1 and a tilde ~0, so neither reads as pointer syntax.
  EXPECT_EQ(JsonPointer({"objects", "0", "a/b~c"}), "/objects/0/a~1b~0c");
  EXPECT_EQ(JsonPointer({std::string(100, 'k') + "\n"}), "/" + std::string(40, 'k') + "...");
}

}  // namespace
}  // namespace platform
