/*
 * Shows the editor for a written answer under a strip that holds the question as a small web page.
 * The strip is either collapsed, with scrolling off, or expanded up to kExpandedLimit, and
 * isShowAll decides which. A change of state resizes the strip, loads the page again and moves the
 * editor below it; webViewDidFinishLoad then corrects the web view's size from the loaded page.
 * Submitting checks the text, hands it to the delegate and closes the screen after a short delay.
 * Closing by submission or by the dismiss notification goes through cancleTap, which posts
 * kClosedNotification.
 */
#include "app/exam/view/entry/SubjectiveQuestionAnswerCtrl.h"

#include "app/question/answer/AnswerImages.h"
#include "app/screen/input/InputValidatorFactory.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

namespace {

using pf::ui::Rect;

// The placeholders are filled by position, in the order font size, colour, width, body, so a
// change here must be matched in questionPage.
constexpr const char* kPageTemplate =
    // The first paragraph starts at the body's margin: the collapsed strip is one line high, and a
    // paragraph's own top margin would push that line half out of it.
    "<html> \n<head> \n<style type=\"text/css\"> \nbody {font-size: %f; color: %@;}\np:first-child {margin-top: 0;}\n"
    "</style> \n</head> \n"
    "<body><div style=\"word-wrap:break-word;word-break:break-all;width:%fpx;\"> %@ </div>\n</body></html>";

}  // namespace

std::shared_ptr<SubjectiveQuestionAnswerCtrl> SubjectiveQuestionAnswerCtrl::create() {
    return pf::fw::makeBoard<SubjectiveQuestionAnswerCtrl>();
}

SubjectiveQuestionAnswerCtrl::~SubjectiveQuestionAnswerCtrl() {
    animating = false;
    // The observer is registered under the Board pointer, so it must be removed under the same
    // cast; with several base classes another cast could give a different address and match
    // nothing. FreeData does the same removal earlier when that signal arrives.
    pf::NotificationCenter::defaultCenter().removeObserver(static_cast<const pf::fw::Board*>(this));
}

unsigned SubjectiveQuestionAnswerCtrl::supportedInterfaceOrientations() const { return pf::ui::MaskPortrait; }

std::string SubjectiveQuestionAnswerCtrl::questionPage(const std::string& body, double width) {
    return pf::format(kPageTemplate, 15.0, std::string("#999999"), width, body);
}

void SubjectiveQuestionAnswerCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::DidAppear: refreshStrip(); break;
    case pf::fw::ScreenSignal::FreeData:
        animating = false;
        pf::NotificationCenter::defaultCenter().removeObserver(static_cast<const pf::fw::Board*>(this));
        break;
    default: break;
    }
}

void SubjectiveQuestionAnswerCtrl::createViews() {
    const double width = view()->frame().size.width;
    const auto size = view()->frame().size;
    const bool wide = size.width > size.height;
    // If the frame is still landscape when the views are made, the longer side is taken as the
    // height: 667 by 375 gives 667. The bar gets the shorter side, as the screen is shown in
    // portrait only.
    const double height = wide ? size.width : size.height;
    inputValidator = InputValidatorFactory::validatorForType(0);
    buildBar("添加回答", wide ? size.height : width);
    QAEditorLook look;
    look.placeholder = "在此写下你的回答…";
    look.limit = kLimit;
    // The editor starts with answerText, so an answer written earlier can be continued.
    buildEditor(width, height, look, answerText);
    // The answer page has no counter.
    labelCount->setHidden(true);
    labelAllowed->setHidden(true);
    answerSubView = pf::ui::make<pf::ui::View>(Rect(0, 0, width, kCollapsedHeight));
    answerSubView->setBackgroundColor(pf::ui::Color::hex(0xF8F8F8));
    contentView->addSubview(answerSubView);
    answerSubWebview = pf::ui::make<pf::ui::WebView>(Rect(7, 7, 228, 35));
    answerSubWebview->opaque = true;
    answerSubWebview->setBackgroundColor(pf::ui::Color::clear());
    answerSubWebview->scrollView()->setBackgroundColor(pf::ui::Color::clear());
    answerSubWebview->scrollView()->bounces = true;
    answerSubWebview->setDelegate(std::shared_ptr<pf::ui::WebViewDelegate>(shared_from_this(), static_cast<pf::ui::WebViewDelegate*>(this)));
    answerSubWebview->userInteractionEnabled = true;
    answerSubView->addSubview(answerSubWebview);
    // The web view needs its frame before this call, since the text width is taken from it: 228 -
    // 10 = 218. The button does not exist yet, which is why webViewDidFinishLoad has fallback
    // sizes for it.
    loadQuestion();
    const auto webFrame = answerSubWebview->frame();
    // The button starts 15 points to the right of the web view, at 7 + 228 + 15 = 250. It is a
    // child of contentView, not of the strip.
    btnShowAll = pf::ui::make<pf::ui::Button>(Rect(webFrame.origin.x + webFrame.size.width + 15, 15, 65, 13));
    btnShowAll->setImage(answer_ui::image("QA-detail-showAll"));
    btnShowAll->setImage(answer_ui::image("QA-detail-showAll"), pf::ui::ControlStateHighlighted);
    btnShowAll->setTitle(std::string("展开"));
    btnShowAll->setTitleColor(ColorScheme::sharedInstance().TabWordColor);
    btnShowAll->titleLabel().setFont(pf::ui::Font::systemFont(12));
    // The title at the button's left edge and the arrow 50 points in, clear of the title: the
    // button lays its image and title out from its left, and moves each by half its insets.
    btnShowAll->contentHorizontalAlignment = pf::ui::ContentHorizontalAlignment::Left;
    // Without an image the width counts as 0 and the title is not shifted. With an arrow 10 wide
    // the left inset is -20, and half of that moves the title back over the arrow's width.
    const double arrowWidth = btnShowAll->imageView().image() ? btnShowAll->imageView().image()->size().width : 0;
    btnShowAll->setTitleEdgeInsets(pf::ui::EdgeInsets{1, -2 * arrowWidth, 0, 0});
    btnShowAll->setImageEdgeInsets(pf::ui::EdgeInsets{0, 2 * 50, 0, 0});
    btnShowAll->setBackgroundColor(pf::ui::Color::clear());
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    btnShowAll->addTarget(this, [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
        if (weak.lock()) toggleShowAll();
    }, pf::ui::ControlEventTouchUpInside);
    contentView->addSubview(btnShowAll);
    placeEditorUnderStrip();
    // Submission is open from the start when there is text to continue, and closed for an empty
    // editor.
    setSubmitActive(!textViewComment->text().empty());
    textViewComment->becomeFirstResponder();
    // Lets other code close this screen by posting the notification. The block uses this only
    // while the weak reference can still be locked.
    pf::NotificationCenter::defaultCenter().addObserver(static_cast<const pf::fw::Board*>(this), kDismissNotification, nullptr,
                                                        [weak, this](const pf::Notification&) {
                                                            if (weak.lock()) cancleTap();
                                                        }, weak);
}

void SubjectiveQuestionAnswerCtrl::loadQuestion() {
    // The text is laid out 10 points narrower than the web view, so a new frame takes effect on
    // the wrapping only when the page is loaded again.
    answerSubWebview->loadHTMLString(questionPage(answerSubText, answerSubWebview->frame().size.width - 10));
}

// Reads the height of the page loaded at that moment. std::stod throws on text that is not a
// number, and 0 is returned then, which callers treat as a page that fits.
double SubjectiveQuestionAnswerCtrl::pageHeight() {
    try {
        return std::stod(answerSubWebview->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight"));
    } catch (const std::exception&) {
        return 0;
    }
}

// Runs after each load and sizes the web view for the current state. The height is measured again
// because refreshStrip could only measure the page loaded before.
void SubjectiveQuestionAnswerCtrl::webViewDidFinishLoad(pf::ui::WebView*) {
    auto web = answerSubWebview->frame();
    const double buttonHeight = btnShowAll ? btnShowAll->frame().size.height : 13;
    if (isShowAll) {
        const double h = pageHeight();
        // The page may use the strip's limit less the button and 12 points of spacing. A taller
        // page is cut to that height and scrolls inside it; a shorter one gets exactly its own
        // height.
        if (h > kExpandedLimit - buttonHeight - 12) {
            auto strip = answerSubView->frame();
            answerSubView->setFrame(Rect(strip.origin.x, strip.origin.y, strip.size.width, kExpandedLimit));
            answerSubWebview->setFrame(Rect(web.origin.x, web.origin.y, 298, kExpandedLimit - buttonHeight - 12));
        } else {
            answerSubWebview->setFrame(Rect(web.origin.x, web.origin.y, 298, h));
        }
    } else {
        const double buttonWidth = btnShowAll ? btnShowAll->frame().size.width : 65;
        // Leaves room for the button at the right: a strip 320 wide with a button of 65 gives 247.
        answerSubWebview->setFrame(Rect(web.origin.x, web.origin.y, answerSubView->frame().size.width - 8 - buttonWidth, 28));
    }
    // Recorded only: the platform's web view runs no page scripts.
    answerSubWebview->stringByEvaluatingJavaScriptFromString(
        "document.getElementsByTagName('body')[0].style.webkitTextFillColor= '#999999'");
    answerSubWebview->stringByEvaluatingJavaScriptFromString("document.getElementsByTagName('body')[0].style.background='#f8f8f8'");
}

void SubjectiveQuestionAnswerCtrl::toggleShowAll() {
    isShowAll = !isShowAll;
    refreshStrip();
}

// Brings the arrow, the title, the frames and the scrolling in line with isShowAll. It also runs
// when the screen has appeared, so the first layout and later toggles take the same path. Before
// the views exist it does nothing.
void SubjectiveQuestionAnswerCtrl::refreshStrip() {
    if (!answerSubView || !btnShowAll) return;
    auto strip = answerSubView->frame();
    auto web = answerSubWebview->frame();
    auto button = btnShowAll->frame();
    const char* image = isShowAll ? "QA-detail-showBack" : "QA-detail-showAll";
    btnShowAll->setImage(answer_ui::image(image));
    btnShowAll->setImage(answer_ui::image(image), pf::ui::ControlStateHighlighted);
    btnShowAll->setTitle(std::string(isShowAll ? "收起" : "展开"));
    if (isShowAll) {
        // This height belongs to the page loaded before the call to loadQuestion below.
        const double h = pageHeight();
        const double limit = kExpandedLimit - button.size.height - 12;
        if (h > limit) {
            strip.size.height = kExpandedLimit;
            answerSubWebview->setFrame(Rect(web.origin.x, web.origin.y, 298, strip.size.height - button.size.height - 12));
        } else {
            // A page that fits makes the strip as high as itself plus the button and spacing: 100
            // + 13 + 12 = 125.
            strip.size.height = h + button.size.height + 12;
        }
        answerSubView->setFrame(strip);
        // Puts the button's lower edge 8 points above the strip's: a strip of 125 gives y = 104.
        // The strip's height can serve as a position in contentView because the strip starts at
        // its top.
        btnShowAll->setFrame(Rect(button.origin.x, strip.size.height - 8 - button.size.height, button.size.width, button.size.height));
    } else {
        strip.size.height = kCollapsedHeight;
        answerSubView->setFrame(strip);
        btnShowAll->setCenter(pf::ui::Point{btnShowAll->center().x, kCollapsedHeight / 2});
        answerSubWebview->setFrame(Rect(web.origin.x, web.origin.y, strip.size.width - 8 - button.size.width, strip.size.height - 16));
    }
    // The collapsed strip is only a preview: it neither bounces nor takes touches until it is
    // expanded.
    answerSubWebview->scrollView()->bounces = isShowAll;
    answerSubWebview->userInteractionEnabled = isShowAll;
    // These steps come after the frames are set: the page takes its width from the web view, and
    // the editor its position from the strip's new height.
    loadQuestion();
    placeEditorUnderStrip();
    setSubmitActive(!textViewComment->text().empty());
}

// Must follow each change of the strip's height. The text view goes 15 points below the strip and
// the hint 25, so the hint stays 10 below the text view's top: a strip of 125 puts them at 140 and
// 150.
void SubjectiveQuestionAnswerCtrl::placeEditorUnderStrip() {
    const double strip = answerSubView->frame().size.height;
    auto text = textViewComment->frame();
    textViewComment->setFrame(Rect(text.origin.x, strip + 15, text.size.width, text.size.height));
    auto hint = lableTishi->frame();
    lableTishi->setFrame(Rect(hint.origin.x, strip + 25, hint.size.width, hint.size.height));
}

void SubjectiveQuestionAnswerCtrl::textViewDidChange(pf::ui::TextView* textView) {
    QAEditorScreen::textViewDidChange(textView);
    // Text can change while the field is not being edited; focus is then taken back so that typing
    // can go on.
    if (textViewComment && !textViewComment->isEditing()) textViewComment->becomeFirstResponder();
}

void SubjectiveQuestionAnswerCtrl::submitTap() {
    // The length is checked before anything on screen changes, so a text that is too long only
    // brings up the alert and can be shortened.
    if (textLength() > kLimit) {
        showAlert("答案文字数量超过限制", std::string("答案不能超过500个字"));
        return;
    }
    auto* submit = submitButton();
    // The spinner takes the button's place and submission is switched off, so a second tap cannot
    // hand over the same answer again.
    if (submit) submit->setHidden(true);
    spinnerView->setHidden(false);
    setSubmitActive(false);
    startRotation();
    const std::string text = textViewComment->text();
    // Without a validator the text is accepted as it is. A rejected text shows the validator's own
    // prompt and is not passed to the delegate.
    if (inputValidator && !inputValidator->validateInput(text)) {
        showAlert("输入内容不合法", inputValidator->validPrompt());
        if (submit) submit->setHidden(false);
        spinnerView->setHidden(true);
        stopRotation();
        return;
    }
    auto receiver = delegate.lock();
    if (!receiver) return;
    receiver->commitAnswerWithanswerText(text);
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // The delegate's outcome is not waited for: the screen closes 0.8 seconds after the handover.
    // It may have gone by then, so the weak reference is checked before any view is touched.
    pf::dispatchAfter(0.8, [weak, this] {
        if (!weak.lock()) return;
        setSubmitActive(true);
        if (auto* button = submitButton()) button->setHidden(false);
        spinnerView->setHidden(true);
        stopRotation();
        cancleTap();
    });
}

void SubjectiveQuestionAnswerCtrl::cancleTap() {
    if (textViewComment) textViewComment->resignFirstResponder();
    stopRotation();
    // Keeps the screen alive through the dismissal until the notification has been posted.
    auto keep = shared_from_this();
    dismissViewControllerAnimated(true);
    // Posted after a submission and after a plain dismissal alike, so it does not tell observers
    // whether an answer was given.
    pf::NotificationCenter::defaultCenter().post(kClosedNotification);
}
