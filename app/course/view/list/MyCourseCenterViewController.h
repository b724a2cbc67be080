#pragma once
// The learner's own study centre "学习中心": a segment bar over three pages side by side, the
// learner's plans, courses and notes. A tap on a tab scrolls to its page; dragging the pages
// moves the bar along (only while the finger drags, so the scroll a tap starts does not answer
// back to the bar).
#include <memory>
#include <string>

#include "app/course/view/list/MyCourseViewController.h"
#include "app/course/view/segment/CourseSegmentCollectionViewController.h"
#include "app/qa/view/note/MyNoteViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/ScrollView.h"

class MyCourseCenterViewController : public BaseViewController,
                                     public CourseSegmentCollectionViewControllerDelegate,
                                     public pf::ui::ScrollViewDelegate {
public:
    static constexpr const char* kTitle = "学习中心";

    std::string className() const override { return "MyCourseCenterViewController"; }

    std::shared_ptr<CourseSegmentCollectionViewController> segmentViewCtrl;
    std::shared_ptr<pf::ui::ScrollView> mScrollView;
    // Made by the plans floor's maker; none before it is installed.
    std::shared_ptr<pf::ui::ViewController> myPlanVctrl;
    std::shared_ptr<MyCourseViewController> myCourseVctrl;
    std::shared_ptr<MyNoteViewController> myNoteVctrl;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void courseSegmentCollectionViewController_selectNum(CourseSegmentCollectionViewController& bar, int num) override;
    void scrollViewDidScroll(pf::ui::ScrollView* scrollView) override;

private:
    void createViews();
    void addPages();
};
