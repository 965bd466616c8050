#pragma once
// A race in a link: its recording (recording.h, a race's start) packed with lz_codec.h, a link format
// byte first, and written in base64url for the URL's fragment ("#race=" and this text). Opening one
// checks everything a recording file gets checked for, and that it is a race of this game on this
// content.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/replay/recording.h"

namespace platform {

inline constexpr uint8_t kShareLinkFormat = 1;
/// The longest link text made or opened. Links travel through chat apps and address bars that cut
/// long ones; 64 KB is far under every browser's limit and holds minutes of racing.
inline constexpr size_t kMaxShareLinkChars = 64 << 10;
/// What the text may unpack to: far more than 64 KB of it can honestly hold, and little to allocate.
inline constexpr size_t kMaxSharedRecordingBytes = 4 << 20;
/// The name the messages give a link.
inline constexpr const char* kShareLinkName = "the shared link";

/// The link text of a race; empty when it would be longer than kMaxShareLinkChars.
std::string ShareLinkText(const Recording& race);
/// The race a link's text carries. Throws RecordingError saying why it cannot be played: too long,
/// damaged, not a race, or made by another game version or on other content.
Recording OpenShareLink(std::string_view text, std::string_view gameVersion, uint64_t contentHash);

}  // namespace platform
