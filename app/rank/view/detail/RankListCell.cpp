/*
 * Fills and measures one row of a rank list. fill and height choose by the same kind number, and
 * each fill first asks its own height method, hands the result to begin, and then writes and
 * places its texts against that height. In the organisation kinds measuring lays out the name
 * label itself, so asking for a height changes the cell. Values are read by field name from the
 * item's JSON form, which lets one cell serve different row models.
 */
#include "app/rank/view/detail/RankListCell.h"

#include <algorithm>
#include <cstdlib>

#include "app/rank/model/RankFigures.h"
#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/screen/util/StyledImage.h"
#include "platform/foundation/Format.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

const Color kFigure = Color::hex(0xFF6C00);

// A field of the row as text ("" when absent), whatever its declared type.
std::string field(const RankListCell::Item& item, const char* name) {
    // A null item reads as empty text in every field, so the fills need no null check of their
    // own.
    if (!item) return {};
    const pf::Value json = item->toJson();
    return rank_figures::textOf(json.get(name)).value_or("");
}

std::string rankListPercent(const std::string& value) { return pf::format("%@%%", value); }

std::string orNoOrganisation(const std::string& name) { return name.empty() ? std::string("暂无组织信息") : name; }

std::string participants(const RankListCell::Item& item) { return pf::format("%@人参与考核", field(item, "JoinRankCount")); }

std::shared_ptr<pf::ui::Label> label(Rect frame, double fontSize, Color colour, pf::ui::TextAlignment alignment) {
    auto made = pf::ui::make<pf::ui::Label>(frame);
    made->setFont(pf::ui::Font::systemFont(fontSize));
    made->textColor = colour;
    made->textAlignment = alignment;
    return made;
}

}  // namespace

// The vertical positions are provisional, since begin and the fills move views once the row's
// height is known. The right-hand columns are measured from the screen's width: at 375 finishLab
// starts at 236 and passLab at 307.
RankListCell::RankListCell(std::string reuseIdentifier)
    : TableViewCell(pf::ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    const double width = pf::ui::mainScreenBounds().size.width;
    const double height = frame().size.height;
    picImgView = pf::ui::make<pf::ui::ImageView>(Rect(17, (height - 30) / 2, 30, 30));
    picImgView->setHidden(true);
    rankLab = label(Rect(28 - 19, 0, 38, height), 15, Color::hex(0x777777), pf::ui::TextAlignment::Center);
    userLab = label(Rect(67, 15, 150, 20), 14, Color::black(), pf::ui::TextAlignment::Left);
    ogarLab = label(Rect(67, userLab->frame().maxY() + 5, 100, 15), 10, Color::hex(0x777777), pf::ui::TextAlignment::Left);
    finishLab = label(Rect(width - 114 - 25, (height - 20) / 2, 50, 20), 14, kFigure, pf::ui::TextAlignment::Center);
    passLab = label(Rect(width - 43 - 25, (height - 20) / 2, 50, 20), 14, kFigure, pf::ui::TextAlignment::Center);
    // The casts give the braced list one element type, which it needs because image views and
    // labels differ.
    for (const auto& view : {std::static_pointer_cast<pf::ui::View>(picImgView), std::static_pointer_cast<pf::ui::View>(rankLab),
                             std::static_pointer_cast<pf::ui::View>(userLab), std::static_pointer_cast<pf::ui::View>(ogarLab),
                             std::static_pointer_cast<pf::ui::View>(finishLab), std::static_pointer_cast<pf::ui::View>(passLab)})
        contentView()->addSubview(view);
}

// Has to run first in each fill: centring reads the cell height set here, and the resets below
// clear what a reused row showed before.
void RankListCell::begin(double height, const Item& item, const char* medals) {
    ViewFrameUtil::setHeight(this, height);
    ViewFrameUtil::setHeight(contentView().get(), height);
    const std::string index = field(item, "Index");
    // Empty or non-numeric text parses as 0 and so gets no medal. "3" selects the image ending in
    // 3, while "12" shows the number.
    const long place = std::strtol(index.c_str(), nullptr, 10);
    const bool medal = place >= 1 && place <= 3;
    picImgView->setHidden(!medal);
    // Setting null drops the medal left by an earlier item.
    picImgView->setImage(medal ? styledBundleImage(pf::format(medals, index)) : nullptr);
    centreVertically(picImgView.get());
    rankLab->setHidden(medal);
    rankLab->setText(index);
    // The in-organisation kinds never write ogarLab and the study-hour kinds never write passLab,
    // so both are emptied here.
    ogarLab->setText("");
    passLab->setText("");
}

void RankListCell::centreVertically(pf::ui::View* view) const { ViewFrameUtil::setCenterY(view, frame().size.height / 2); }

// Call it once the name's frame is final: a name at y 12 with height 15 puts the second line at
// 32.
void RankListCell::underName() const { ViewFrameUtil::setTop(ogarLab.get(), userLab->frame().maxY() + 5); }

// Moves the figure to end 15 before the screen's edge, so at 375 it spans 310 to 360. The plan
// fills do not undo the move or the alignment, so plan and study-hour rows must not share a reuse
// identifier.
void RankListCell::hoursOnTheRight() const {
    ViewFrameUtil::setRight(finishLab.get(), pf::ui::mainScreenBounds().size.width - 15);
    finishLab->textAlignment = pf::ui::TextAlignment::Right;
    centreVertically(finishLab.get());
    centreVertically(rankLab.get());
}

void RankListCell::fillCellPersonalData(const Item& item) {
    begin(getCellHeightPersonalData(item), item, "rank_personal_%@");
    userLab->setText(field(item, "UserName"));
    userLab->setFrame(Rect(userLab->frame().origin.x, 12, userLab->frame().size.width, 15));
    ogarLab->setText(orNoOrganisation(field(item, "DepartmentName")));
    underName();
    finishLab->setText(rankListPercent(field(item, "StudyRate")));
    passLab->setText(rankListPercent(field(item, "ExamRate")));
    for (auto* view : {rankLab.get(), finishLab.get(), passLab.get()}) centreVertically(view);
}

// There is no second line in this kind, so the name is centred along with the figures.
void RankListCell::fillCellInIndepData(const Item& item) {
    begin(getCellHeightInIndepData(item), item, "rank_personal_%@");
    userLab->setText(field(item, "UserName"));
    finishLab->setText(rankListPercent(field(item, "StudyRate")));
    passLab->setText(rankListPercent(field(item, "ExamRate")));
    for (auto* view : {rankLab.get(), userLab.get(), finishLab.get(), passLab.get()}) centreVertically(view);
}

// The name is not written here: the height call in the next line has already set its text, font
// and frame. Replacing that call with a fixed number would leave the name of an earlier item.
void RankListCell::fillCellIndepData(const Item& item) {
    begin(getCellHeightIndepData(item), item, "rank_orga_%@");
    ogarLab->setText(participants(item));
    underName();
    finishLab->setText(rankListPercent(field(item, "StudyRate")));
    passLab->setText(rankListPercent(field(item, "ExamRate")));
    for (auto* view : {rankLab.get(), finishLab.get(), passLab.get()}) centreVertically(view);
}

// With a 12 high name the second line starts at 29 and ends at 44, again leaving 12 below in a row
// of 56.
void RankListCell::fillCellStudyTotalData(const Item& item) {
    begin(getCellStudyHeightTotalData(item), item, "rank_personal_%@");
    userLab->setFrame(Rect(67, 12, 130, 12));
    userLab->setFont(pf::ui::Font::systemFont(12));
    userLab->setText(field(item, "UserName"));
    ogarLab->setText(orNoOrganisation(field(item, "DepartmentName")));
    underName();
    finishLab->setText(field(item, "UserHour"));
    hoursOnTheRight();
}

void RankListCell::fillCellStudyInIndepData(const Item& item) {
    begin(getCellStudyHeightInIndepData(item), item, "rank_personal_%@");
    userLab->setText(field(item, "UserName"));
    ViewFrameUtil::setLeft(userLab.get(), 66);
    centreVertically(userLab.get());
    finishLab->setText(field(item, "UserHour"));
    hoursOnTheRight();
}

// The height call has already sized the name for this text, so the second line can be placed under
// a name of one or two lines.
void RankListCell::fillCellStudyDeparData(const Item& item) {
    begin(getCellStudyHeightDeparData(item), item, "rank_orga_%@");
    userLab->setText(field(item, "DepartmentName"));
    ogarLab->setText(participants(item));
    underName();
    finishLab->setText(field(item, "AvgUserHour"));
    hoursOnTheRight();
}

// Measures by laying out the real name label, so the frame it leaves behind is the one the row
// shows. The starting height of 40 is replaced by the fitted one, and numberOfLines 0 lets the
// name wrap. A wrapped name adds 15 to the row.
double RankListCell::organisationRowHeight(const Item& item, double nameWidth) {
    userLab->setFrame(Rect(67, 12, nameWidth, 40));
    userLab->setFont(pf::ui::Font::systemFont(12));
    userLab->numberOfLines = 0;
    userLab->setText(field(item, "DepartmentName"));
    LabelAutoHeightAndWidth::getAutoHeight(userLab.get());
    // The name wraps when it needs more than one line of this font: the toolkit's lines are taller
    // than the 15 pt a line of 12 pt takes on the phones, so the test is against its own line.
    const double oneLine = pf::ui::TextMetrics::sizeOf("一", userLab->font(), {0, 0}).height;
    return userLab->frame().size.height > oneLine ? 71 : 56;
}

// The plan kind's completion rate stands in the middle of the row, its column beginning before the
// 130 pt the name is given, so a two-line name would run under the rate: the name wraps at the
// column instead.
double RankListCell::getCellHeightIndepData(const Item& item) {
    // On a 320 wide screen the rate starts at 181, so the name gets 114; at 375 the room would be
    // 169 and the limit of 130 applies. This relies on finishLab still standing in its plan
    // position.
    return organisationRowHeight(item, std::min(130.0, finishLab->frame().minX() - 67));
}

// Keep these cases in step with those of height, because each fill resizes the row to the same
// height its case there reports.
void RankListCell::fill(long kind, const Item& item) {
    switch (kind) {
    case 0: fillCellPersonalData(item); break;
    case 1: fillCellInIndepData(item); break;
    case 2: fillCellIndepData(item); break;
    case 100: fillCellStudyTotalData(item); break;
    case 101: fillCellStudyInIndepData(item); break;
    case 102: fillCellStudyDeparData(item); break;
    default: break;
    }
}

// For kinds 2 and 102 this rewrites the name label, so a cell used for measuring ends up holding
// that item's name.
double RankListCell::height(long kind, const Item& item) {
    switch (kind) {
    case 0: return getCellHeightPersonalData(item);
    case 1: return getCellHeightInIndepData(item);
    case 2: return getCellHeightIndepData(item);
    case 100: return getCellStudyHeightTotalData(item);
    case 101: return getCellStudyHeightInIndepData(item);
    case 102: return getCellStudyHeightDeparData(item);
    default: return 0;
    }
}
