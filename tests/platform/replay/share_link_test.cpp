/*
 * Tests the layers of a shared link from the bottom up: the LZ packing, the URL-friendly base64
 * text, then the link that wraps an encoded race in both. Each layer has to give back exactly what
 * went in and refuse input its own encoder would not write. The packing and text layers refuse
 * with an empty optional, while OpenShareLink throws a RecordingError whose message says why.
 * Noise() and Race() supply the input.
 */
#include "platform/replay/share_link.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/random.h"
#include "platform/replay/byte_io.h"
#include "platform/replay/frame_codec.h"
#include "platform/replay/lz_codec.h"

namespace platform {
namespace {

// The seed fixes the bytes, so a failing input comes up again on the next run.
std::string Noise(size_t n, uint64_t seed) {
  Random r(seed);
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(r.Range(0, 256)));
  return s;
}

TEST(LzCodec, GivesBackEveryInputAndShrinksRepeats) {
  std::string runs(5000, '\0');
  runs[2500] = 'x';
  std::string mixed = Noise(300, 3);
  // Words that recur every seven rounds, split by three bytes of noise, make the packer switch
  // often between repeats and plain bytes.
  for (int i = 0; i < 40; ++i) mixed += "frame" + std::to_string(i % 7) + Noise(3, static_cast<uint64_t>(i));
  const std::string inputs[] = {"", "a", "abc", "abcd", "aaaaaaaaaaaaaaaaaaaaaaaa", runs, Noise(70000, 9), mixed,
                                std::string(200000, 'z') + Noise(10, 1)};
  for (const std::string& raw : inputs) {
    const std::string packed = LzCompress(raw);
    const std::optional<std::string> back = LzDecompress(packed, raw.size());
    ASSERT_TRUE(back) << raw.size();
    EXPECT_EQ(*back, raw) << raw.size();
    // With a bound one byte too small, such as 2 for "abc", unpacking has to fail. Empty input has
    // no smaller bound, so the last condition leaves it out.
    EXPECT_FALSE(LzDecompress(packed, raw.size() - (raw.empty() ? 0 : 1)) && !raw.empty())
        << "a stream that unpacks past the bound is refused";
  }
  EXPECT_LT(LzCompress(runs).size(), 40u);
  EXPECT_LT(LzCompress(std::string(200000, 'z')).size(), 4000u);
}

TEST(LzCodec, RefusesStreamsThatAreNotWhole) {
  const std::string raw = "the race, the race, the race, the race and the panel";
  const std::string good = LzCompress(raw);
  std::string lyingSize = good;
  // The stream opens with the unpacked size. The text is 52 bytes long, so this claims 53, which
  // still fits in a single varint byte.
  lyingSize[0] = static_cast<char>(raw.size() + 1);
  std::string farBack;
  {
    // Claims 10 bytes in all, gives two plain ones, then a repeat. Distances are stored one lower
    // than they are, so the final 2 reaches back before the start of the output.
    ByteWriter w(farBack);
    w.Varint(10);
    w.Varint(2);
    w.Raw("ab");
    w.Varint(0);
    w.Varint(2);  // three back, with two written
  }
  const std::string cases[] = {good.substr(0, good.size() - 1), good + "x", lyingSize, farBack, "", "\xff\xff"};
  // The bound of 1048576 is far above the 52 bytes of the text, so it is not what causes these
  // refusals.
  for (const std::string& bad : cases) EXPECT_FALSE(LzDecompress(bad, 1 << 20)) << bad.size();
}

TEST(Base64Url, RoundTripsAndRefusesWhatNoEncodingWrites) {
  // Lengths 0 to 11 cover every remainder by three, and so each form the end of the text can take.
  for (size_t n = 0; n < 12; ++n) {
    const std::string raw = Noise(n, n + 1);
    const std::string text = Base64UrlEncode(raw);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    EXPECT_EQ(Base64UrlDecode(text), raw);
  }
  // The 16 bits split into 62, 63 and a last four bits filled up with zeros to 60, which are '-',
  // '_' and '8'. No padding follows.
  EXPECT_EQ(Base64UrlEncode("\xfb\xff"), "-_8");
  const char* bad[] = {"A", "AB=", "ab+/", "AB", "abc d"};  // "AB": stray low bits
  for (const char* text : bad) EXPECT_FALSE(Base64UrlDecode(text)) << text;
}

Recording Race(uint64_t content) {
  Recording r;
  r.gameVersion = "0.1.0";
  r.contentHash = content;
  r.seed = 77;
  r.scene = "Startup";
  r.viewSize = {720, 1280};
  r.start.scene = "Main";
  r.start.frame = 596;
  r.start.time = 9.93;
  r.start.rng = {1, 2, 3, 4};
  r.start.levelAsset = 3;
  r.start.levelCounter = 5;
  r.store = {{"level", 5}, {"coins", 60}};
  r.ghosts = {{3, std::string(900, 'g')}};
  FrameEncoder e(r.viewSize);
  PointerState idle, down;
  down.down = down.held = true;
  down.position = {600, 200};
  // A press on every 36th frame gives 17 presses in 600 frames, or ten seconds.
  for (int i = 0; i < 600; ++i) e.Add(1.0f / 60, idle, i % 36 == 0 ? down : idle, r.viewSize);
  r.frames = e.frames();
  r.frameBytes = e.bytes();
  return r;
}

TEST(ShareLink, CarriesARaceWhole) {
  const std::string text = ShareLinkText(Race(0xabc));
  ASSERT_FALSE(text.empty());
  EXPECT_LT(text.size(), 1000u) << "ten seconds of racing and a ghost";
  const Recording back = OpenShareLink(text, "0.1.0", 0xabc);
  // Comparing the encoded forms covers every field that is written, without naming them one by
  // one.
  EXPECT_EQ(back.Encode(), Race(0xabc).Encode());
}

TEST(ShareLink, RefusesWhatCannotBePlayedWithAClearReason) {
  const std::string good = ShareLinkText(Race(0xabc));
  std::string flipped = good;
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  Recording whole = Race(0xabc);
  whole.start = RecordedStart{};
  // A link is one format byte followed by the packed recording, all as base64url; only that byte
  // is unusual here.
  std::string otherFormat = Base64UrlEncode("\x02" + LzCompress(Race(0xabc).Encode()));
  struct Case {
    const char* what;
    std::string text;
    uint64_t content;
    // The overlong text is 65537 characters, one more than a multiple of four, so it is bad
    // base64url as well. Expecting "too long" therefore pins the length check as the first one.
    const char* says;
  } cases[] = {
      {"too long", std::string(kMaxShareLinkChars + 1, 'A'), 0xabc, "too long (65537 characters"},
      {"not base64url", good.substr(0, 20) + "%20" + good.substr(23), 0xabc, "damaged (not the text of a link)"},
      {"empty", "", 0xabc, "damaged (not the text of a link)"},
      {"a changed character", flipped, 0xabc, "damaged"},
      {"cut short", good.substr(0, good.size() - 8), 0xabc, "damaged"},
      {"another link format", otherFormat, 0xabc, "a link of format 2; this game reads format 1"},
      {"other content", good, 0xdef, "recorded on other content"},
      {"a whole run", ShareLinkText(whole), 0xabc, "not a race"},
  };
  for (const Case& c : cases) {
    try {
      OpenShareLink(c.text, "0.1.0", c.content);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const RecordingError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("the shared link: ", 0), 0u) << c.what << ": " << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
    }
  }
}

}  // namespace
}  // namespace platform
