#pragma once
// What the walks of the sample course's videos share: the course page (course 101) pushed and its
// catalogue loaded, a video chosen as if tapped, the player's commands to the page, and leaving.
#include <memory>
#include <string>

#include "app/client/SampleRecords.h"
#include "app/client/ShotSteps.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

class CoursePageSteps : public ShotSteps {
public:
    CoursePageSteps(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots,
                    std::string prefix, double limit)
        : ShotSteps(window, std::move(shots), std::move(prefix), limit), navigation_(navigation) {}

protected:
    bool openCoursePage() {
        auto course = std::make_shared<CourseListEntity>();
        course->CourseId = kSampleCourse;
        course->CourseTitle = "安全生产入门";
        page_ = pf::fw::makeBoard<CourseMainViewController>();
        page_->setEntity(course);
        navigation_.pushViewController(page_, true);
        if (!waitFor("the catalogue", [&] { return page_->tableViewCourseMain->numberOfSections() > 0; })) return false;
        settle(1.0);
        return true;
    }
    void chooseVideo(std::int64_t video, std::int64_t catalogue) {
        page_->showResource(1, video,
                            pf::Value::object({{"Title", "安全帽的佩戴"}, {"CatalogId", catalogue}, {"CatalogTitle", "视频课程"}}));
    }
    // The player's command, as its own buttons post it.
    void command(const char* name) {
        pf::NotificationCenter::defaultCenter().post(VLCMovieViewCtrl::kMsgCenter, player_.get(),
                                                     pf::Value::object({{VLCMovieViewCtrl::kMsgCenterKey, name}}));
    }
    void leave() {
        if (page_) {
            page_->closeBtnPress();
            settle(0.5);
            navigation_.popViewControllerAnimated(false);
        }
        settle();
    }

    pf::ui::NavigationController& navigation_;
    std::shared_ptr<CourseMainViewController> page_;
    std::shared_ptr<VLCMovieViewCtrl> player_;
};
