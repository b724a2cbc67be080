/*
 * Drives the sample course's page through its catalogue, brief, folded header and points reminder,
 * drawing each one. The stages are chained with &&, so one that returns false ends the walk, and
 * the result then holds the shots drawn so far. catalogue() must come first, because it creates
 * the page_ that the later stages use. run() takes the page off the stack whether or not the chain
 * finished.
 */
#include "app/client/course/CoursePageWalk.h"

#include <memory>

#include "app/client/SampleRecords.h"
#include "app/client/ShotSteps.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/service/config/AppConfig.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {


// The record a course list hands over: the sample course with its picture on the server.
std::shared_ptr<CourseListEntity> sampleCourse() {
    // With no server base set, LogoUrl is just the path "/static/course_101.png".
    auto course = std::make_shared<CourseListEntity>();
    course->CourseId = kSampleCourse;
    course->CourseTitle = "安全生产入门";
    course->LogoUrl = AppConfig::shareInstance().httpUrlBase.value_or("") + "/static/course_101.png";
    course->Summary = "本课程介绍安全生产的基本要求、现场操作规程与常见事故的应急处置。\n"
                      "学完全部视频、文档与练习即可获得课程学时与积分。";
    return course;
}

class CoursePageWalker : public ShotSteps {
public:
    CoursePageWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : ShotSteps(window, std::move(shots), "course", limit), navigation_(navigation) {}

    CoursePageWalkResult run() {
        if (catalogue() && brief() && expanded()) points();
        if (page_) navigation_.popViewControllerAnimated(false);
        settle();
        return {shots, failure};
    }

private:
    bool catalogue() {
        page_ = pf::fw::makeBoard<CourseMainViewController>();
        page_->setEntity(sampleCourse());
        navigation_.pushViewController(page_, true);
        auto& table = *page_->tableViewCourseMain;
        // Sections alone would let the shot be drawn too early; a nonzero state for 5001 and the
        // learner's hours must be there too.
        if (!waitFor("the catalogue with the learner's states", [&] {
                return table.numberOfSections() > 0 && table.learnerStatus(5001) != 0 && page_->entity->UserHour;
            }))
            return false;
        settle(1.6);
        shot("catalogue");
        return true;
    }

    bool brief() {
        if (!tapText("简介")) return false;
        settle(1.6);
        shot("brief");
        // Goes back to the catalogue tab, since expanded() scrolls the catalogue's table next.
        return tapText("目录");
    }

    bool expanded() {
        settle();
        auto& table = *page_->tableViewCourseMain;
        table.setContentOffset({0, 60});
        if (!waitFor("the header to fold", [&] { return page_->displayType == CourseMainViewController::kExpanded; }))
            return false;
        settle(1.6);
        shot("expanded");
        table.setContentOffset({0, -20});
        // The page's scroll handler is called directly with the table 20 above its top, the pull
        // that brings the header back.
        page_->scrollHeaderView(&table);
        if (!waitFor("the header to return", [&] { return page_->displayType == CourseMainViewController::kNormal; }))
            return false;
        settle(1.6);
        return true;
    }

    void points() {
        // The answer is seen through cAlert, which the wait below polls for.
        page_->coursePointRemainModel->getCoursePointRemain(std::to_string(kSampleCourse));
        if (!waitFor("the points reminder", [&] { return page_->cAlert != nullptr; })) return;
        settle(0.8);
        shot("points");
        pf::ui::tap(*page_->cAlert->button);
        settle(0.8);
    }

    // Searches the tab bar alone, so the same words elsewhere on the page are not tapped. No wait
    // is involved, so a missing tab writes failure here.
    bool tapText(const std::string& text) {
        auto found = pf::ui::findViewsByText(*page_->segmentView, text);
        if (found.empty()) {
            failure = "the tab bar shows no " + text;
            return false;
        }
        pf::ui::tap(*found.front());
        return true;
    }

    pf::ui::NavigationController& navigation_;
    std::shared_ptr<CourseMainViewController> page_;
};

}  // namespace

CoursePageWalkResult walkCoursePage(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                    const std::filesystem::path& shots, double limitSeconds) {
    return CoursePageWalker(window, navigation, shots, limitSeconds).run();
}
