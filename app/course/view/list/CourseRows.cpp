/*
 * Turns a course record into the texts and flags of a list row, and pushes the page of a tapped
 * course. It keeps no state of its own: the table owns the reusable cells, and the caller supplies
 * the stack.
 */
#include "app/course/view/list/CourseRows.h"

#include "app/course/view/CourseMainViewController.h"
#include "app/plan/cell/MyStudyDetailCell.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Value.h"
#include "platform/framework/Board.h"

namespace CourseRows {

namespace {

// A missing number stays missing rather than becoming "0", so the cell can tell the two apart.
template <class Number>
std::optional<std::string> numberText(const std::optional<Number>& number) {
    return number ? std::optional(pf::Value(*number).toText()) : std::nullopt;
}

}  // namespace

std::string progressText(const CourseListEntity& course) {
    const double user = course.UserHour.value_or(0), hours = course.CourseHour.value_or(0);
    // Missing hours count as 0, and this test also keeps the division below from a zero divisor.
    // For example, 3 of 8 hours gives "37.5" and 12 of 8 gives "150.0".
    if (user <= 0 || hours <= 0) return "0";
    const float share = static_cast<float>(user) / static_cast<float>(hours) * 100.0f;
    return pf::format("%.1f", static_cast<double>(share));
}

std::shared_ptr<MyStudyDetailCell> courseCell(pf::ui::TableView& table, const CourseListEntity& course) {
    auto cell = std::dynamic_pointer_cast<MyStudyDetailCell>(table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) cell = pf::ui::make<MyStudyDetailCell>(pf::ui::TableViewCellStyle::Default, std::string(kReuseIdentifier));
    cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    // A reused cell still holds its previous course, so each of these fields is set on every call,
    // even to nothing. reset() comes last because it lays the row out from them.
    cell->logoUrl = course.LogoUrl;
    cell->myTitile = course.CourseTitle;
    cell->study = numberText(course.CourseHour);
    cell->people = numberText(course.StudyCount);
    cell->points = numberText(course.CoursePoint);
    cell->isNec = course.IsRequired.value_or(0) != 0;
    cell->progress = progressText(course);
    cell->reset();
    return cell;
}

std::shared_ptr<pf::ui::View> gapView(const pf::ui::TableView& table) {
    auto gap = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 0, table.bounds().size.width, kGapHeight));
    gap->setBackgroundColor(pf::ui::Color::hex(0xEDEDED));
    return gap;
}

void openCoursePage(pf::ui::NavigationController* navigation, const std::shared_ptr<CourseListEntity>& course) {
    // Callers may pass an expired stack or a section without a course straight in; either one
    // makes the tap do nothing.
    if (!navigation || !course) return;
    auto page = pf::fw::makeBoard<CourseMainViewController>();
    page->setEntity(course);
    navigation->pushViewController(page, true);
}

}  // namespace CourseRows
