#pragma once
// Topic texts, replies and titles are written by learners and shown in rich-text labels, whose
// markup can resize, colour and link text. Only line breaks stay markup; every other "<" is shown
// as the full-width "＜", so a learner's tag reads as typed and does nothing.
#include <string>
#include <string_view>

namespace discuss {

std::string learnerRichText(std::string_view text);

}  // namespace discuss
