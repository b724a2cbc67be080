/*
 * Builds the HTML pages that show learner text. Each page function sends that text through
 * safeLearnerMarkup and sets the result into a fixed template. safeLearnerMarkup walks the text
 * once: readTag parses a possible tag, the allow list and keepAttribute decide what remains, and
 * rebuild writes the tag anew from its parsed parts. What is not accepted as a tag is escaped and
 * appears as text. The functions share no changing state, so they can be called in any order.
 */
#include "app/qa/util/LearnerTextPage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

namespace qa {
namespace {

constexpr std::array<std::string_view, 9> kAllowedTags = {"br", "p", "div", "span", "b", "i", "u", "font", "img"};

// Folds byte by byte, so the result has the length of the input; breakScriptTags needs that,
// because it uses offsets found in the folded copy on the original. The lambda takes unsigned char
// because tolower is undefined for negative values.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A colon is not a name character, so "<o:p>" stops at the ":" in readTag and is refused as a
// whole.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

}  // namespace

std::string breakScriptTags(std::string_view text) {
    std::string out;
    const std::string folded = lower(text);
    std::size_t at = 0;
    // The search goes on one past the "<" and the rest is copied from the original, which keeps
    // its letter case. "a<SCRIPT>" is found at 1, gives "a" and "< ", then the tail "SCRIPT>",
    // together "a< SCRIPT>".
    for (std::size_t found; (found = folded.find("<script", at)) != std::string::npos; at = found + 1) {
        out.append(text.substr(at, found - at));
        out += "< ";
    }
    out.append(text.substr(at));
    return out;
}

namespace {

// The name is in lower case; the value is as typed, without its quotes and not yet escaped.
struct Attribute {
    std::string name;
    std::string value;
};

struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
    std::vector<Attribute> attributes;
    std::size_t end = 0;  // one past ">"
};

void skipSpaces(std::string_view text, std::size_t& i) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
}

// Leaves i just past the value, closing quote included. An unquoted value runs to a space or ">",
// so it takes in a slash: "<font size=3/>" has the value "3/" and is not self-closing.
std::string readValue(std::string_view text, std::size_t& i) {
    if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
        const char quote = text[i++];
        const std::size_t close = text.find(quote, i);
        if (close == std::string_view::npos) {
            // With no closing quote i goes to the end of the text, which makes readTag give up on
            // the whole tag.
            i = text.size();
            return {};
        }
        std::string value(text.substr(i, close - i));
        i = close + 1;
        return value;
    }
    const std::size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>') ++i;
    return std::string(text.substr(start, i - start));
}

// A tag starting at text[at] == '<', or nothing when it is not one.
std::optional<Tag> readTag(std::string_view text, std::size_t at) {
    Tag tag;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < text.size() && isNameChar(text[i])) ++i;
    // No name follows the "<", as in "a < b" or in the "< script" that breakScriptTags leaves.
    if (i == nameStart) return std::nullopt;
    tag.name = lower(text.substr(nameStart, i - nameStart));
    while (true) {
        skipSpaces(text, i);
        // The text ended before a ">", so an unfinished tag such as "<b" is shown as typed.
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '>') break;
        if (text[i] == '/') {
            tag.selfClosing = true;
            ++i;
            continue;
        }
        const std::size_t attrStart = i;
        while (i < text.size() && isNameChar(text[i])) ++i;
        // Refusing a character that cannot begin a name also ends the loop, which would otherwise
        // stay at the same i for ever.
        if (i == attrStart) return std::nullopt;
        Attribute attribute{lower(text.substr(attrStart, i - attrStart)), {}};
        skipSpaces(text, i);
        if (i < text.size() && text[i] == '=') {
            ++i;
            skipSpaces(text, i);
            attribute.value = readValue(text, i);
        }
        tag.attributes.push_back(std::move(attribute));
    }
    tag.end = i + 1;
    return tag;
}

bool allowedTag(const std::string& name) {
    return std::find(kAllowedTags.begin(), kAllowedTags.end(), name) != kAllowedTags.end();
}

bool isWebAddress(const std::string& value) {
    const std::string folded = lower(value);
    // rfind with position 0 can match only at the start, so this is a prefix test; a relative path
    // or a "data:" source fails it.
    return folded.rfind("http://", 0) == 0 || folded.rfind("https://", 0) == 0;
}

// The words are looked for anywhere in the value, and one match drops the whole style attribute
// instead of cutting the word out.
bool harmlessStyle(const std::string& value) {
    const std::string folded = lower(value);
    return folded.find("javascript:") == std::string::npos && folded.find("expression") == std::string::npos &&
           folded.find("url(") == std::string::npos;
}

// Works as an allow list: a name that no line accepts, such as "onclick", falls through to the
// last test and is dropped. The "javascript:" test comes first and so covers every attribute, alt
// included.
bool keepAttribute(const std::string& tag, const Attribute& attribute) {
    const std::string& name = attribute.name;
    if (lower(attribute.value).find("javascript:") != std::string::npos) return false;
    // This returns for images in every case, so an image never keeps a style.
    if (tag == "img") return name == "src" ? isWebAddress(attribute.value) : name == "width" || name == "height" || name == "alt";
    if (tag == "font" && (name == "color" || name == "size" || name == "face")) return true;
    return name == "style" && tag != "br" && harmlessStyle(attribute.value);
}

bool hasWebSource(const Tag& tag) {
    return std::any_of(tag.attributes.begin(), tag.attributes.end(),
                       [](const Attribute& a) { return a.name == "src" && isWebAddress(a.value); });
}

// Nothing is copied from the typed tag except its parsed parts. "<FONT COLOR=red onclick=x>" comes
// out as <font color="red">, and a closing tag loses whatever attributes it had.
std::string rebuild(const Tag& tag) {
    if (tag.closing) return "</" + tag.name + ">";
    std::string out = "<" + tag.name;
    for (const auto& attribute : tag.attributes)
        if (keepAttribute(tag.name, attribute)) out += " " + attribute.name + "=\"" + pf::escapeHtml(attribute.value) + "\"";
    return out + (tag.selfClosing ? "/>" : ">");
}

// An "&" that starts an entity ("&amp;", "&#38;") stays; any other is escaped.
bool startsEntity(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '#') ++i;
    const std::size_t start = i;
    while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
    // Only the form is checked, not whether the entity exists: "&foo;" stays, while "&;" and "a &
    // b" are escaped. The character count must be above zero, hence i > start.
    return i > start && i < text.size() && text[i] == ';';
}

}  // namespace

// Every branch moves i forward, so the loop ends. A refused tag gives up only its "<", and the
// characters after it are read again as text: "<a>hi</a>" becomes "&lt;a&gt;hi&lt;/a&gt;".
std::string safeLearnerMarkup(std::string_view raw, bool lineBreaks) {
    const std::string text = breakScriptTags(raw);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (lineBreaks && (c == '\n' || c == '\r')) {
            out += "<br/>";
            ++i;
        } else if (c == '<') {
            auto tag = readTag(text, i);
            // A closing tag carries no source, so "</img>" is let through before hasWebSource is
            // asked. An opening image without a web source is shown as text, since rebuild would
            // leave it nothing to load.
            if (tag && allowedTag(tag->name) && (tag->name != "img" || tag->closing || hasWebSource(*tag))) {
                out += rebuild(*tag);
                // Jumping past the whole tag keeps a line break or a quoted ">" inside it from
                // being handled as text.
                i = tag->end;
            } else {
                out += "&lt;";
                ++i;
            }
        } else if (c == '>') {
            out += "&gt;";
            ++i;
        } else if (c == '&' && !startsEntity(text, i)) {
            out += "&amp;";
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// nullopt gives the same page with an empty text, as in the other page functions. The arguments
// fill the placeholders strictly in order, so template and list must change together.
std::string notePage(const std::optional<std::string>& content) {
    return pf::format(
        "<html><head><style type=\"text/css\">body {font-family: \"%@\"; font-size: %f;}</style></head>"
        "<body><div style=\"word-wrap:break-word;word-break:break-all;\"><font color='#333333'>%@</font></div>"
        "</body></html>",
        "Helvetica", 15.0, safeLearnerMarkup(content.value_or(""), true));
}

// Without lineBreaks a typed "\n" stays a plain "\n", which HTML shows as a space; a typed "<br>"
// still breaks the line.
std::string answerPage(const std::optional<std::string>& content) {
    return pf::format(
        "<html><head><style type=\"text/css\">body {font-size: %f; color: #000000;}</style></head>"
        "<body><div style=\"word-wrap:break-word;word-break:break-all;width:288px;\"> %@ </div></body></html>",
        17.0, safeLearnerMarkup(content.value_or(""), false));
}

std::string noteDetailPage(const std::optional<std::string>& content) {
    return pf::format(
        "<html><head><style type=\"text/css\">body {font-size: %f; color: #000000;}</style></head>"
        "<body><div style=\"word-wrap:break-word;word-break:break-all;\"> %@ </div></body></html>",
        17.0, safeLearnerMarkup(content.value_or(""), true));
}

std::string courseQuestionPage(const std::optional<std::string>& content) {
    return pf::format(
        "<html><head><style type=\"text/css\">body {font-family: \"%@\"; font-size: %f;}</style></head>"
        "<body><div style=\"word-wrap:break-word;word-break:break-all;text-overflow:ellipsis;width:288px;\">"
        "<font color='#333333'>%@</font></div></body></html>",
        "宋体", 15.0, safeLearnerMarkup(content.value_or(""), true));
}

// catalogueColor goes into the font tag as given; only the catalogue and the content pass through
// safeLearnerMarkup.
std::string myQuestionPage(const std::optional<std::string>& catalogue, const std::string& catalogueColor,
                           const std::optional<std::string>& content) {
    return pf::format(
        "<html><head><style type=\"text/css\">body {font-family: \"%@\"; font-size: %f;}</style></head>"
        "<body><div style=\"word-wrap:break-word;word-break:break-all;text-overflow:ellipsis; \">"
        "<font color='%@'>%@</font> <font color='#777777'>%@</font></div></body></html>",
        "宋体", 15.0, catalogueColor, safeLearnerMarkup(catalogue.value_or(""), false),
        safeLearnerMarkup(content.value_or(""), true));
}

// Colours and texts alternate in the argument list in the order of the placeholders. Line breaks
// become "<br/>" in the content only.
std::string questionLinePage(const std::string& time, const std::string& timeColor, const std::string& catalogue,
                             const std::string& catalogueColor, const std::optional<std::string>& content) {
    return pf::format(
        "<html><head><style type=\"text/css\">body {font-family: \"%@\"; font-size: %f;}</style></head>"
        "<body><div style=\"word-wrap:break-word;word-break:break-all;text-overflow:ellipsis;\">"
        "<font color='%@'>%@</font> <font color='%@'>%@</font> <font color='#777777'><label>%@</label></font>"
        "</div></body></html>",
        "宋体", 15.0, timeColor, safeLearnerMarkup(time, false), catalogueColor, safeLearnerMarkup(catalogue, false),
        safeLearnerMarkup(content.value_or(""), true));
}

// Both conditions must hold: a link or form is refused even for "about:blank", and any other
// address is refused even without a tap.
bool isOwnPageLoad(const std::string& url, bool linkOrForm) { return !linkOrForm && url == "about:blank"; }

}  // namespace qa
