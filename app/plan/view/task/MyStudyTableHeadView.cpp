/*
 * Stacks the plan's texts, the tip and a closing hairline, and derives its own height from them.
 * The constructor makes the views at the screen's width, not the frame's, and sizes the fixed tip
 * once. The owner then sets the text fields and calls `reset`, which fits each label to its text,
 * places the views from top to bottom and resizes the header. Setting a field alone changes
 * nothing on screen.
 */
#include "app/plan/view/task/MyStudyTableHeadView.h"

#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Label> textLabel(const Rect& frame, const pf::ui::Font& font) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setFont(font);
    label->textColor = Color::rgb255(51, 51, 51);
    label->numberOfLines = 0;
    label->setBackgroundColor(Color::clear());
    return label;
}

double bottom(const pf::ui::View& view) { return view.frame().y() + view.frame().height(); }

// Moves only the vertical origin. `above` must already have its final place and height, since its
// bottom edge is read here.
void placeBelow(pf::ui::View& view, const pf::ui::View& above) {
    auto frame = view.frame();
    frame.origin.y = bottom(above) + 15;
    view.setFrame(frame);
}

// Empty or absent text skips the sizing, so the label keeps its current height: on first use that
// is 0 for the title and 20 for the description.
void fitText(pf::ui::Label& label, const std::optional<std::string>& text) {
    label.setText(text.value_or(""));
    if (!label.text().empty()) LabelAutoHeightAndWidth::autoSizeHeight(&label);
}

}  // namespace

MyStudyTableHeadView::MyStudyTableHeadView(Rect frame) : View(frame) {
    const double W = pf::ui::mainScreenBounds().size.width;
    titleLabel = textLabel(Rect(15, 15, W - 30, 0), pf::ui::Font::named("Helvetica-Bold", 18));
    addSubview(titleLabel);
    contentLabel = textLabel(Rect(15, 15, W - 30, 20), pf::ui::Font::systemFont(15));
    addSubview(contentLabel);
    timeLabel = textLabel(Rect(15, 0, W - 30, 20), pf::ui::Font::systemFont(15));
    addSubview(timeLabel);
    otherView = pf::ui::make<pf::ui::View>(Rect(0, 0, W, 27));
    auto icon = pf::ui::make<pf::ui::ImageView>(Rect(15, 0, 40, 16));
    icon->setImage(pf::ui::Image::named("task_tips_icon.png"));
    otherView->addSubview(icon);
    auto tip = textLabel(Rect(65, 0, W - 80, 27), pf::ui::Font::systemFont(11));
    tip->textColor = Color::rgb255(255, 120, 21);
    fitText(*tip, std::string(kTip));
    otherView->addSubview(tip);
    auto tipFrame = otherView->frame();
    // The container takes the height of the wrapped tip, because `reset` reads the container's
    // frame, not the tip's, to find the header's end.
    tipFrame.size.height = tip->frame().height();
    otherView->setFrame(tipFrame);
    addSubview(otherView);
    line = pf::ui::make<pf::ui::View>(Rect(0, 0, W, 0.5));
    line->setBackgroundColor(Color::rgb255(219, 219, 219));
    addSubview(line);
}

void MyStudyTableHeadView::reset() {
    const std::string pattern = "yyyy-MM-dd";
    const std::string begin = PubFunction::getTimeStr(beginTime.value_or(""), pattern);
    const std::string end = PubFunction::getTimeStr(endTime.value_or(""), pattern);
    fitText(*contentLabel, content);
    fitText(*titleLabel, title);
    fitText(*timeLabel, pf::format("计划时间:%@ 至 %@ ", begin, end));
    // All heights must be fitted before this chain starts, and its order matters. With a title 22
    // high, the title ends at 15 + 22 = 37 and the description starts at 52; if that is 36 high,
    // the period starts at 88 + 15 = 103.
    placeBelow(*contentLabel, *titleLabel);
    placeBelow(*timeLabel, *contentLabel);
    placeBelow(*otherView, *timeLabel);
    auto own = frame();
    own.size.height = bottom(*otherView) + 15;
    setFrame(own);
    auto hairline = line->frame();
    // Uses the new height, so it has to follow the resize: in a header 200 high the line lies at
    // 199.5, just inside the bottom edge.
    hairline.origin.y = own.height() - 0.5;
    line->setFrame(hairline);
}
