// The two date pickers as a person uses them: the shared sheet of newer systems (shown only for a
// screen, calling only a delegate that takes the choice, each set-up replacing the last) and the
// older systems' sheet with its bar, opening on a preset date or the wheel's own.
#include <gtest/gtest.h>

#include <thread>

#include "app/profile/view/date/DatePickerSheet.h"
#include "app/profile/view/date/LSDatePicker.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Device.h"
#include "platform/framework/Board.h"
#include "tests/app/profile/ProfileTestSupport.h"
#include "tests/support/Shots.h"

using namespace profile_test;

namespace {

// One answer from either picker, as DateHost records it: the wheel's date and the button, 1 for
// confirming and 0 for cancelling. The tests press a button, then read the newest entry to learn
// whether the delegate was called and with what; no new entry means nobody was told.
struct Choice {
    pf::Date date;
    int index;
};

// A screen that takes the sheet's choice, or declines to.
class DateHost : public BaseViewController, public DatePickerSheetDelegate, public LSDatePickerDelegate {
public:
    // Returned by implementsChosenDate, which the sheet asks before it reports a choice. Set to
    // false, the host stays a screen that can show the sheet but hears nothing from it.
    bool takesChoice = true;
    std::vector<Choice> choices;
    // The older picker's own date text at the time of the call. Only that picker adds to it, so
    // its indexes match those of `choices` just in tests that use no other picker.
    std::vector<std::string> pickerDates;
    bool implementsChosenDate() const override { return takesChoice; }
    void datePickerSheet_chosenDate_clickedButtonAtIndex(DatePickerSheet&, pf::Date date, int index) override {
        choices.push_back({date, index});
    }
    void datePicker_clickedButtonAtIndex(LSDatePicker& picker, int index) override {
        // The wheel's date is stored beside curDate because the two can differ: after a cancel the
        // wheel stays turned while the text does not follow.
        choices.push_back({picker.datePicker->date(), index});
        pickerDates.push_back(picker.curDate);
    }
};

// A delegate that is no screen.
class PlainDelegate : public DatePickerSheetDelegate {
public:
    int calls = 0;
    // Counts calls and ignores their content. It does not override implementsChosenDate, so it
    // also covers the default answer to that question.
    void datePickerSheet_chosenDate_clickedButtonAtIndex(DatePickerSheet&, pf::Date, int) override { ++calls; }
};

// Dereferences the parsed date, so the text must be a valid day.
pf::Date day(const char* text) { return *pf::parseDate(text, "yyyy-MM-dd"); }

// Opens a DateHost as the screen on top for each test. The sheet is a single shared object, so
// what one test sets up would reach the next without the clean-up in TearDown.
class DatePickers : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        host = pf::fw::makeBoard<DateHost>();
        open(host);
    }
    void TearDown() override {
        // The sheet outlives every test: leave it without a delegate or controller of this one.
        DatePickerSheet::getInstance()->initializationWithDatePicker(pf::ui::make<pf::ui::DatePicker>(), {});
        // Runs last, so the shared sheet has already let go of this test's host when the base
        // fixture clears up.
        ProfileFixture::TearDown();
    }
    static void tapBarButton(const std::string& title) {
        auto found = pf::ui::findViewsByText(pf::ui::AlertCenter::shared().alertWindow(), title);
        // Ends this helper alone when the button is absent; it guards the front() below, which
        // needs a non-empty result.
        ASSERT_FALSE(found.empty()) << title;
        pf::ui::tap(*found.front());
        pass(0.5);
    }
    std::shared_ptr<DateHost> host;
};

// Compared as text, "10.0" would come before "8.0", since '1' sorts before '8'; as numbers it does
// not. Equal versions are not lower, and an empty or absent bound gives false whatever the system.
TEST_F(DatePickers, TheSystemVersionComparesNumerically) {
    struct Case {
        const char* system;
        std::optional<std::string> bound;
        bool lower;
    };
    const Case cases[] = {{"7.1", "8.0", true}, {"8.0", "8.0", false}, {"10.0", "8.0", false},
                          {"7.1", "", false}, {"7.1", std::nullopt, false}};
    for (const auto& c : cases) {
        pf::Device::current().setSystemVersion(c.system);
        EXPECT_EQ(DatePickerSheet::systemVersionLowerThan(c.bound), c.lower) << c.system << " < " << c.bound.value_or("none");
    }
}

// Checks the sheet's look, its layout and both buttons. Pressing one reports the wheel's date with
// index 1 for "确定" and 0 for "取消".
TEST_F(DatePickers, TheSheetShowsForAScreenAndTellsItTheChosenDate) {
    auto& sheet = *DatePickerSheet::getInstance();
    sheet.initializationWithMaxDate(day("2026-12-31"), std::nullopt, pf::ui::DatePickerMode::Date, host);
    // Comes after the set-up, because a set-up puts in a new wheel and would lose a date chosen
    // earlier.
    sheet.curDatePicker()->spinTo(day("2001-02-03"));
    sheet.showDatePickerSheet();
    pass(0.5);
    tc::test::shot(*window, "date-sheet");
    auto shown = pf::ui::AlertCenter::shared().top();
    ASSERT_NE(shown, nullptr);
    // The eleven line breaks are a blank title that makes room for the wheel lying over it.
    EXPECT_EQ(shown->alertTitle(), std::string(11, '\n'));
    EXPECT_EQ(shown->buttonTitles(), (std::vector<std::string>{"确定", "取消"}));
    EXPECT_EQ(sheet.curDatePicker()->locale, "zh_CN");
    EXPECT_EQ(sheet.curDatePicker()->maximumDate(), day("2026-12-31"));
    // The wheel lies in the sheet, over its blank title lines and above its buttons, which are there.
    auto* sheetBox = sheet.curDatePicker()->superview();
    ASSERT_TRUE(sheetBox);
    // The wheel has to sit in the inner box that also holds the buttons, not directly in the
    // controller's outer view, or the positions below would not be comparable in the way they are
    // meant.
    EXPECT_NE(sheetBox, sheet.curAlertController()->view().get());
    // Both frames are converted to the same coordinates first, since a view's own bounds say
    // nothing about where it lies relative to another view.
    const auto box = sheetBox->convertRectTo(sheetBox->bounds(), nullptr);
    const auto wheel = sheet.curDatePicker()->convertRectTo(sheet.curDatePicker()->bounds(), nullptr);
    EXPECT_TRUE(box.contains(wheel.origin) && wheel.maxY() <= box.maxY());
    for (const char* button : {"确定", "取消"}) {
        auto* shownButton = pf::ui::findView(*sheetBox, button);
        ASSERT_TRUE(shownButton) << button;
        // y grows downwards, so a button lies below the wheel when its top edge is at or past the
        // wheel's bottom edge.
        EXPECT_GE(shownButton->convertRectTo(shownButton->bounds(), nullptr).minY(), wheel.maxY()) << button;
    }
    pf::ui::AlertCenter::shared().pressButton("确定");
    pass(0.5);
    ASSERT_EQ(host->choices.size(), 1u);
    EXPECT_EQ(host->choices[0].index, 1);
    EXPECT_EQ(host->choices[0].date, day("2001-02-03"));

    // Shown a second time without a new set-up: the wheel, controller and delegate of the first
    // showing are still in use.
    sheet.showDatePickerSheet();
    pass(0.5);
    pf::ui::AlertCenter::shared().pressButton("取消");
    pass(0.5);
    ASSERT_EQ(host->choices.size(), 2u);
    EXPECT_EQ(host->choices[1].index, 0);
}

// Being able to show the sheet and being told the choice are separate matters. The host can show
// but declines the choice, the plain delegate takes it but cannot show, and with no delegate
// nothing appears.
TEST_F(DatePickers, TheSheetCallsOnlyWhoTakesTheChoiceAndShowsOnlyForAScreen) {
    auto& sheet = *DatePickerSheet::getInstance();
    host->takesChoice = false;
    sheet.initializationWithMaxDate(std::nullopt, std::nullopt, pf::ui::DatePickerMode::Date, host);
    sheet.showDatePickerSheet();
    pass(0.5);
    pf::ui::AlertCenter::shared().pressButton("确定");
    pass(0.5);
    EXPECT_TRUE(host->choices.empty());

    auto plain = std::make_shared<PlainDelegate>();
    sheet.initializationWithMaxDate(std::nullopt, std::nullopt, pf::ui::DatePickerMode::Date, plain);
    sheet.showDatePickerSheet();
    pass(0.5);
    EXPECT_EQ(pf::ui::AlertCenter::shared().top(), nullptr) << "no screen to present it";
    // There is no alert whose button could be pressed, so the button's handler is called directly.
    sheet.clickedOkActionButton(1);
    EXPECT_EQ(plain->calls, 1) << "yet the choice reaches a delegate that takes it";

    sheet.initializationWithMaxDate(std::nullopt, std::nullopt, pf::ui::DatePickerMode::Date, {});
    sheet.showDatePickerSheet();
    pass(0.5);
    EXPECT_EQ(pf::ui::AlertCenter::shared().top(), nullptr) << "no delegate";
}

// The first set-up differs from the second in both mode and delegate, so anything left over from
// it would show in the checks.
TEST_F(DatePickers, EachSetUpReplacesWheelControllerAndDelegate) {
    auto& sheet = *DatePickerSheet::getInstance();
    auto plain = std::make_shared<PlainDelegate>();
    sheet.initializationWithMaxDate(std::nullopt, std::nullopt, pf::ui::DatePickerMode::Time, plain);
    auto firstWheel = sheet.curDatePicker();
    auto firstController = sheet.curAlertController();
    sheet.initializationWithMaxDate(std::nullopt, std::nullopt, pf::ui::DatePickerMode::Date, host);
    EXPECT_NE(sheet.curDatePicker(), firstWheel);
    EXPECT_NE(sheet.curAlertController(), firstController);
    EXPECT_EQ(sheet.curDelegate(), std::static_pointer_cast<DatePickerSheetDelegate>(host));
    EXPECT_EQ(sheet.curDatePicker()->datePickerMode, pf::ui::DatePickerMode::Date);
    EXPECT_EQ(sheet.curActionSheet(), nullptr);
}

TEST_F(DatePickers, TheSheetIsMadeOnceAlsoWhenFirstCallsRace) {
    std::vector<const DatePickerSheet*> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes to its own element of a vector that never changes size, so the results
    // need no lock. The index is captured by value because the loop goes on changing it.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = DatePickerSheet::getInstance().get(); });
    // Joined before reading: the elements are complete only once the threads have ended, and a
    // thread still joinable at destruction would end the process.
    for (auto& t : threads) t.join();
    for (const auto* one : seen) EXPECT_EQ(one, DatePickerSheet::getInstance().get());
}

TEST_F(DatePickers, TheOlderSheetOpensOnThePresetDateOrTheWheelsOwn) {
    // A fresh wheel's date is what the older sheet must fall back to. Only the day is compared
    // below, as two wheels made at different moments differ in their time.
    const pf::Date before = pf::ui::make<pf::ui::DatePicker>()->date();
    struct Case {
        pf::Value info;
        std::optional<pf::Date> opens;
    };
    // The preset may have a one-digit month and day. An empty text and a missing entry both leave
    // the wheel on its own date.
    const std::vector<Case> cases = {{pf::Value::object({{"Date", "2014-1-1"}}), day("2014-01-01")},
                                     {pf::Value::object({{"Date", ""}}), std::nullopt},
                                     {pf::Value::object({}), std::nullopt}};
    for (const auto& c : cases) {
        auto picker = pf::ui::make<LSDatePicker>(c.info, host);
        EXPECT_EQ(pf::formatDate(picker->datePicker->date(), "yyyy-MM-dd"), pf::formatDate(c.opens.value_or(before), "yyyy-MM-dd"));
        EXPECT_EQ(picker->datePicker->datePickerMode, pf::ui::DatePickerMode::Date);
        EXPECT_EQ(picker->datePicker->frame(), pf::ui::Rect(0, 44, 320, 285 - 66));
    }
    EXPECT_EQ(pf::ui::make<LSDatePicker>(pf::Value::object({}), host)->title, std::string(12, '\n'));
    // The screen is made shorter before the next picker is built, since the title is settled at
    // that point: twelve line breaks on the taller screen, eleven on this one.
    setScreen(320, 480);
    auto short_ = pf::ui::make<LSDatePicker>(pf::Value::object({}), host);
    EXPECT_EQ(short_->title, std::string(11, '\n'));
    EXPECT_EQ(LSDatePicker::panelHeight(), 270);
}

// Three closings, each with a new picker: the bar's cancel reports 0, the bar's "完成" reports 1,
// and the sheet's own cancel reports nothing.
TEST_F(DatePickers, TheOlderSheetsBarButtonsAndItsOwnCancel) {
    auto picker = pf::ui::make<LSDatePicker>(pf::Value::object({{"Date", "2014-1-1"}}), host);
    picker->showInView(*window);
    pass(0.1);
    tc::test::shot(*window, "date-picker-older");
    // Turned away from the preset before cancelling; without this the unchanged text would not
    // show that cancel ignores the wheel.
    picker->datePicker->spinTo(day("1999-09-09"));
    tapBarButton("取消");
    ASSERT_EQ(host->choices.size(), 1u);
    EXPECT_EQ(host->choices[0].index, 0);
    EXPECT_EQ(host->pickerDates[0], "2014-1-1") << "cancel keeps the preset";
    EXPECT_FALSE(picker->isVisible());

    auto again = pf::ui::make<LSDatePicker>(pf::Value::object({{"Date", "2014-1-1"}}), host);
    again->showInView(*window);
    pass(0.1);
    again->datePicker->spinTo(day("1999-09-09"));
    tapBarButton("完成");
    ASSERT_EQ(host->choices.size(), 2u);
    EXPECT_EQ(host->choices[1].index, 1);
    // Confirming replaces the preset with the wheel's date, written with two-digit month and day.
    EXPECT_EQ(host->pickerDates[1], "1999-09-09");
    EXPECT_FALSE(again->isVisible());

    auto third = pf::ui::make<LSDatePicker>(pf::Value::object({}), host);
    third->showInView(*window);
    pass(0.1);
    EXPECT_TRUE(pf::ui::AlertCenter::shared().pressButton("cancel"));
    pass(0.5);
    EXPECT_EQ(host->choices.size(), 2u) << "the sheet's own cancel tells nobody";
    EXPECT_FALSE(third->isVisible());
}

// Reading accepts "2014-1-1" and writing pads it to "2014/01/01". Month 13 gives no date instead
// of rolling over into the next year.
TEST_F(DatePickers, DateTextsFormatAndReadSingleDigitMonthsAndDays) {
    EXPECT_EQ(LSDatePicker::DateGetstrFromNSDate(LSDatePicker::getDateFromString("2014-1-1", "yyyy-MM-dd"), "yyyy/MM/dd"),
              "2014/01/01");
    EXPECT_FALSE(LSDatePicker::getDateFromString("2014-13-01", "yyyy-MM-dd"));
    // Without a date the current one is formatted. Just the year is compared, so the time between
    // the two calls matters only at the turn of a year.
    EXPECT_EQ(LSDatePicker::DateGetstrFromNSDate(std::nullopt, "yyyy"), pf::formatDate(pf::currentDate(), "yyyy"));
}

}  // namespace
