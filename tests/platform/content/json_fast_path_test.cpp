#include "platform/content/json_fast_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/json_reader.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// nlohmann's == calls 1 and 1.0 equal; the fast path must give the same type as well as the value, and
// floats to the last bit.
::testing::AssertionResult SameJson(const Json& a, const Json& b, const std::string& at = "") {
  if (a.type() != b.type())
    return ::testing::AssertionFailure()
           << at << ": " << a.type_name() << " " << a.dump() << " vs " << b.type_name() << " " << b.dump();
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member counts differ";
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key())
        return ::testing::AssertionFailure() << at << ": key " << ia.key() << " vs " << ib.key();
      if (auto r = SameJson(ia.value(), ib.value(), at + "/" + ia.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = SameJson(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
    return ::testing::AssertionSuccess();
  }
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    if (std::memcmp(&x, &y, sizeof x) != 0)
      return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump() << " (bits)";
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
  return ::testing::AssertionSuccess();
}

std::string Repeat(const std::string& piece, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += piece;
  return out;
}

std::string Deep(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonFastPathTest, BuildsWhatNlohmannBuildsToTheTypeAndTheBit) {
  const std::vector<std::string> texts = {
      // Integers at the edges of each type; past them a float, as nlohmann makes it.
      "0",
      "-0",
      "7",
      "-7",
      "9223372036854775807",
      "9223372036854775808",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "123456789012345678901234567890",
      // Floats: exponents of each form, rounding halfway and near it, the ends of the double range.
      "0.0",
      "-0.0",
      "1.5",
      "1e5",
      "1E5",
      "1e+5",
      "1e-5",
      "-2.5E-3",
      "0e0",
      "0.1",
      "0.30000000000000004",
      "9007199254740993",
      "9007199254740993.0",
      "1.00000000000000011102230246251565404236316680908203125",
      "1.00000000000000011102230246251565404236316680908203126",
      "1.7976931348623157e308",
      "2.2250738585072014e-308",
      "2.2250738585072011e-308",
      "4.9406564584124654e-324",
      "1e-320",
      "[3.14159265358979323846264338327950288]",
      // Strings: every escape, \u in both cases, surrogate pairs, UTF-8 of each length, NUL by escape.
      R"("")",
      R"("plain")",
      R"("\"\\\/\b\f\n\r\t")",
      R"("\u0041\u00e9\u00E9\u20ac\u07FF\u0800\uFFFF")",
      R"("\ud83d\ude00 \uDBFF\uDFFF \uD800\uDC00")",
      R"("a\u0000b")",
      "\"\x7f\"",
      "\"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf\"",
      "\"" + std::string(4096, 'x') + "\"",
      "{\"" + std::string(4096, 'k') + "\": 1}",
      // Structure, whitespace, key order, literals.
      "{}",
      "[]",
      "{ }",
      "[ ]",
      " \t\r\n{ \"b\" : [ 1 , 2 ] ,\n\t\"a\":{\"c\":null} } \r\n",
      R"({"z": 1, "a": 2, "m": [true, false, null, "s", -1, 2.5, {}, []]})",
      "true",
      "false",
      "null",
      R"({"": 0, "a": {"": []}})",
      Deep(64),
      "{\"a\":" + Deep(63) + "}",
      // Indentation longer and shorter than a word, up to the end of the text.
      std::string(17, ' ') + "[1,\n" + std::string(8, ' ') + "2,\n \t" + std::string(9, ' ') + "3]" +
          std::string(8, ' '),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 80));
    Json fast;
    ASSERT_TRUE(ParseValidJson(text, fast));
    EXPECT_TRUE(SameJson(fast, Json::parse(text)));
    EXPECT_TRUE(SameJson(ParseContentJson(text, "f.json"), Json::parse(text)));
  }
}

// What the fast path declines the checked reader reads, so the messages are those it always gave.
TEST(JsonFastPathTest, DeclinesBrokenTextWhichThenFailsWithNlohmannsMessage) {
  const std::vector<std::string> texts = {
      "",
      " ",
      "{",
      "}",
      "[",
      "]",
      "[1,]",
      "[,1]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{\"a\":}",
      "{a:1}",
      "{1:1}",
      "[1 2]",
      "{} {}",
      "1 x",
      "'a'",
      "01",
      "-01",
      "1.",
      ".5",
      "-",
      "+1",
      "1e",
      "1e+",
      "1.e5",
      "- 1",
      "tru",
      "nul",
      "True",
      "nulll",
      "NaN",
      "Infinity",
      "-Infinity",
      "\"abc",
      "\"\\\"",
      "\"\\x\"",
      "\"\\u12\"",
      "\"\\u12G4\"",
      "\"\\uD800\"",
      "\"\\uDC00\"",
      "\"\\uD800\\u0041\"",
      "\"\\uD800x\"",
      "\"a\tb\"",
      "\"\x01\"",
      "\"\x1f\"",
      "\"\x80\"",
      "\"\xc0\x80\"",
      "\"\xc1\xbf\"",
      "\"\xe0\x9f\xbf\"",
      "\"\xed\xa0\x80\"",
      "\"\xf0\x8f\xbf\xbf\"",
      "\"\xf4\x90\x80\x80\"",
      "\"\xf5\x80\x80\x80\"",
      "\"\xe2\x82\"",
      "\"\xc3\"",
      "\"\xff\"",
      "[1]\x01",
      std::string(16, ' '),
      std::string(9, ' ') + "[1]" + std::string(8, ' ') + "x",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    Json fast;
    EXPECT_FALSE(ParseValidJson(text, fast));
    std::string expected;
    try {
      const Json parsed = Json::parse(text);
      ADD_FAILURE() << "nlohmann reads it: " << parsed.dump();
    } catch (const Json::parse_error& e) {
      expected = "f.json: " + JsonErrorMessage(e.what());
    }
    try {
      (void)ParseContentJson(text, "f.json");
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.what(), expected);
    }
  }
}

// Text nlohmann reads but content may not hold, or that only the checked reader rounds as nlohmann does.
TEST(JsonFastPathTest, DeclinesWhatTheContentLimitsRefuseOrItCannotRound) {
  const struct {
    std::string text;
    std::string message;  // empty: the checked reader reads it
  } cases[] = {
      {R"({"a": 1, "b": 2, "a": 3})", "f.json: /a: duplicate key"},
      {R"([{"k": {"k": 1, "k": 1}}])", "f.json: /0/k/k: duplicate key"},
      {Deep(65), "f.json: " + Repeat("/0", 64) + ": nested deeper than the limit of 64 levels"},
      {"[\"" + std::string(4097, 'x') + "\"]", "f.json: /0: string longer than the limit of 4096 bytes"},
      {"1e400", "f.json: number \"1e400\" is out of range"},
      {"[-1e309]", "f.json: /0: number \"-1e309\" is out of range"},
      {"\xef\xbb\xbf{\"a\": 1}", ""},  // a byte-order mark, which nlohmann skips
      {"[1e-400, -2e-350]", ""},       // below the smallest double: nlohmann's strtod makes it 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    Json fast;
    EXPECT_FALSE(ParseValidJson(c.text, fast));
    if (c.message.empty()) {
      EXPECT_TRUE(SameJson(ParseContentJson(c.text, "f.json"), Json::parse(c.text)));
      continue;
    }
    try {
      (void)ParseContentJson(c.text, "f.json");
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace platform
