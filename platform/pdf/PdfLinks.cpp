/*
 * Finds the link annotations of a PDF by scanning its raw bytes, without using the cross-reference
 * table. LinkReader first notes where object bodies start, then has Parser read single objects on
 * demand and caches them. From the catalogue it walks the page tree to number the pages, and only
 * then reads the annotations, since a link may point at a later page. Damaged input yields null
 * objects or shorter results instead of errors. Destinations given by name are passed on
 * unresolved for the caller to look up.
 */
#include "platform/pdf/PdfLinks.h"

#include <cctype>
#include <cstdlib>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace pf::pdf {
namespace {

// One PDF object as far as links need it: streams are never read, only their dictionaries.
struct Entry;

// One struct serves all kinds, and members a kind does not use stay empty. That lets callers ask
// for text, items or get() without checking the kind first: a null object simply has none. A Bool
// keeps its value in number as 1 or 0, and a Ref keeps only the object number, not the generation.
struct Obj {
    enum class Kind { Null, Bool, Number, String, Name, Array, Dict, Ref } kind = Kind::Null;
    double number = 0;
    std::string text;  // string and name
    std::vector<Obj> items;
    std::vector<Entry> entries;  // of a dictionary, in file order
    int ref = 0;

    const Obj* get(std::string_view key) const;
};

struct Entry {
    std::string name;
    Obj value;
};

// With duplicate keys the first wins. The value is returned as written, possibly still a
// reference, so callers pass it through resolve when they need its contents.
const Obj* Obj::get(std::string_view key) const {
    for (const auto& entry : entries)
        if (entry.name == key) return &entry.value;
    return nullptr;
}

// Bounds both the parser's recursion and the walk down the page tree, so hostile or broken nesting
// cannot exhaust the stack.
constexpr int kMaxDepth = 64;

bool isWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool isDelimiter(char c) { return std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }
bool isRegular(char c) { return !isWhite(c) && !isDelimiter(c); }
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Reads one value from a given offset and ignores what follows it. It holds only a view, so the
// bytes must outlive it.
class Parser {
public:
    Parser(std::string_view text, std::size_t at) : s_(text), pos_(at) {}

    Obj value(int depth = 0) {
        skipSpace();
        // Past the depth limit nothing is consumed; the callers cope, as array steps on by itself
        // and dict stops at a key that is not a name.
        if (pos_ >= s_.size() || depth > kMaxDepth) return {};
        const char c = s_[pos_];
        // Two angle brackets must be tested before one, or a dictionary would be read as a hex
        // string.
        if (c == '<' && peek(1) == '<') return dict(depth);
        if (c == '<') return hexString();
        if (c == '[') return array(depth);
        if (c == '(') return literalString();
        if (c == '/') return name();
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') return numberOrRef();
        return keyword();
    }

private:
    char peek(std::size_t ahead) const { return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0'; }

    void skipSpace() {
        while (pos_ < s_.size()) {
            if (isWhite(s_[pos_])) {
                ++pos_;
            } else if (s_[pos_] == '%') {
                while (pos_ < s_.size() && s_[pos_] != '\n' && s_[pos_] != '\r') ++pos_;
            } else {
                break;
            }
        }
    }

    Obj dict(int depth) {
        pos_ += 2;
        Obj out;
        out.kind = Obj::Kind::Dict;
        while (true) {
            skipSpace();
            if (pos_ >= s_.size()) break;
            if (s_[pos_] == '>' && peek(1) == '>') {
                pos_ += 2;
                break;
            }
            Obj key = value(depth + 1);
            if (key.kind != Obj::Kind::Name) break;  // damaged: keep what was read
            out.entries.push_back(Entry{key.text, value(depth + 1)});
        }
        return out;
    }

    Obj array(int depth) {
        ++pos_;
        Obj out;
        out.kind = Obj::Kind::Array;
        while (true) {
            skipSpace();
            if (pos_ >= s_.size()) break;
            if (s_[pos_] == ']') {
                ++pos_;
                break;
            }
            const std::size_t before = pos_;
            out.items.push_back(value(depth + 1));
            // Without this step, a value that consumed nothing would keep the loop running
            // forever.
            if (pos_ == before) ++pos_;  // a stray character: step over it
        }
        return out;
    }

    Obj literalString() {
        ++pos_;
        Obj out;
        out.kind = Obj::Kind::String;
        // Balanced parentheses belong to the text: (a(b)c) gives a(b)c, because only the
        // parenthesis that brings the count to zero ends the string.
        int nesting = 1;
        while (pos_ < s_.size()) {
            char c = s_[pos_++];
            if (c == '\\' && pos_ < s_.size()) {
                c = s_[pos_++];
                switch (c) {
                case 'n': out.text += '\n'; break;
                case 'r': out.text += '\r'; break;
                case 't': out.text += '\t'; break;
                case 'b': out.text += '\b'; break;
                case 'f': out.text += '\f'; break;
                // A backslash before a line end joins the lines and adds nothing; CR LF counts as
                // one line end.
                case '\r': if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_; break;
                case '\n': break;
                default:
                    if (c >= '0' && c <= '7') {
                        int code = c - '0';
                        // One to three octal digits are taken: \101 is 64 + 1 = 65, the letter A.
                        // The mask keeps the low byte, so \400, which is 256, becomes 0.
                        for (int i = 0; i < 2 && pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '7'; ++i)
                            code = code * 8 + (s_[pos_++] - '0');
                        out.text += static_cast<char>(code & 0xFF);
                    } else {
                        out.text += c;
                    }
                }
                continue;
            }
            if (c == '(') ++nesting;
            if (c == ')' && --nesting == 0) break;
            out.text += c;
        }
        return out;
    }

    Obj hexString() {
        ++pos_;
        Obj out;
        out.kind = Obj::Kind::String;
        int high = -1;
        while (pos_ < s_.size() && s_[pos_] != '>') {
            const int digit = hexDigit(s_[pos_++]);
            // Anything that is not a hex digit is skipped, so white space may split a pair.
            if (digit < 0) continue;
            if (high < 0) {
                high = digit;
            } else {
                out.text += static_cast<char>(high * 16 + digit);
                high = -1;
            }
        }
        // An odd last digit counts as if followed by 0: <417> gives the bytes 0x41 and 0x70.
        if (high >= 0) out.text += static_cast<char>(high * 16);
        ++pos_;
        return out;
    }

    Obj name() {
        ++pos_;
        Obj out;
        out.kind = Obj::Kind::Name;
        while (pos_ < s_.size() && isRegular(s_[pos_])) {
            const char c = s_[pos_++];
            // A # with two hex digits is one byte, so A#42 reads as AB; otherwise the # stays as
            // it is. The leading slash is not part of the text.
            if (c == '#' && hexDigit(peek(0)) >= 0 && hexDigit(peek(1)) >= 0) {
                out.text += static_cast<char>(hexDigit(peek(0)) * 16 + hexDigit(peek(1)));
                pos_ += 2;
            } else {
                out.text += c;
            }
        }
        return out;
    }

    std::string word() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && isRegular(s_[pos_])) ++pos_;
        return std::string(s_.substr(start, pos_ - start));
    }

    static bool isInteger(const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    }

    // "N G R" is a reference; anything else leaves the position after the first number.
    Obj numberOrRef() {
        const std::string first = word();
        Obj out;
        out.kind = Obj::Kind::Number;
        out.number = std::strtod(first.c_str(), nullptr);
        // A signed or fractional number cannot start a reference, so there is no need to look
        // ahead.
        if (!isInteger(first)) return out;
        const std::size_t after = pos_;
        skipSpace();
        const std::string second = word();
        skipSpace();
        // In "12 0 R" this gives a reference to object 12. In "[12 0 5]" the test fails at the 5,
        // and the position goes back to just after 12 so that 0 is read as its own number.
        if (isInteger(second) && pos_ < s_.size() && s_[pos_] == 'R' && !isRegular(peek(1))) {
            ++pos_;
            out.kind = Obj::Kind::Ref;
            out.ref = std::atoi(first.c_str());
            return out;
        }
        pos_ = after;
        return out;
    }

    Obj keyword() {
        const std::string text = word();
        // An empty word means a stray delimiter; stepping over it keeps the parser moving. Words
        // other than true and false, null among them, come out as null.
        if (text.empty()) ++pos_;
        Obj out;
        if (text == "true" || text == "false") {
            out.kind = Obj::Kind::Bool;
            out.number = text == "true" ? 1 : 0;
        }
        return out;
    }

    std::string_view s_;
    std::size_t pos_;
};

// Keeps a reference to the bytes, so they must outlive the reader. The constructor only records
// offsets; parsing waits until an object is asked for.
class LinkReader {
public:
    explicit LinkReader(const std::string& bytes) : bytes_(bytes) { findObjects(); }

    std::map<int, std::vector<PdfLink>> links() {
        std::map<int, std::vector<PdfLink>> out;
        const Obj* catalogue = findCatalogue();
        if (!catalogue) return out;
        std::vector<int> pages;
        std::set<int> seen;
        if (const Obj* root = catalogue->get("Pages")) collectPages(*root, pages, seen, 0);
        // All numbers are set before any annotation is read. If the tree lists objects 7 and 12, a
        // destination naming object 12 means page 2.
        for (std::size_t i = 0; i < pages.size(); ++i) pageNumbers_[pages[i]] = static_cast<int>(i) + 1;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            auto found = pageLinks(object(pages[i]));
            // Pages without links get no entry, so a lookup by page number may find nothing.
            if (!found.empty()) out[static_cast<int>(i) + 1] = std::move(found);
        }
        return out;
    }

private:
    // Every "N G obj" header; the body starts after "obj".
    void findObjects() {
        std::string_view s(bytes_);
        for (std::size_t at = s.find("obj"); at != std::string_view::npos; at = s.find("obj", at + 3)) {
            // Skips longer words that merely start with these letters.
            if (at + 3 < s.size() && isRegular(s[at + 3])) continue;
            std::size_t p = at;
            auto backOverWhite = [&] {
                const std::size_t before = p;
                while (p > 0 && isWhite(s[p - 1])) --p;
                return p != before;
            };
            auto backOverDigits = [&] {
                const std::size_t end = p;
                while (p > 0 && std::isdigit(static_cast<unsigned char>(s[p - 1]))) --p;
                return std::string(s.substr(p, end - p));
            };
            // Walks backwards from "obj": white space, generation, white space, number. An
            // "endobj" fails at once, as no white space precedes its last three letters.
            if (!backOverWhite() || backOverDigits().empty() || !backOverWhite()) continue;
            const std::string number = backOverDigits();
            if (number.empty() || (p > 0 && isRegular(s[p - 1]))) continue;
            // A later header with the same number replaces the earlier one, so an object redefined
            // by an update appended to the file counts in its newest form.
            offsets_[std::atoi(number.c_str())] = at + 3;
        }
    }

    const Obj& object(int number) {
        auto cached = cache_.find(number);
        if (cached != cache_.end()) return cached->second;
        auto offset = offsets_.find(number);
        Obj parsed = offset == offsets_.end() ? Obj() : Parser(bytes_, offset->second).value();
        // Unknown numbers are cached as null too. References returned earlier stay valid as the
        // cache grows, because unordered_map does not move its elements; resolve and its callers
        // depend on that.
        return cache_.emplace(number, std::move(parsed)).first->second;
    }

    // References followed a few times over; a loop of references ends as null.
    const Obj& resolve(const Obj& value) {
        static const Obj none;
        const Obj* current = &value;
        for (int hops = 0; current->kind == Obj::Kind::Ref; ++hops) {
            // Nine references in a row are followed; if the ninth still leads to another, the
            // result is null.
            if (hops > 8) return none;
            current = &object(current->ref);
        }
        return *current;
    }

    const Obj* findCatalogue() {
        const Obj* found = nullptr;
        for (const auto& [number, offset] : offsets_) {
            (void)offset;
            const Obj& candidate = object(number);
            const Obj* type = candidate.get("Type");
            // There is no break, so when several objects qualify, the one with the highest number
            // wins.
            if (type && type->kind == Obj::Kind::Name && type->text == "Catalog") found = &candidate;
        }
        return found;
    }

    void collectPages(const Obj& node, std::vector<int>& pages, std::set<int>& seen, int depth) {
        // A page is identified by its object number, so nodes written inline are passed over. The
        // seen set stops a tree that loops back on itself and keeps a page from being counted
        // twice.
        if (node.kind != Obj::Kind::Ref || depth > kMaxDepth || !seen.insert(node.ref).second) return;
        const Obj& value = resolve(node);
        if (const Obj* kids = value.get("Kids")) {
            // Visiting the kids in order, depth first, puts the pages in reading order, which is
            // what their numbers rest on.
            for (const auto& kid : resolve(*kids).items) collectPages(kid, pages, seen, depth + 1);
        } else if (value.kind == Obj::Kind::Dict) {
            pages.push_back(node.ref);
        }
    }

    std::vector<PdfLink> pageLinks(const Obj& page) {
        std::vector<PdfLink> out;
        const Obj* annots = page.get("Annots");
        if (!annots) return out;
        for (const auto& item : resolve(*annots).items) {
            const Obj& annot = resolve(item);
            const Obj* subtype = annot.get("Subtype");
            const Obj* rect = annot.get("Rect");
            if (!subtype || subtype->text != "Link" || !rect) continue;
            const Obj& corners = resolve(*rect);
            if (corners.items.size() != 4) continue;
            double v[4];
            for (int i = 0; i < 4; ++i) v[i] = resolve(corners.items[static_cast<std::size_t>(i)]).number;
            // Corners may be given in either order: [200 700 100 650] becomes 100, 650 to 200,
            // 700, as the hit test in linkAt needs. A corner that is not a number counts as 0.
            PdfLink link{std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3]), {}, {}, {}};
            if (const Obj* action = annot.get("A")) readAction(resolve(*action), link);
            // Read after the action, so where both give a page, this one stands.
            if (const Obj* dest = annot.get("Dest")) readDestination(resolve(*dest), link, 0);
            // Annotations that lead nowhere this reader understands are dropped here.
            if (link.uri || link.page || link.named) out.push_back(std::move(link));
        }
        return out;
    }

    void readAction(const Obj& action, PdfLink& link) {
        const Obj* kind = action.get("S");
        if (!kind) return;
        // Other kinds of action leave the link as it was.
        if (kind->text == "URI") {
            if (const Obj* uri = action.get("URI")) link.uri = resolve(*uri).text;
        } else if (kind->text == "GoTo") {
            if (const Obj* dest = action.get("D")) readDestination(resolve(*dest), link, 0);
        }
    }

    void readDestination(const Obj& dest, PdfLink& link, int depth) {
        // Dictionaries may wrap a destination in D, and this bounds how far such wrapping is
        // followed.
        if (depth > 2) return;
        if (dest.kind == Obj::Kind::Array && !dest.items.empty()) {
            const Obj& target = dest.items.front();
            // Only a reference to a numbered page sets the page; an array starting with a plain
            // number leaves it unset.
            auto page = target.kind == Obj::Kind::Ref ? pageNumbers_.find(target.ref) : pageNumbers_.end();
            if (page != pageNumbers_.end()) link.page = page->second;
        } else if (dest.kind == Obj::Kind::String || dest.kind == Obj::Kind::Name) {
            link.named = dest.text;
        } else if (const Obj* inner = dest.get("D")) {
            readDestination(resolve(*inner), link, depth + 1);
        }
    }

    const std::string& bytes_;
    std::map<int, std::size_t> offsets_;
    std::unordered_map<int, Obj> cache_;
    std::map<int, int> pageNumbers_;
};

}  // namespace

// The temporary reader lives only for this expression, within the lifetime of bytes, and the map
// returned holds its own copies of the text.
std::map<int, std::vector<PdfLink>> readPdfLinks(const std::string& bytes) { return LinkReader(bytes).links(); }

}  // namespace pf::pdf
