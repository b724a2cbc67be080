/*
 * Runs real downloads through the manager and checks that the shelf screen follows them, both in
 * its table rows and in its round buttons. A test adds tasks, opens the screen in a window, taps
 * controls and then compares the manager's status with what is shown. Cells and circles are
 * fetched again after a tap, so no check depends on an old view surviving a reload.
 */
#include <gtest/gtest.h>

#include "app/client/download/DownloadShelfScreen.h"
#include "app/download/view/DownloadFinishCell.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/app/download/DownloadWorld.h"

namespace tc::test {
namespace {

class DownloadShelfScreenTest : public DownloadWindowWorld {
protected:
    void open() {
        screen = std::make_shared<DownloadShelfScreen>();
        window->setRootViewController(screen);
        // The loop has to drain before layout, so that work queued by showing the screen is done
        // when the rows are read.
        pf::RunLoop::main().runUntilIdle();
        window->layoutIfNeeded();
    }
    std::vector<std::shared_ptr<pf::ui::TableViewCell>> rows() const { return screen->table()->visibleCells(); }
    std::shared_ptr<DownloadShelfScreen> screen;
};

TEST_F(DownloadShelfScreenTest, RowsButtonsAndSelectModeThroughTheScreen) {
    // This task is carried to its end before the second is added, which leaves one finished and
    // one running for the screen to show.
    manager().addDownloadTask_KeyWithUerId("done", {"http://h/done.pdf"}, "课", "手册", 2);
    passCheck("application/pdf");
    transferWhole("PDF!");
    manager().addDownloadTask_KeyWithUerId("video", {"http://h/v.mp4"}, "课", "第一讲", 1);
    open();
    auto shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    // The running task comes first although it was added last.
    auto running = std::dynamic_pointer_cast<DownloadingCell>(shown[0]);
    ASSERT_TRUE(running);
    EXPECT_TRUE(std::dynamic_pointer_cast<DownloadFinishCell>(shown[1]));
    EXPECT_FALSE(pf::ui::findViewsByText(*window, "正在下载").empty());
    EXPECT_FALSE(pf::ui::findViewsByText(*window, "手册").empty());

    // The first tap pauses the task (1 to 3) and the second resumes it (3 to 1).
    pf::ui::tap(*running->downloadBtn);
    EXPECT_EQ(manager().getDownloadInfo_KeyWithUerId("video")->status, 3);
    EXPECT_FALSE(pf::ui::findViewsByText(*window, "暂停").empty());
    pf::ui::tap(*std::dynamic_pointer_cast<DownloadingCell>(rows()[0])->downloadBtn);
    EXPECT_EQ(manager().getDownloadInfo_KeyWithUerId("video")->status, 1);

    // The mode set on the screen must reach both row types: the running row's title moves to 55
    // and the finished row's container to 40.
    pf::ui::tap(*screen->editButton());
    EXPECT_TRUE(screen->selectMode());
    auto inSelect = std::dynamic_pointer_cast<DownloadingCell>(rows()[0]);
    EXPECT_TRUE(inSelect->downloadBtn->hidden());
    EXPECT_EQ(inSelect->titleLab->frame().x(), 55);
    EXPECT_EQ(std::dynamic_pointer_cast<DownloadFinishCell>(rows()[1])->containerView->frame().x(), 40);
    EXPECT_FALSE(pf::ui::findViewsByText(*window, "完成").empty());
}

TEST_F(DownloadShelfScreenTest, ARoundButtonTappedThroughItsStates) {
    manager().addDownloadTask_KeyWithUerId("video", {"http://h/v.mp4"}, "课", "第一讲", 1);
    open();
    ASSERT_EQ(screen->circles().size(), 1u);
    auto circle = screen->circles()[0];
    EXPECT_EQ(circle->downloadState, 1);
    pf::ui::tap(*circle->btnDownload);
    EXPECT_EQ(manager().getDownloadInfo_KeyWithUerId("video")->status, 3);
    circle = screen->circles()[0];
    EXPECT_EQ(circle->downloadState, 3);
    pf::ui::tap(*circle->btnDownload);
    circle = screen->circles()[0];
    EXPECT_EQ(circle->downloadState, 1);
    // The file check has to pass before there is a transfer to answer.
    passCheck("video/mp4");
    auto transfer = fake->running();
    fake->answer(*transfer, 200, {{"Content-Length", "10"}});
    // 5 of the 10 announced bytes give a ring end of 0.5 once the screen has had a second to
    // refresh.
    fake->receive(*transfer, "12345");
    pf::RunLoop::main().advance(1.0);
    EXPECT_DOUBLE_EQ(screen->circles()[0]->frontLayer->strokeEnd, 0.5);
    fake->receive(*transfer, "67890");
    fake->finish(*transfer);
    // The circle reaches state 2 from the finished transfer alone, without a tap.
    pf::RunLoop::main().advance(1.0);
    EXPECT_EQ(screen->circles()[0]->downloadState, 2);

}

}  // namespace
}  // namespace tc::test
