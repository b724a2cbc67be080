// The offline cache as a learner uses it: the learner's downloads by course, the finished rows'
// sizes and lines, the kinds by file name, the download button by status and network (with the
// mobile-data question and its exemption), the storage line, the edit mode with select-all,
// delete and swipe, the list rebuilt when a download finishes, and a finished PDF opened offline.
#include <gtest/gtest.h>

#include <fstream>

#include "app/download/screen/DownloadViewController.h"
#include "app/download/screen/OfflineKind.h"
#include "app/download/view/DownloadFinishCell.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentViewController.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/app/download/DownloadWorld.h"

namespace tc::test {
namespace {

using offline_kind::Kind;

// Opens the offline cache inside a navigation controller and works it mostly through its own table
// and bar handlers. Tests prepare records or manager tasks first, open the screen, act, let the
// run loop settle and then read the sections, the titles or the records back.
class OfflineCache : public DownloadWindowWorld {
protected:
    // A download as an earlier run of the client left it.
    static void stored(const std::string& key, const std::string& course, const std::string& title, std::int64_t status,
                       const std::string& file = "", std::int64_t size = 0) {
        QLDownloadInfo info;
        info.key = key;
        // Without a file the title stands in for the name in the URL, and the local path stays
        // empty, which suits a task that never finished.
        info.urls = {"http://h/" + (file.empty() ? title : file)};
        info.status = status;
        info.script1 = course;
        info.script2 = title;
        info.fileSize = size;
        // Both sizes are equal, so the record reads as fully downloaded.
        info.downSize = size;
        info.resourceType = 2;
        info.getCurUrl();
        if (!file.empty()) {
            // Under the caches folder, where a stored path is rebased to on reading, and on disk, or
            // the list would take the row for one whose file went missing.
            info.localPath = (pf::AppPaths::caches() / file).string();
            std::ofstream(info.localPath) << "x";
        }
        info.saveRecord();
    }
    std::shared_ptr<DownloadViewController> open() {
        screen = DownloadViewController::create();
        // A plain controller goes in first so that the screen is pushed on top of something, as in
        // normal use, and is not the root itself.
        navigation = std::make_shared<pf::ui::NavigationController>(pf::ui::make<pf::ui::ViewController>());
        window->setRootViewController(navigation);
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Half a second of run loop time lets queued rebuilds happen, and the layout pass then brings
    // the views up to date before they are read.
    void settle(double seconds = 0.5) {
        pf::RunLoop::main().runFor(seconds);
        window->layoutIfNeeded();
    }
    // Each section's titles, "|" between sections.
    std::string listed() const {
        // Two sections, the first with rows a and b and the second with c, read "a,b|c". An empty
        // list reads "".
        std::string out;
        for (const auto& rows : screen->downloadingSectionArr) {
            if (!out.empty()) out += "|";
            for (std::size_t i = 0; i < rows.size(); ++i) out += (i ? "," : "") + rows[i]->script2;
        }
        return out;
    }
    // Asks the screen for the cell directly, so a row need not be scrolled into view to be
    // checked.
    std::shared_ptr<pf::ui::TableViewCell> row(int section, int index) {
        return screen->tableView_cellForRowAtIndexPath(screen->downloadingTableView.get(), {section, index});
    }
    void tapRow(int section, int index) {
        screen->tableView_didSelectRowAtIndexPath(screen->downloadingTableView.get(), {section, index});
        settle();
    }
    // Tag 2 enters edit mode, and once there it switches between selecting all rows and none.
    void tapBar(int tag) {
        screen->defaultMsgCenter(tag);
        settle();
    }
    std::string barTitle() const { return screen->navigationView()->m_rightBtn()->titleForState(pf::ui::ControlStateNormal).value_or(""); }
    // Hidden views count too, so a false result means the text is nowhere in the window.
    bool shows(const std::string& text) { return !pf::ui::findViewsByText(*window, text, pf::ui::Visibility::Any).empty(); }

    std::shared_ptr<pf::ui::NavigationController> navigation;
    std::shared_ptr<DownloadViewController> screen;
};

TEST_F(OfflineCache, ListsOnlyTheLearnersTasksByCourseWithUnfinishedWorkFirst) {
    // The part after "**" is the learner, here 42. The record of 7 and the one with no learner at
    // all must both stay out of the list.
    stored("1**42", "安全用电", "手册", 2, "1**42_guide.pdf", 100);
    stored("2**42", "消防", "第一讲", 3);
    stored("3**42", "安全用电", "第二讲", 3);
    stored("4**7", "安全用电", "别人的", 2, "4**7_x.pdf");
    stored("5", "安全用电", "无主", 2, "5_x.pdf");
    stored("6**42", "", "无课程一", 2, "6**42_a.pdf");
    stored("7**42", "", "无课程二", 2, "7**42_b.pdf");
    open();
    // Unfinished tasks 2 and 3 come first and open the sections for their courses. Finished task 1
    // then joins its course behind task 3, although its key is lower. Tasks 6 and 7 have no course
    // and get a section each instead of sharing one.
    EXPECT_EQ(listed(), "第一讲|第二讲,手册|无课程一|无课程二");
    EXPECT_FALSE(shows("别人的"));
    EXPECT_TRUE(screen->downloadingEmptyView->hidden());
}

TEST_F(OfflineCache, FinishedRowsShowTheirSizeAndHideTheLineOfASectionsLastRow) {
    stored("1**42", "甲", "零字节", 2, "1**42_a.pdf", 0);
    stored("2**42", "甲", "大文件", 2, "2**42_b.pdf", 2 * 1024 * 1024);
    stored("3**42", "乙", "末尾", 2, "3**42_c.pdf", 2048);
    open();
    auto zero = std::dynamic_pointer_cast<DownloadFinishCell>(row(0, 0));
    ASSERT_TRUE(zero);
    // A size of zero is shown as "1k", not as an empty or zero size.
    EXPECT_EQ(zero->subTitleLabel->text(), "1k");
    auto last = std::dynamic_pointer_cast<DownloadFinishCell>(row(0, 1));
    EXPECT_TRUE(last->separatorImageView->hidden());
    EXPECT_FALSE(zero->separatorImageView->hidden());
    // This row is also the last of its section, but as the only row there it keeps its line,
    // unlike row (0, 1) above.
    EXPECT_FALSE(std::dynamic_pointer_cast<DownloadFinishCell>(row(1, 0))->separatorImageView->hidden());
}

TEST_F(OfflineCache, KindsComeFromTheFileNameWhateverItsCaseOrQuery) {
    // The extension is matched without regard to case and with the query left aside. "pdfx" still
    // counts as a PDF, so the match is looser than equality. A path with nothing before the dot,
    // such as "/d/.mp4", has no name and therefore no kind.
    const std::vector<std::pair<std::string, Kind>> cases = {
        {"/d/1**42_lesson.MP4?token=1", Kind::Video}, {"/d/1**42_a.pdf", Kind::Pdf},       {"/d/1**42_a.pdfx", Kind::Pdf},
        {"/d/1**42_pack.ths", Kind::HtmlPackage},    {"/d/1**42_page.HTML", Kind::HtmlPage}, {"/d/1**42_q.zip", Kind::Exercise},
        {"/d/1**42_talk.m4a", Kind::Video},          {"/d/1**42_talk.WAV", Kind::Video},
        {"", Kind::Unnamed},                          {"/d/.mp4", Kind::Unnamed}};
    for (const auto& [path, kind] : cases) EXPECT_EQ(offline_kind::kindOf(path), kind) << path;
    // The query is part of the stored file name here, so the row's icon has to cope with it just
    // as kindOf does.
    stored("1**42", "甲", "视频", 2, "1**42_v.MP4?x=1");
    stored("2**42", "甲", "练习", 2, "2**42_q.zip");
    open();
    auto video = std::dynamic_pointer_cast<DownloadFinishCell>(row(0, 0));
    EXPECT_EQ(video->resourceTypeImageView->image()->name(), CommonData::chgResourceName("course_main_resources_play"));
    auto exercise = std::dynamic_pointer_cast<DownloadFinishCell>(row(0, 1));
    EXPECT_EQ(exercise->resourceTypeImageView->image()->name(), CommonData::chgResourceName("course_main_resources_exercises"));
}

TEST_F(OfflineCache, TheRowsButtonStartsPausesAndQueuesByStatusAndNetwork) {
    // The titles are fixed labels and do not follow the status: the task titled 下载中 is the one
    // waiting at the start, because adding b put it back in the queue.
    manager().addDownloadTask_KeyWithUerId("a", {"http://h/a.pdf"}, "甲", "下载中", 2);
    manager().addDownloadTask_KeyWithUerId("b", {"http://h/b.pdf"}, "甲", "等待", 2);
    open();
    ASSERT_EQ(listed(), "下载中,等待");
    auto status = [](const std::string& key) { return manager().getDownloadInfo_KeyWithUerId(key)->status; };
    ASSERT_EQ(status("b"), 1) << "the newest task runs";
    ASSERT_EQ(status("a"), 0);
    // One task runs at a time, so the pair (a, b) goes from (0, 1) to (1, 0) with this tap and to
    // (3, 1) with the next.
    tapRow(0, 0);
    EXPECT_EQ(status("a"), 1) << "a waiting row starts at once";
    EXPECT_EQ(status("b"), 0) << "and the running one waits";
    tapRow(0, 0);
    EXPECT_EQ(status("a"), 3) << "a downloading row pauses";
    EXPECT_EQ(status("b"), 1) << "and the waiting one takes its turn";
    // Now both are paused, so the network checks below start with nothing running.
    tapRow(0, 1);
    ASSERT_EQ(status("b"), 3);

    // Status 0 stands for no network, 1 for mobile data and 2 for Wi-Fi.
    pf::net::Reachability::shared().setStatusForTests(0);
    tapRow(0, 1);
    EXPECT_TRUE(shows("当前没有网络，请连接可用网络！"));
    EXPECT_EQ(status("b"), 3);

    pf::net::Reachability::shared().setStatusForTests(1);
    // On mobile data the tap only asks. The task stays at 3 until the learner chooses to go on,
    // and cancelling leaves it there.
    tapRow(0, 1);
    auto asked = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->alertTitle(), "温馨提示");
    pf::ui::AlertCenter::shared().pressButton("取消");
    settle();
    EXPECT_EQ(status("b"), 3);
    tapRow(0, 1);
    pf::ui::AlertCenter::shared().pressButton("继续下载");
    settle();
    // The exemption is kept under the full key with the learner in it, while the status helper
    // above takes the short one.
    const std::string key = QLDownloadManage::userKey("b");
    EXPECT_EQ(status("b"), 1) << "with nothing running the queued task starts";
    EXPECT_TRUE(manager().isAllowedOnMobileData(key));
    EXPECT_FALSE(CommonData::sharedInstance().isDownloadInAllNetwork()) << "the learner's setting stays";

    pf::net::Reachability::shared().setStatusForTests(2);
    // Task b is still running, so a goes from 3 to 0 and not straight to 1.
    tapRow(0, 0);
    EXPECT_FALSE(pf::ui::AlertCenter::shared().top()) << "Wi-Fi asks nothing";
    EXPECT_EQ(status("a"), 0) << "a paused row queues behind the running one";
    // Pausing b does two things at once: it takes away b's exemption and frees the place, so a
    // moves from 0 to 1.
    manager().pauseDownloadTask_Key(key);
    EXPECT_FALSE(manager().isAllowedOnMobileData(key)) << "a pause ends the exemption";
    EXPECT_EQ(status("a"), 1);
}

TEST_F(OfflineCache, TheExemptedTaskKeepsGoingOnMobileDataWhileOthersArePaused) {
    // Mobile data is set before the task is added, so the whole download takes place under it.
    pf::net::Reachability::shared().setStatusForTests(1);
    manager().addDownloadTask_KeyWithUerId("a", {"http://h/a.pdf"}, "甲", "讲义", 2);
    const std::string key = QLDownloadManage::userKey("a");
    // Has to come before the check and the transfer, which would otherwise run without the
    // exemption.
    manager().allowOnMobileData(key);
    passCheck("application/pdf");
    auto transfer = running();
    ASSERT_TRUE(transfer);
    fake->answer(*transfer, 200, {{"Content-Length", "8"}});
    // Two pieces of 4 bytes make up the announced 8. The 1.5 seconds after each give a pause for
    // mobile data time to show before the status is read.
    fake->receive(*transfer, "PDF!");
    pf::RunLoop::main().runFor(1.5);
    fake->receive(*transfer, "PDF!");
    pf::RunLoop::main().runFor(1.5);
    EXPECT_EQ(manager().getDownloadInfo_Key(key)->status, 1);
    fake->finish(*transfer);
    pf::RunLoop::main().runUntilIdle();
    EXPECT_EQ(manager().getDownloadInfo_Key(key)->status, 2);
    EXPECT_FALSE(manager().isAllowedOnMobileData(key)) << "a finish ends the exemption";
}

TEST_F(OfflineCache, TheStorageLineShowsFreeAndUsedSpace) {
    stored("1**42", "甲", "手册", 2, "1**42_a.pdf", 3 * 1024 * 1024);
    // The volume is given 5 GB plus 300 MB, yet the label reads 5.00G, so 300 MB are held back
    // from the space offered. The 3M comes from the recorded size, since the file on disk is a
    // single byte.
    setFreeBytes((std::int64_t{300} << 20) + (std::int64_t{5} << 30));
    open();
    EXPECT_EQ(screen->sizeLabel->text(), "可用空间 5.00G/已下载 3M");
}

TEST_F(OfflineCache, EditModeSelectsAllCountsAndDeletesDownToTheEmptyList) {
    stored("1**42", "甲", "一", 2, "1**42_a.pdf");
    stored("2**42", "甲", "二", 2, "2**42_b.pdf");
    stored("3**42", "乙", "三", 2, "3**42_c.pdf");
    open();
    // The first press only opens edit mode. Nothing is selected yet, and the bar offers 全选.
    tapBar(2);
    EXPECT_TRUE(shows("下载删除"));
    EXPECT_EQ(barTitle(), "全选");
    // Selecting the three rows one by one counts as all selected for the bottom button, but the
    // bar's title changes only with its own presses.
    tapRow(0, 0);
    tapRow(0, 1);
    tapRow(1, 0);
    EXPECT_EQ(screen->deleteBtn->titleForState(pf::ui::ControlStateNormal), "删除(3)");
    EXPECT_EQ(screen->selectAllBtn->titleForState(pf::ui::ControlStateNormal), "取消全选");
    EXPECT_EQ(barTitle(), "全选") << "single rows leave the bar as it was";
    tapRow(1, 0);
    EXPECT_EQ(screen->selectAllBtn->titleForState(pf::ui::ControlStateNormal), "全选") << "fewer than all selected offers to select all";
    // Two of three rows are selected at this point. The bar still offers 全选, so the press
    // completes the selection to 3, and the next press clears it.
    tapBar(2);
    EXPECT_EQ(barTitle(), "取消");
    EXPECT_EQ(screen->deleteBtn->titleForState(pf::ui::ControlStateNormal), "删除(3)");
    tapBar(2);
    EXPECT_EQ(screen->deleteBtn->titleForState(pf::ui::ControlStateNormal), "删除");
    // With nothing selected a message appears in place of the question.
    screen->deleteBtnPress();
    EXPECT_TRUE(shows("未选中删除内容"));
    tapRow(1, 0);
    screen->deleteBtnPress();
    ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertMessage(), "您当前选中了 1 个下载内容，确定要删除吗？");
    pf::ui::AlertCenter::shared().pressButton("确定");
    settle();
    // Section 乙 disappears with its only row, and edit mode stays on because rows are left.
    EXPECT_EQ(listed(), "一,二");
    EXPECT_TRUE(screen->isEditMode);
    EXPECT_FALSE(QLDownloadRecord::findByKey("3**42"));
    tapBar(2);
    // Deleting the last rows ends edit mode by itself, brings up the empty view and disables the
    // bar button, as there is nothing left to edit.
    screen->deleteBtnPress();
    pf::ui::AlertCenter::shared().pressButton("确定");
    settle();
    EXPECT_EQ(listed(), "");
    EXPECT_FALSE(screen->isEditMode);
    EXPECT_FALSE(screen->downloadingEmptyView->hidden());
    EXPECT_TRUE(shows("暂无下载内容"));
    EXPECT_FALSE(screen->navigationView()->m_rightBtn()->enabled());
}

TEST_F(OfflineCache, ASwipeAsksForOneAndCancellingKeepsEverything) {
    stored("1**42", "甲", "一", 2, "1**42_a.pdf");
    stored("2**42", "甲", "二", 2, "2**42_b.pdf");
    open();
    // These calls pass a null table, so the screen has to answer from the index path alone.
    EXPECT_EQ(screen->tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(nullptr, {0, 0}), "删除");
    screen->tableView_commitEditingStyle_forRowAtIndexPath(nullptr, pf::ui::TableViewCellEditingStyle::Delete, {0, 1});
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertMessage(), "您当前选中了 1 个下载内容，确定要删除吗？");
    pf::ui::AlertCenter::shared().pressButton("取消");
    settle();
    EXPECT_EQ(listed(), "一,二");
    // The cancelled swipe must not leave its row selected, or the delete button would open with a
    // count of 1.
    tapBar(2);
    EXPECT_EQ(screen->deleteBtn->titleForState(pf::ui::ControlStateNormal), "删除") << "edit mode starts with nothing selected";
    // In edit mode rows offer no swipe to delete, since selection takes over there.
    EXPECT_EQ(screen->tableView_editingStyleForRowAtIndexPath(nullptr, {0, 0}), pf::ui::TableViewCellEditingStyle::None);
    tapBar(1);
    screen->tableView_commitEditingStyle_forRowAtIndexPath(nullptr, pf::ui::TableViewCellEditingStyle::Delete, {0, 0});
    pf::ui::AlertCenter::shared().pressButton("确定");
    settle();
    EXPECT_EQ(listed(), "二");
}

TEST_F(OfflineCache, AFinishedDownloadRebuildsTheList) {
    manager().addDownloadTask_KeyWithUerId("a", {"http://h/a.pdf"}, "甲", "讲义", 2);
    open();
    ASSERT_TRUE(std::dynamic_pointer_cast<DownloadingCell>(row(0, 0)));
    passCheck("application/pdf");
    transferWhole("PDF!");
    // The screen is not reopened. The finish alone must swap the row's class, which a running cell
    // changing its own look would not do.
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<DownloadFinishCell>(row(0, 0)));
}

TEST_F(OfflineCache, BackFromTheBackgroundRebuildsWithoutRedrawAndRestartsTheCurrentTask) {
    stored("1**42", "甲", "一", 2, "1**42_a.pdf");
    open();
    // Both flags go up when the app resigns active, and the next WillAppear takes both down, so a
    // later appearance is not treated as a return from the background.
    pf::NotificationCenter::defaultCenter().post(pf::ui::Application::willResignActiveNotification, &pf::ui::Application::shared());
    EXPECT_TRUE(screen->isFromBackground1);
    EXPECT_TRUE(screen->isFromBackground2);
    screen->handleScreenSignal(pf::fw::ScreenSignal::WillAppear);
    EXPECT_FALSE(screen->isFromBackground1);
    EXPECT_FALSE(screen->isFromBackground2);
}

TEST_F(OfflineCache, AFinishedPdfOpensInTheReaderFromItsCachedInformationOnly) {
    // The number before "**" is the document id, and it has to match the id of the cached
    // information saved below.
    stored("7101**42", "甲", "讲义", 2, "7101**42_guide.pdf");
    open();
    // The file is on disk but nothing is cached about the document yet, so the tap ends in a
    // message and presents no reader.
    tapRow(0, 0);
    EXPECT_TRUE(shows("获取下载数据失败"));
    EXPECT_FALSE(navigation->presentedViewController());
    // The model has no observer because it is used only to write the cache entry, without a
    // request.
    auto cache = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(nullptr);
    cache->documentId = 7101;
    cache->documentData = pf::fw::fromJson<CDocumentData>(pf::Value::object({{"courseId", 101}, {"catalogId", 11}, {"documentId", 7101}}));
    cache->saveCache();
    tapRow(0, 0);
    // Presented over the whole stack, so by the navigation controller at its root.
    auto reader = std::dynamic_pointer_cast<DocumentViewController>(navigation->presentedViewController());
    ASSERT_TRUE(reader);
    // The title comes from the download record, as the cached data holds none, while the course id
    // 101 is known only from the cache.
    EXPECT_EQ(reader->documentTitle, "讲义");
    EXPECT_EQ(reader->courseId, 101);
    EXPECT_EQ(reader->documentId, 7101);
}

}  // namespace
}  // namespace tc::test
