/*
 * Works through the sample course's resources on its page: a PDF in the panel and full screen, an
 * exercise in its states, a three-screen package and a run of downloads. Stages are chained with
 * &&, and each closes its panel before the next taps another row. Catalogue rows are found by
 * resource id through pathOf(), and download progress is read from the shared QLDownloadManage by
 * the same id. open() sets the page_ that the others rely on, and run() leaves the page even after
 * an early stop.
 */
#include "app/client/course/CourseResourcesWalk.h"

#include <memory>

#include "app/client/SampleRecords.h"
#include "app/client/ShotSteps.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/reader/view/DocumentViewController.h"
#include "app/reader/view/web/HtmlReadViewController.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

namespace {

constexpr std::int64_t kPdf = 7101, kExercise = 5101, kSlowVideo = 5007, kResourceThreeScreen = 7107, kLesson = 5003,
                       kFallbackLesson = 5004, kHtmlPage = 7104;

class CourseResourcesWalker : public StackSteps {
public:
    CourseResourcesWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : StackSteps(window, navigation, std::move(shots), "resources", limit) {}

    CourseResourcesWalkResult run() {
        if (open() && pdf() && practice() && threeScreen()) downloads();
        // An early stop can leave a reader or the answering screen above the page. popTo() clears
        // those first, so the last pop removes the course page itself.
        if (page_) {
            page_->closeBtnPress();
            popTo(page_.get());
            navigation_.popViewControllerAnimated(false);
        }
        settle();
        return {shots, failure};
    }

private:
    bool open() {
        auto course = std::make_shared<CourseListEntity>();
        course->CourseId = kSampleCourse;
        course->CourseTitle = "安全生产入门";
        course->LogoUrl = AppConfig::shareInstance().httpUrlBase.value_or("") + "/static/course_101.png";
        page_ = pf::fw::makeBoard<CourseMainViewController>();
        page_->setEntity(course);
        navigation_.pushViewController(page_, true);
        auto& table = *page_->tableViewCourseMain;
        // Waits for at least four sections and a nonzero state for 5001, so rows are not looked up
        // in a half-filled catalogue.
        if (!waitFor("the catalogue", [&] { return table.numberOfSections() > 3 && table.learnerStatus(5001) != 0; }))
            return false;
        settle(1.0);
        return true;
    }

    // Scans the sections in order and gives the first row that has this id and a Type; a row with
    // the same id but no Type is passed over. The third row of the second section comes back as
    // {1, 2}, and an unknown id as nullopt.
    std::optional<pf::ui::IndexPath> pathOf(std::int64_t id) const {
        auto& table = *page_->tableViewCourseMain;
        for (int section = 0; section < table.numberOfSections(); ++section) {
            const auto& rows = table.rowsOfSection(section);
            for (std::size_t row = 0; row < rows.size(); ++row)
                if (rows[row]->Id == id && rows[row]->Type) return pf::ui::IndexPath{section, static_cast<int>(row)};
        }
        return std::nullopt;
    }

    bool tapRow(std::int64_t id) {
        auto path = pathOf(id);
        if (!path) {
            failure = "the catalogue shows no resource " + std::to_string(id);
            return false;
        }
        auto& table = *page_->tableViewCourseMain;
        // The row is selected without animation or scrolling, then the table's selection handler
        // is called by hand, so the row need not be on screen for a touch to land on it.
        table.selectRowAtIndexPath(*path, false, pf::ui::TableViewScrollPosition::None);
        table.tableView_didSelectRowAtIndexPath(&table, *path);
        return true;
    }

    std::shared_ptr<DocumentViewController> embedded() const {
        // The cast gives null both when the panel is empty and when it shows another kind of
        // screen, so callers can poll it while the PDF loads.
        return std::dynamic_pointer_cast<DocumentViewController>(page_->currentResourseScreen);
    }

    bool pdf() {
        if (!tapRow(kPdf)) return false;
        shot("pdf-loading", 0.3);
        if (!waitFor("the PDF in the panel", [&] { return embedded() != nullptr; })) return false;
        // Kept to tell the old reader from the new one after full screen. Holding the pointer also
        // keeps the old object alive, so a new reader cannot turn up at the same address and pass
        // for it.
        auto first = embedded();
        shot("pdf-panel", 1.0);
        pf::NotificationCenter::defaultCenter().post(
            DocumentViewController::kMsgCenter, nullptr,
            pf::Value::object({{DocumentViewController::kMsgCenterKey, DocumentViewController::kSwitchOrientation}}));
        std::shared_ptr<DocumentViewController> full;
        // The condition stores what it finds in full, so full is non-null once the wait succeeds
        // and backTap() can be called on it.
        if (!waitFor("the PDF full screen", [&] {
                full = std::dynamic_pointer_cast<DocumentViewController>(navigation_.presentedViewController());
                return full != nullptr;
            }))
            return false;
        shot("pdf-fullscreen", 1.0);
        full->backTap();
        if (!waitFor("a fresh reader in the panel", [&] { return embedded() && embedded() != first; })) return false;
        shot("pdf-panel-again", 1.0);
        closePanel();
        return true;
    }

    bool practice() {
        if (!tapRow(kExercise)) return false;
        shot("practice-loading", 0.3);
        if (!waitFor("the practice panel's status", [&] { return page_->preView && page_->preView->exerciseStatus; }))
            return false;
        settle(0.5);
        // Copied before the loop below changes the status data, since the restoring step needs the
        // learner's own state.
        const std::int64_t answered = *page_->preView->exerciseStatus;
        shot("practice-" + std::to_string(answered));
        auto status = page_->practiceCenter->statusData();
        // Draws the remaining states by writing them into the practice centre's status data and
        // refreshing the preview. The learner's own state is skipped because it was just drawn:
        // with answered at 1 the shots are practice-1, then 0, 2 and 3. Without status data
        // nothing more is drawn.
        for (std::int64_t state : {0, 1, 2, 3}) {
            if (state == answered || !status) continue;
            status->Status = state;
            page_->updatePracticePreView();
            shot("practice-" + std::to_string(state), 1.0);
        }
        // Puts the state back before the button is tapped, because the loop leaves the last one it
        // wrote. A 2 is replaced by 1, while 0, 1 and 3 return as they were.
        if (status) status->Status = answered == 2 ? 1 : answered;
        page_->updatePracticePreView();
        settle(0.5);
        pf::ui::tap(*page_->preView->btnEnterStudy);
        if (!waitFor("the answering screen", [&] { return top<AnswerViewController>() != nullptr; })) return false;
        shot("answering", 1.5);
        popTo(page_.get());
        // Posted once the page is on top again, so the next shot shows the panel after the
        // finished notice.
        pf::NotificationCenter::defaultCenter().post(CourseMainViewController::kPracticeFinished);
        shot("practice-again", 1.0);
        closePanel();
        return true;
    }

    // Closing the panel asks for the course's points; their reminder is confirmed once it shows.
    void closePanel() {
        page_->closeBtnPress();
        settle(1.0);
        // A cAlert that is set does not prove the reminder is on screen, so its view must also
        // have a superview. With no reminder showing, the panel is just closed.
        if (auto reminder = page_->cAlert; reminder && reminder->view()->superview() && reminder->button) {
            pf::ui::tap(*reminder->button);
            settle(0.8);
        }
    }

    // A press of a row's download button, with the mobile-data alerts answered as a learner would.
    void pressDownload(std::int64_t id) {
        auto& table = *page_->tableViewCourseMain;
        auto path = pathOf(id);
        if (!path) return;
        // The row is scrolled into view before its cell is asked for, as a table may have no cell
        // for a row that is off screen.
        table.scrollToRowAtIndexPath(*path, pf::ui::TableViewScrollPosition::Middle, false);
        settle(0.2);
        auto cell = std::dynamic_pointer_cast<CourseMainResourseCell>(table.cellForRowAtIndexPath(*path));
        // Gives up without setting failure; the caller's wait for the task then reports what did
        // not come.
        if (!cell || !cell->circleProcessView) return;
        pf::ui::tap(*cell->circleProcessView);
        // The top alert is read once, and its tag decides the answer: button 0 for the data
        // notice, button 1 for the all-networks question. An alert with another tag is left alone.
        auto alert = pf::ui::AlertCenter::shared().top();
        if (alert && alert->alertTag() == CourseMainViewController::kDataNoticeTag) alert->pressButtonAtIndex(0);
        if (alert && alert->alertTag() == CourseMainViewController::kAllNetworksTag) alert->pressButtonAtIndex(1);
    }

    static std::shared_ptr<QLDownloadInfo> task(std::int64_t id) {
        // The manager keys its tasks by the id as text. The result can be null before a task is
        // added, so the waits test it before reading status.
        return QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(std::to_string(id));
    }

    // The three-screen package downloaded, unpacked and read from the device.
    bool threeScreen() {
        pressDownload(kResourceThreeScreen);
        // Status 2 is awaited before the row is tapped, so the reader opens with the package
        // already on the device.
        if (!waitFor("the three-screen package downloaded", [&] { return task(kResourceThreeScreen) && task(kResourceThreeScreen)->status == 2; }))
            return false;
        if (!tapRow(kResourceThreeScreen)) return false;
        if (!waitFor("the three-screen reader", [&] { return top<HtmlReadViewController>() != nullptr; })) return false;
        shot("threescreen", 1.5);
        popTo(page_.get());
        closePanel();
        return true;
    }

    // The order matters: the first lesson finishes and the missing page fails before the slow
    // video starts, so the rows drawn later show those outcomes beside the running and waiting
    // tasks.
    void downloads() {
        auto& manager = QLDownloadManage::sharedInstance();
        pressDownload(kFallbackLesson);
        if (!waitFor("the lesson from its second host", [&] { return task(kFallbackLesson) && task(kFallbackLesson)->status == 2; }))
            return;
        // A page whose file has gone from the server fails.
        const std::string base = AppConfig::shareInstance().httpUrlBase.value_or("");
        // Added straight to the manager, not through the row's button, because the address has to
        // be one that the server cannot answer.
        manager.addDownloadTask_KeyWithUerId(std::to_string(kHtmlPage), {base + "/downloads/missing/page.html"},
                                             "安全生产入门", "网页文档", 2);
        if (!waitFor("the missing page failed", [&] { return task(kHtmlPage) && task(kHtmlPage)->status >= 4; }))
            return;
        pressDownload(kSlowVideo);
        // The slow video must be running before the next button is pressed, or the two lessons
        // could start the other way round.
        if (!waitFor("the slow lesson downloading", [&] { return task(kSlowVideo) && task(kSlowVideo)->status == 1; }))
            return;
        settle(1.5);
        pressDownload(kLesson);
        // One of the two lessons runs, the other waits behind it.
        if (!waitFor("the lesson's task", [&] { return task(kLesson) != nullptr; })) return;
        showRowsFrom(kSlowVideo);
        shot("downloads", 0);
        if (!waitFor("the lesson downloaded", [&] { return task(kLesson)->status == 2; })) return;
        showRowsFrom(kSlowVideo);
        shot("downloads-later", 1.0);
    }

    // The rows again, from the resource's chapter heading down.
    void showRowsFrom(std::int64_t id) {
        auto& table = *page_->tableViewCourseMain;
        // Reloads first, so the rows are built again with the current state of their tasks before
        // being drawn.
        table.reloadData();
        auto path = pathOf(id);
        if (!path) return;
        table.scrollToRowAtIndexPath(*path, pf::ui::TableViewScrollPosition::Top, false);
    }

    // Null until open() has made the page, which is why run() tests it before cleaning up.
    std::shared_ptr<CourseMainViewController> page_;
};

}  // namespace

CourseResourcesWalkResult walkCourseResources(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                              const std::filesystem::path& shots, double limitSeconds) {
    return CourseResourcesWalker(window, navigation, shots, limitSeconds).run();
}
