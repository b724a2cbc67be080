// End to end on the loopback devserver: the sample learner's main screen shows the project's
// modules with their icons from the server, the weather band and the footer; its entry reached
// the server's login log; the learning-centre tile opens its screen; the other sample project
// brings the carousel of recommended articles with their covers and the slogans.
#include <gtest/gtest.h>

#include "app/client/HeadlessWalk.h"
#include "app/course/view/CourseCenterVCViewController.h"
#include "app/plan/view/ProjectViewController.h"
#include "app/shell/view/AppDelegate.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/wheel/WheelCollectionViewCell.h"
#include "platform/foundation/Bundle.h"
#include "platform/framework/Board.h"
#include "platform/render/Renderer.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnv.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

class HomeScreen : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        pf::Bundle::setMainFolder(tc::test::sourceDir() / "bundle");
        pf::render::Renderer::installHooks();
        options.shots = root.path() / "shots";
        options.limitSeconds = 40;
        delegate = std::make_shared<AppDelegate>();
        delegate->didFinishLaunching(pf::Value::object({}));
    }
    void TearDown() override {
        if (delegate && delegate->window()) delegate->window()->setRootViewController(nullptr);
        delegate.reset();
        pf::RunLoop::main().runUntilIdle();
        LoopbackWorld::TearDown();
    }
    MainViewController* main() const {
        return dynamic_cast<MainViewController*>(delegate->navigationController->topViewController().get());
    }
    static bool iconsArrived(const MainBottomView& grid) {
        return !grid.btns.empty() && std::all_of(grid.btns.begin(), grid.btns.end(), [](const auto& tile) {
            return tile->imageView->image() && tile->imageView->image() != tile->imageView->placeHolder();
        });
    }

    std::shared_ptr<AppDelegate> delegate;
    HeadlessWalkOptions options;
};

TEST_F(HomeScreen, TheSampleLearnersModulesBandAndLoginLog) {
    const auto walked = walkToMainScreen(*delegate->window(), *delegate->navigationController, options);
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    auto* home = main();
    ASSERT_NE(home, nullptr);
    const auto& grid = *home->scrollView->bottomView;
    ASSERT_EQ(grid.btns.size(), 8u);
    EXPECT_EQ(grid.btns[0]->title, "学习中心");
    EXPECT_TRUE(waitFor([&] { return iconsArrived(grid); })) << "every module's icon from the server";
    EXPECT_EQ(grid.bottomLabel->text(), "新员工入职培训 · 培训中心");
    ASSERT_NE(home->centerConfig->centerView, nullptr);
    EXPECT_EQ(home->centerConfig->tmpLabel->text(), "6°C");
    EXPECT_TRUE(home->wheelCollectionViewController->view()->hidden()) << "this project has no carousel";

    const auto logs = server.receivedAt("/v1/37/user/adduserloginlog");
    ASSERT_GE(logs.size(), 1u);
    EXPECT_EQ(logs.back().formValue("terminalType"), "2");
    EXPECT_EQ(logs.back().formValue("appInfo"), "Version 320");

    pf::ui::tap(*grid.btns[0]->btn);
    ASSERT_TRUE(waitFor([this] {
        return dynamic_cast<CourseCenterVCViewController*>(delegate->navigationController->topViewController().get()) &&
               !delegate->navigationController->isTransitioning();
    }));
    auto* centre = dynamic_cast<CourseCenterVCViewController*>(delegate->navigationController->topViewController().get());
    EXPECT_EQ(centre->navigationView()->m_titleLabel()->text(), "学习中心");
    EXPECT_EQ(centre->firstLevelId, 101);
}

TEST_F(HomeScreen, TheOtherProjectBringsTheCarouselAndTheSlogans) {
    ASSERT_TRUE(walkToMainScreen(*delegate->window(), *delegate->navigationController, options).reachedMain);
    auto choice = pf::fw::makeBoard<ProjectViewController>();
    choice->setFromSetting(true);
    delegate->navigationController->pushViewController(choice, false);
    ASSERT_TRUE(waitFor([&] { return choice->mTableView && choice->mTableView->numberOfRowsInSection(0) == 2; }));
    pf::ui::tap(*choice->mTableView->cellForRowAtIndexPath({0, 1}));
    pf::ui::tap(*choice->navigationView()->m_rightBtn());
    if (pf::ui::AlertCenter::shared().top()) pf::ui::AlertCenter::shared().pressButton("确 定");
    ASSERT_TRUE(waitFor([this] {
        auto* home = main();
        return home && home->wheelCollectionViewController && !home->wheelCollectionViewController->view()->hidden() &&
               !home->wheelCollectionViewController->dataArray.empty();
    })) << "the carousel of the project that asks for it";
    auto& carousel = *main()->wheelCollectionViewController;
    EXPECT_EQ(carousel.dataArray.size(), 5u) << "four articles and the leading copy";
    EXPECT_TRUE(waitFor([&] {
        auto cell = std::dynamic_pointer_cast<WheelCollectionViewCell>(
            carousel.collectionView->cellForItemAtIndexPath(pf::ui::IndexPath::indexPathForItem(1, 0)));
        return cell && cell->imgView->image() != cell->imgView->placeHolder();
    })) << "the first article's cover from the server";
    ASSERT_NE(main()->centerConfig->centerView, nullptr);
    EXPECT_EQ(main()->centerConfig->centerView->array[0]->text(), "全面从严治党");
    EXPECT_EQ(main()->scrollView->bottomView->btns.size(), 3u);
}

}  // namespace
