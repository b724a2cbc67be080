/*
 * Turns an HTML string into its size, title, body box and recorded drawing. A temporary container
 * supplies litehtml with text measures and pictures, and collects the paint calls as a list. The
 * order is fixed: parsing, rendering at the asked width, reading the sizes, then drawing once into
 * the container and taking the recording. The parsed default styles and the image finder outlive a
 * single layout, while the container and document are made afresh for each one.
 */
#include "platform/ui/HtmlLayout.h"

#include <litehtml/litehtml.h>

#include <algorithm>

#include "platform/ui/HtmlContainer.h"

namespace pf::ui {

namespace {

// Our own defaults for how elements display; litehtml brings none.
const char* const defaultStyles = R"(
html, body, div, p, h1, h2, h3, h4, h5, h6, ul, ol, dl, dt, dd, blockquote, pre, form, fieldset, center, hr,
header, footer, section, article, nav, aside, figure, figcaption, main, address, table caption { display: block; }
head, script, style, title, meta, link, noscript { display: none; }
li { display: list-item; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; } tbody { display: table-row-group; } tfoot { display: table-footer-group; }
tr { display: table-row; } td, th { display: table-cell; padding: 1px; }
img { display: inline-block; }
span, a, b, strong, i, em, font, u, small, big, sub, sup, label { display: inline; }
body { margin: 8px; }
p, blockquote, ul, ol, dl { margin-top: 1em; margin-bottom: 1em; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em { font-style: italic; }
ul, ol { padding-left: 40px; }
ol { list-style-type: decimal; }
pre { white-space: pre; }
br { display: block; }
a:link { color: #0000ee; text-decoration: underline; }
u, ins { text-decoration: underline; } s, strike, del { text-decoration: line-through; }
center, th { text-align: center; }
hr { border-top: 1px solid gray; margin-top: 0.5em; margin-bottom: 0.5em; }
)";

HtmlLayout::ImageFinder& finder() {
    static HtmlLayout::ImageFinder f;
    return f;
}

// Parsing the default styles is part of initialising a static, so it happens once, on the first
// layout, and later layouts reuse the context.
litehtml::context& sharedContext() {
    static litehtml::context ctx;
    static const bool loaded = (ctx.load_master_stylesheet(defaultStyles), true);
    (void)loaded;
    return ctx;
}

}  // namespace

void HtmlLayout::setImageFinder(ImageFinder f) { finder() = std::move(f); }

HtmlLayoutResult HtmlLayout::layout(const std::string& html, double width, const std::string& baseURL) {
    // The document keeps a raw pointer to the container. Declared first, the container is
    // destroyed last.
    HtmlContainer container(width, baseURL, finder());
    auto doc = litehtml::document::createFromUTF8(html.c_str(), &container, &sharedContext());
    HtmlLayoutResult out;
    if (!doc) return out;
    // litehtml lays out in whole pixels, so a width of 320.7 is cut to 320.
    doc->render(static_cast<int>(width));
    out.height = doc->height();
    out.width = doc->width();
    // With no body element, out.body keeps its default value.
    if (auto body = doc->root() ? doc->root()->select_one("body") : nullptr) {
        const litehtml::position at = body->get_placement();
        out.body = Rect(at.x, at.y, at.width, at.height);
    }
    out.title = container.title();
    // The whole page, so that any part of it can be drawn from the recording.
    const litehtml::position page(0, 0, std::max(doc->width(), static_cast<int>(width)), doc->height());
    // The null device handle is enough because the container records items instead of painting. A
    // 500 wide document laid out at 320 is drawn with a 500 wide clip, so overflow is recorded
    // too.
    doc->draw(0, 0, 0, &page);
    out.drawing = std::make_shared<const HtmlDrawing>(container.takeDrawing());
    return out;
}

}  // namespace pf::ui
