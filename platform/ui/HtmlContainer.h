#pragma once
// The litehtml container behind HtmlLayout (internal to platform/ui): measures text through
// TextMetrics in the one family, finds pictures (a page's package on disk, else the image finder
// HtmlLayout was given), and records what litehtml draws as an HtmlDrawing.
#include <litehtml/litehtml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/HtmlDrawing.h"

namespace pf::ui {

class HtmlContainer : public litehtml::document_container {
public:
    using ImageFinder = std::function<std::shared_ptr<const Image>(const std::string& url)>;

    HtmlContainer(double width, std::string base, ImageFinder finder);
    virtual ~HtmlContainer() = default;

    const std::string& title() const { return title_; }
    // What the draws since the last call recorded.
    HtmlDrawing takeDrawing();

    litehtml::uint_ptr create_font(const litehtml::tchar_t* face, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text, litehtml::uint_ptr font, litehtml::web_color color,
                   const litehtml::position& pos) override;
    int pt_to_px(int pt) const override { return pt * 4 / 3; }
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "Noto Sans CJK SC"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr, const litehtml::borders& borders, const litehtml::position& pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override { title_ = caption ? caption : ""; }
    void set_base_url(const litehtml::tchar_t* url) override;
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override { drawing_.items.emplace_back(HtmlClipEnd{}); }
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    // Words end where the Unicode line-breaking rules allow a break, so that a closing mark
    // ("。", "，", "）") stays with the character before it and an opening one with the next.
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override;

private:
    struct FontEntry {
        Font font;
        bool italic = false;
        unsigned decoration = 0;
        double ascent = 0, descent = 0;
    };
    const FontEntry* fontAt(litehtml::uint_ptr handle) const;
    std::shared_ptr<const Image> imageFor(const char* src, const char* baseurl);
    bool extendsLastRun(const HtmlText& run, double exactWidth);

    double width_;
    std::string base_, title_;
    ImageFinder finder_;
    std::vector<FontEntry> fonts_;
    std::map<std::string, std::shared_ptr<const Image>> images_;  // by resolved address, misses too
    HtmlDrawing drawing_;
    // How far the last run's laid-out width exceeds what drawing its text in one piece covers.
    double lastRunDrift_ = 0;
};

}  // namespace pf::ui
