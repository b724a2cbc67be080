#pragma once
// Learner text put into a web page. Questions, answers and notes are written by learners and
// shown as markup, so only a short list of formatting tags stays markup: line breaks, paragraphs,
// divisions, spans, bold, italic, underline, font and images with an http or https source. Any
// other tag ("<script" in any letter case first becomes "< script") shows as text, event
// attributes and "javascript:" addresses are dropped, and bare "&" "<" ">" are escaped.
#include <optional>
#include <string>
#include <string_view>

namespace qa {

// The learner's text as safe markup; with `lineBreaks`, "\n" and "\r" each become "<br/>".
std::string safeLearnerMarkup(std::string_view text, bool lineBreaks);

// The page of a note row: Helvetica 15, a breaking division and the text in #333333.
std::string notePage(const std::optional<std::string>& content);

// The should-start rule of the note pages' web views: their own page loads, no link is followed.
bool isOwnPageLoad(const std::string& url, bool linkOrForm);

}  // namespace qa
