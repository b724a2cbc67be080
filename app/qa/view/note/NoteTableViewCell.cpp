/*
 * Builds a note row in code, with labels around a small web view, and fits the web view to its
 * page once that has loaded. Use initWithReuseIdentifier, which constructs the row and then builds
 * its views. The load callback also takes the plain text of the page into note, so note has no
 * text from the page before then.
 */
#include "app/qa/view/note/NoteTableViewCell.h"

#include <algorithm>

#include "app/qa/util/LearnerTextPage.h"
#include "app/shell/ColorScheme.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Label> rowLabel(Rect frame, double size, Color colour) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setFont(pf::ui::Font::systemFont(size));
    label->textColor = colour;
    return label;
}

}  // namespace

NoteTableViewCell::NoteTableViewCell(const std::string& reuseIdentifier)
    : TableViewCell(pf::ui::TableViewCellStyle::Default, reuseIdentifier) {}

std::shared_ptr<NoteTableViewCell> NoteTableViewCell::initWithReuseIdentifier(const std::string& reuseIdentifier) {
    auto cell = pf::ui::make<NoteTableViewCell>(reuseIdentifier);
    // Cannot move into the constructor: build calls shared() to set the web view's delegate, and
    // that needs an object already owned by a shared_ptr.
    cell->build();
    return cell;
}

void NoteTableViewCell::build() {
    setBackgroundColor(Color::whiteColor());
    auto content = contentView();
    titleLabel = rowLabel({15, 15, 290, 17}, 17, Color::black());
    titleLabel->lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    titleLabel->setText("课程名字");
    // The title's height of 17 plus 27 puts the second line at 44; the web view is placed from the
    // same value, at 36.
    const double line = titleLabel->frame().size.height + 27;
    timeLable = rowLabel({15, line, 70, 15}, 15, Color::hex(0x999999));
    catalogLable = rowLabel({15 + 70 + 8, line, 100, 15}, 15, Color::hex(0x999999));
    contentWebview = pf::ui::make<pf::ui::WebView>(Rect{7, line - 8, 298, 36});
    contentWebview->setBackgroundColor(Color::clear());
    contentWebview->opaque = false;
    contentWebview->scrollView()->bounces = false;
    // The page takes no touches of its own, so it neither scrolls nor follows taps inside the row.
    contentWebview->userInteractionEnabled = false;
    contentWebview->setDelegate(
        std::shared_ptr<pf::ui::WebViewDelegate>(shared(), static_cast<pf::ui::WebViewDelegate*>(this)));
    myView = pf::ui::make<pf::ui::View>(contentWebview->frame());
    myView->setBackgroundColor(Color::clear());
    const Rect web = contentWebview->frame();
    // Sits 8 points below the web view's first frame: 36 + 36 + 8 = 80.
    lookMoreLab = rowLabel({15, web.origin.y + web.size.height + 8, 290, 12}, 12, ColorScheme::sharedInstance().TabWordColor);
    lookMoreLab->setText("查看更多");
    lookMoreLab->setHidden(true);
    separatorView = pf::ui::make<pf::ui::ImageView>(Rect{15, frame().size.height - 0.5, frame().size.width - 15, 0.5});
    separatorView->setImage(pf::ui::Image::named("separator.png"));
    // The order of adding is the stacking order, which puts the clear myView over the web view.
    for (const auto& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{
             titleLabel, timeLable, catalogLable, contentWebview, myView, lookMoreLab, separatorView})
        content->addSubview(view);
}

void NoteTableViewCell::webViewDidFinishLoad(pf::ui::WebView* webView) {
    Rect frame = webView->frame();
    // A page 50 high keeps its 50, one of 200 is cut to 68. myView takes the same frame so that it
    // goes on covering the page.
    frame.size.height = std::min(webView->contentHeight(), kMaxPageHeight);
    webView->setFrame(frame);
    myView->setFrame(frame);
    // innerText gives the text without its markup, and only the loaded document can supply it.
    note = webView->stringByEvaluatingJavaScriptFromString("document.body.innerText");
}

bool NoteTableViewCell::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                          const pf::ui::WebRequest& request,
                                                                          pf::ui::WebViewNavigationType type) {
    // Any navigation type but Other is passed on as true, which separates link taps from the row's
    // own load.
    return qa::isOwnPageLoad(request.url, type != pf::ui::WebViewNavigationType::Other);
}
