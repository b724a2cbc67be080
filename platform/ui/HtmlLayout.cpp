#include "platform/ui/HtmlLayout.h"

#include <litehtml/litehtml.h>

#include <cctype>
#include <cmath>
#include <vector>

#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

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
hr { border-top: 1px solid gray; margin-top: 0.5em; margin-bottom: 0.5em; }
)";

HtmlLayout::ImageSizeResolver& resolver() {
    static HtmlLayout::ImageSizeResolver r;
    return r;
}

litehtml::context& sharedContext() {
    static litehtml::context ctx;
    static const bool loaded = (ctx.load_master_stylesheet(defaultStyles), true);
    (void)loaded;
    return ctx;
}

// Measures through TextMetrics; draws nothing (the renderer draws pages, not this).
class MeasuringContainer : public litehtml::document_container {
public:
    MeasuringContainer(double width, std::string base) : width_(width), base_(std::move(base)) {}
    virtual ~MeasuringContainer() = default;

    std::string title;

    litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int weight, litehtml::font_style, unsigned int,
                                   litehtml::font_metrics* fm) override {
        Font font = weight >= 600 ? Font::boldSystemFont(size) : Font::systemFont(size);
        FontMetrics m = TextMetrics::metrics(font);
        if (fm) {
            fm->ascent = static_cast<int>(std::ceil(m.ascender));
            fm->descent = static_cast<int>(std::ceil(-m.descender));
            fm->height = static_cast<int>(std::ceil(m.lineHeight));
            fm->x_height = size / 2;
            fm->draw_spaces = false;
        }
        fonts_.push_back(font);
        return fonts_.size();
    }
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
        if (font == 0 || font > fonts_.size()) return 0;
        return static_cast<int>(TextMetrics::widthOf(text, fonts_[font - 1]));
    }
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr, litehtml::web_color,
                   const litehtml::position&) override {}
    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "Noto Sans CJK SC"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*, litehtml::size& sz) override {
        std::optional<Size> s = resolver() && src ? resolver()(src) : std::nullopt;
        sz.width = s ? static_cast<int>(std::ceil(s->width)) : 0;
        sz.height = s ? static_cast<int>(std::ceil(s->height)) : 0;
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
    void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&, bool) override {}
    void set_caption(const litehtml::tchar_t* caption) override { title = caption ? caption : ""; }
    void set_base_url(const litehtml::tchar_t* url) override { base_ = url ? url : ""; }
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
        for (auto& c : text) {
            auto u = static_cast<unsigned char>(c);
            if (tt == litehtml::text_transform_uppercase) c = static_cast<char>(std::toupper(u));
            if (tt == litehtml::text_transform_lowercase) c = static_cast<char>(std::tolower(u));
        }
    }
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override {
        client = litehtml::position(0, 0, static_cast<int>(width_), static_cast<int>(mainScreenBounds().height()));
    }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        Rect screen = mainScreenBounds();
        media.type = litehtml::media_type_screen;
        media.width = static_cast<int>(width_);
        media.height = static_cast<int>(screen.height());
        media.device_width = static_cast<int>(screen.width());
        media.device_height = static_cast<int>(screen.height());
        media.color = 8;
        media.color_index = 0;
        media.monochrome = 0;
        media.resolution = 72;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "zh";
        culture = "CN";
    }

private:
    double width_;
    std::string base_;
    std::vector<Font> fonts_;
};

}  // namespace

void HtmlLayout::setImageSizeResolver(ImageSizeResolver r) { resolver() = std::move(r); }

HtmlLayoutResult HtmlLayout::layout(const std::string& html, double width, const std::string& baseURL) {
    MeasuringContainer container(width, baseURL);
    auto doc = litehtml::document::createFromUTF8(html.c_str(), &container, &sharedContext());
    HtmlLayoutResult out;
    if (!doc) return out;
    doc->render(static_cast<int>(width));
    out.height = doc->height();
    out.width = doc->width();
    if (auto body = doc->root() ? doc->root()->select_one("body") : nullptr) {
        const litehtml::position at = body->get_placement();
        out.body = Rect(at.x, at.y, at.width, at.height);
    }
    out.title = container.title;
    return out;
}

}  // namespace pf::ui
