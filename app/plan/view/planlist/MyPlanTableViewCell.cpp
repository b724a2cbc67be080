/*
 * Shows a plan as a column of parts whose tops depend on the wrapped title and on which hour lines
 * apply. The constructor makes the views once, with their x, width and colours; those below the
 * title have no real top until `reset`. `reset` fills in the texts and works downwards, placing
 * parts from the bottom of what is above, and ends with `bottomLine`, whose lower edge is the
 * row's height. Set the entity, call `reset`, and only then ask for `getMyHeight`.
 */
#include "app/plan/view/planlist/MyPlanTableViewCell.h"

#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "app/service/util/PubFunction.h"
#include "app/service/util/StringExtension.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Utf8.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

const Color kLine = Color::hex(0xDBDBDB);
const Color kWords = Color::hex(0x838383);
const Color kFigure = Color::hex(0xE3231E);

double bottom(const pf::ui::View& view) { return view.frame().y() + view.frame().height(); }

void placeAt(pf::ui::View& view, double y) {
    auto frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

std::shared_ptr<pf::ui::ImageView> icon(const Rect& frame, const char* name) {
    auto view = pf::ui::make<pf::ui::ImageView>(frame);
    view->setImage(pf::ui::Image::named(name));
    return view;
}

std::shared_ptr<pf::ui::View> band(const Rect& frame, const Color& color) {
    auto view = pf::ui::make<pf::ui::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

std::shared_ptr<pf::ui::Label> hourLabel(double width) {
    // The icon beside it spans 15 to 45, so the text starts 6 points after it.
    auto label = pf::ui::make<pf::ui::Label>(Rect(51, 0, width - 51, 16));
    label->setBackgroundColor(Color::clear());
    return label;
}

// The dashed separator: strokes of 2 with gaps of 1 along the top edge.
std::shared_ptr<pf::ui::Image> dashedLine(pf::ui::Size size) {
    // Drawn at the screen's own scale, so that the fine line is not blurred by scaling.
    auto image = pf::ui::Image::blank(size, pf::Device::current().screenScale());
    image->strokeLine({0, 0}, {size.width, 0}, 2, kLine, {2, 1});
    return image;
}

}  // namespace

MyPlanTableViewCell::MyPlanTableViewCell(pf::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = pf::ui::mainScreenBounds().size.width;
    setBackgroundColor(Color::whiteColor());
    auto& content = *contentView();
    topBackView = band(Rect(0, 0, W, 15), Color::hex(0xEDEDED));
    content.addSubview(topBackView);
    topLine = band(Rect(0, 15, W, 0.5), kLine);
    content.addSubview(topLine);
    planImageView = icon(Rect(15, 30.5, 13, 13), "task_studing_plan.png");
    content.addSubview(planImageView);
    // Starting at 33 with a width of W - 48 leaves a margin of 15 at the right. The height comes
    // from the text in `reset`.
    planTitle = pf::ui::make<pf::ui::Label>(Rect(33, 27.5, W - 48, 0));
    planTitle->setFont(pf::ui::Font::systemFont(15));
    planTitle->textColor = Color::black();
    planTitle->setBackgroundColor(Color::clear());
    planTitle->numberOfLines = 0;
    content.addSubview(planTitle);
    requestImageView = icon(Rect(15, 0, 30, 16), "task_require_icon.png");
    content.addSubview(requestImageView);
    requestLabel = hourLabel(W);
    content.addSubview(requestLabel);
    optionImageView = icon(Rect(15, 0, 30, 16), "task_option_icon.png");
    content.addSubview(optionImageView);
    optionLabel = hourLabel(W);
    content.addSubview(optionLabel);
    dashImageView = pf::ui::make<pf::ui::ImageView>(Rect(15, 0, W - 15, 0.5));
    dashImageView->setImage(dashedLine(dashImageView->frame().size));
    content.addSubview(dashImageView);
    timeImageView = icon(Rect(15, 0, 14, 14), "task_already_start_star.png");
    content.addSubview(timeImageView);
    timeLabel = pf::ui::make<pf::ui::Label>(Rect(35, 0, W - 35, 30));
    timeLabel->setFont(pf::ui::Font::systemFont(13));
    timeLabel->textColor = kWords;
    timeLabel->setBackgroundColor(Color::clear());
    content.addSubview(timeLabel);
    bottomLine = band(Rect(0, 0, W, 0.5), kLine);
    content.addSubview(bottomLine);
}

// Missing hours, and a conversion without a result, both give "0", the very text `reset` compares
// with to hide a line.
std::string MyPlanTableViewCell::hourFigure(const std::optional<double>& hours) {
    return StringExtension::isRemainInt(pf::Value(hours.value_or(0)).toText(), true, true, 1).value_or("0");
}

pf::ui::AttributedString MyPlanTableViewCell::hourText(const std::string& earned, const std::string& required) {
    pf::ui::AttributedString text(pf::format("已完成 %@ 学时 / 要求 %@ 学时", earned, required),
                                  {pf::ui::Font::systemFont(15), {}, {}, {}, {}});
    // Colour ranges count UTF-16 units. With "12.5" and "40", E is 4 and R is 2: the first figure
    // takes 4 to 7, the slash 12, the second figure 17 and 18, and the closing words start at 19.
    // Any change to the wording shifts the offsets after it, so the format and these numbers must
    // be changed together.
    const std::size_t E = pf::utf16Length(earned), R = pf::utf16Length(required);
    text.setColor(kWords, 0, 4);
    text.setColor(kFigure, 4, E);
    text.setColor(kWords, E + 4, 4);
    text.setColor(kLine, E + 8, 1);
    text.setColor(kWords, E + 9, 4);
    text.setColor(kFigure, E + 13, R);
    text.setColor(kWords, E + R + 13, 3);
    return text;
}

void MyPlanTableViewCell::reset() {
    const MyPlanListEntity empty;
    // A null entity reads as an empty plan, so a reused cell drops the title and hours of its
    // earlier row.
    const MyPlanListEntity& plan = entity ? *entity : empty;
    const std::string required = hourFigure(plan.RequireHour), optional = hourFigure(plan.OptionalHour);
    const std::string pattern = "yyyy/MM/dd";
    const std::string period = pf::format("%@ - %@ ", PubFunction::getTimeStr(plan.BeginTime.value_or(""), pattern),
                                          PubFunction::getTimeStr(plan.EndTime.value_or(""), pattern));
    planTitle->setText(plan.Title.value_or(""));
    // The text must be set before this, and everything below depends on the resulting height.
    LabelAutoHeightAndWidth::autoSizeHeight(planTitle.get());

    const double pairTop = bottom(*planTitle) + 15;
    placeAt(*requestImageView, pairTop);
    placeAt(*requestLabel, pairTop);
    requestLabel->setAttributedText(hourText(hourFigure(plan.UserRequireHour), required));
    // Places the elective line as if both lines were shown; the case where it stands alone is
    // corrected below.
    placeAt(*optionImageView, bottom(*requestImageView) + 10);
    placeAt(*optionLabel, bottom(*requestImageView) + 10);
    optionLabel->setAttributedText(hourText(hourFigure(plan.UserOptionalHour), optional));

    const bool showRequired = required != "0", showOptional = optional != "0";
    // With no compulsory hours the elective line moves up into the first place, which would
    // otherwise stay as a gap.
    if (!showRequired && showOptional) {
        placeAt(*optionImageView, pairTop);
        placeAt(*optionLabel, pairTop);
    }
    // Set on each pass in both directions, because a reused cell may have hidden a line for its
    // earlier plan.
    requestImageView->setHidden(!showRequired);
    requestLabel->setHidden(!showRequired);
    optionImageView->setHidden(!showOptional);
    optionLabel->setHidden(!showOptional);
    // The anchor is the lowest part shown. For a title ending at 45.5 the first line starts at
    // 60.5 and the second at 86.5, ending at 102.5. With both, the dashes lie at 117.5 and the row
    // is 148.5 high; with neither, they lie at 60.5 and it is 91.5 high.
    const pf::ui::View* anchor = planTitle.get();
    if (showOptional) anchor = optionImageView.get();
    else if (showRequired) anchor = requestImageView.get();

    placeAt(*dashImageView, bottom(*anchor) + 15);
    // 8 points down, the 14-point icon is centred on the 30-point time label, which starts right
    // at the dashes.
    placeAt(*timeImageView, bottom(*dashImageView) + 8);
    placeAt(*timeLabel, bottom(*dashImageView));
    timeLabel->setText(period);
    placeAt(*bottomLine, bottom(*timeLabel));
}

// Reflects the last `reset`; a newly set entity does not change it by itself.
double MyPlanTableViewCell::getMyHeight() const { return bottom(*bottomLine); }
