/*
 * Turns a notice body into the HTML page for the web view and decides by scheme where links go.
 * page() passes the body through neutralised(), which breaks script tags, then strips handler
 * attributes, then script addresses.
 */
#include "app/shell/view/notice/NoticeDocument.h"

#include "app/qa/util/LearnerTextPage.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Regex.h"

namespace notice_document {
namespace {

// Replaces until nothing changes: one pass removes one attribute per tag.
std::string removeAll(const pf::Regex& pattern, std::string text) {
    // "$1" keeps the tag up to the matched attribute. A tag with onclick and onload loses one per
    // pass, and a third pass changes nothing; every match shortens the text, so the loop ends.
    for (std::string next; (next = pattern.replaceAll(text, "$1")) != text;) text = std::move(next);
    return text;
}

}  // namespace

std::string neutralised(std::string_view body) {
    static const pf::Regex handler(R"((<[^>]*?)\s+on[a-z0-9_-]*\s*=\s*("[^"]*"|'[^']*'|[^\s>]*))",
                                   pf::Regex::Option::CaseInsensitive);
    static const pf::Regex scriptAddress(
        R"((<[^>]*?)\s+[a-z0-9_:-]+\s*=\s*("\s*javascript:[^"]*"|'\s*javascript:[^']*'|javascript:[^\s>]*))",
        pf::Regex::Option::CaseInsensitive);
    return removeAll(scriptAddress, removeAll(handler, qa::breakScriptTags(body)));
}

std::string page(const std::optional<std::string>& body) {
    // The body goes in as an argument, so percent signs in it are not read as format specifiers.
    return pf::format(
        "<html><head><style type=\"text/css\">body {font-family: \"%@\"; font-size: %f; line-height:18pt;}</style>"
        "</head><body><div style=\"word-wrap:break-word;word-break:break-all;\"><font color=\"#999999\">%@</font>"
        "</div></body></html>",
        "宋体", 15.0, neutralised(body.value_or("")));
}

bool opensOutside(std::string_view scheme) { return scheme == "http" || scheme == "https" || scheme == "mailto"; }

bool loadsInside(std::string_view url, std::string_view scheme) {
    return url == "about:blank" || scheme == "http" || scheme == "https";
}

}  // namespace notice_document
