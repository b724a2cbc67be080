// The reading-progress window: the time label, the percentage and its sign's place, the ring
// filled in steps over 1.5 s (also past 1), the minutes still missing, a required time below 1
// changing only the time, and the buttons reaching the delegate only when there is one.
#include <gtest/gtest.h>

#include "app/reader/view/DocumentReadProgressView.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/reader/ReaderTestSupport.h"

using namespace reader_test;

namespace {

// One row of the table: two inputs in seconds, then what the window must show for them. signShift
// is the distance between the centres of the number label and the sign label, so it grows with the
// digits: 30 for one, 44 for two, 54 for three.
struct ProgressCase {
    std::int32_t read, required;
    const char* time;
    const char* percent;
    double signShift;
    // Required minus read, not clamped at zero: 1200 - 1500 gives -300.
    std::int32_t missing;
    const char* minutesText;
    double ring;
};

class DocumentReadProgressViewListener : public DocumentReadProgressViewDelegate {
public:
    void nextSeeTap() override { calls.push_back("nextSee"); }
    void continueTap() override { calls.push_back("continue"); }
    std::vector<std::string> calls;
};

class DocumentReadProgressViewTest : public ReaderFixture {
protected:
    void SetUp() override {
        ReaderFixture::SetUp();
        progress = DocumentReadProgressView::load();
        host->view()->addSubview(progress);
    }
    // Measured between the two centres, so the result does not depend on where the pair sits in
    // the window.
    double signShift() const { return progress->labCurrentStudyProgressP->center().x - progress->labCurrentStudyProgress->center().x; }
    std::shared_ptr<DocumentReadProgressView> progress;
};

class ProgressTableTest : public DocumentReadProgressViewTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTableTest, TheWindowShowsTheReadingAgainstTheRequirement) {
    const auto& c = GetParam();
    progress->setStatus_RequesTime(c.read, c.required);
    EXPECT_EQ(progress->labStudyTime->text(), c.time);
    EXPECT_EQ(progress->labCurrentStudyProgress->text(), c.percent);
    EXPECT_EQ(signShift(), c.signShift);
    EXPECT_EQ(progress->requireSecond, c.missing);
    EXPECT_EQ(progress->labDifferenceDay->text(), c.minutesText);
    // Half of the fill time, when the ring must still be short of its end value. The row with 0 is
    // left out below because nothing can be less than its target there.
    settle(0.75);
    if (c.ring > 0) {
        EXPECT_LT(progress->progressView->progress(), c.ring);
    }
    // Brings the total to 1.55 s, just past the end of the fill.
    settle(0.8);
    EXPECT_DOUBLE_EQ(progress->progressView->progress(), c.ring);
    EXPECT_EQ(progress->progressView->startAngle, 50);
    EXPECT_EQ(progress->progressView->endAngle, 230);
    EXPECT_EQ(progress->progressView->thicknessRatio, 0.21);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, ProgressTableTest,
    ::testing::Values(
        ProgressCase{300, 1200, "00:05:00 / 00:20:00", "25", 44, 900, "还差16分钟就能获得学时了\n继续阅读,获得学时吧", 0.25},
        ProgressCase{0, 59, "00:00:00 / 00:00:59", "0", 30, 59, "还差1分钟就能获得学时了\n继续阅读,获得学时吧", 0},
        ProgressCase{1199, 1200, "00:19:59 / 00:20:00", "99", 44, 1, "还差1分钟就能获得学时了\n继续阅读,获得学时吧", 0.99},
        ProgressCase{1200, 1200, "00:20:00 / 00:20:00", "100", 54, 0, "还差20分钟就能获得学时了\n继续阅读,获得学时吧", 1},
        ProgressCase{1500, 1200, "00:25:00 / 00:20:00", "125", 54, -300, "还差20分钟就能获得学时了\n继续阅读,获得学时吧", 1.25}));

TEST_F(DocumentReadProgressViewTest, TheMissingMinutesNumberIsOrange) {
    progress->setStatus_RequesTime(300, 1200);
    const auto text = progress->labDifferenceDay->attributedText();
    ASSERT_TRUE(text);
    // Counted in characters, 2 to 5 are "16分钟", so the colour covers the unit as well as the
    // number; 6 is the first character after it and has no colour of its own.
    EXPECT_EQ(text->attributesAt(2).color, pf::ui::Color::hex(DocumentReadProgressView::kAccent));
    EXPECT_EQ(text->attributesAt(5).color, pf::ui::Color::hex(DocumentReadProgressView::kAccent));
    EXPECT_FALSE(text->attributesAt(6).color);
}

TEST_F(DocumentReadProgressViewTest, ARequiredTimeBelowOneChangesOnlyTheTime) {
    progress->setStatus_RequesTime(300, 1200);
    // The first fill has to finish, or the 0.25 checked at the end could be a ring still moving.
    settle(2);
    // With 0 required there is no ratio to compute, so percentage and ring keep the values of the
    // first call, while requireSecond still becomes 0 - 40.
    progress->setStatus_RequesTime(40, 0);
    settle(2);
    EXPECT_EQ(progress->labStudyTime->text(), "00:00:40 / 00:00:00");
    EXPECT_EQ(progress->requireSecond, -40);
    EXPECT_EQ(progress->labCurrentStudyProgress->text(), "25");
    EXPECT_DOUBLE_EQ(progress->progressView->progress(), 0.25);
    // 3725 = 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(DocumentReadProgressView::timeChgSecond2HMS_Second(3725), "01:02:05");
}

TEST_F(DocumentReadProgressViewTest, TheButtonsReachTheDelegateOnlyWhenThereIsOne) {
    // No delegate is set yet, so this tap must pass without effect. The exact list at the end also
    // proves that it is not delivered later.
    pf::ui::tap(*progress->btnNextSee);
    auto listener = std::make_shared<DocumentReadProgressViewListener>();
    progress->delegate = listener;
    pf::ui::tap(*progress->btnNextSee);
    pf::ui::tap(*progress->btnContinue);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"nextSee", "continue"}));
    EXPECT_EQ(progress->btnNextSee->titleForState(pf::ui::ControlStateNormal), "下次再看");
}

}  // namespace
