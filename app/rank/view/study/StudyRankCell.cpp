/*
 * Lays out one ranking row, for a person or a department, from a record read by field name. Both
 * entry points call beginRow first, which empties the reused cell and draws the place, then add
 * their own middle part, and finish with the hours and the bottom line. Positions are fixed
 * points, partly measured from the screen's right edge.
 */
#include "app/rank/view/study/StudyRankCell.h"

#include <cstdlib>

#include "app/rank/model/RankFigures.h"
#include "app/screen/extension/LabelZtLabel.h"
#include "app/screen/util/StyledImage.h"
#include "platform/foundation/Format.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

// The vertical centre of the row, whose bottom line ends at 63.5 + 0.5 = 64.
constexpr double kMiddle = 32;
// The hours label stands this far left of the screen's right edge.
constexpr double kHoursInset = 65;
const Color kRed = Color::hex(0xE23E2B);
const Color kGrey = Color::hex(0x777777);

// A missing record or a field without text gives an empty string, so callers need no checks. Each
// call converts the whole record to JSON again.
std::string field(const pf::fw::ActiveObjectPtr& record, const char* name) {
    if (!record) return {};
    const pf::Value json = record->toJson();
    return rank_figures::textOf(json.get(name)).value_or("");
}

std::shared_ptr<pf::ui::Label> label(Rect frame, double fontSize, Color colour, pf::ui::TextAlignment alignment) {
    return LabelZtLabel::makeLabel("", frame, fontSize, colour, alignment, nullptr);
}

// Moves the view only vertically and needs its final height: around 32, a 45-point picture gets y
// = 9.5 and a 15-point label 24.5.
void centreOn(pf::ui::View& view, double y) {
    auto frame = view.frame();
    frame.origin.y = y - frame.size.height / 2;
    view.setFrame(frame);
}

}  // namespace

long StudyRankCell::beginRow(const pf::fw::ActiveObjectPtr& record, Rect placeFrame) {
    // Loops over a copy, because removing a view changes the list of subviews.
    for (const auto& sub : std::vector<std::shared_ptr<pf::ui::View>>(contentView()->subviews())) sub->removeFromSuperview();
    // A reused cell may have held the other kind of row, so pointers to its removed views are
    // dropped.
    picImgView.reset();
    departmentLabel.reset();
    selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    auto bounds = frame();
    bounds.size = {pf::ui::mainScreenBounds().size.width, kHeight};
    setFrame(bounds);
    // Text that is no number, or none at all, reads as 0.
    const long place = std::atol(field(record, "Index").c_str());
    indexLabel = label(placeFrame, 15, place <= 3 ? kRed : kGrey, pf::ui::TextAlignment::Left);
    indexLabel->setText(pf::format("%d", static_cast<int>(place)));
    contentView()->addSubview(indexLabel);
    return place;
}

void StudyRankCell::addHours(const pf::fw::ActiveObjectPtr& record, const char* name) {
    const double width = pf::ui::mainScreenBounds().size.width;
    // On a 320-point screen the label runs from 255 to 304.
    auto hours = label(Rect(width - kHoursInset, 0, 49, 15), 15, kRed, pf::ui::TextAlignment::Center);
    hours->setText(pf::format("%@", rank_figures::rateText(field(record, name)).value_or("")));
    centreOn(*hours, kMiddle);
    contentView()->addSubview(hours);
}

void StudyRankCell::addBottomLine(double left, double width) {
    auto line = pf::ui::make<pf::ui::View>(Rect(left, 63.5, width, 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.14));
    contentView()->addSubview(line);
}

void StudyRankCell::initWithPersonalInfo(const pf::fw::ActiveObjectPtr& record) {
    const double width = pf::ui::mainScreenBounds().size.width;
    const long place = beginRow(record, Rect(25, 0, 65, 15));
    centreOn(*indexLabel, kMiddle);
    // The picture starts at 65 + 25 = 90 and is 45 wide, so a radius of 22.5 makes it a circle.
    picImgView = pf::ui::make<pf::fw::CachingImageView>(Rect(indexLabel->frame().size.width + 25, 0, 45, 45));
    centreOn(*picImgView, kMiddle);
    picImgView->layer().cornerRadius = 22.5;
    picImgView->layer().masksToBounds = true;
    picImgView->setClipsToBounds(true);
    contentView()->addSubview(picImgView);
    // Spans 125 to 140 across and 40 to 55 down, over the lower right edge of the picture; it is
    // added later and so lies on top.
    auto medal = pf::ui::make<pf::ui::ImageView>(Rect(125, 40, 15, 15));
    if (place < 4) {
        auto image = styledBundleImage(pf::format("rankTop%d", static_cast<int>(place)));
        if (image) image = image->stretchable(static_cast<int>(image->size().width / 2), static_cast<int>(image->size().height / 2));
        medal->setImage(image);
    } else {
        medal->setHidden(true);
    }
    contentView()->addSubview(medal);
    // The name reaches to just before the hours: the width of screen width - 290 held two characters
    // on a 320-point phone and cut every longer name to "刘…".
    auto name = label(Rect(146, 0, width - kHoursInset - 5 - 146, 15), 15, kGrey, pf::ui::TextAlignment::Left);
    name->setText(field(record, "UserName"));
    centreOn(*name, kMiddle);
    contentView()->addSubview(name);
    addHours(record, "UserHour");
    addBottomLine(15, width - 15);
}

void StudyRankCell::initWithDepartmentInfo(const pf::fw::ActiveObjectPtr& record) {
    beginRow(record, Rect(25, 27, 36, 15));
    departmentLabel = label(Rect(indexLabel->frame().size.width + 25, 0, 180, 0), 12, kGrey, pf::ui::TextAlignment::Left);
    departmentLabel->numberOfLines = 0;
    departmentLabel->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    pf::ui::AttributedString text(field(record, "DepartmentName"));
    pf::ui::ParagraphStyle style;
    style.lineSpacing = 7;
    text.setParagraphStyle(style);
    // The text goes in before measuring, because the line spacing of 7 adds to the height of a
    // wrapped name.
    departmentLabel->setAttributedText(std::move(text));
    const double height = departmentLabel->sizeThatFits({180, 0}).height;
    // A name up to 22 high is taken as one line and starts at 27, level with the place number. A
    // taller one starts 10 points higher, to stay nearer the row's middle.
    departmentLabel->setFrame(Rect(departmentLabel->frame().origin.x, height > 22 ? 17 : 27, 180, height));
    contentView()->addSubview(departmentLabel);
    addHours(record, "AvgUserHour");
    // Fixed at 305, which reaches the right edge of a 320-point screen; the personal row's line
    // follows the actual width.
    addBottomLine(15, 305);
}
