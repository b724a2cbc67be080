#pragma once
// The sizes and texts that the question lists and detail screens share: the height of a text
// measured piece by piece between its line-break marks, the extra height of a text block, the
// answer-count text and whether a record belongs to the signed-in learner.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qa {

// The pieces of `text` between every `mark`, each measured with the 15.5 pt system font in a box
// `width` wide (and `boxHeight` high, 0 for no limit), cut at the tail; the first piece is
// measured with `firstPrefix` and a space before it when a prefix is given. The heights added.
double piecesHeight(std::string_view text, std::string_view mark, double width, double boxHeight = 0,
                    const std::string& firstPrefix = "");

// 15 pt for a text with a three-byte character below system 7.0, else `otherwise`.
double textBlockExtra(std::string_view text, double otherwise);

// "%d", and from 1000 on "%dK" in whole thousands.
std::string replyCountText(std::int64_t count);

// The signed-in learner's user id (0 without a stored user).
std::int64_t signedInUserId();
// A user id held as text or as a number, compared with the signed-in learner's as 64-bit numbers.
bool isSignedInUser(const std::optional<std::string>& userId);
bool isSignedInUser(const std::optional<std::int64_t>& userId);

}  // namespace qa
