// The header pages: rebuilt per plan list, the summary page, the number texts, the column rule in
// both header modes, and the task entry with and without a plan id.
#include <gtest/gtest.h>

#include "app/plan/view/MyStudyViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/shell/view/MainHeadScrollView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/support/startup/StartupFixture.h"

using namespace pf::ui;

namespace {

// Builds plan records by hand and feeds them to a header strip, so the pages can be checked
// without the main screen or any request. The hours come in the order required, optional, required
// done, optional done, and a missing id gives a plan that cannot be opened. Tests take a strip in
// the wanted mode and then call setPlanArray(), which builds the pages they read.
std::shared_ptr<MyPlanListEntity> plan(std::optional<std::int64_t> id, double require, double optional,
                                       double doneRequire, double doneOptional) {
    auto entity = std::make_shared<MyPlanListEntity>();
    entity->PlanId = id;
    entity->Title = "计划";
    entity->RequireHour = require;
    entity->OptionalHour = optional;
    entity->UserRequireHour = doneRequire;
    entity->UserOptionalHour = doneOptional;
    return entity;
}

class Header : public startup_test::StartupFixture {
protected:
    // The mode is stored before the strip is made, so it is in place when the pages are built.
    // Mode 0 gives the tall height of 234, any other the compact 168.
    std::shared_ptr<MainHeadScrollView> strip(int mode) {
        pf::UserDefaults::standard().set("isUserEntire", pf::Value(mode));
        auto pages = make<MainHeadScrollView>();
        pages->setFrame(Rect(0, 0, 320, mode == 0 ? 234 : 168));
        return pages;
    }
};

TEST(HeaderNumbers, OneDecimalAndWholeNumbersWithout) {
    EXPECT_EQ(MainHeadView::numberText(2.46), "2.5");
    EXPECT_EQ(MainHeadView::numberText(8.0), "8");
    EXPECT_EQ(MainHeadView::numberText(0), "0");
    // A missing number stays missing and does not turn into "0", so a caller can tell the two
    // apart.
    EXPECT_EQ(MainHeadView::numberText(std::nullopt), std::nullopt);
}

TEST_F(Header, PagesAreRebuiltForEachPlanListAndNoPlansGiveTheSummary) {
    auto pages = strip(0);
    pages->setPlanArray({plan(1, 4, 2, 1, 1), plan(2, 4, 2, 1, 1), plan(3, 4, 2, 1, 1)});
    EXPECT_EQ(pages->headViewArray.size(), 3u);
    EXPECT_DOUBLE_EQ(pages->contentSize().width, 960);
    // The third page starts after two widths of 320, plus an inset of 15, which makes 655.
    EXPECT_DOUBLE_EQ(pages->headViewArray[2]->frame().origin.x, 15 + 640);
    // A shorter list shows that the old pages are removed: appending would give four.
    pages->setPlanArray({plan(1, 4, 2, 1, 1)});
    EXPECT_EQ(pages->headViewArray.size(), 1u);
    EXPECT_DOUBLE_EQ(pages->contentSize().width, 320);
    // The totals are set ahead of the empty list, because the summary page is built by that call.
    // 36.46 is shown as 36.5.
    pages->totalHour = 36.46;
    pages->totalScore = 820;
    pages->setPlanArray({});
    ASSERT_EQ(pages->headViewArray.size(), 1u);
    EXPECT_EQ(pages->headViewArray[0]->headType, 1);
    // One point wider than the strip, unlike a single plan page, whose content is exactly 320.
    EXPECT_DOUBLE_EQ(pages->contentSize().width, 321);
    EXPECT_EQ(pages->headViewArray[0]->studyHourLabel->text(), "36.5");
    EXPECT_EQ(pages->headViewArray[0]->studyScoreLabel->text(), "820");
    EXPECT_FALSE(pages->headViewArray[0]->studyHourIco->hidden()) << "icons in the tall header";
}

TEST_F(Header, TheColumnRuleInBothModes) {
    for (int mode : {0, 1}) {
        auto pages = strip(mode);
        // In order: optional hours alone, neither kind, required hours alone. One list thus covers
        // the three cases in which a single column is shown.
        pages->setPlanArray({plan(1, 0, 10, 0, 3.5), plan(2, 0, 0, 0, 0), plan(3, 40, 0, 12.46, 0)});
        const auto& onlyElective = *pages->headViewArray[0];
        EXPECT_TRUE(onlyElective.requireLabel->hidden()) << mode;
        EXPECT_FALSE(onlyElective.optionLabel->hidden()) << mode;
        // A column left alone sits in the middle of its page. The page's own bounds are used, as
        // it is narrower than the strip.
        EXPECT_DOUBLE_EQ(onlyElective.optionFinishTime->center().x, onlyElective.bounds().size.width / 2) << mode;
        EXPECT_EQ(onlyElective.optionTotleTime->text(), "要求学时10");
        const auto& neither = *pages->headViewArray[1];
        EXPECT_FALSE(neither.requireLabel->hidden()) << "both zero: the required column stays, centred";
        EXPECT_TRUE(neither.optionLabel->hidden());
        const auto& onlyRequired = *pages->headViewArray[2];
        EXPECT_EQ(onlyRequired.requireFinishTime->text(), "12.5");
        EXPECT_TRUE(onlyRequired.optionLabel->hidden());
    }
}

TEST_F(Header, TheTaskEntryOpensThePlanOnlyWithAnId) {
    auto root = pf::fw::makeBoard<BaseViewController>();
    auto nav = show(root);
    auto pages = strip(0);
    // The strip is placed in the root's view so that a page can reach the navigation controller
    // from there.
    root->view()->addSubview(pages);
    // The page without an id is pressed first, while the stack and the event list are still
    // untouched. That proves that neither a screen nor an event results from it.
    pages->setPlanArray({plan(std::nullopt, 4, 2, 1, 1), plan(9001, 4, 2, 1, 1)});
    pages->headViewArray[0]->mainTaskViewClick();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(pf::outside::AnalyticsClient::shared().eventIds().empty());
    pages->headViewArray[1]->mainTaskViewClick();
    pass(0.5);
    auto* study = dynamic_cast<MyStudyViewController*>(nav->topViewController().get());
    ASSERT_NE(study, nullptr);
    EXPECT_EQ(study->planId, 9001);
    EXPECT_EQ(study->planTitle, "计划");
    ASSERT_FALSE(pf::outside::AnalyticsClient::shared().eventIds().empty());
    EXPECT_EQ(pf::outside::AnalyticsClient::shared().eventIds().back(), "2002");
}

TEST_F(Header, TheFailurePageComesToTheFrontAndGoesWhenPlansLoad) {
    auto pages = strip(0);
    pages->setPlanArray({});
    pages->loadFailData();
    EXPECT_FALSE(pages->failView->hidden());
    // The last subview is drawn on top, so this is the test for being in front of the pages.
    EXPECT_EQ(pages->subviews().back().get(), pages->failView.get());
    pages->hideFailData();
    EXPECT_TRUE(pages->failView->hidden());
}

}  // namespace
