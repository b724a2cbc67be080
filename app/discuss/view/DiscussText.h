#pragma once
// Text that learners write (topics, titles and replies) as rich-text markup: line breaks ("<br>" in
// its forms, and new lines) stay, every other "<" becomes the full-width "＜", so no learner can
// restyle or add links to what others read.
#include <optional>
#include <string>
#include <string_view>

namespace discuss {

std::string learnerMarkup(std::string_view text);

}  // namespace discuss
