#pragma once
// The page a notice body is shown in, and the rule for the links in it. The body is written on
// the server's side but reaches the device as outside input, so before the page is built "<script"
// in any letter case becomes "< script", event-handler attributes are dropped and "javascript:"
// addresses are removed.
#include <optional>
#include <string>
#include <string_view>

namespace notice_document {

// The body with scripts, handlers and script addresses taken out.
std::string neutralised(std::string_view body);
// "宋体" 15 pt, 18 pt lines, a breaking division and the body in #999999.
std::string page(const std::optional<std::string>& body);
// A tapped link the system should open: http, https or mailto.
bool opensOutside(std::string_view scheme);
// What the page's web view loads itself: its own document and http or https addresses the page
// loads without a tap; every other scheme is refused.
bool loadsInside(std::string_view url, std::string_view scheme);

}  // namespace notice_document
