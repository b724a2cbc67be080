// The catalogue's row cells: type titles and icons, size texts, download states with the failure
// mark, the once-a-second following of a task, taps on the download button and the name's font.
#include <gtest/gtest.h>

#include "app/course/view/catalog/CourseMainHeaderCell.h"
#include "app/course/view/catalog/CourseMainResourseCell.h"
#include "app/download/model/QLDownloadManage.h"
#include "platform/framework/ActiveObject.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewController.h"
#include "tests/app/course/CourseTestSupport.h"

using namespace course_test;
using Rows = CourseMainResourseCell::Rows;

namespace {

// Builds a row the way the page gets one, by mapping a JSON resource. Status is written afterwards
// so that a test can also leave it empty, and cellType is set by hand.
std::shared_ptr<CourseCatalogAllEntity> row(std::int64_t id, std::int64_t type, const char* title, double duration,
                                            std::int64_t size, std::optional<std::int64_t> status = 1) {
    auto record = pf::fw::fromJson<CourseCatalogAllEntity>(resource(id, type, title, duration, size, 0));
    record->Status = status;
    record->cellType = "1";
    return record;
}

// Records the ids of download and preview taps. The type is ignored, so these tests say nothing
// about the type passed on.
class Taps : public CourseMainResourseCellDelegate {
public:
    void resourseCellDownloadClick(CourseMainResourseCell&, std::int64_t id, std::int64_t) override { downloads.push_back(id); }
    void visitPreviewBtnPress(CourseMainResourseCell&, std::int64_t id, std::int64_t) override { previews.push_back(id); }
    std::vector<std::int64_t> downloads, previews;
};

class CourseCellsTest : public CourseFixture {
protected:
    void SetUp() override {
        CourseFixture::SetUp();
        host = pf::ui::make<pf::ui::ViewController>();
        window->setRootViewController(host);
        cell = CourseMainResourseCell::loadFromLayout();
        cell->delegate = taps;
        host->view()->addSubview(cell);
    }
    // The cell goes before the download manager is reset, because its timer may still be following
    // a task there. The reset itself is needed as the manager is shared: a leftover task for id 1
    // would show up in the next test.
    void TearDown() override {
        cell.reset();
        host.reset();
        QLDownloadManage::resetForTests();
        CourseFixture::TearDown();
    }
    // Puts a task straight into the manager's lists without downloading anything. The key comes
    // from userKey, so the cell finds the task by resource id. With the default sizes it stands at
    // 250 of 1000, or 25%.
    std::shared_ptr<QLDownloadInfo> task(std::int64_t id, std::int64_t status, std::int64_t size = 1000, std::int64_t done = 250) {
        auto info = std::make_shared<QLDownloadInfo>();
        info->key = QLDownloadManage::userKey(std::to_string(id));
        info->status = status;
        info->fileSize = size;
        info->downSize = done;
        auto& manager = QLDownloadManage::sharedInstance();
        // Status 2 means finished and goes to its own list; a task with another status is entered
        // both as a download and as a current one.
        if (status == 2) manager.m_finishArr.push_back(info);
        else {
            manager.m_downloadArr.push_back(info);
            manager.m_curDownloadArr.push_back(info);
        }
        return info;
    }
    void fill(const Rows& rows, int at = 0, std::int64_t status = 0) { cell->fillData(rows, {0, at}, status, false); }
    // A cell without a timer and one whose timer has been invalidated both count as not polling.
    bool polling() const { return cell->idleTimer && cell->idleTimer->isValid(); }

    std::shared_ptr<pf::ui::ViewController> host;
    std::shared_ptr<CourseMainResourseCell> cell;
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(CourseCellsTest, TypeButtonShowsLengthOrCountByType) {
    // Type 1 shows minutes and seconds: 125 gives 02:05, and 7200 gives 120:00 because minutes do
    // not roll over into hours. Type 2 cuts 4.6 down to 4. Types 4 and 7 show the size instead, so
    // the last entry gives 3 despite its duration of 30.
    struct Case {
        std::int64_t type;
        double duration;
        std::int64_t size;
        const char* title;
        const char* icon;
    } const cases[] = {
        {1, 125, 0, "02:05", "course_main_resources_play"},
        {1, 7200, 0, "120:00", "course_main_resources_play"},
        {2, 4.6, 0, "4", "course_main_resources_doc"},
        {4, 0, 5, "5", "course_main_resources_exercises"},
        {7, 30, 3, "3", "course_main_resources_exercises"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // One cell is filled again for each case, so a title or icon left over from the previous
        // case would show up as well.
        fill({row(1, c.type, "名", c.duration, c.size)});
        EXPECT_EQ(cell->btnResources->currentTitle(), c.title);
        EXPECT_EQ(cell->btnResources->currentImage()->name(), c.icon);
        EXPECT_EQ(cell->type, c.type);
    }
}

TEST_F(CourseCellsTest, SizeTextOfAFinishedDownload) {
    // Zero is a case of its own and reads "1k". Below 1024 the text is in plain bytes, and 3 *
    // 1024 * 1024 / 2 bytes make exactly 1.5M.
    EXPECT_EQ(CourseMainResourseCell::sizeText(0), "1k");
    EXPECT_EQ(CourseMainResourseCell::sizeText(500), "500B");
    EXPECT_EQ(CourseMainResourseCell::sizeText(3 * 1024 * 1024 / 2), "1.5M");
    // The finished task has to exist before the cell is filled, as its size of 2048 bytes is what
    // the label shows as 2.0K.
    task(1, 2, 2048);
    fill({row(1, 1, "名", 1, 0)});
    EXPECT_FALSE(cell->sizeLabel->hidden());
    EXPECT_EQ(cell->sizeLabel->text(), "2.0K");
    fill({row(2, 1, "另一个", 1, 0)});
    EXPECT_TRUE(cell->sizeLabel->hidden()) << "a reused cell shows no size for a resource without a task";
}

TEST_F(CourseCellsTest, DownloadStatesAndTheFailureMark) {
    struct Case {
        std::int64_t status;
        const char* icon;
        bool failed;
    } const cases[] = {{-1, "Rcourse_download_normal", false}, {0, "Rcourse_download_pause", false},
                       {1, "Rcourse_download_start", false},   {3, "Rcourse_download_pause", false},
                       {2, "Rcourse_download_success", false}, {4, "Rcourse_download_error", true},
                       {6, "Rcourse_download_error", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        cell->setDownloadStatus(c.status);
        EXPECT_EQ(cell->circleProcessView->downloadState, c.status);
        // The mark belongs to 4 and 6 only; in the other states it has to be hidden.
        EXPECT_EQ(cell->failedLabel->hidden(), !c.failed);
    }
}

TEST_F(CourseCellsTest, FollowsAMovingTaskUntilItSettles) {
    auto info = task(1, 1, 1000, 250);
    fill({row(1, 1, "名", 1, 0)});
    EXPECT_TRUE(polling());
    EXPECT_EQ(cell->circleProcessView->percentLabel->text(), "25%");
    // Only the task changes and the cell is not filled again, so it has to notice on its own. The
    // wait is slightly longer than the one-second interval, and 500 of 1000 gives 50%.
    info->downSize = 500;
    settle(1.05);
    EXPECT_EQ(cell->circleProcessView->percentLabel->text(), "50%");
    // Once the task is finished the next tick has to show the size and end the timer, or the cell
    // would keep polling for nothing.
    info->status = 2;
    settle(1.05);
    EXPECT_FALSE(polling());
    EXPECT_FALSE(cell->sizeLabel->hidden());

    // Status 3 is followed too, since such a task can still move on.
    task(2, 3);
    fill({row(2, 1, "名", 1, 0)});
    EXPECT_TRUE(polling());
    // Resource 3 has no task, so reusing the cell for it must stop the timer started for resource
    // 2; otherwise the row would go on showing another resource's progress.
    fill({row(3, 1, "名", 1, 0)});
    EXPECT_FALSE(polling());
    EXPECT_EQ(cell->downloadKey, "3");
}

TEST_F(CourseCellsTest, PollingStopsWhenTheCellLeavesTheWindow) {
    task(1, 0);
    fill({row(1, 1, "名", 1, 0)});
    ASSERT_TRUE(polling());
    // The weak pointer shows whether anything still holds the cell after the test and the view
    // tree have let go. A timer or delayed call that owned it would keep it alive.
    std::weak_ptr<CourseMainResourseCell> weak = cell;
    cell->removeFromSuperview();
    EXPECT_FALSE(polling());
    cell.reset();
    // Two seconds leave room for a tick or other delayed work that might still be pending.
    settle(2);
    EXPECT_TRUE(weak.expired());
}

TEST_F(CourseCellsTest, DownloadTapsChangeTheStateAndLockTheCellASecond) {
    fill({row(5, 2, "名", 1, 0)});
    // The tap starts from a failed download, so it has to clear the failure mark as well as move
    // the state to 1.
    cell->setDownloadStatus(4);
    cell->circleProcessView->downloadClick();
    EXPECT_EQ(cell->circleProcessView->downloadState, 1);
    EXPECT_TRUE(cell->failedLabel->hidden());
    EXPECT_EQ(taps->downloads, (std::vector<std::int64_t>{5}));
    // The lock keeps a double tap from being handled as two. It has to be gone after a second.
    EXPECT_FALSE(cell->userInteractionEnabled);
    settle(1.05);
    EXPECT_TRUE(cell->userInteractionEnabled);
    cell->circleProcessView->downloadClick();
    // A tap on a running download moves it from 1 to 3.
    EXPECT_EQ(cell->circleProcessView->downloadState, 3);
    cell->setDownloadStatus(2);
    // Waiting out the lock first makes the next check meaningful: the tap on a finished download
    // is then ignored because of its state 2, and the count of reported taps stays at 2.
    settle(1.05);
    cell->circleProcessView->downloadClick();
    EXPECT_EQ(cell->circleProcessView->downloadState, 2);
    EXPECT_EQ(taps->downloads.size(), 2u);
}

// Where a finger lands on a row: anywhere within 22 points of the ring's middle downloads, and
// the type and length line is no button of its own (the row's selection takes it).
TEST_F(CourseCellsTest, FingerSizedDownloadTargetAndAPassiveTypeLine) {
    fill({row(5, 2, "名", 1, 0)});
    const auto& face = *cell->circleProcessView;
    // The middle of the ring is converted to the host view's coordinates because the taps below
    // are aimed at that view.
    const pf::ui::Point ring = face.convertPointTo({face.bounds().midX(), face.bounds().midY()}, host->view().get());
    struct Case {
        pf::ui::Point offset;
        bool downloads;
    };
    // The corner offsets of 20 by 20 lie about 28 points from the middle, so the target is a
    // square reaching 22 points each way and not a circle. The offset of 30 to the left falls
    // outside it.
    for (const Case c : {Case{{0, 0}, true}, Case{{-20, -20}, true}, Case{{20, 20}, true}, Case{{-30, 0}, false}}) {
        // Taps pile up in the recorder, so each case compares with the count before it.
        const auto before = taps->downloads.size();
        // The previous case may have locked the cell for a second, and a tap during that time
        // would not count.
        settle(1.05);
        auto* landed = pf::ui::tapAt(*host->view(), {ring.x + c.offset.x, ring.y + c.offset.y});
        EXPECT_EQ(landed == cell->circleProcessView->btnDownload.get(), c.downloads) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(taps->downloads.size() - before, c.downloads ? 1u : 0u) << c.offset.x << "," << c.offset.y;
    }
    const auto& type = *cell->btnResources;
    const pf::ui::Point line = type.convertPointTo({type.bounds().midX(), type.bounds().midY()}, host->view().get());
    auto* landed = pf::ui::tapAt(*host->view(), line);
    EXPECT_NE(landed, cell->btnResources.get());
    // The tap still has to land somewhere inside the cell, so that the row can be selected through
    // the type line.
    EXPECT_TRUE(landed && landed->isDescendantOf(cell.get()));
}

TEST_F(CourseCellsTest, LongNamesTakeTheSmallerFontUnderReuse) {
    // The long name comes first so that the short one has to bring the size back from 12 to 13; a
    // reused cell must not keep the smaller font.
    fill({row(1, 1, "一个非常非常非常非常非常非常非常长的资源名称", 1, 0)});
    EXPECT_EQ(cell->labName->font().pointSize(), 12);
    fill({row(1, 1, "短名", 1, 0)});
    EXPECT_EQ(cell->labName->font().pointSize(), 13);
    EXPECT_EQ(cell->labName->font().name(), "TrebuchetMS-Bold");
}

TEST_F(CourseCellsTest, PreviewOnlyForVisitorsOnOpenResources) {
    auto open = row(1, 1, "名", 1, 0);
    // Being open to guests is not enough: the button stays hidden until the user is a visitor as
    // well. That is read while filling, so the same row is filled a second time after the switch.
    open->GuestCanSee = 1;
    fill({open});
    EXPECT_TRUE(cell->visitPreviewBtn->hidden());
    VisitConfig::sharedInstance().setIsVisit(true);
    fill({open});
    EXPECT_FALSE(cell->visitPreviewBtn->hidden());
    pf::ui::tap(*cell->visitPreviewBtn);
    EXPECT_EQ(taps->previews, (std::vector<std::int64_t>{1}));
}

TEST_F(CourseCellsTest, TouchFeedbackTintsAndClears) {
    fill({row(1, 1, "名", 1, 0)});
    pf::ui::TouchSimulator touch(*window);
    // The simulator works on the window, so the point inside the cell is converted out of the
    // cell's own coordinates first.
    touch.down(cell->convertPointTo({100, 28}, nullptr));
    EXPECT_EQ(cell->backgroundColor(), pf::ui::Color::hex(0xE4E4E4));
    touch.up();
    // Letting go has to bring back the clear colour, or the row would stay tinted after the touch.
    EXPECT_EQ(cell->backgroundColor(), pf::ui::Color::clear());
}

TEST_F(CourseCellsTest, SubChapterCellShowsItsOrdinalAndTitle) {
    auto sub = CourseMainHeaderCell::loadFromLayout();
    auto heading = std::make_shared<CourseCatalogAllEntity>();
    heading->Title = "小节";
    // The ordinal is passed in by the caller and does not come from the row index, which is 0 here
    // while the label shows 2.
    sub->fillData({heading}, {0, 0}, 2);
    EXPECT_EQ(sub->labChapterNum->text(), "2");
    EXPECT_EQ(sub->labChapterNum->font().name(), "TrebuchetMS-Bold");
    EXPECT_EQ(sub->labChapter->text(), "小节");
    // With an empty list there is no row to show, so the cell has to keep its contents: the label
    // still reads 2 and not the 3 passed in.
    sub->fillData({}, {0, 0}, 3);
    EXPECT_EQ(sub->labChapterNum->text(), "2");
}

}  // namespace
