/*
 * Packs a race's recording into link text and opens such text again. OpenShareLink undoes the
 * steps of ShareLinkText in reverse, and each failure throws before the next step sees the data.
 */
#include "platform/replay/share_link.h"

#include <fmt/format.h>

#include <optional>

#include "platform/replay/lz_codec.h"

namespace platform {

std::string ShareLinkText(const Recording& race) {
  std::string packed(1, static_cast<char>(kShareLinkFormat));
  packed += LzCompress(race.Encode());
  std::string text = Base64UrlEncode(packed);
  if (text.size() > kMaxShareLinkChars) return {};
  return text;
}

Recording OpenShareLink(std::string_view text, std::string_view gameVersion, uint64_t contentHash) {
  const std::string name = kShareLinkName;
  if (text.size() > kMaxShareLinkChars)
    throw RecordingError(fmt::format("{}: too long ({} characters; a race's link has at most {})", name,
                                     text.size(), kMaxShareLinkChars));
  std::optional<std::string> packed = Base64UrlDecode(text);
  if (!packed || packed->empty()) throw RecordingError(name + ": damaged (not the text of a link)");
  // The format byte lies outside the compressed part, so it can be judged before unpacking. The
  // cast matters where char is signed: 200 would otherwise read as -56.
  if (static_cast<uint8_t>((*packed)[0]) != kShareLinkFormat)
    throw RecordingError(fmt::format("{}: a link of format {}; this game reads format {}", name,
                                     static_cast<int>(static_cast<uint8_t>((*packed)[0])), kShareLinkFormat));
  std::optional<std::string> file =
      LzDecompress(std::string_view(*packed).substr(1), kMaxSharedRecordingBytes);
  if (!file) throw RecordingError(name + ": damaged (it does not unpack)");
  Recording race = Recording::Decode(*file, name);
  race.CheckMadeBy(gameVersion, contentHash, name);
  // Decode accepts whole runs as well, so this needs its own test.
  if (!race.start.race()) throw RecordingError(name + ": not a race (a whole run cannot be shared)");
  return race;
}

}  // namespace platform
