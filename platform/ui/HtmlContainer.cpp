/*
 * Serves litehtml as its host: it answers layout's questions about fonts, text widths, pictures
 * and the screen, and turns the draw calls into a list of items kept in drawing_. The items stay
 * in call order, which is the painting order, and takeDrawing hands them over. Fonts pass through
 * litehtml as handles into fonts_, and pictures are looked up by their resolved address and
 * remembered in images_.
 */
#include "platform/ui/HtmlContainer.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

namespace pf::ui {

namespace {

Color colorOf(const litehtml::web_color& c) { return Color::rgb255(c.red, c.green, c.blue, c.alpha / 255.0); }

Rect rectOf(const litehtml::position& p) { return Rect(p.x, p.y, p.width, p.height); }

// Each corner as a circle's radius: the smaller of its two axes.
HtmlCorners cornersOf(const litehtml::border_radiuses& r) {
    // Radii of 12 and 8 give 8; a negative one gives 0.
    auto corner = [](int x, int y) { return static_cast<double>(std::max(0, std::min(x, y))); };
    return {corner(r.top_left_x, r.top_left_y), corner(r.top_right_x, r.top_right_y),
            corner(r.bottom_right_x, r.bottom_right_y), corner(r.bottom_left_x, r.bottom_left_y)};
}

HtmlBorderSide sideOf(const litehtml::border& b) {
    HtmlBorderSide side;
    // Returns the untouched side, whatever width litehtml reports. Styles other than dashed and
    // dotted keep the default line style.
    if (b.style == litehtml::border_style_none || b.style == litehtml::border_style_hidden) return side;
    side.width = b.width;
    side.color = colorOf(b.color);
    if (b.style == litehtml::border_style_dashed) side.style = HtmlLineStyle::Dashed;
    if (b.style == litehtml::border_style_dotted) side.style = HtmlLineStyle::Dotted;
    return side;
}

bool hasScheme(const std::string& address) {
    std::size_t colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    // What precedes the colon must look like a scheme: in "pics/a:b.png" the slash rules it out,
    // so the address stays relative.
    return std::all_of(address.begin(), address.begin() + static_cast<long>(colon), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

// `src` read against the page's address, as a browser resolves it.
std::string resolved(const std::string& src, const std::string& base) {
    if (src.empty() || base.empty() || hasScheme(src)) return src;
    std::size_t schemeEnd = base.find("://");
    if (schemeEnd == std::string::npos) return src;
    // Two leading slashes name a host and borrow only the page's scheme, so the base is kept up to
    // and including its colon.
    if (src.starts_with("//")) return base.substr(0, schemeEnd + 1) + src;
    std::size_t pathStart = base.find('/', schemeEnd + 3);
    std::string origin = pathStart == std::string::npos ? base : base.substr(0, pathStart);
    if (src.starts_with('/')) return origin + src;
    // The query goes first, as it may hold slashes of its own: for a page at /a/b.html?x=/y,
    // "c.png" becomes /a/c.png.
    std::string folder = base.substr(0, base.find_first_of("?#"));
    std::size_t lastSlash = folder.rfind('/');
    // A last slash before schemeEnd + 3 belongs to the "://" itself: the page has no path, and its
    // folder is the root.
    folder = lastSlash == std::string::npos || lastSlash < schemeEnd + 3 ? origin + "/" : folder.substr(0, lastSlash + 1);
    return folder + src;
}

// The file a "file://" address names.
std::string filePath(const std::string& address) {
    std::string path = address.substr(7);
    // Cuts 9 of the 10 characters, keeping the slash that makes the path absolute.
    if (path.starts_with("localhost/")) path = path.substr(9);
    return path.substr(0, path.find_first_of("?#"));
}

// One line-break iterator a thread: making one reads ICU's rules, which costs more than a page.
icu::BreakIterator* lineBreaks() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createLineInstance(icu::Locale::getChinese(), status));
        // A failure is kept as null for the rest of the thread, and split_text then splits at
        // white space alone.
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return iterator.get();
}

// Bytes of a multi-byte UTF-8 character are 0x80 or above and never match, so going byte by byte
// cannot cut a character. Wider spaces outside ASCII stay part of a word.
bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// A piece between two break opportunities: its letters as one word, each white space as a space.
void splitPiece(const std::string& piece, const std::function<void(const litehtml::tchar_t*)>& on_word,
                const std::function<void(const litehtml::tchar_t*)>& on_space) {
    std::string word;
    for (char c : piece) {
        if (!isHtmlSpace(c)) {
            word += c;
            continue;
        }
        if (!word.empty()) on_word(word.c_str());
        word.clear();
        // White space is passed on as the character it was, so litehtml can tell a line feed from
        // a blank. For "ab  c" the calls are word, space, space, word.
        const char space[] = {c, 0};
        on_space(space);
    }
    if (!word.empty()) on_word(word.c_str());
}

}  // namespace

void HtmlContainer::split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                               const std::function<void(const litehtml::tchar_t*)>& on_space) {
    // This copy must outlive the loop: the UText reads from its bytes and does not copy them.
    const std::string all = text ? text : "";
    icu::BreakIterator* breaks = lineBreaks();
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, all.data(), static_cast<int64_t>(all.size()), &status);
    if (!breaks || U_FAILURE(status)) {
        utext_close(utext);
        return splitPiece(all, on_word, on_space);
    }
    breaks->setText(utext, status);
    // Offsets are the UTF-8 text's own byte offsets.
    std::int32_t start = breaks->first();
    // Each piece runs from one break to the next. For "你好 ab" the breaks are 0, 3, 7 and 9: "你",
    // then "好" with its space, then "ab".
    for (std::int32_t end = breaks->next(); end != icu::BreakIterator::DONE; start = end, end = breaks->next())
        splitPiece(all.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)), on_word, on_space);
    // The thread's iterator still refers to this text after the return, so each use must begin
    // with setText.
    utext_close(utext);
}

HtmlContainer::HtmlContainer(double width, std::string base, ImageFinder finder)
    : width_(width), base_(std::move(base)), finder_(std::move(finder)) {}

HtmlDrawing HtmlContainer::takeDrawing() {
    lastRunDrift_ = 0;
    // Leaves an empty drawing for the next pass; the fonts and pictures stay.
    return std::exchange(drawing_, {});
}

litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t*, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* fm) {
    // The family name is ignored, and weights from 600 up share one bold.
    Font font = weight >= 600 ? Font::boldSystemFont(size) : Font::systemFont(size);
    FontMetrics m = TextMetrics::metrics(font);
    // The descender is negative, so its sign is turned first: -4.2 becomes a descent of 5.
    // Rounding up leaves room for the whole glyph.
    FontEntry entry{font, italic == litehtml::fontStyleItalic, decoration, std::ceil(m.ascender), std::ceil(-m.descender)};
    if (fm) {
        fm->ascent = static_cast<int>(entry.ascent);
        fm->descent = static_cast<int>(entry.descent);
        fm->height = static_cast<int>(std::ceil(m.lineHeight));
        fm->x_height = size / 2;
        // Spaces come as runs of their own, so that a line's words join into one run to draw.
        fm->draw_spaces = true;
    }
    fonts_.push_back(entry);
    // Handles count from 1, the new font's index plus one, so that 0 can mean no font; fontAt
    // takes the one off again.
    return fonts_.size();
}

const HtmlContainer::FontEntry* HtmlContainer::fontAt(litehtml::uint_ptr handle) const {
    return handle == 0 || handle > fonts_.size() ? nullptr : &fonts_[handle - 1];
}

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
    const FontEntry* f = fontAt(font);
    return f && text ? static_cast<int>(TextMetrics::widthOf(text, f->font)) : 0;
}

// litehtml hands text over a word (or a CJK character) at a time. Words that follow each other
// on a line in one style are drawn as one run, which costs a fraction of drawing them one by one,
// as long as the run's own width stays within half a point of where the layout put its last word
// (each word's laid-out width is rounded up).
bool HtmlContainer::extendsLastRun(const HtmlText& run, double exactWidth) {
    if (drawing_.items.empty()) return false;
    // Only the very last item can grow. Joining across a fill or a clip would move the word to
    // before it in the painting order.
    auto* last = std::get_if<HtmlText>(&drawing_.items.back());
    // The word must start exactly where the run ends, on the same baseline; a gap between them
    // starts a new run.
    if (!last || !(last->font == run.font) || last->italic != run.italic || last->underline != run.underline ||
        last->lineThrough != run.lineThrough || !(last->color == run.color) || last->origin.y != run.origin.y ||
        last->origin.x + last->width != run.origin.x)
        return false;
    // Adds up what rounding has cost so far. Words laid out at 20, 15 and 10 but measuring 19.7,
    // 14.9 and 9.8 drift by 0.3, then 0.4, then 0.6, so the third starts a run of its own.
    double drift = lastRunDrift_ + run.width - exactWidth;
    if (drift >= 0.5) return false;
    last->text += run.text;
    last->width += run.width;
    lastRunDrift_ = drift;
    return true;
}

void HtmlContainer::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                              litehtml::web_color color, const litehtml::position& pos) {
    const FontEntry* f = fontAt(font);
    if (!f || !text || !*text) return;
    HtmlText run;
    run.text = text;
    run.font = f->font;
    run.italic = f->italic;
    run.underline = f->decoration & litehtml::font_decoration_underline;
    run.lineThrough = f->decoration & litehtml::font_decoration_linethrough;
    run.color = colorOf(color);
    // The origin sits on the baseline, found from the box's bottom with the same rounded descent
    // that litehtml was given: bottom 40 and descent 5 give 35.
    run.origin = Point{static_cast<double>(pos.x), static_cast<double>(pos.bottom()) - f->descent};
    run.width = pos.width;
    run.ascent = f->ascent;
    run.descent = f->descent;
    // Measured again because pos.width is the laid-out width, and the drift is the difference
    // between the two.
    TextLayout exact = TextMetrics::layout(run.text, run.font, TextLayoutOptions{});
    double exactWidth = exact.lines.empty() ? 0 : exact.lines.front().width;
    if (extendsLastRun(run, exactWidth)) return;
    // A new run starts with its own rounding only, not with the drift of the run before it.
    lastRunDrift_ = run.width - exactWidth;
    drawing_.items.emplace_back(std::move(run));
}

void HtmlContainer::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) {
    Rect at = rectOf(marker.pos);
    if (!marker.image.empty()) {
        if (auto image = imageFor(marker.image.c_str(), marker.baseurl))
            drawing_.items.emplace_back(HtmlPicture{image, at, at, false, false, {}});
        return;
    }
    // List styles other than none, circle and square are drawn as a disc.
    HtmlMarkerShape shape = HtmlMarkerShape::Disc;
    if (marker.marker_type == litehtml::list_style_type_none) return;
    if (marker.marker_type == litehtml::list_style_type_circle) shape = HtmlMarkerShape::Circle;
    if (marker.marker_type == litehtml::list_style_type_square) shape = HtmlMarkerShape::Square;
    drawing_.items.emplace_back(HtmlMarker{at, colorOf(marker.color), shape});
}

std::shared_ptr<const Image> HtmlContainer::imageFor(const char* src, const char* baseurl) {
    if (!src || !*src) return nullptr;
    // The address litehtml passes along wins over the page's own. The resolved form is the key, so
    // two spellings of one picture share an entry.
    std::string address = resolved(src, baseurl && *baseurl ? baseurl : base_);
    if (auto it = images_.find(address); it != images_.end()) return it->second;
    std::shared_ptr<const Image> image;
    if (address.starts_with("file://")) image = Image::fromFile(filePath(address));
    else if (finder_) image = finder_(address);
    // A picture without a size counts as missing, which lets callers test for null alone.
    if (!Image::hasSize(image)) image = nullptr;
    // Misses are stored too, so a picture that was not found is not looked for again on each
    // layout or draw.
    return images_[address] = image;
}

void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) {
    auto image = imageFor(src, baseurl);
    // Rounded up, so a picture 20.3 wide gets 21 and is not cut; a missing one takes no room.
    sz.width = image ? static_cast<int>(std::ceil(image->size().width)) : 0;
    sz.height = image ? static_cast<int>(std::ceil(image->size().height)) : 0;
}

void HtmlContainer::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
    HtmlCorners corners = cornersOf(bg.border_radius);
    // The colour goes in before the picture, which is painted over it.
    if (bg.color.alpha > 0) drawing_.items.emplace_back(HtmlFill{rectOf(bg.clip_box), colorOf(bg.color), corners});
    if (bg.image.empty()) return;
    auto image = imageFor(bg.image.c_str(), bg.baseurl.c_str());
    if (!image || bg.image_size.width <= 0 || bg.image_size.height <= 0) return;
    // One copy of the picture, at its place and size. The clip box bounds the painting, and x and
    // y say in which directions the copy repeats.
    Rect tile(bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height);
    bool x = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
    bool y = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
    drawing_.items.emplace_back(HtmlPicture{image, rectOf(bg.clip_box), tile, x, y, corners});
}

void HtmlContainer::draw_borders(litehtml::uint_ptr, const litehtml::borders& b, const litehtml::position& pos, bool) {
    HtmlBorder border{rectOf(pos), sideOf(b.left), sideOf(b.top), sideOf(b.right), sideOf(b.bottom), cornersOf(b.radius)};
    // Sides of style none or hidden have no width, so a box without visible borders adds no item.
    if (border.left.width + border.top.width + border.right.width + border.bottom.width > 0)
        drawing_.items.emplace_back(border);
}

void HtmlContainer::set_base_url(const litehtml::tchar_t* url) {
    // A relative address is read against the base so far; an empty one leaves it alone.
    if (url && *url) base_ = resolved(url, base_);
}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    for (auto& c : text) {
        // toupper and tolower are undefined for negative values, which a plain char can hold for
        // bytes beyond ASCII.
        auto u = static_cast<unsigned char>(c);
        if (tt == litehtml::text_transform_uppercase) c = static_cast<char>(std::toupper(u));
        if (tt == litehtml::text_transform_lowercase) c = static_cast<char>(std::tolower(u));
    }
}

// An axis the clip does not limit reaches as far as drawing can.
void HtmlContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool valid_x,
                             bool valid_y) {
    constexpr double kFar = 1e6;
    Rect r = rectOf(pos);
    // Each axis is widened on its own, and the second step starts from the first's result, so with
    // neither axis limited the clip covers everything from -1e6 to 1e6.
    if (!valid_x) r = Rect(-kFar, r.y(), 2 * kFar, r.height());
    if (!valid_y) r = Rect(r.x(), -kFar, r.width(), 2 * kFar);
    drawing_.items.emplace_back(HtmlClipBegin{r, cornersOf(radius)});
}

void HtmlContainer::get_client_rect(litehtml::position& client) const {
    // The width is the container's, the height the whole screen's, as the page's own height is not
    // known before layout.
    client = litehtml::position(0, 0, static_cast<int>(width_), static_cast<int>(mainScreenBounds().height()));
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const {
    Rect screen = mainScreenBounds();
    media.type = litehtml::media_type_screen;
    // Width rules in a style sheet are tested against the container, device-width rules against
    // the screen: a 300-point container on a 375-point screen reports 300 and 375.
    media.width = static_cast<int>(width_);
    media.height = static_cast<int>(screen.height());
    media.device_width = static_cast<int>(screen.width());
    media.device_height = static_cast<int>(screen.height());
    media.color = 8;
    media.color_index = 0;
    media.monochrome = 0;
    media.resolution = 72;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "zh";
    culture = "CN";
}

}  // namespace pf::ui
