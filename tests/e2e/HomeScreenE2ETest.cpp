// End to end on the loopback devserver: the sample learner's main screen shows the project's
// modules with their icons from the server, the weather band and the footer; its entry reached
// the server's login log; the learning-centre tile opens its screen. (The other sample project's
// carousel and slogans come with the project switch of the start-up road.)
#include <gtest/gtest.h>

#include <algorithm>

#include "app/course/view/CourseCenterVCViewController.h"
#include "app/shell/view/MainViewController.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

class HomeScreen : public e2e_test::LaunchedClient {
protected:
    void SetUp() override {
        LaunchedClient::SetUp();
        launch();
    }
    MainViewController* main() const { return top<MainViewController>(); }
    static bool iconsArrived(const MainBottomView& grid) {
        return !grid.btns.empty() && std::all_of(grid.btns.begin(), grid.btns.end(), [](const auto& tile) {
            return tile->imageView->image() && tile->imageView->image() != tile->imageView->placeHolder();
        });
    }
};

TEST_F(HomeScreen, TheSampleLearnersModulesBandAndLoginLog) {
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    auto* home = main();
    ASSERT_NE(home, nullptr);
    const auto& grid = *home->scrollView->bottomView;
    ASSERT_EQ(grid.btns.size(), 8u);
    EXPECT_EQ(grid.btns[0]->title, "学习中心");
    EXPECT_TRUE(waitFor([&] { return iconsArrived(grid); })) << "every module's icon from the server";
    EXPECT_EQ(grid.bottomLabel->text(), "新员工入职培训 · 培训中心");
    ASSERT_TRUE(waitFor([&] { return home->centerConfig->centerView != nullptr; })) << "the weather band";
    EXPECT_EQ(home->centerConfig->tmpLabel->text(), "6°C");
    EXPECT_TRUE(home->wheelCollectionViewController->view()->hidden()) << "this project has no carousel";

    ASSERT_TRUE(waitFor([&] { return !server.receivedAt("/v1/37/user/adduserloginlog").empty(); }));
    const auto logs = server.receivedAt("/v1/37/user/adduserloginlog");
    EXPECT_EQ(logs.back().formValue("terminalType"), "2");
    EXPECT_EQ(logs.back().formValue("appInfo"), "Version 320");

    pf::ui::tap(*grid.btns[0]->btn);
    ASSERT_TRUE(waitFor([this] { return top<CourseCenterVCViewController>() && !delegate->navigationController->isTransitioning(); }));
    auto* centre = top<CourseCenterVCViewController>();
    EXPECT_EQ(centre->navigationView()->m_titleLabel()->text(), "学习中心");
    EXPECT_EQ(centre->firstLevelId, 101);
}

}  // namespace
