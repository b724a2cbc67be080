/*
 * Renders HTML fragments in web views and fits the cell's height to what they turn out to need. A
 * cell is built in a fixed order: the common views, then the views of its type, then the texts and
 * their load. Each finished load sets the height of its own web view; the last one lays out the
 * cell, injects the scripts and tells the delegate. Taps arrive either as control events or as
 * navigations sent by the touch script, and both routes share isYetClick and end in completeTap.
 */
#include "app/question/view/QLQuestionCellView.h"

#include "app/screen/util/PageScripts.h"
#include "app/screen/util/QLImgServer.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/HexColor.h"

using pf::ui::Color;
using pf::ui::Rect;

const char* const QLQuestionCellView::kImageClickScript = PageScripts::kImageClick;
// Each touch event becomes a navigation whose address handleTouch takes apart: a touch at 12, 40
// gives "thweb:::touch:::start:::12:::40", five parts when split at ":::". The end event carries
// YES or NO for whether the page had an image when the script ran.
const char* const QLQuestionCellView::kTouchBridgeScript =
    "(function(){var image=document.getElementsByTagName('img').length>0?'YES':'NO';"
    "function report(kind,t){document.location='thweb:::touch:::'+kind+':::'+t.pageX+':::'+t.pageY;}"
    "document.addEventListener('touchstart',function(e){report('start',e.touches[0]);},false);"
    "document.addEventListener('touchmove',function(e){report('move',e.touches[0]);},false);"
    "document.addEventListener('touchcancel',function(){document.location='thweb:::touch:::cancel';},false);"
    "document.addEventListener('touchend',function(){document.location='thweb:::touch:::end:::'+image;},false);})();";
const char* const QLQuestionCellView::kNoSelectionScript = PageScripts::kNoSelection;

namespace {

constexpr double kVerdictAlpha = 0.3;

std::shared_ptr<pf::ui::Image> bundleImage(const std::string& name) {
    return QLImgServer::shareInstance().getImageByName(CommonData::chgResourceName(name), std::string("png"));
}

Color indexColor() {
    // Black stands in when the scheme's text does not parse as a colour.
    return pf::ui::colorFromHexText(ColorScheme::sharedInstance().QuestionIndexColor).value_or(Color::black());
}

// Cell types 4 and 5 use the "dux" images, the other options "dx".
bool usesBoxMarks(std::int32_t type) { return type == 4 || type == 5; }
// Asked only for options, so the tick goes to types 3, 4, 5 and 8.
bool hasTick(std::int32_t type) { return type != 6 && type != 7; }

void setY(pf::ui::View& view, double y) {
    Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

double maxY(const pf::ui::View& view) { return view.frame().origin.y + view.frame().size.height; }

}  // namespace

QLQuestionCellView::QLQuestionCellView(Rect frame) : Control(frame) {}

// build takes shared pointers to the cell through shared(), so it runs after make_shared and not
// in the constructor.
std::shared_ptr<QLQuestionCellView> QLQuestionCellView::initWithFrame(Rect frame) {
    auto cell = std::make_shared<QLQuestionCellView>(frame);
    cell->build();
    return cell;
}

// Makes what every type has. The cell starts hidden and no method of this class reveals it, so its
// owner has to. The caption and the button start hidden too, and layoutByType leaves room for them
// only once they are shown.
void QLQuestionCellView::build() {
    setHidden(true);
    setBackgroundColor(Color::clear());
    autoresizingMask = pf::ui::FlexibleWidth;
    const double width = bounds().size.width, height = bounds().size.height;
    text_ = makeTextView(Rect(10, 10, width - 20, height), kTextTag);

    answerLab = pf::ui::make<pf::ui::Label>(Rect(8, 15, 150, 15));
    answerLab->setText("我的回答:");
    answerLab->setFont(pf::ui::Font::systemFont(14));
    answerLab->textColor = Color::hex(0x999999);
    answerLab->setHidden(true);
    addSubview(answerLab);

    answerBtn = pf::ui::make<pf::ui::Button>(Rect(0, height - 33, 90, 18));
    answerBtn->setTitle(std::string("添加回答"));
    answerBtn->titleLabel().setFont(pf::ui::Font::systemFont(17));
    answerBtn->setTitleColor(ColorScheme::sharedInstance().TabWordColor);
    answerBtn->setTitleColor(ColorScheme::sharedInstance().TabWordColor_Press, pf::ui::ControlStateHighlighted);
    answerBtn->setHidden(true);
    // The cell owns the button and the button keeps this handler, so a shared pointer in the
    // capture would hold the cell alive in a cycle.
    std::weak_ptr<QLQuestionCellView> self = std::static_pointer_cast<QLQuestionCellView>(shared());
    answerBtn->addTarget(
        this,
        [self](pf::ui::Control&, pf::ui::ControlEvent) {
            auto cell = self.lock();
            if (auto target = cell ? cell->delegate.lock() : nullptr) target->answerBtnSingleClick(*cell);
        },
        pf::ui::ControlEventTouchUpInside);
    addSubview(answerBtn);
}

std::shared_ptr<pf::ui::WebView> QLQuestionCellView::makeTextView(Rect frame, int tag) {
    auto view = pf::ui::make<pf::ui::WebView>(frame);
    view->tag = tag;
    view->setBackgroundColor(Color::clear());
    view->scalesPageToFit = false;
    // The view is later made as tall as its page, so scrolling is left to the surrounding view.
    view->scrollView()->scrollEnabled = false;
    view->scrollView()->bounces = false;
    // Shares the cell's ownership count while pointing at its WebViewDelegate part.
    view->setDelegate(std::shared_ptr<pf::ui::WebViewDelegate>(shared(), this));
    addSubview(view);
    return view;
}

// Null means that the cell has no view for that text: any index above 1, or index 1 on a type
// other than 9 and 10.
std::shared_ptr<pf::ui::WebView> QLQuestionCellView::textView(std::size_t index) const {
    return index == 0 ? text_ : index == 1 ? secondText_ : nullptr;
}

// Adds the views the type needs to those from build. Call it once per cell and before
// loadHtmlContent: a second call would add another set of views on top of the first, and the
// second text view exists only after it. Assigning cellType directly is no substitute, since
// layoutByType uses the mark, divider and stamp made here.
void QLQuestionCellView::setCellType(std::int32_t type) {
    cellType = type;
    const double width = bounds().size.width;
    if (isOption()) {
        mark_ = pf::ui::make<pf::ui::ImageView>(bundleImage(usesBoxMarks(type) ? "dux" : "dx"));
        mark_->tag = kMarkTag;
        // The mark keeps the size of its image; the letter and the tick are then placed from its
        // centre.
        mark_->setFrame(Rect(10, 7, mark_->frame().size.width, mark_->frame().size.height));
        addSubview(mark_);
        if (hasTick(type)) {
            tick_ = pf::ui::make<pf::ui::ImageView>(bundleImage("chose"));
            tick_->tag = kTickTag;
            tick_->setCenter({mark_->center().x + 13, mark_->center().y + 10});
            tick_->setHidden(true);
            addSubview(tick_);
        }
        letter_ = pf::ui::make<pf::ui::Label>(Rect(0, 0, 24, 24));
        letter_->tag = kLetterTag;
        letter_->setCenter(mark_->center());
        letter_->setFont(pf::ui::Font::systemFont(18));
        letter_->textAlignment = pf::ui::TextAlignment::Center;
        letter_->textColor = indexColor();
        addSubview(letter_);
        // The text begins 15 points right of the mark and keeps its right edge. In a cell 320 wide
        // with a mark 24 wide, x is 10 + 24 + 15 = 49 and the width drops from 300 to 251, so the
        // text still ends at 300.
        const double x = mark_->frame().origin.x + mark_->frame().size.width + 15;
        text_->setFrame(Rect(x, 10, text_->frame().size.width - x, text_->frame().size.height));
        // The target is kept by the cell itself, so a plain this is captured; a shared pointer
        // would make the cell own itself.
        addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent event) { onControlEvent(event); },
                  pf::ui::ControlEventTouchDown | pf::ui::ControlEventTouchDragExit | pf::ui::ControlEventTouchUpInside);
    } else if (type == 9 || type == 10) {
        setBackgroundColor(Color::hex(0xF5F5F5));
        auto line = pf::ui::make<pf::ui::View>(Rect(0, 1, width, 1));
        line->setBackgroundColor(Color::hex(0xD2D2D2));
        line->autoresizingMask = pf::ui::FlexibleWidth;
        addSubview(line);
        divider_ = pf::ui::make<pf::ui::View>(Rect(0, 10, width, 1));
        divider_->tag = kDividerTag;
        addSubview(divider_);
        // These positions are provisional; layoutAnswerBlock moves both texts and the divider once
        // the pages have heights.
        text_->setFrame(Rect(10, 0, width - 20, 20));
        secondText_ = makeTextView(Rect(10, 30, width - 20, 20), kSecondTextTag);
    } else if (type == 2) {
        const double x = text_->frame().origin.x;
        // Equal margins on both sides: x is 10, so the text is 20 narrower than the cell.
        text_->setFrame(Rect(x, 10, width - 2 * x, text_->frame().size.height));
        verdict_ = pf::ui::make<pf::ui::ImageView>();
        verdict_->tag = kVerdictTag;
        // No image is set yet, so the stamp has no size until setShowTrueAndFlaseImage gives it
        // one.
        placeVerdict();
        // Level with the stem's middle the stamp lies across the stem's words: under the text and
        // faint, as a stamp shows through, so that every word of the stem still reads.
        verdict_->setAlpha(kVerdictAlpha);
        insertSubviewBelow(verdict_, text_.get());
    }
}

// The fragment goes in as it is, so its own markup takes effect. The break rules let a long
// unbroken run wrap, which matters because the web view cannot scroll sideways.
std::string QLQuestionCellView::pageForFragment(const std::string& fragment) {
    return "<html><head><style></style></head><body><div style=\"word-wrap:break-word;word-break:break-all;"
           "text-overflow:ellipsis;\"><font><label>" +
           fragment + "</label></font></div></body></html>";
}

void QLQuestionCellView::loadHtmlContent() {
    // All or nothing: with no texts, or more texts than views, no page loads and the delegate is
    // never told. Two texts in a stem cell stop here, since it has no second view.
    if (loadStringArray.empty() || !textView(loadStringArray.size() - 1)) return;
    isNeedDelegateUpdate = true;
    // Must be zeroed before the loads start, because each finished load counts up towards the
    // number of texts.
    curWebFinishCount = 0;
    for (std::size_t i = 0; i < loadStringArray.size(); ++i) textView(i)->loadHTMLString(pageForFragment(loadStringArray[i]));
}

// With no detector types set, phone numbers and the like stay plain text instead of becoming
// links.
void QLQuestionCellView::webViewDidStartLoad(pf::ui::WebView* webView) { webView->dataDetectorTypes = 0; }

void QLQuestionCellView::webViewDidFinishLoad(pf::ui::WebView* webView) {
    // The script's answer comes back as text and is converted to a number.
    const double height = pf::Value(webView->stringByEvaluatingJavaScriptFromString("document.body.scrollHeight")).toInt();
    Rect frame = webView->frame();
    frame.size.height = height;
    webView->setFrame(frame);
    ++curWebFinishCount;
    auto target = delegate.lock();
    // Only the load that completes the count goes on: with two texts the first finish stops at 1
    // and the second reaches 2. Without a delegate the cell is neither laid out nor given its
    // scripts.
    if (curWebFinishCount != static_cast<std::int64_t>(loadStringArray.size()) || !target) return;
    layoutByType();
    injectScripts();
    // Comes after the layout, so that the delegate reads the cell's final height.
    if (isNeedDelegateUpdate) target->updateQuestionControllerViewFrame(*this);
}

// Derives the cell's height from the rendered text heights and keeps its origin and width.
// Positions are set afresh rather than shifted, so laying out again after a reload does not add
// up.
void QLQuestionCellView::layoutByType() {
    Rect frame = this->frame();
    const Rect text = text_->frame();
    if (cellType == 1) {
        setBackgroundColor(Color::clear());
        frame.size.height = text.origin.y + text.size.height + 10;
    } else if (cellType == 2) {
        setBackgroundColor(Color::clear());
        setY(*text_, 10);
        placeVerdict();  // the stem's height is known only now
        // A stem 100 high ends at 110 and gives a cell of 130. With the button shown, the button
        // sits at 160, ends at 178 and the cell becomes 198.
        double bottom = maxY(*text_);
        if (!answerBtn->hidden()) {
            setY(*answerBtn, bottom + 50);
            answerBtn->setTitle(std::string("添加回答"));
            bottom += 50 + answerBtn->frame().size.height;
        }
        frame.size.height = bottom + 20;
    } else if (isOption()) {
        setBackgroundColor(Color::clear());
        const Rect mark = mark_->frame();
        // Whichever is taller, text or mark, decides, with its top margin repeated below it. A
        // text of 20 at y 10 needs 40, a mark of 30 at y 7 needs 44, so the cell is 44 high.
        frame.size.height = std::max(2 * text.origin.y + text.size.height, 2 * mark.origin.y + mark.size.height);
    } else if (cellType == 9 || cellType == 10) {
        // The caption covers y 15 to 30; an allowance of 28 starts the typed answer at 38, just
        // below it.
        layoutAnswerBlock(cellType == 10 && !answerLab->hidden() ? 28 : 0);
        frame.size.height = divider_->frame().origin.y + (secondText_ ? secondText_->frame().size.height : 0) + 20;
    }
    setFrame(frame);
}

// Stacks the answer, the optional button, the divider and the explanation. For type 9 an answer 40
// high puts the divider at 10 + 40 + 5 = 55 and the explanation at 55 + 1 + 5 = 61. If that is 60
// high it ends at 121, inside the 135 that layoutByType gives the cell.
void QLQuestionCellView::layoutAnswerBlock(double captionAllowance) {
    double position = 0;
    if (cellType == 9) {
        setY(*text_, 10);
        position = maxY(*text_) + 5;
    } else {
        // The typed answer sits 8 points further left than the other texts, however often it is laid out.
        Rect text = text_->frame();
        text.origin = {2, captionAllowance + 10};
        text_->setFrame(text);
        // With an allowance of 28 and a text 40 high this is 28 + 38 + 40 + 5 = 111; a visible
        // button then goes to 141 and the divider to its lower edge at 159.
        position = captionAllowance + text.origin.y + text.size.height + 5;
        if (!answerBtn->hidden()) {
            setY(*answerBtn, position + 30);
            answerBtn->setTitle(std::string("编辑回答"));
            position = maxY(*answerBtn);
        }
    }
    setY(*divider_, position);
    setBackgroundColor(Color::hex(0xF5F5F5));
    if (secondText_) setY(*secondText_, maxY(*divider_) + 5);
}

// Needs the pages in place, so it runs after the last finish. A new load replaces the page along
// with its listeners, and the finish that follows injects them again.
void QLQuestionCellView::injectScripts() {
    for (const auto& view : {text_, secondText_}) {
        if (!view) continue;
        view->stringByEvaluatingJavaScriptFromString(kImageClickScript);
        // Only options take taps, so other texts get no touch listeners.
        if (isOption()) view->stringByEvaluatingJavaScriptFromString(kTouchBridgeScript);
        view->stringByEvaluatingJavaScriptFromString(kImageClickScript);
        view->stringByEvaluatingJavaScriptFromString(kNoSelectionScript);
    }
}

// Returning false cancels the navigation, so the page stays while its address serves as a message.
// Other addresses go through, including the load of the page itself.
bool QLQuestionCellView::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                           const pf::ui::WebRequest& request,
                                                                           pf::ui::WebViewNavigationType) {
    const std::vector<std::string> parts = pf::split(request.url, ":::");
    if (parts.size() >= 2 && parts[0] == "thweb" && parts[1] == "touch") {
        handleTouch(parts);
        return false;
    }
    if (parts.size() >= 2 && parts[0] == "image" && parts[1] == "click") {
        if (isOption()) {
            setBackgroundColor(Color::clear());
            // Disarms the tap that the same touch began, so tapping a picture in an option does
            // not also choose the option.
            isYetClick = false;
        }
        return false;
    }
    return true;
}

// Follows one touch through its messages. A start arms the tap, a move disarms it and marks the
// touch as a drag, and the end decides. Missing coordinates count as 0.
void QLQuestionCellView::handleTouch(const std::vector<std::string>& parts) {
    const std::string kind = parts.size() > 2 ? parts[2] : std::string();
    auto point = [&] {
        return pf::ui::Point{parts.size() > 3 ? pf::Value(parts[3]).toDouble() : 0,
                             parts.size() > 4 ? pf::Value(parts[4]).toDouble() : 0};
    };
    if (kind == "start") {
        lastPoint = point();
        isYetClick = true;
        isTouchMove = false;
    } else if (kind == "move") {
        lastPoint = point();
        setBackgroundColor(bgColor);
        isYetClick = false;
        isTouchMove = true;
    } else if (kind == "cancel") {
        setBackgroundColor(bgColor);
        isTouchMove = false;
    } else if (kind == "end") {
        // An image click of the same touch arrives after the end; waiting a turn lets it cancel the tap.
        std::weak_ptr<QLQuestionCellView> self = std::static_pointer_cast<QLQuestionCellView>(shared());
        // The cell may be released before the block runs, so it holds a weak pointer and gives up
        // if the cell is gone.
        pf::dispatchAsyncMain([self] {
            auto cell = self.lock();
            if (!cell) return;
            cell->setBackgroundColor(cell->bgColor);
            // After a drag only the background is restored; completeTap would also reset the
            // option's mark.
            if (!cell->isTouchMove) cell->completeTap();
            cell->isTouchMove = false;
        });
    }
}

void QLQuestionCellView::onControlEvent(pf::ui::ControlEvent event) {
    if (event == pf::ui::ControlEventTouchDown) {
        isYetClick = true;
    } else if (event == pf::ui::ControlEventTouchDragExit) {
        // Disarmed first, so completeTap restores the look but stops before the delegate.
        isYetClick = false;
        completeTap();
    } else {
        completeTap();
    }
}

// Common end of both touch routes. The delegate hears of the tap only if it is still armed and the
// cell may be clicked.
void QLQuestionCellView::completeTap() {
    setBackgroundColor(bgColor);
    // Happens before the delegate is called, so a mark the delegate sets in answer to the tap
    // stays.
    if (isMayClick) setMarkImageState(false);
    if (!isYetClick || !isMayClick) return;
    if (auto target = delegate.lock()) target->cellViewSingleClick(*this);
    // One touch is reported once, even if the other route completes it as well.
    isYetClick = false;
}

void QLQuestionCellView::setMarkImageState(bool selected) {
    // Only options have a mark, so callers may run this over all cells of a page. The letter is
    // made together with the mark and needs no test of its own.
    if (!mark_) return;
    const std::string name = usesBoxMarks(cellType) ? "dux" : "dx";
    // A selected cell of type 4 shows "dux_press", an unselected one of type 3 "dx".
    mark_->setImage(bundleImage(selected ? name + "_press" : name));
    letter_->textColor = selected ? Color::whiteColor() : indexColor();
    letter_->setNeedsDisplay();
}

void QLQuestionCellView::setShowSelectAnswerHidden(bool hidden) {
    // Types 6 and 7 and cells that are not options have no tick and ignore the call.
    if (tick_) tick_->setHidden(hidden);
}

void QLQuestionCellView::setShowTrueAndFlaseImage(bool right) {
    if (cellType != 2 || !verdict_) return;
    verdict_->setImage(bundleImage(right ? "right" : "error"));
    // Follows setImage because the stamp's size and position come from the image.
    placeVerdict();
}

// Centres the stamp on the stem's height at a fixed x of 80: a stem from 10 to 110 has its middle
// at 60, so an image 40 high starts at 40. It must run again whenever the image or the stem's
// height changes.
void QLQuestionCellView::placeVerdict() {
    const pf::ui::Size size = verdict_->image() ? verdict_->image()->size() : pf::ui::Size{};
    verdict_->setFrame(Rect(80, text_->center().y - size.height / 2, size.width, size.height));
}

void QLQuestionCellView::setChoiseMarkText(const std::string& text) {
    if (letter_) letter_->setText(text);
}
