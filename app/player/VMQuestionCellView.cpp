/*
 * Shows question text as HTML in web views inside a control, and turns touches on those pages into
 * clicks on the cell. The owner sets the type, fills loadStringArray and calls loadHtmlContent();
 * once as many pages have finished as there are strings, the cell takes its height from them and
 * tells the delegate to lay out again. Injected scripts report touches and picture taps as
 * navigations to made-up addresses, which the navigation callback reads and refuses. Both these
 * reports and the control's own events end in touchDown(), dropPress() and touchUpInside(), which
 * share isYetClick as the mark of a press still under way.
 */
#include "app/player/VMQuestionCellView.h"

#include "app/screen/util/PageScripts.h"
#include "app/screen/util/QLImgServer.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"

using pf::ui::Color;
using pf::ui::Rect;

const char* const VMQuestionCellView::kImageTapScript = PageScripts::kImageClick;
// Setting document.location is how the page reaches the native code. Start and move carry the
// first finger's position, while end carries YES or NO for whether the page held an img element
// when the script ran, which decides how long the release waits.
const char* const VMQuestionCellView::kTouchForwardScript =
    "(function(){var image=document.getElementsByTagName('img').length>0?'YES':'NO';"
    "function report(kind,t){document.location='thweb:::touch:::'+kind+':::'+t.clientX+':::'+t.clientY;}"
    "document.addEventListener('touchstart',function(e){report('start',e.touches[0]);},false);"
    "document.addEventListener('touchmove',function(e){report('move',e.touches[0]);},false);"
    "document.addEventListener('touchcancel',function(){document.location='thweb:::touch:::cancel';},false);"
    "document.addEventListener('touchend',function(){document.location='thweb:::touch:::end:::'+image;},false);})();";
const char* const VMQuestionCellView::kNoSelectionScript = PageScripts::kNoSelection;

namespace {

const Color kCellColor = Color::hex(0x111111);

std::shared_ptr<pf::ui::Image> bundleImage(const std::string& name) {
    return QLImgServer::shareInstance().getImageByName(name, std::string("png"));
}

double maxY(const pf::ui::View& view) { return view.frame().origin.y + view.frame().size.height; }

}  // namespace

VMQuestionCellView::VMQuestionCellView(Rect frame) : Control(frame) {}

std::shared_ptr<VMQuestionCellView> VMQuestionCellView::initWithFrame(Rect frame) {
    auto cell = std::make_shared<VMQuestionCellView>(frame);
    // Done after construction because the text view's delegate pointer is made from shared(),
    // which needs a shared_ptr that already owns the cell.
    cell->build();
    return cell;
}

void VMQuestionCellView::build() {
    autoresizingMask = pf::ui::FlexibleWidth;
    setBackgroundColor(kCellColor);
    // Nothing in this class unhides the cell, so showing it is up to the owner.
    setHidden(true);
    text_ = makeTextView(Rect(10, 10, bounds().size.width - 10, bounds().size.height), kTextTag);
}

std::shared_ptr<pf::ui::WebView> VMQuestionCellView::makeTextView(Rect frame, int tag) {
    auto view = pf::ui::make<pf::ui::WebView>(frame);
    view->tag = tag;
    view->scalesPageToFit = false;
    view->setBackgroundColor(Color::clear());
    view->autoresizingMask = pf::ui::FlexibleWidth;
    view->scrollView()->bounces = false;
    view->setDelegate(std::shared_ptr<pf::ui::WebViewDelegate>(shared(), this));
    addSubview(view);
    return view;
}

// Index 1 gives null until setCellType(9) has made the second view; loadHtmlContent() relies on
// this to see whether there is a view for each string.
std::shared_ptr<pf::ui::WebView> VMQuestionCellView::textView(std::size_t index) const {
    return index == 0 ? text_ : index == 1 ? secondText_ : nullptr;
}

std::string VMQuestionCellView::markName(bool selected) const {
    const std::string base = cellType == 4 || cellType == 5 ? "video_answer_duox" : "video_answer_dx";
    return selected ? base + "_hover" : base;
}

// Call it once per cell and before loadHtmlContent(): it adds views and a touch target without
// removing earlier ones, and type 9 gets its second text view here.
void VMQuestionCellView::setCellType(std::int32_t type) {
    cellType = type;
    setBackgroundColor(kCellColor);
    const double width = bounds().size.width;
    if (isOption()) {
        mark_ = pf::ui::make<pf::ui::ImageView>(bundleImage(markName(false)));
        mark_->setFrame(Rect(46, 6, mark_->frame().size.width, mark_->frame().size.height));
        addSubview(mark_);
        // Lies exactly over mark_. setMarkImageState() swaps just this upper image, and mark_
        // keeps the unselected one.
        stateMark_ = pf::ui::make<pf::ui::ImageView>(bundleImage(markName(false)));
        stateMark_->tag = kStateMarkTag;
        stateMark_->setCenter(mark_->center());
        addSubview(stateMark_);
        letter_ = pf::ui::make<pf::ui::Label>(Rect(0, 0, 20, 20));
        letter_->tag = kLetterTag;
        letter_->setCenter({mark_->center().x, mark_->center().y + 1});
        letter_->textAlignment = pf::ui::TextAlignment::Center;
        letter_->setFont(pf::ui::Font::systemFont(18));
        letter_->textColor = Color::hex(0xFF8D14);
        letter_->setBackgroundColor(Color::clear());
        addSubview(letter_);
        // Types 6 and 7 get no correct mark, so correctMark_ stays null and
        // setShowSelectAnswerHidden() does nothing for them.
        if (type != 6 && type != 7) {
            correctMark_ = pf::ui::make<pf::ui::ImageView>(bundleImage("video_answer_correct"));
            correctMark_->tag = kCorrectMarkTag;
            const pf::ui::Size mark = mark_->frame().size;
            // Sits at the lower right corner of the choice mark. For a 30 by 30 image at (46, 6)
            // the centre is (61, 21), which puts this one at (74, 32).
            correctMark_->setCenter({mark_->center().x + mark.width / 2 - 2, mark_->center().y + mark.height / 2 - 4});
            correctMark_->setHidden(true);
            addSubview(correctMark_);
        }
        const double x = letter_->frame().origin.x + letter_->frame().size.width + 28;
        // Moves the left edge but keeps the right one. In a cell 320 wide the text view is 310
        // wide; with a 30 wide mark x is 51 + 20 + 28 = 99 and the new width 211, which again ends
        // at 310.
        text_->setFrame(Rect(x, 8, text_->frame().size.width - x, text_->frame().size.height));
    } else if (type == 2) {
        text_->setFrame(Rect(15, 20, width - 30, text_->frame().size.height));
    } else if (type == 9) {
        text_->setFrame(Rect(10, 0, width - 20, 20));
        secondText_ = makeTextView(Rect(15, 23, width - 40, 20), kSecondTextTag);
        verdict_ = pf::ui::make<pf::ui::ImageView>(Rect(width - 40, 0, 30, 30));
        verdict_->tag = kVerdictTag;
        verdict_->autoresizingMask = pf::ui::FlexibleLeftMargin;
        verdict_->setHidden(true);
        addSubview(verdict_);
    }
    // Plain, stem and answer cells take no presses; the same three types are left out of the touch
    // script in webViewDidFinishLoad().
    if (type != 1 && type != 2 && type != 9) {
        addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent event) {
            if (event == pf::ui::ControlEventTouchDown) {
                touchDown();
            } else if (event == pf::ui::ControlEventTouchCancel) {
                dropPress();
            } else {
                // Leaving the cell clears the flag first, so touchUpInside() only restores the
                // background and reports no click.
                if (event == pf::ui::ControlEventTouchDragExit) isYetClick = false;
                touchUpInside();
            }
        }, pf::ui::ControlEventTouchDown | pf::ui::ControlEventTouchDragExit | pf::ui::ControlEventTouchUpInside |
               pf::ui::ControlEventTouchCancel);
    }
}

void VMQuestionCellView::loadHtmlContent() {
    // With more strings than text views nothing is loaded at all, so textView(i) below is never
    // null.
    if (loadStringArray.empty() || !textView(loadStringArray.size() - 1)) return;
    finished_ = 0;
    for (std::size_t i = 0; i < loadStringArray.size(); ++i) textView(i)->loadHTMLString(loadStringArray[i]);
}

void VMQuestionCellView::webViewDidStartLoad(pf::ui::WebView* webView) { webView->dataDetectorTypes = 0; }

// Runs once per page. Each page sets the height of its own view, but the cell's height, the
// scripts and the delegate call wait for the page that brings the count up to the number of
// strings.
void VMQuestionCellView::webViewDidFinishLoad(pf::ui::WebView* webView) {
    Rect frame = webView->frame();
    frame.size.height = pf::Value(webView->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight")).toInt();
    webView->setFrame(frame);
    ++finished_;
    auto target = delegate.lock();
    if (finished_ != static_cast<std::int64_t>(loadStringArray.size()) || !target) return;
    // Must come before the delegate call, which expects the cell to have its new height already.
    takeHeight();
    webView->stringByEvaluatingJavaScriptFromString(kImageTapScript);
    if (cellType != 1 && cellType != 2 && cellType != 9) webView->stringByEvaluatingJavaScriptFromString(kTouchForwardScript);
    webView->stringByEvaluatingJavaScriptFromString(kNoSelectionScript);
    target->updateQuestionControllerViewFrame(*this);
}

// Needs the text views' heights to be final. A page 40 high gives a stem cell 60, a plain cell 2 *
// 10 + 40 = 60 and an option cell 2 * 8 + 40 = 56.
void VMQuestionCellView::takeHeight() {
    Rect frame = this->frame();
    const Rect text = text_->frame();
    if (cellType == 2) {
        frame.size.height = text.size.height + 20;
    } else if (cellType == 9 && secondText_) {
        Rect second = secondText_->frame();
        // The explanation can be placed only now that the answer's height is known. With pages 50
        // and 80 high it starts at 50 + 20 = 70 and the cell becomes 70 + 80 + 10 = 160 high.
        second.origin.y = maxY(*text_) + 20;
        secondText_->setFrame(second);
        frame.size.height = maxY(*secondText_) + 10;
    } else {
        frame.size.height = 2 * text.origin.y + text.size.height;
    }
    setFrame(frame);
}

bool VMQuestionCellView::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                           const pf::ui::WebRequest& request,
                                                                           pf::ui::WebViewNavigationType type) {
    // A report such as thweb:::touch:::start:::12:::34 splits into five parts: the kind is at
    // index 2 and the position at 3 and 4. Reports return false, so the page stays where it is.
    // Otherwise only about:blank with type Other passes, which is the cell's own HTML load; a
    // tapped link has another type and is refused.
    const std::vector<std::string> parts = pf::split(request.url, ":::");
    if (parts.size() >= 2 && parts[0] == "thweb" && parts[1] == "touch") handleTouch(parts);
    else if (parts.size() >= 2 && parts[0] == "image" && parts[1] == "click") handleImageTap(parts);
    else return type == pf::ui::WebViewNavigationType::Other && request.url == "about:blank";
    return false;
}

void VMQuestionCellView::handleTouch(const std::vector<std::string>& parts) {
    const std::string kind = parts.size() > 2 ? parts[2] : std::string();
    if (kind == "start" || kind == "move") {
        // Missing coordinates count as 0.
        lastPoint_ = {parts.size() > 3 ? pf::Value(parts[3]).toDouble() : 0, parts.size() > 4 ? pf::Value(parts[4]).toDouble() : 0};
        if (kind == "start") {
            touchDown();
        } else {
            dropPress();
        }
    } else if (kind == "end") {
        // The release runs later in both cases, when the cell may already be gone, so the closure
        // holds it weakly.
        std::weak_ptr<VMQuestionCellView> self = std::static_pointer_cast<VMQuestionCellView>(shared());
        auto release = [self] {
            if (auto cell = self.lock()) cell->touchUpInside();
        };
        // A page with a picture waits: a tap on the picture arrives after the end and drops the press.
        if (parts.size() > 3 && parts[3] == "YES") pf::dispatchAfter(kImageReleaseDelay, release);
        else pf::dispatchAsyncMain(release);
    }
}

void VMQuestionCellView::handleImageTap(const std::vector<std::string>& parts) {
    // Clears isYetClick, so the delayed release of the same tap finds no press and the option is
    // not chosen by a tap on its picture.
    if (isOption()) dropPress();
    // The delegate serves as picture host only if its class also implements that interface;
    // otherwise picture taps have no further effect.
    auto host = std::dynamic_pointer_cast<VMQuestionImageHost>(delegate.lock());
    if (!host || host->isAnimation()) return;
    // This class never sets the flag back, so the host has to clear it before another picture can
    // open.
    host->setIsAnimation(true);
    if (host->answersShowBagScrollView()) host->showBagScrollView(parts.size() > 2 ? parts[2] : std::string());
}

void VMQuestionCellView::touchDown() {
    // Set even when the cell may not be clicked; touchUpInside() checks isMayClick again, so such
    // a press gives neither highlight nor click.
    isYetClick = true;
    if (isMayClick) setBackgroundColor(bgHighLightColor);
}

// A finger that moves on (the column scrolling under it takes the touch) presses nothing.
void VMQuestionCellView::dropPress() {
    setBackgroundColor(Color::clear());
    isYetClick = false;
}

void VMQuestionCellView::touchUpInside() {
    setBackgroundColor(kCellColor);
    if (!isYetClick || !isMayClick) return;
    if (auto target = delegate.lock()) target->cellViewSingleClick(*this);
    // Ends the press, so a second release without a new touch down reports nothing.
    isYetClick = false;
}

// Reloads the first text with its accent colour swapped: selecting turns #ff8d14 into #f6710f,
// deselecting turns it back. The swap is made on a copy, so loadStringArray keeps the text as it
// was given.
void VMQuestionCellView::setMarkImageState(bool selected) {
    if (stateMark_) stateMark_->setImage(bundleImage(markName(selected)));
    if (letter_) letter_->textColor = selected ? Color::black() : Color::hex(0xC3C3C3);
    if (loadStringArray.empty()) return;
    const std::string& text = loadStringArray.front();
    // Without the reset a cell with one string would count to 2, never match the array's size, and
    // so miss its new height, its scripts and the delegate call.
    finished_ = 0;
    text_->loadHTMLString(selected ? pf::replaceAll(text, "#ff8d14", "#f6710f") : pf::replaceAll(text, "#f6710f", "#ff8d14"));
}

void VMQuestionCellView::setShowSelectAnswerHidden(bool hidden) {
    if (correctMark_) correctMark_->setHidden(hidden);
}

void VMQuestionCellView::setShowTrueAndFlaseImage(bool right) {
    if (!verdict_) return;
    verdict_->setImage(bundleImage(CommonData::chgResourceName(right ? "icon_xiao" : "icon_ku")));
    verdict_->setHidden(false);
}

// The letter exists only on option cells and only after setCellType(), so a text set earlier is
// lost.
void VMQuestionCellView::setChoiseMarkText(const std::string& text) {
    if (letter_) letter_->setText(text);
}
