/*
 * Shows one answer from values that the host sets before the CreateViews signal: a picture, a name
 * with an optional teacher mark, a time and the text. The text is put up twice, first in a plain
 * text view that can be read at once, then as a web page laid over it. When the page has loaded,
 * its view is sized to the content and the plain copy is hidden. The values are read just once, in
 * createViews, so a later change to them does not reach the screen.
 */
#include "app/qa/view/question/AnswerDetailView.h"

#include "app/qa/util/LearnerTextPage.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {
constexpr double kAvatar = 30;
constexpr double kTeacherReply = 2;
}  // namespace

void AnswerDetailView::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
}

// The vertical position in the frame is overridden: the centre is moved to 15 + 30 / 2 = 30, level
// with the middle of the picture, so a label 14 high starts at 23 and one 12 high at 24. The
// horizontal position stays as given.
std::shared_ptr<pf::ui::Label> AnswerDetailView::greyLabel(Rect frame, double size, double grey) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setFont(pf::ui::Font::systemFont(size));
    label->textColor = Color::white(grey);
    label->setBackgroundColor(Color::clear());
    label->setCenter({frame.origin.x + frame.size.width / 2, 15 + kAvatar / 2});
    return label;
}

void AnswerDetailView::createViews() {
    const Rect screen = pf::ui::mainScreenBounds();
    navigationView()->setTitle(courseLabelText, std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(" "), std::string("nav_back"), std::string("nav_back_hover"), 1);

    // The 20 and 44 add up to the top offset of 64, so the content ends at the bottom of the
    // screen: 568 gives a height of 504.
    auto content = pf::ui::make<pf::ui::View>(Rect{0, 64, screen.size.width, screen.size.height - 20 - 44});
    content->setBackgroundColor(Color::whiteColor());
    view()->addSubview(content);

    LogoImage = pf::ui::make<pf::fw::CachingImageView>(Rect{15, 15, kAvatar, kAvatar});
    // A radius of half the side, together with clipping, turns the square picture into a circle.
    LogoImage->layer().cornerRadius = kAvatar / 2;
    LogoImage->setClipsToBounds(true);
    LogoImage->setBackgroundColor(Color::rgba(1, 0.5, 0));
    const auto placeholder = pf::ui::Image::named(CommonData::chgResourceName("common_userPic_defult"));
    // A missing and an empty logo are treated alike and show the placeholder, which is also handed
    // to the download.
    if (myLogo && !myLogo->empty())
        LogoImage->GET(CommonData::sharedInstance().getFullQAUserLogo(*myLogo), true, placeholder);
    else
        LogoImage->setImage(placeholder);
    content->addSubview(LogoImage);

    myLabelName = greyLabel({50, 15, 80, 14}, 14, 0.4);
    myLabelName->setText(myLabelNameText.value_or(""));
    content->addSubview(myLabelName);

    // Measures the name itself, as the label's width is fixed at 80, so that the teacher mark
    // follows the text closely: a name 42 wide puts it at 50 + 42 + 8 = 100.
    const double nameWidth = pf::ui::TextMetrics::sizeOf(myLabelName->text(), pf::ui::Font::systemFont(14), {290, 0},
                                                         pf::ui::LineBreakMode::WordWrap).width;
    teacherLabel = greyLabel({50 + nameWidth + 8, 15, 55, 14}, 14, 0.4);
    teacherLabel->setText("(老师)");
    // An absent ReplyType counts as 0 and hides the mark, as does each value other than 2.
    teacherLabel->setHidden(ReplyType.value_or(0) != kTeacherReply);
    content->addSubview(teacherLabel);

    // Ends 15 points before the right edge: on a width of 320 it spans 155 to 305.
    myTimeLabel = greyLabel({content->frame().size.width - 165, 15, 150, 12}, 12, 0.6);
    myTimeLabel->textAlignment = pf::ui::TextAlignment::Right;
    myTimeLabel->setText(myTimeLabelText.value_or(""));
    content->addSubview(myTimeLabel);

    auto separator = pf::ui::make<pf::ui::ImageView>(Rect{15, 15 + kAvatar + 8, screen.size.width - 15, 0.5});
    separator->setImage(pf::ui::Image::named(CommonData::chgResourceName("separator.png")));
    content->addSubview(separator);

    myTextView = pf::ui::make<pf::ui::TextView>(Rect{15, separator->frame().maxY() + 2, 295, 250});
    myTextView->setText(myTextViewText.value_or(""));
    myTextView->setFont(pf::ui::Font::systemFont(16));
    // The plain copy is for reading only; touches are meant for the web view above it.
    myTextView->userInteractionEnabled = false;
    content->addSubview(myTextView);

    myWebView = pf::ui::make<pf::ui::WebView>(Rect{7, separator->frame().maxY(), 303, 258});
    myWebView->setBackgroundColor(Color::clear());
    myWebView->opaque = false;
    myWebView->scrollView()->bounces = true;
    myWebView->userInteractionEnabled = true;
    // Set before the load below, so that the first request is checked and the end of the load is
    // reported here.
    myWebView->setDelegate(std::weak_ptr<pf::ui::WebViewDelegate>(
        std::shared_ptr<pf::ui::WebViewDelegate>(shared_from_this(), static_cast<pf::ui::WebViewDelegate*>(this))));
    myWebView->loadHTMLString(qa::answerPage(myTextViewText));
    // Added after the text view, and so drawn over it.
    content->addSubview(myWebView);
}

bool AnswerDetailView::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                         const pf::ui::WebRequest& request,
                                                                         pf::ui::WebViewNavigationType type) {
    // Only the type Other is passed on as false, so a tapped link is not taken for the load of the
    // answer page.
    return qa::isOwnPageLoad(request.url, type != pf::ui::WebViewNavigationType::Other);
}

void AnswerDetailView::webViewDidFinishLoad(pf::ui::WebView* webView) {
    Rect frame = webView->frame();
    frame.size.height = webView->contentHeight();
    webView->setFrame(frame);
    // The clear page over the text view shows the answer now: the text view's copy, there until the
    // page has loaded, would show through it a second time, laid out otherwise.
    if (myTextView) myTextView->setHidden(true);
}
