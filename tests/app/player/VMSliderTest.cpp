// The progress slider with question points, driven as a person would: markers for the number
// entries only, marker taps, a track tap told apart from a drag, the held thumb, and the walk
// over the markers that asks the owner once per crossing.
#include <gtest/gtest.h>

#include "app/player/VMSlider.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"
#include "tests/support/world/TestWorld.h"

namespace {

using pf::Value;

// Drives a slider 200 points wide by touches and by value changes, and checks what its owner
// hears. The owner records each callback, and its hold answer decides whether the thumb may pass a
// marker. The crossing test follows each setValue with thumbRect, because the returned rectangle
// shows whether the thumb moved or was held back. That walk has memory: a hold disarms it until a
// marker lies at or right of the thumb again, so the order of values matters.
class VMSliderOwner : public VMSliderDelegate {
public:
    void slider_pressKeyPointIndex(VMSlider&, std::int64_t index) override { pressed.push_back(index); }
    void slider_touchUpInsideAtValue(VMSlider&, double value) override { tapped.push_back(value); }
    // Returning true keeps the thumb where it was before the crossing; false lets it go on to the
    // new value.
    bool slider_panAtKeyPointIndex(VMSlider& slider, std::int64_t index) override {
        asked.push_back(index);
        askedAt.push_back(slider.value());
        return hold;
    }
    std::vector<std::int64_t> pressed, asked;
    std::vector<double> tapped, askedAt;
    bool hold = false;
};

class VMSliderTest : public tc::test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
    }
    // Builds the slider inside a container at (20, 100), so slider x maps to window x + 20 and
    // window y 110 is its middle. A value v lies at x = 200v, and the 10 point thumb image puts
    // the thumb's left edge 5 before that.
    std::shared_ptr<VMSlider> make(pf::ValueList points) {
        slider = VMSlider::initWithFrame_delegate_keyPointArr({0, 0, 200, 20}, owner, std::move(points));
        slider->setThumbImage(pf::ui::Image::solid(pf::ui::Color::red(), {10, 10}));
        container = pf::ui::make<pf::ui::View>(pf::ui::Rect{20, 100, 200, 20});
        container->addSubview(slider);
        window->addSubview(container);
        return slider;
    }
    // A point of the slider in the window.
    static pf::ui::Point at(double x) { return {20 + x, 110}; }

    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<pf::ui::View> container;
    std::shared_ptr<VMSlider> slider;
    std::shared_ptr<VMSliderOwner> owner = std::make_shared<VMSliderOwner>();
};

// A marker's tag is 100 plus its index in the full list, counting the entries that get no marker.
// With text at index 1, the second marker has tag 102 and reports index 2, so the owner can look
// up its own list directly.
TEST_F(VMSliderTest, MarkersStandForTheNumberEntriesOnlyAndATapTellsTheirIndex) {
    make({Value(0.25), Value("text"), Value(0.75)});
    ASSERT_EQ(slider->keyPointBtnArr().size(), 2u);
    EXPECT_EQ(slider->keyPointBtnArr()[0]->tag, 100);
    EXPECT_EQ(slider->keyPointBtnArr()[1]->tag, 102);
    // 0.75 of 200 is 150, and 10 is half the slider's height until another centre is set.
    EXPECT_EQ(slider->keyPointBtnArr()[1]->center(), (pf::ui::Point{150, 10}));
    // Moves the existing markers vertically and leaves their x alone: 0.25 still stands at 50.
    slider->setKeyPointCenterY(10.5);
    EXPECT_EQ(slider->keyPointBtnArr()[0]->center(), (pf::ui::Point{50, 10.5}));
    pf::ui::tap(*slider->keyPointBtnArr()[1]);
    EXPECT_EQ(owner->pressed, (std::vector<std::int64_t>{2}));

    slider->setKeyPointArr({Value(0.0)}, pf::ui::Image::solid(pf::ui::Color::green(), {4, 4}));
    ASSERT_EQ(slider->keyPointBtnArr().size(), 1u);
    EXPECT_EQ(slider->keyPointBtnArr()[0]->center().x, 0);
    // New points must also remove the old markers from the view tree, or a stale button would go
    // on answering taps with an old index.
    EXPECT_FALSE(slider->viewWithTag(102));
}

// A tap at x 50 gives 50 / 200 = 0.25, which is both set and reported. The drag then starts at x
// 50, where the thumb now is, and must not add a second tap report.
TEST_F(VMSliderTest, ATrackTapSetsAndReportsTheValueButADragDoesNot) {
    make({});
    pf::ui::tapAt(*window, at(50));
    ASSERT_EQ(owner->tapped.size(), 1u);
    EXPECT_DOUBLE_EQ(owner->tapped[0], 0.25);
    EXPECT_DOUBLE_EQ(slider->value(), 0.25);
    pf::ui::pan(*window, at(50), at(120));
    EXPECT_EQ(owner->tapped.size(), 1u);
}

// The thumb's centre reaches both ends of the track, so half of it hangs over: x runs from -5 to
// 195, and y is (20 - 10) / 2 = 5.
TEST_F(VMSliderTest, TheThumbSitsOnTheEdgesAtEitherEndAndStaysWhileHeld) {
    make({});
    slider->setValue(0);
    EXPECT_EQ(slider->thumbRect(), (pf::ui::Rect{-5, 5, 10, 10}));
    slider->setValue(1);
    EXPECT_EQ(slider->thumbRect(), (pf::ui::Rect{195, 5, 10, 10}));
    slider->setIsUpdatethumbRect(false);
    slider->setValue(0.5);
    // With updates off the last rectangle is kept; a value of 0.5 would otherwise give x 95.
    EXPECT_EQ(slider->thumbRect(), (pf::ui::Rect{195, 5, 10, 10}));
}

// Walks the thumb over markers at 0.25 and 0.5. Only a crossing from left to right asks the owner,
// so neither the start at 0 nor the step to 0.1 does.
TEST_F(VMSliderTest, OneQuestionPerCrossingAndNoneRightAfterAHold) {
    make({Value(0.25), Value(0.5)});
    EXPECT_TRUE(owner->asked.empty());
    slider->setValue(0.1);
    slider->thumbRect();
    EXPECT_TRUE(owner->asked.empty());
    // A jump past both markers asks about the first only.
    slider->setValue(0.8);
    slider->thumbRect();
    EXPECT_EQ(owner->asked.size(), 1u);
    EXPECT_EQ(owner->asked[0], 0);
    owner->hold = true;
    slider->setValue(0.1);
    slider->thumbRect();
    slider->setValue(0.4);
    const auto held = slider->thumbRect();
    EXPECT_EQ(owner->asked.size(), 2u);
    // The crossing of 0.25 is held, so the thumb stays at the earlier 0.1: x is 15, not the 75
    // that 0.4 would give.
    EXPECT_EQ(held.x(), 0.1 * 200 - 5);
    EXPECT_FALSE(slider->isLastThumbRectReturn());
    // Disarmed: markers left of the thumb are passed over until one at or right of it arms again.
    slider->setValue(0.6);
    slider->thumbRect();
    EXPECT_EQ(owner->asked.size(), 2u);
    // At 0.6 no marker is left on the right, so the walk stays disarmed and 0.5 is passed without
    // a question.
    EXPECT_FALSE(slider->isLastThumbRectReturn());
    slider->setValue(0.3);
    slider->thumbRect();
    // At 0.3 the marker at 0.5 lies ahead again, which arms the walk; the jump to 1 then asks
    // about index 1.
    EXPECT_TRUE(slider->isLastThumbRectReturn());
    slider->setValue(1);
    slider->thumbRect();
    EXPECT_EQ(owner->asked.size(), 3u);
    EXPECT_EQ(owner->asked[2], 1);
}

TEST_F(VMSliderTest, RecognisersThatAskTheSliderNeverTakeItsTouches) {
    make({});
    pf::ui::TapGestureRecognizer recognizer;
    pf::ui::Touch touch(slider.get(), {0, 0}, 0);
    // A recogniser that gets false here does not see the touch, which leaves it to the slider's
    // own tracking.
    EXPECT_FALSE(slider->gestureRecognizerShouldReceiveTouch(recognizer, touch));
}

}  // namespace
