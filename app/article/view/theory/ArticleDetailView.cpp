/*
 * Stacks an article's parts from top to bottom along one running position, y: each step places its
 * views there, and the title and info row then move y below themselves. The body comes last, with
 * a provisional height, because its real height is known only when the web view has loaded.
 * webViewDidFinishLoad then sizes both the web view and the scrollable content, relying on y still
 * being the top of the body.
 */
#include "app/article/view/theory/ArticleDetailView.h"

#include "app/screen/extension/StringZTString.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

double screenWidth() { return pf::ui::mainScreenBounds().size.width; }

}  // namespace

ArticleDetailView::ArticleDetailView(const Rect& frame) : ScrollView(frame) {
    setBackgroundColor(Color::whiteColor());
    setContentSize(frame.size);
}

void ArticleDetailView::initUIWithInfo(const ArticleEntity& entity) {
    y = kTop;
    addTitle(entity.Title.value_or(""));
    addInfoRow(entity);
    // The line is one point high, but y is not advanced here; addBody adds that point, so without
    // a body y stays at the line.
    separator = pf::ui::make<pf::ui::View>(Rect(0, y, frame().size.width, 1));
    separator->setBackgroundColor(Color::hex(0xDBDBDB));
    addSubview(separator);
    if (entity.Content && !entity.Content->empty()) addBody(*entity.Content);
}

void ArticleDetailView::addTitle(const std::string& title) {
    const double width = screenWidth() - 30;
    const auto font = pf::ui::Font::systemFont(16);
    const double height = pf::ui::TextMetrics::sizeOf(title, font, {width, 0}, pf::ui::LineBreakMode::WordWrap).height;
    titleLabel = pf::ui::make<pf::ui::Label>(Rect(15, y, width, height));
    titleLabel->setFont(font);
    titleLabel->textColor = Color::hex(0x333333);
    titleLabel->numberOfLines = 2;
    titleLabel->textAlignment = pf::ui::TextAlignment::Left;
    titleLabel->setText(title);
    addSubview(titleLabel);
    y += height + kGap;
}

void ArticleDetailView::addInfoRow(const ArticleEntity& entity) {
    double x = 15;
    // Captures x by reference, so the calls must run from left to right. With a type 24 wide, the
    // next label starts at 15 + 24 + 20 = 59; if the author is empty, x stays 59 and the date
    // starts there.
    auto infoLabel = [&](const std::optional<std::string>& text) {
        auto label = pf::ui::make<pf::ui::Label>(Rect(x, y, 0, 14));
        label->setFont(pf::ui::Font::systemFont(12));
        label->textColor = Color::hex(0xA6A6A6);
        label->setText(text.value_or(""));
        Rect fitted = label->frame();
        // An empty label keeps the height of 14, because the row's bottom is later read from
        // dateLabel even when there is no date.
        fitted.size = label->text().empty() ? pf::ui::Size{0, 14} : label->sizeThatFits({0, 0});
        label->setFrame(fitted);
        if (!label->text().empty()) x += fitted.size.width + kInfoGap;
        addSubview(label);
        return label;
    };
    typeLabel = infoLabel(entity.TypeTitle);
    authorLabel = infoLabel(entity.Author);
    dateLabel = infoLabel(entity.PubDate);
    y = dateLabel->frame().origin.y + dateLabel->frame().size.height + kGap;
}

void ArticleDetailView::addBody(const std::string& html) {
    y += 1;
    webView = pf::ui::make<pf::ui::WebView>(Rect(0, y, screenWidth(), frame().size.height - y));
    webView->setBackgroundColor(Color::whiteColor());
    // Set before the load so that the body's own request already passes the check below.
    // shared_from_this needs the view to be owned by a shared pointer, so the body cannot be added
    // from the constructor.
    webView->setDelegate(std::dynamic_pointer_cast<pf::ui::WebViewDelegate>(shared_from_this()));
    addSubview(webView);
    webView->loadHTMLString(StringZTString::reSizeImageWithHTML(html).value_or(html));
}

bool ArticleDetailView::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                                          pf::ui::WebViewNavigationType type) {
    const std::string scheme = request.scheme();
    // A tap never loads in the web view, whatever its scheme. Other navigation, such as a redirect
    // to an https page, fails the last test and is refused as well.
    if (type == pf::ui::WebViewNavigationType::LinkClicked) {
        if (scheme == "http" || scheme == "https") pf::ui::Application::shared().openURL(request.url);
        return false;
    }
    // Only the body itself loads here.
    return request.url.empty() || request.url == "about:blank";
}

void ArticleDetailView::webViewDidFinishLoad(pf::ui::WebView* view) {
    if (!view) return;
    const double height = view->sizeThatFits({0, 0}).height;
    Rect frame = view->frame();
    frame.size.height = height;
    view->setFrame(frame);
    // With the body's top at 100 and a height of 900, the content becomes 1000 high. The web view
    // is then as tall as its text, so the outer view does the scrolling.
    setContentSize({screenWidth(), y + height});
}
