/*
 * Fills the page with one embedded course list and lays out that list's empty view again each time
 * the page is about to appear.
 */
#include "app/course/view/list/MyCourseViewController.h"

using pf::ui::Rect;

void MyCourseViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    view()->setFrame(rect);
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setHidden(true);
    courseListVctrl = pf::fw::makeBoard<CourseListViewController>(Rect(0, 0, rect.width(), rect.height()));
    // Set before view() is first asked for, since the list reads the flag while creating its
    // views.
    courseListVctrl->setIsFromLearningCenter(true);
    courseListVctrl->navCtrl = navCtrl;
    addChildViewController(courseListVctrl);
    view()->addSubview(courseListVctrl->view());
}

void MyCourseViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (!courseListVctrl || !courseListVctrl->emptyView()) return;
    auto& empty = *courseListVctrl->emptyView();
    Rect frame = empty.frame();
    // The list placed its empty view below a bar that is hidden here. In a view 300 high the
    // panel's centre then lands at 100.
    frame.origin.y = 0;
    empty.setFrame(frame);
    auto panel = empty.centerView()->center();
    panel.y = empty.frame().size.height / 3;
    empty.centerView()->setCenter(panel);
}
