/*
 * Drives controls with simulated touches and with plain setter calls, and checks that
 * value-changed events come from the touches alone. A Counter registers on a control and keeps a
 * running total that a test compares after each gesture, so the order of steps matters. The ring
 * checks involve no events, just angles and text computed from progress.
 */
#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TouchSimulator.h"

using namespace pf::ui;

namespace {
// The registered closure holds this object's address, so a Counter has to stay in place and
// outlive the events it counts.
struct Counter {
    int changes = 0;
    void watch(Control& c) {
        c.addTarget(this, [this](Control&, ControlEvent) { ++changes; }, ControlEventValueChanged);
    }
};
}  // namespace

TEST(Controls, SwitchAndPageControlFireOnlyForTouches) {
    auto root = make<View>(Rect(0, 0, 320, 480));
    auto toggle = make<Switch>(Rect(10, 10, 100, 100));
    auto pages = make<PageControl>(Rect(0, 200, 320, 37));
    root->addSubview(toggle);
    root->addSubview(pages);
    EXPECT_EQ(toggle->frame().size, Switch::kSize);
    Counter switched, paged;
    switched.watch(*toggle);
    paged.watch(*pages);

    toggle->setOn(true, true);
    EXPECT_EQ(switched.changes, 0);
    tap(*toggle);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(switched.changes, 1);

    pages->setNumberOfPages(3);
    pages->setCurrentPage(7);
    EXPECT_EQ(pages->currentPage(), 2);
    pages->setCurrentPage(1);
    EXPECT_EQ(paged.changes, 0);
    // The control spans x 0 to 320, so a touch at 300 steps forward and one at 10 steps back. The
    // middle tap changes no page and sends no event, which leaves the total at 2.
    tapAt(*root, {300, 218});
    EXPECT_EQ(pages->currentPage(), 2);
    tapAt(*root, {300, 218});  // already on the last page
    tapAt(*root, {10, 218});
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(paged.changes, 2);
}

TEST(Controls, SliderFollowsTheDraggedThumb) {
    auto root = make<View>(Rect(0, 0, 320, 480));
    auto slider = make<Slider>(Rect(0, 100, 231, 31));  // track travel 200 pt
    root->addSubview(slider);
    Counter moved;
    moved.watch(*slider);
    slider->setValue(1.5);
    EXPECT_EQ(slider->value(), 1);
    slider->setValue(0);
    EXPECT_EQ(moved.changes, 0);

    // The thumb starts centred at 15.5. Moving it 100 of the 200 points gives 0.5, with one event
    // for each of the 4 moves.
    pan(*slider, {15.5, 15}, {115.5, 15}, 0.2, 4);
    EXPECT_NEAR(slider->value(), 0.5, 1e-9);
    EXPECT_EQ(moved.changes, 4);

    slider->continuous = false;
    // Starts on the thumb, now centred at 115.5, and overshoots, so the value clamps to 1. With
    // continuous off, the whole drag adds one event.
    pan(*slider, {115.5, 15}, {300, 15}, 0.2, 4);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(moved.changes, 5);

    pan(*slider, {20, 15}, {100, 15});  // off the thumb: nothing moves
    EXPECT_EQ(slider->value(), 1);
}

TEST(Controls, SegmentsSpinnerProgressAndDates) {
    auto segments = make<SegmentedControl>(std::vector<std::string>{"全部", "未完成", "已完成"}, Rect(0, 0, 300, 29));
    Counter picked;
    picked.watch(*segments);
    segments->setSelectedSegmentIndex(0);
    EXPECT_EQ(picked.changes, 0);
    // Three segments share 300 points, so x 250 falls in the third.
    tapAt(*segments, {250, 10});
    EXPECT_EQ(segments->selectedSegmentIndex(), 2);
    EXPECT_EQ(picked.changes, 1);
    segments->removeSegmentAtIndex(0);
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    EXPECT_EQ(segments->texts(), (std::vector<std::string>{"未完成", "已完成"}));

    ActivityIndicator spinner(ActivityIndicatorStyle::Gray);
    EXPECT_TRUE(spinner.hidden());
    spinner.startAnimating();
    spinner.startAnimating();
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_FALSE(spinner.hidden());
    // Starts are not counted: one stop ends both.
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.hidden());

    CircularProgressView ring(Rect(0, 0, 100, 80));
    EXPECT_DOUBLE_EQ(ring.radius(), 36);
    // The total comes first: 10 of 8 is 125%, and neither text nor angle is capped. A total of
    // zero gives 0% instead of a division.
    ring.updateWithTotal(8, 10);
    EXPECT_EQ(ring.text(), "125%");
    EXPECT_DOUBLE_EQ(ring.progressAngle(), -90 + 360 * 1.25);
    ring.updateWithTotal(0, 3);
    EXPECT_EQ(ring.text(), "0%");

    DatePicker picker;
    Counter spun;
    spun.watch(picker);
    picker.setMinimumDate(pf::Date{1000});
    picker.setMaximumDate(pf::Date{2000});
    picker.setDate(pf::Date{5000});
    EXPECT_EQ(picker.date().seconds, 2000);
    EXPECT_EQ(spun.changes, 0);
    picker.spinTo(pf::Date{10});
    EXPECT_EQ(picker.date().seconds, 1000);
    EXPECT_EQ(spun.changes, 1);
    EXPECT_EQ(picker.locale, "zh_CN");
}

TEST(Controls, RingWithEqualAnglesRunsFromTheTopThroughTheirSum) {
    struct Case {
        double start, end, progress;
        double arcStart, arcEnd;
    };
    // With equal angles the arc starts at -90 and sweeps progress times their sum: 90 + 90 at 0.5
    // is 90 degrees, ending at 0. Otherwise it runs from start towards end: 50 + 180 * 0.5 is 140.
    const Case cases[] = {
        {90, 90, 0, -90, -90},
        {90, 90, 0.5, -90, 0},     // a quarter
        {90, 90, 1, -90, 90},      // a half
        {90, 90, 2, -90, 270},     // the whole circle
        {45, 45, 1, -90, 0},
        {50, 230, 0.5, 50, 140},   // other angles as before
        {-90, 270, 0.25, -90, 0},
    };
    for (const auto& c : cases) {
        CircularProgressView ring(Rect(0, 0, 100, 100));
        ring.startAngle = c.start;
        ring.endAngle = c.end;
        ring.setProgress(c.progress);
        EXPECT_DOUBLE_EQ(ring.arcStartAngle(), c.arcStart) << c.start << "/" << c.end << " at " << c.progress;
        EXPECT_DOUBLE_EQ(ring.progressAngle(), c.arcEnd) << c.start << "/" << c.end << " at " << c.progress;
    }
}
