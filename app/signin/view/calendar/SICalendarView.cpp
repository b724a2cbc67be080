/*
 * Builds the 42 day cells once and afterwards restyles those same cells whenever the signed days
 * or the shown month change. A cell's index in btns is its grid index, which also indexes the
 * texts from calenday. A month change runs from leftBtnClick or rightBtnClick through step, which
 * moves calenday, redraws and then tells the delegate. The list in signArray_ holds day numbers
 * without a month, so the host has to pass the list for the month on show.
 */
#include "app/signin/view/calendar/SICalendarView.h"

#include <array>

#include "app/screen/extension/ViewFrameUtil.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

namespace {

const pf::ui::Color kRed = pf::ui::Color::rgb255(226, 62, 43);

}  // namespace

std::shared_ptr<SICalendarView> SICalendarView::createSelf() {
    return pf::ui::make<SICalendarView>(Rect(0, 0, pf::ui::mainScreenBounds().size.width, kHeight));
}

// Widths are matched exactly; anything but 375 or 414 takes the last pair. At 375 the seventh week
// label starts at 33 + 49 * 6 = 327 and ends at 347.
SICalendarView::Columns SICalendarView::columns() {
    const double width = pf::ui::mainScreenBounds().size.width;
    if (width == 375) return {49, 20};
    if (width == 414) return {55, 26};
    return {41, 12};
}

SICalendarView::SICalendarView(Rect frame) : View(frame) {
    titleView = pf::ui::make<pf::ui::View>(Rect(0, 0, kTitleWidth, 52));
    addSubview(titleView);
    // Made before the label, which takes its text from it; the label in turn must exist before the
    // two add calls, which measure down from its bottom edge at 33.
    calenday = std::make_shared<SICalenday>();
    label = pf::ui::make<pf::ui::Label>(Rect(0, 15, ViewFrameUtil::width(this), 18));
    label->setText(calenday->getYearAndMonth());
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setFont(pf::ui::Font::systemFont(18));
    label->textColor = kRed;
    titleView->addSubview(label);
    addWeekTitle();
    addDays();
}

void SICalendarView::addWeekTitle() {
    static const std::array<const char*, 7> names = {"日", "一", "二", "三", "四", "五", "六"};
    const auto [stepWidth, weekWidth] = columns();
    const double y = ViewFrameUtil::bottom(label.get()) + 15;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto week = pf::ui::make<pf::ui::Label>(Rect(33 + stepWidth * static_cast<double>(i), y, weekWidth, 12));
        week->setText(names[i]);
        week->setFont(pf::ui::Font::systemFont(12));
        week->textAlignment = pf::ui::TextAlignment::Left;
        week->setBackgroundColor(pf::ui::Color::clear());
        week->textColor = kRed;
        addSubview(week);
    }
}

void SICalendarView::addDays() {
    const auto texts = calenday->getDays();
    std::size_t firstBlank = texts.size();
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i].empty()) {
            firstBlank = i;
            break;
        }
    // With 5 leading cells and 31 days the first blank is index 36, so the sixth row (from index
    // 35) is in use; with 30 days it is 35 and five rows suffice.
    isExtension_ = firstBlank >= 36;
    const double stepWidth = columns().step;
    const double top = ViewFrameUtil::bottom(label.get()) + 27 + 20;
    // Read after getDays, which records both counts; before it they would still be 0.
    const int leading = calenday->preMonthShowCount();
    const int trailingFrom = SIMonth::kCells - calenday->nextMonthShowCount();
    for (int i = 0; i < SIMonth::kCells; ++i) {
        const Rect frame(29 + stepWidth * (i % 7), top + 30.0 * (i / 7), 20, 10);
        const std::string& text = texts[static_cast<std::size_t>(i)];
        std::shared_ptr<SIDayView> cell;
        // curDayPos is 1-based, hence i + 1. Tested first, because today also lies in the current
        // month's range.
        if (i + 1 == calenday->curDayPos()) cell = SIDayView::currentDayWithTitle(text, frame);
        else if (i < leading) cell = SIDayView::notCurrentMonthWithTitle(text, frame);
        else if (i < trailingFrom) cell = SIDayView::currentMonthWithTitle(text, frame, false);
        else cell = SIDayView::notCurrentMonthWithTitle(text, frame);
        addSubview(cell);
        btns.push_back(cell);
    }
}

void SICalendarView::setSignArray(std::optional<pf::fw::ObjectList> list) {
    signArray_ = std::move(list);
    reloadData();
}

// Without a list no day counts as signed, and elements without a value are skipped.
bool SICalendarView::isSignIn(const std::string& text) const {
    if (!signArray_) return false;
    const std::int64_t day = pf::Value(text).toInt();
    for (const auto& element : *signArray_) {
        const pf::Value* value = element.value();
        if (value && value->toInt() == day) return true;
    }
    return false;
}

void SICalendarView::reloadData() {
    const auto texts = calenday->getDays();
    const int leading = calenday->preMonthShowCount();
    const int trailingFrom = SIMonth::kCells - calenday->nextMonthShowCount();
    for (int i = 0; i < SIMonth::kCells; ++i) {
        auto& cell = btns[static_cast<std::size_t>(i)];
        const std::string& text = texts[static_cast<std::size_t>(i)];
        if (i < leading || i >= trailingFrom) cell->notCurrentMonth(text);
        else if (isSignIn(text)) cell->signInWithTitle(text);
        else cell->notSignInWithTitle(text);
        bringSubviewToFront(cell.get());
    }
    // Follows the loop, which styles today by the list alone. The position survives visits to
    // other months because curMonth keeps its own leading count.
    if (pre == 0) {
        const auto today = static_cast<std::size_t>(calenday->curDayPos() - 1);
        btns[today]->currentDay(texts[today]);
    }
    label->setText(calenday->getYearAndMonth());
}

void SICalendarView::step() {
    // pre falls when going back while calenday counts months back, so the sign flips: pre -1
    // becomes 1, last month.
    calenday->setPreNum(-pre);
    reloadData();
    evokeDelegate();
}

void SICalendarView::leftBtnClick() {
    pre -= 1;
    step();
}

void SICalendarView::rightBtnClick() {
    pre += 1;
    step();
}

void SICalendarView::evokeDelegate() {
    auto target = delegate.lock();
    if (!target || !target->respondsToMonthBtnClick()) return;
    if (pre != 0) target->monthBtnClick_isCurrentMonth(calenday->getYearAndMonthForInter(), false);
    else target->monthBtnClick_isCurrentMonth(std::nullopt, true);
}
