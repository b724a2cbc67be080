// The sign-in calendar: the month laid out as 42 cells (texts, leading and trailing counts, the
// sixth row) for a table of months, the cell and week-label frames of the three width classes,
// the ticks from numbers and numeric texts, today ticked and underlined, the month steps with
// their delegate calls, and the same list drawing the same grid.
#include <gtest/gtest.h>

#include "app/signin/view/calendar/SICalendarView.h"
#include "tests/app/signin/SignInTestSupport.h"

using namespace signin_test;

namespace {

struct MonthCase {
    const char* name;
    double today;
    const char* title;
    int leading;
    std::vector<std::string> leadingTexts;
    int days;
    bool sixRows;
    int todayIndex;
};

class CalendarMonths : public SignInFixture, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(CalendarMonths, LayTheMonthOutInFortyTwoCells) {
    const auto& month = GetParam();
    setNow(month.today);
    auto calendar = SICalendarView::createSelf();
    EXPECT_EQ(calendar->label->text(), month.title);
    const auto texts = calendar->calenday->getDays();
    ASSERT_EQ(texts.size(), 42u);
    EXPECT_EQ(calendar->calenday->preMonthShowCount(), month.leading);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + month.leading), month.leadingTexts);
    EXPECT_EQ(texts[static_cast<std::size_t>(month.leading)], "1");
    EXPECT_EQ(texts[static_cast<std::size_t>(month.leading + month.days - 1)], std::to_string(month.days));
    EXPECT_EQ(calendar->calenday->nextMonthShowCount(), 42 - month.leading - month.days);
    for (std::size_t i = static_cast<std::size_t>(month.leading + month.days); i < 42; ++i) EXPECT_EQ(texts[i], "");
    EXPECT_EQ(calendar->isExtension(), month.sixRows);
    EXPECT_EQ(calendar->calenday->curDayPos() - 1, month.todayIndex);
    EXPECT_EQ(calendar->btns.size(), 42u);
}

INSTANTIATE_TEST_SUITE_P(
    Months, CalendarMonths,
    ::testing::Values(
        MonthCase{"May2026SixRows", local(2026, 5, 31), "2026年5月", 5, {"26", "27", "28", "29", "30"}, 31, true, 35},
        MonthCase{"February2026FromSunday", local(2026, 2, 14), "2026年2月", 0, {}, 28, false, 13},
        MonthCase{"LeapFebruary2028", local(2028, 2, 29), "2028年2月", 2, {"30", "31"}, 29, false, 30},
        MonthCase{"March2027OneLeadingCell", local(2027, 3, 30), "2027年3月", 1, {"28"}, 31, false, 30},
        MonthCase{"March2028ThreeLeadingCells", local(2028, 3, 1), "2028年3月", 3, {"27", "28", "29"}, 31, false, 3},
        MonthCase{"August2026ThirtyOneFromSaturday", local(2026, 8, 1), "2026年8月", 6, {"26", "27", "28", "29", "30", "31"}, 31, true, 6},
        MonthCase{"November2025ThirtyFromSaturday", local(2025, 11, 10), "2025年11月", 6, {"26", "27", "28", "29", "30", "31"}, 30, true, 15},
        MonthCase{"January2027FromFriday", local(2027, 1, 5), "2027年1月", 5, {"27", "28", "29", "30", "31"}, 31, true, 9},
        MonthCase{"October2026ThirtyFiveCells", local(2026, 10, 15), "2026年10月", 4, {"27", "28", "29", "30"}, 31, false, 18},
        MonthCase{"April2026FiveRows", local(2026, 4, 15), "2026年4月", 3, {"29", "30", "31"}, 30, false, 17}),
    [](const auto& info) { return std::string(info.param.name); });

class Calendar : public SignInFixture {
protected:
    static std::vector<bool> ticked(const SICalendarView& calendar) {
        std::vector<bool> out;
        for (const auto& cell : calendar.btns) out.push_back(cell->currentBackgroundImage() != nullptr);
        return out;
    }
    static std::vector<std::size_t> tickedIndexes(const SICalendarView& calendar) {
        std::vector<std::size_t> out;
        const auto marks = ticked(calendar);
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (marks[i]) out.push_back(i);
        return out;
    }
    static std::vector<std::size_t> underlined(const SICalendarView& calendar) {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < calendar.btns.size(); ++i)
            if (calendar.btns[i]->isUnderlined()) out.push_back(i);
        return out;
    }
};

struct WidthCase {
    double width;
    std::vector<double> cellX;
    double weekWidth;
};

class CalendarWidths : public Calendar, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(CalendarWidths, PlaceCellsAndWeekLabelsByTheScreensWidth) {
    const auto& width = GetParam();
    setScreenWidth(width.width);
    auto calendar = SICalendarView::createSelf();
    EXPECT_EQ(calendar->frame(), pf::ui::Rect(0, 0, width.width, 200));
    EXPECT_EQ(calendar->titleView->frame(), pf::ui::Rect(0, 0, 410, 52));
    for (std::size_t c = 0; c < 7; ++c) {
        EXPECT_DOUBLE_EQ(calendar->btns[c]->frame().origin.x, width.cellX[c]) << "column " << c;
        EXPECT_EQ(calendar->btns[c + 35]->frame(), pf::ui::Rect(width.cellX[c], 80 + 150, 20, 10));
    }
    std::vector<pf::ui::Label*> weeks;
    for (auto* view : pf::ui::findViewsByClass(*calendar, "Label"))
        if (view->superview() == calendar.get()) weeks.push_back(static_cast<pf::ui::Label*>(view));
    ASSERT_EQ(weeks.size(), 7u);
    EXPECT_EQ(weeks[0]->text(), "日");
    EXPECT_EQ(weeks[6]->text(), "六");
    EXPECT_EQ(weeks[1]->frame(), pf::ui::Rect(width.cellX[1] + 4, 48, width.weekWidth, 12));
}

INSTANTIATE_TEST_SUITE_P(Widths, CalendarWidths,
                         ::testing::Values(WidthCase{320, {29, 70, 111, 152, 193, 234, 275}, 12},
                                           WidthCase{375, {29, 78, 127, 176, 225, 274, 323}, 20},
                                           WidthCase{414, {29, 84, 139, 194, 249, 304, 359}, 26}));

TEST_F(Calendar, TicksListedDaysFromNumbersAndNumericTextsOnly) {
    setNow(local(2026, 5, 20));
    auto calendar = SICalendarView::createSelf();
    calendar->setSignArray(pf::fw::ObjectList{Value(3), Value("5"), Value(30), Value(40), Value("x"), Value(0)});
    // May 2026 has five leading cells: day d stands at index 4 + d.
    EXPECT_EQ(tickedIndexes(*calendar), (std::vector<std::size_t>{7, 9, 24, 34})) << "3, 5, today the 20th and 30";
    EXPECT_EQ(calendar->btns[4]->currentTitle(), "30") << "April's 30th in the leading cells stays unticked";
    EXPECT_EQ(calendar->btns[4]->currentTitleColor(), pf::ui::Color::rgb255(178, 178, 178));
}

TEST_F(Calendar, TodayIsTickedAndUnderlinedWhetherListedOrNot) {
    setNow(local(2026, 5, 20));
    auto calendar = SICalendarView::createSelf();
    EXPECT_TRUE(tickedIndexes(*calendar).empty()) << "numbers only before the first list";
    EXPECT_TRUE(underlined(*calendar).empty());
    calendar->setSignArray(pf::fw::ObjectList{Value(2)});
    EXPECT_EQ(tickedIndexes(*calendar), (std::vector<std::size_t>{6, 24}));
    EXPECT_EQ(underlined(*calendar), (std::vector<std::size_t>{24}));
    EXPECT_EQ(calendar->btns[24]->line->frame(), pf::ui::Rect(0, 11, 20, 1));
    calendar->setSignArray(std::nullopt);
    EXPECT_EQ(tickedIndexes(*calendar), (std::vector<std::size_t>{24})) << "a missing list ticks only today";
}

class RecordingDelegate : public SICalendarViewDelegate {
public:
    std::vector<std::pair<std::optional<std::string>, bool>> calls;
    bool answers = true;
    bool respondsToMonthBtnClick() const override { return answers; }
    void monthBtnClick_isCurrentMonth(const std::optional<std::string>& month, bool current) override {
        calls.emplace_back(month, current);
    }
};

TEST_F(Calendar, MonthStepsCrossTheYearAndTellTheDelegate) {
    setNow(local(2026, 1, 15));
    auto calendar = SICalendarView::createSelf();
    auto delegate = std::make_shared<RecordingDelegate>();
    calendar->setDelegate(delegate);
    calendar->setSignArray(pf::fw::ObjectList{Value(1)});
    calendar->leftBtnClick();
    EXPECT_EQ(calendar->label->text(), "2025年12月");
    EXPECT_TRUE(underlined(*calendar).empty()) << "the underline is the current month's";
    // December 2025 starts on a Monday: its day 1 at index 1 keeps the tick of the list.
    EXPECT_EQ(tickedIndexes(*calendar), (std::vector<std::size_t>{1}));
    calendar->leftBtnClick();
    EXPECT_EQ(calendar->label->text(), "2025年11月");
    calendar->rightBtnClick();
    calendar->rightBtnClick();
    EXPECT_EQ(calendar->label->text(), "2026年1月");
    EXPECT_EQ(underlined(*calendar).size(), 1u);
    calendar->rightBtnClick();
    EXPECT_EQ(calendar->label->text(), "2026年2月");
    const std::vector<std::pair<std::optional<std::string>, bool>> expected = {
        {"2025-12", false}, {"2025-11", false}, {"2025-12", false}, {std::nullopt, true}, {"2026-2", false}};
    EXPECT_EQ(delegate->calls, expected);
    delegate->answers = false;
    calendar->leftBtnClick();
    EXPECT_EQ(delegate->calls.size(), expected.size()) << "a delegate that does not answer is not called";
}

TEST_F(Calendar, TheSameListTwiceDrawsTheSameGrid) {
    setNow(local(2026, 5, 20));
    auto calendar = SICalendarView::createSelf();
    const pf::fw::ObjectList list{Value(1), Value("12")};
    calendar->setSignArray(list);
    const auto first = ticked(*calendar);
    const auto lines = underlined(*calendar);
    calendar->setSignArray(list);
    EXPECT_EQ(ticked(*calendar), first);
    EXPECT_EQ(underlined(*calendar), lines);
    EXPECT_EQ(calendar->subviews().size(), 1u + 7u + 42u) << "the cells are restyled, never made again";
}

}  // namespace
