/*
 * Queues a set of sample downloads, shows them on the shelf screen and draws that screen while
 * they run, after they have ended and with a row tapped in select mode. Afterwards it draws rows
 * and round buttons in fixed states from views built only for the picture, since a real run does
 * not pass through all of them at a chosen moment. The tasks must be queued before the screen is
 * pushed for its first picture to show them. The result counts as shown only when the end is
 * reached.
 */
#include "app/client/download/DownloadsWalk.h"

#include "app/client/SampleRecords.h"
#include "app/client/ShotSteps.h"
#include "app/client/download/DownloadShelfScreen.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/download/view/DownloadFinishCell.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

namespace {



// Only status 0 and 1 count, so a task that has failed or stands paused does not hold up the walk.
bool anyRunning() {
    for (const auto& t : QLDownloadManage::sharedInstance().getDownloadList())
        if (t->status == 0 || t->status == 1) return true;
    return false;
}

// Each task has a fixed key and a list of addresses. The video lists two, the first of them
// missing, so it can only be completed from the second. The exercise passes groups of question ids
// where the others pass addresses: two in the first group, three in the second.
void addSampleTasks(const std::string& base) {
    auto& manager = QLDownloadManage::sharedInstance();
    const std::string area = base + "/downloads/";
    manager.addDownloadTask_KeyWithUerId("walk-guide", {area + "redirect/guide.pdf"}, "安全用电", "用电手册", 2);
    manager.addDownloadTask_KeyWithUerId("walk-notes", {area + "errorpage/notes.pdf"}, "安全用电", "课堂笔记", 2);
    manager.addDownloadTask_KeyWithUerId("walk-lesson", {area + "file/lesson.ths?pace=2"}, "安全用电", "离线课件", 2);
    manager.addQuestionDownloadTask_Key("walk-exercise", {"9101,9102", "9103,9104,9105"}, "安全用电", "课后练习",
                                        kSampleCourse);
    manager.addDownloadTask_KeyWithUerId(
        "walk-video", {area + "missing/lesson.mp4", area + "file/lesson.mp4?pace=4&drop=1200"}, "安全用电", "第一讲", 1);
}

std::string shootDownloads(pf::ui::View& view, const std::filesystem::path& shots, const std::string& file,
                  std::vector<std::string>& taken) {
    std::filesystem::create_directories(shots);
    // An empty answer from the renderer means the picture was written. Only then is the name
    // added, so the list holds no file that failed to be drawn.
    if (pf::render::Renderer::renderToPng(view, shots / file).empty()) taken.push_back(file);
    return file;
}

// A column of list rows in every status, half way, and a finished row, in or out of select mode.
std::shared_ptr<pf::ui::View> rowSampler(bool selectMode) {
    // Status 2 is left out because a finished task has a cell class of its own, added last. Seven
    // rows and that one make the eight the column has room for.
    const int statuses[] = {-1, 0, 1, 3, 5, 6, 7};
    auto column = pf::ui::make<pf::ui::View>(pf::ui::Rect{0, 0, 320, 64 * 8});
    column->setBackgroundColor(pf::ui::Color::whiteColor());
    double y = 0;
    for (int status : statuses) {
        auto cell = DownloadingCell::cellWithReuseIdentifier(DownloadingCell::kLayout);
        cell->setFrame({0, y, 320, DownloadingCell::heightOfCell()});
        cell->titleLab->setText("状态 " + std::to_string(status));
        cell->downloadSizeLab->setText("1.2M/2.4M");
        cell->setDownloadStatus(status);
        cell->setDownloadProgess(0.5);
        cell->setSelectMode(selectMode);
        // Only the row of status 1 is marked, so one picture shows both marked and unmarked rows.
        cell->setSelectStatus(status == 1 ? 2 : 1);
        column->addSubview(cell);
        y += DownloadingCell::heightOfCell();
    }
    auto finished = DownloadFinishCell::cellWithReuseIdentifier(DownloadFinishCell::kLayout);
    finished->setFrame({0, y, 320, DownloadFinishCell::heightOfCell()});
    finished->titleLab->setText("已完成");
    finished->subTitleLabel->setText("2.4M");
    finished->setSelectMode(selectMode);
    finished->setSelectStatus(2);
    column->addSubview(finished);
    return column;
}

// The round button in every state, half way.
std::shared_ptr<pf::ui::View> buttonSampler() {
    auto strip = pf::ui::make<pf::ui::View>(pf::ui::Rect{0, 0, 8 * 44 + 8, 56});
    strip->setBackgroundColor(pf::ui::Color::whiteColor());
    double x = 8;
    // From -1 to 6 there are eight states. With a step of 44 the last button starts at 316 and
    // ends at 356, inside the strip's 360.
    for (int state = -1; state <= 6; ++state) {
        auto circle = pf::ui::make<CircleProcessView>(pf::ui::Rect{x, 8, 40, 40});
        circle->setDownloadState(state);
        circle->setProcessValue(0.5);
        strip->addSubview(circle);
        x += 44;
    }
    return strip;
}

}  // namespace

DownloadsWalkResult walkDownloads(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                  const std::filesystem::path& shots, double limitSeconds) {
    DownloadsWalkResult result;
    addSampleTasks(AppConfig::shareInstance().httpUrlBase.value_or(""));
    auto screen = std::make_shared<DownloadShelfScreen>();
    navigation.pushViewController(screen, false);
    ShotSteps::settle(1.5);
    shootDownloads(window, shots, "downloads-running.png", result.shots);
    // The limit covers this wait alone. When it passes, the picture taken while running is still
    // returned with the failure.
    if (!pf::RunLoop::main().runUntil([] { return !anyRunning(); }, limitSeconds)) {
        result.failure = "the downloads did not end";
        return result;
    }
    // Longer than the shelf screen's one-second timer, so the round buttons get a tick to take on
    // their final state before they are drawn.
    ShotSteps::settle(1.2);
    shootDownloads(window, shots, "downloads-ended.png", result.shots);
    pf::ui::tap(*screen->editButton());
    auto rows = screen->table()->visibleCells();
    if (rows.empty()) {
        result.failure = "the downloads screen shows no rows";
        return result;
    }
    // Select mode was switched on just above, so this tap marks the row; outside select mode it
    // would do nothing. The second tap on the edit button leaves the mode and clears the mark.
    pf::ui::tap(*rows.back());
    ShotSteps::settle(0.3);
    shootDownloads(window, shots, "downloads-select.png", result.shots);
    pf::ui::tap(*screen->editButton());
    for (bool selectMode : {false, true})
        shootDownloads(*rowSampler(selectMode), shots, selectMode ? "download-rows-select.png" : "download-rows.png", result.shots);
    shootDownloads(*buttonSampler(), shots, "download-buttons.png", result.shots);
    navigation.popViewControllerAnimated(false);
    ShotSteps::settle(0.3);
    // Set only here, after the screen has been popped, so an early return leaves it false.
    result.shown = true;
    return result;
}
