// The course header's bar and picture, the brief tab, the points reminder on the manual clock and
// the loading cover.
#include <gtest/gtest.h>

#include "app/course/view/header/CourseAlertController.h"
#include "app/course/view/header/CourseBriefView.h"
#include "app/course/view/header/CourseLoadingTipView.h"
#include "app/course/view/header/CourseMainHeaderView.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewController.h"
#include "tests/app/course/CourseTestSupport.h"

using namespace course_test;

namespace {

// Hours are optional so that a missing value can be told from 0. The logo separates nothing given
// from an empty string, which the placeholder test uses.
std::shared_ptr<CourseListEntity> course(std::optional<double> hours, std::optional<double> gained,
                                         std::optional<std::string> logo = std::nullopt) {
    auto record = std::make_shared<CourseListEntity>();
    record->CourseId = 7;
    record->CourseTitle = "安全生产";
    record->CourseHour = hours;
    record->UserHour = gained;
    record->LogoUrl = std::move(logo);
    return record;
}

// Gives the window a bare view controller whose view can hold the piece under test. It is released
// before the base fixture takes its own parts down.
class CourseHeaderTest : public CourseFixture {
protected:
    void SetUp() override {
        CourseFixture::SetUp();
        host = pf::ui::make<pf::ui::ViewController>();
        window->setRootViewController(host);
    }
    void TearDown() override {
        host.reset();
        CourseFixture::TearDown();
    }
    std::shared_ptr<pf::ui::ViewController> host;
};

// The bar's width is the header's width times gained over course hours, limited to 1.5 widths in
// these cases: 0.25 of 0.5 gives half, 3 of 2 gives 1.5. With course hours of 0 or absent and 1
// gained, it also gets 1.5 widths, without a division by zero reaching the frame.
TEST_F(CourseHeaderTest, BarMeasuresGainedHoursAgainstTheCourses) {
    auto header = CourseMainHeaderView::loadFromLayout();
    const double width = header->frame().size.width;
    // Taken before the first fill, to show that the layout itself starts the bar at no width.
    const double laidOut = header->viewRealProgress->frame().size.width;
    struct Case {
        std::optional<double> hours, gained;
        double expected;
    } const cases[] = {{0.5, 0.25, width / 2}, {2, 3, width * 1.5}, {0, 1, width * 1.5}, {std::nullopt, 1, width * 1.5}};
    header->fillData(course(1, 0));
    EXPECT_EQ(header->viewRealProgress->frame().size.width, 0);
    EXPECT_EQ(laidOut, 0);
    for (const auto& c : cases) {
        header->fillData(course(c.hours, c.gained));
        EXPECT_DOUBLE_EQ(header->viewRealProgress->frame().size.width, c.expected);
    }
    EXPECT_EQ(header->courseName->text(), "安全生产");
}

TEST_F(CourseHeaderTest, MarkAndPlaceholderPicture) {
    auto header = CourseMainHeaderView::loadFromLayout();
    // An empty logo address has to give the placeholder picture without sending a request; the
    // record leaves IsRequired unset, which gives the optional mark.
    auto record = course(1, 0, std::string(""));
    header->fillData(record);
    EXPECT_EQ(header->imageViewXuanXiuOrBiXiu->image()->name(), "course_option");
    EXPECT_EQ(header->imageViewCourse->image()->name(), "course_listBg_default");
    EXPECT_TRUE(stub->requests().empty());
    record->IsRequired = 1;
    header->fillData(record);
    EXPECT_EQ(header->imageViewXuanXiuOrBiXiu->image()->name(), "course_required");
    // A null record is ignored, so the header goes on showing the course it was last filled with.
    header->fillData(nullptr);
    EXPECT_EQ(header->courseName->text(), "安全生产");
}

TEST_F(CourseHeaderTest, BriefShowsTheSummaryInOneRowOrTheEmptyView) {
    auto brief = CourseBriefView::initWithFrame({0, 0, 320, 300});
    host->view()->addSubview(brief);
    brief->loadBriefView(std::nullopt);
    EXPECT_FALSE(brief->emptyView()->hidden());
    EXPECT_EQ(brief->tableView_numberOfRowsInSection(brief.get(), 0), 0);

    brief->loadBriefView(std::string("短简介"));
    EXPECT_TRUE(brief->emptyView()->hidden());
    EXPECT_EQ(brief->tableView_numberOfRowsInSection(brief.get(), 0), 1);
    // A short text does not shrink the row: it takes the view's full height of 300.
    EXPECT_EQ(brief->rowHeight(), 300);

    std::string longText;
    // Forty lines make the label taller than the 300-point view, so the row's height must follow
    // the text.
    for (int i = 0; i < 40; ++i) longText += "这是一段很长的课程简介，用来把行撑得比页面更高。\n";
    brief->loadBriefView(longText);
    const auto label = brief->contentLabel->frame();
    EXPECT_GT(label.size.height, 300);
    // 15 points are added to the label's height once the text outgrows the view.
    EXPECT_DOUBLE_EQ(brief->rowHeight(), 15 + label.size.height);
}

TEST_F(CourseHeaderTest, ReminderSlidesInAndBlocksTouchesUntilConfirmed) {
    // A button over the whole page counts the touches that get past the reminder.
    auto page = pf::ui::make<pf::ui::Button>(pf::ui::Rect{0, 0, 320, 568});
    int pageTaps = 0;
    page->addTarget(nullptr, [&](pf::ui::Control&, pf::ui::ControlEvent) { ++pageTaps; }, pf::ui::ControlEventTouchUpInside);
    host->view()->addSubview(page);

    auto alert = pf::fw::makeBoard<CourseAlertController>();
    alert->point = "5";
    auto view = alert->view();
    // The view is added by hand instead of being presented, so the appearance calls must be made
    // by hand around it for the reminder to run its entrance.
    alert->beginAppearanceTransition(true, false);
    host->view()->addSubview(view);
    alert->endAppearanceTransition();
    const double screenHeight = pf::ui::mainScreenBounds().size.height;
    EXPECT_EQ(alert->scoreLabel->text(), "5");
    // The box's resting place is set at once, 40 above the middle: on a screen 568 high, 244.
    EXPECT_EQ(alert->mainAlertView->center().y, screenHeight / 2 - 40);
    settle(0.6);
    EXPECT_EQ(alert->mainAlertView->alpha(), 1);

    pf::ui::tapAt(*window, {160, 500});
    EXPECT_EQ(pageTaps, 0);
    pf::ui::tap(*alert->button);
    // After 0.1 s the leaving animation is still running, so the view must not be hidden yet; by
    // 0.6 s it is.
    settle(0.1);
    EXPECT_FALSE(view->hidden());
    settle(0.5);
    EXPECT_TRUE(view->hidden());
    EXPECT_EQ(alert->mainAlertView->center().y, screenHeight);
    // The reminder's window has to go as well, or the next tap would still be stopped before the
    // page.
    EXPECT_FALSE(alert->window->isVisible());
    pf::ui::tapAt(*window, {160, 500});
    EXPECT_EQ(pageTaps, 1);
}

// The point is never set here, which must leave the label empty while the congratulation text
// still shows.
TEST_F(CourseHeaderTest, EmptyPointShowsAnEmptyLabel) {
    auto alert = pf::fw::makeBoard<CourseAlertController>();
    auto view = alert->view();
    alert->beginAppearanceTransition(true, false);
    host->view()->addSubview(view);
    alert->endAppearanceTransition();
    EXPECT_EQ(alert->scoreLabel->text(), "");
    EXPECT_EQ(alert->successLabel->text(), CourseAlertController::kCongratulation);
    // The points and their caption stay centred where the box puts them, each a whole line high.
    for (const auto* label : {alert->scoreLabel.get(), alert->picLabel.get()})
        EXPECT_GE(label->frame().height(), label->font().lineHeight()) << label->text();
    EXPECT_EQ(alert->scoreLabel->center(), (pf::ui::Point{135, 55}));
    EXPECT_EQ(alert->picLabel->center(), (pf::ui::Point{135, 80}));
}

TEST_F(CourseHeaderTest, LoadingCoverKeepsItsSpinnerCentred) {
    auto cover = CourseLoadingTipView::creatSelf();
    EXPECT_EQ(cover->frame().size.width, 0);
    cover->setFrame({0, 20, 320, 160});
    // The cover is created without a size, so the spinner can be placed only when a frame is set
    // and laid out. Its centre is in the cover's own coordinates: 320 / 2 and 160 / 2, with the
    // cover's offset of 20 playing no part.
    cover->layoutIfNeeded();
    EXPECT_EQ(cover->spinner()->center().x, 160);
    EXPECT_EQ(cover->spinner()->center().y, 80);
    EXPECT_TRUE(cover->spinner()->isAnimating());
    EXPECT_EQ(cover->backgroundColor(), pf::ui::Color::black());
}

}  // namespace
