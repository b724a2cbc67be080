/*
 * Checks the two kinds of download row on their own, without a screen around them: one for a task
 * still in progress and one for a finished file. Most tests push a status, a fraction or a select
 * mode into a cell and read back texts, colours, images and frames. The others bind the cell to a
 * task held by the manager and move the run loop's clock, since the running row refreshes itself
 * from a timer. That timer's life is tested too: which statuses end it, how the app's activity
 * affects it, and that it ends with the cell.
 */
#include <gtest/gtest.h>

#include "app/download/model/QLDownloadManage.h"
#include "app/download/view/DownloadFinishCell.h"
#include "app/download/view/DownloadingCell.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "tests/app/download/DownloadWorld.h"

namespace tc::test {
namespace {

// Compares the image itself and not its pixels, so it relies on Image::named giving an equal
// result when asked twice for one name.
bool showsImage(const pf::ui::ImageView& view, const std::string& name) {
    return view.image() && view.image() == pf::ui::Image::named(CommonData::chgResourceName(name));
}

class DownloadCellsTest : public DownloadWorld {
protected:
    std::shared_ptr<DownloadingCell> cell = DownloadingCell::cellWithReuseIdentifier(DownloadingCell::kLayout);
    // The key doubles as the file name and the title, so one letter is enough to tell tasks apart.
    void add(const std::string& key) { manager().addDownloadTask_Key(key, {"http://h/" + key + ".mp4"}, "课", key, 1); }
};

TEST_F(DownloadCellsTest, StatusTable) {
    struct Case {
        std::int64_t status;
        std::string text;
        std::uint32_t colour;
        const char* button;
    };
    // One cell goes through all rows in turn, so each row also proves that the status before it
    // left nothing behind: 9 after 6 must turn the red text grey again and drop the button image.
    // A null button means no image is expected.
    const Case cases[] = {
        {-1, "未下载", 0x999999, "download_start"},
        {0, "等待中", 0x999999, "download_wait"},
        {1, "正在下载", 0x999999, "download_start"},
        {2, "", 0x999999, nullptr},
        {3, "暂停", 0x999999, "download_pause"},
        {4, "网络不给力，请稍后重试", 0xD62626, "download_resume"},
        {5, "网络不给力，请稍后重试", 0xD62626, "download_resume"},
        {6, "文件不存在,请点击重新下载", 0xD62626, "download_resume"},
        {9, "", 0x999999, nullptr},
    };
    for (const auto& c : cases) {
        cell->setDownloadStatus(c.status);
        EXPECT_EQ(cell->subTitleLab->text(), c.text) << c.status;
        EXPECT_EQ(cell->subTitleLab->textColor, pf::ui::Color::hex(c.colour)) << c.status;
        auto image = cell->downloadBtn->imageForState(pf::ui::ControlStateNormal);
        if (c.button)
            EXPECT_EQ(image, pf::ui::Image::named(CommonData::chgResourceName(c.button))) << c.status;
        else
            EXPECT_FALSE(image) << c.status;
        // 12 + 40 / 2 = 32, half of the 64 point row.
        EXPECT_EQ(cell->downloadBtn->frame(), (pf::ui::Rect{15, 12, 40, 40})) << "centred on the row's height";
        EXPECT_EQ(cell->progressView->image() == nullptr, c.status == 2) << c.status;
    }
}

TEST_F(DownloadCellsTest, ProgressBarEmptyHalfAndFull) {
    // The full bar is 322 wide, 2 more than twice the halfway width of 160, so the end value can't
    // be worked out from the middle one.
    for (auto [fraction, width] : {std::pair{0.0, 0.0}, {0.5, 160.0}, {1.0, 322.0}}) {
        cell->setDownloadProgess(fraction);
        EXPECT_DOUBLE_EQ(cell->progressView->frame().width(), width);
    }
}

TEST_F(DownloadCellsTest, SelectModeMovesTheTextsAndHidesTheControls) {
    cell->setSelectMode(true);
    EXPECT_FALSE(cell->selectImageView->hidden());
    EXPECT_TRUE(cell->downloadBtn->hidden());
    EXPECT_TRUE(cell->progressView->hidden());
    EXPECT_EQ(cell->titleLab->frame().x(), 55);
    // 15 + 305 reaches the right edge at 320, and 63 + 1 the bottom of the 64 point row.
    EXPECT_EQ(cell->separatorImageView->frame(), (pf::ui::Rect{15, 63, 305, 1}));
    cell->setSelectStatus(2);
    EXPECT_TRUE(showsImage(*cell->selectImageView, "download_select_hover.png"));
    // 7 is no known select status, and the picture chosen by 2 is still showing after it.
    cell->setSelectStatus(7);
    EXPECT_TRUE(showsImage(*cell->selectImageView, "download_select_hover.png"));
    cell->setSelectMode(false);
    EXPECT_EQ(cell->subTitleLab->frame().x(), 65);
    EXPECT_TRUE(cell->selectImageView->hidden());

    auto finished = DownloadFinishCell::cellWithReuseIdentifier("anything");
    ASSERT_TRUE(finished);
    finished->setSelectMode(true);
    EXPECT_EQ(finished->containerView->frame().x(), 40);
    // The container moves right by 40 and ends at 320, which leaves room for the select mark on
    // its left.
    EXPECT_EQ(finished->containerView->frame().width(), 280);
    EXPECT_FALSE(finished->selectImageView->hidden());
    EXPECT_EQ(DownloadFinishCell::heightOfCell(), 60);
    EXPECT_EQ(DownloadingCell::heightOfCell(), 64);
}

TEST_F(DownloadCellsTest, PollStopsForEndedStatusesAndWhileInactive) {
    add("A");
    auto info = manager().getDownloadInfo_Key("A");
    cell->setDownloadInfo(*info);
    EXPECT_TRUE(cell->idleTimer);
    for (std::int64_t status : {2, 3, 4, 5}) {
        // The status is written straight into the task object and the cell is bound again, so no
        // download has to reach these states.
        info->status = status;
        cell->setDownloadInfo(*info);
        EXPECT_FALSE(cell->idleTimer) << status;
    }
    info->status = 6;
    cell->setDownloadInfo(*info);
    EXPECT_TRUE(cell->idleTimer) << "a missing file keeps being polled";
    auto* app = &pf::ui::Application::shared();
    pf::NotificationCenter::defaultCenter().post(pf::ui::Application::willResignActiveNotification, app);
    EXPECT_FALSE(cell->idleTimer);
    pf::NotificationCenter::defaultCenter().post(pf::ui::Application::didBecomeActiveNotification, app);
    // Becoming active does not restart the poll at once: it is still off after 1.9 seconds and
    // back by 2.1.
    pf::RunLoop::main().advance(1.9);
    EXPECT_FALSE(cell->idleTimer);
    pf::RunLoop::main().advance(0.2);
    EXPECT_TRUE(cell->idleTimer);
}

TEST_F(DownloadCellsTest, AReleasedCellStopsItsPollAndSaysSo) {
    add("A");
    cell->setDownloadInfo(*manager().getDownloadInfo_Key("A"));
    // A weak pointer, so the test itself does not keep the timer alive. Either a destroyed timer
    // or an invalidated one passes below.
    std::weak_ptr<pf::Timer> timer = cell->idleTimer;
    // The capture has to start before the cell is released, as the line looked for is logged
    // during destruction.
    pf::DebugSinkCapture capture;
    cell.reset();
    EXPECT_FALSE(timer.lock() && timer.lock()->isValid());
    bool said = false;
    for (const auto& line : capture.lines()) said |= line.find("<DownloadingCell: A**") != std::string::npos ||
                                                      line.find("dealloc") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(DownloadCellsTest, ATaskFinishingUnderAShownRowTurnsItIntoAFinishedRow) {
    add("A");
    cell->setDownloadInfo(*manager().getDownloadInfo_Key("A"));
    EXPECT_EQ(cell->subTitleLab->text(), "正在下载");
    EXPECT_FALSE(cell->downloadSizeLab->hidden());
    passCheck("video/mp4");
    transferWhole(std::string(2048, 'v'));
    // The cell is not bound again after the transfer. Its own poll has to notice the finish within
    // this second.
    pf::RunLoop::main().advance(1.0);
    // 2048 bytes / 1024 gives "2.0K", and the size takes the place of the status text.
    EXPECT_EQ(cell->subTitleLab->text(), "2.0K");
    EXPECT_FALSE(cell->downloadBtn->imageForState(pf::ui::ControlStateNormal));
    EXPECT_TRUE(cell->downloadSizeLab->hidden());
    // The title moves to x = 15, where the download button began.
    EXPECT_EQ(cell->titleLab->frame().x(), 15);
}

}  // namespace
}  // namespace tc::test
