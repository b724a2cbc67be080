/*
 * Turns HTML into plain text in one left-to-right pass, without building a tree. At each position
 * the loop tries a comment, a tag, an entity, white space and then an ordinary character, and
 * moves its index past what it consumed. The output string is the only state: the space and break
 * helpers look at its last character to decide whether to add anything. Blanks at both ends are
 * trimmed last.
 */
#include "platform/render/WebText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/foundation/Utf8.h"

namespace pf::render {

namespace {

// Changes bytes one for one, so an offset found in the lowered copy also holds in the original,
// which htmlText relies on. The unsigned char parameter keeps bytes above 127 from reaching
// tolower as negative values.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The element name of a tag's text ("/p class=x" -> "p").
std::string tagName(std::string_view tag) {
    // Stops at the first character that is not a letter or digit, so "br/" gives "br" and
    // "!DOCTYPE" gives an empty name, which matches no block.
    std::size_t i = tag.starts_with('/') ? 1 : 0, j = i;
    while (j < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[j])))) ++j;
    return lower(tag.substr(i, j - i));
}

bool isBlock(const std::string& name) {
    static const std::array<const char*, 18> blocks = {"p",  "div", "br", "li", "ul", "ol", "tr", "table", "h1",
                                                       "h2", "h3",  "h4", "h5", "h6", "section", "article", "hr",
                                                       "blockquote"};
    return std::any_of(blocks.begin(), blocks.end(), [&](const char* b) { return name == b; });
}

// Decodes the entity at html[i] ('&'); answers the characters consumed (0 when not an entity).
std::size_t decodeEntity(std::string_view html, std::size_t i, std::string& out) {
    static const std::array<std::pair<std::string_view, const char*>, 7> named = {
        {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}, {"middot", "\u00B7"}}};
    std::size_t end = html.find(';', i);
    // The limit keeps a stray '&' from pairing with a semicolon far along in the text.
    if (end != std::string_view::npos && end - i <= 10) {
        std::string_view name = html.substr(i + 1, end - i - 1);
        for (const auto& [n, text] : named)
            if (name == n) {
                out += text;
                return end - i + 1;
            }
        // "&#xB7;" leaves "B7", read in base 16 as 183, and consumes 6 characters. The number
        // counts only if strtoul stops at the very end of the digits.
        if (name.size() > 1 && name[0] == '#') {
            bool hex = name[1] == 'x' || name[1] == 'X';
            std::string digits(name.substr(hex ? 2 : 1));
            char* stop = nullptr;
            unsigned long cp = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            if (stop && *stop == '\0' && !digits.empty()) {
                // A NUL would end the text where it is drawn; a browser shows the replacement character.
                pf::appendUtf8(out, cp == 0 ? U'\uFFFD' : static_cast<char32_t>(std::min(cp, 0x110000UL)));
                return end - i + 1;
            }
        }
    }
    // In text a browser reads the old names without their ';' too ("&nbsp&nbsp"), as the page's
    // layout does; "apos" was never one of them.
    for (const auto& [n, text] : named)
        if (n != "apos" && html.substr(i + 1).starts_with(n)) {
            out += text;
            return n.size() + 1;
        }
    return 0;
}

// As a browser reads it: a '<' that no name, '/', '!' or '?' follows is a character of the text.
bool opensTag(std::string_view html, std::size_t i) {
    if (i + 1 >= html.size()) return false;
    unsigned char next = static_cast<unsigned char>(html[i + 1]);
    return std::isalpha(next) || next == '/' || next == '!' || next == '?';
}

void addSpace(std::string& out) {
    if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
}

// Spaces before a break go, and a break is added neither at the start nor after another, so "a
// </p><p>b" becomes "a", one newline, "b".
void addBreak(std::string& out) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (!out.empty() && out.back() != '\n') out += '\n';
}

}  // namespace

std::string htmlText(std::string_view html) {
    std::string out;
    std::size_t i = 0;
    while (i < html.size()) {
        char c = html[i];
        // Tested before tags because "<!" also opens a tag, and a '>' inside the comment would
        // then end it too early. An unclosed comment swallows the rest.
        if (html.substr(i).starts_with("<!--")) {
            std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
        } else if (c == '<' && opensTag(html, i)) {
            std::size_t close = html.find('>', i);
            // A tag that never closes ends the text; what was gathered so far is kept.
            if (close == std::string_view::npos) break;
            std::string_view tag = html.substr(i + 1, close - i - 1);
            std::string name = tagName(tag);
            i = close + 1;
            if (!tag.starts_with('/') && (name == "head" || name == "script" || name == "style" || name == "title")) {
                // The index lands on the closing tag itself, which the next round consumes like
                // any other tag. With no closing tag, the rest of the page is dropped.
                std::size_t end = lower(html.substr(i)).find("</" + name);
                i = end == std::string::npos ? html.size() : i + end;
            } else if (isBlock(name)) {
                addBreak(out);
            }
        } else if (c == '&') {
            std::size_t used = decodeEntity(html, i, out);
            // When nothing was decoded the '&' is plain text, and moving on by one keeps the loop
            // advancing.
            if (!used) out += c;
            i += used ? used : 1;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            addSpace(out);
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
    // Leading blanks can still come from decoded entities such as "&nbsp;", which bypass addSpace.
    std::size_t start = out.find_first_not_of(" \n");
    return start == std::string::npos ? std::string() : out.substr(start);
}

}  // namespace pf::render
