#pragma once
// The my-courses page of the study centre: one embedded course list without a course type, so it
// shows what the server answers for the learner with an empty type id.
#include <memory>
#include <string>

#include "app/course/view/list/CourseListViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/NavigationController.h"

class MyCourseViewController : public BaseViewController {
public:
    explicit MyCourseViewController(pf::ui::Rect frame = {}) : rect(frame) {}
    std::string className() const override { return "MyCourseViewController"; }

    std::weak_ptr<pf::ui::NavigationController> navCtrl;
    pf::ui::Rect rect;
    std::shared_ptr<CourseListViewController> courseListVctrl;

    void setNavCtrl(const std::shared_ptr<pf::ui::NavigationController>& navigation) { navCtrl = navigation; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    // The list's empty view moves to the page's top, its panel to a third of its height.
    void viewWillAppear(bool animated) override;
};
