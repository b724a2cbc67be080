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

// "<script" in any letter case becomes "< script", so no script tag survives even as a fragment.
std::string breakScriptTags(std::string_view text);

// The learner's text as safe markup; with `lineBreaks`, "\n" and "\r" each become "<br/>".
std::string safeLearnerMarkup(std::string_view text, bool lineBreaks);

// The page of a note row: Helvetica 15, a breaking division and the text in #333333.
std::string notePage(const std::optional<std::string>& content);

// The answer page: 17 pt black in a 288 px breaking division, learner line breaks kept as typed.
std::string answerPage(const std::optional<std::string>& content);
// The note detail page: 17 pt black in a breaking division, one line per line of the note.
std::string noteDetailPage(const std::optional<std::string>& content);
// The course question header: "宋体" 15 in a 288 px breaking division, the text in #333333.
std::string courseQuestionPage(const std::optional<std::string>& content);
// The learner's question header: the catalogue text in `catalogueColor`, then the text in #777777.
std::string myQuestionPage(const std::optional<std::string>& catalogue, const std::string& catalogueColor,
                           const std::optional<std::string>& content);
// The content line of a learner's list row: time, catalogue and text, each in its colour.
std::string questionLinePage(const std::string& time, const std::string& timeColor, const std::string& catalogue,
                             const std::string& catalogueColor, const std::optional<std::string>& content);

// The should-start rule of the note pages' web views: their own page loads, no link is followed.
bool isOwnPageLoad(const std::string& url, bool linkOrForm);

}  // namespace qa
