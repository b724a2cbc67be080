#pragma once
// The course page's header: the course picture behind, the title, the required or elective mark,
// the learner's gained hours as a bar against the course's hours, and the return and study-tips
// buttons. Built by the "CourseMainHeaderView" layout (its last object).
#include <memory>
#include <string>

#include "app/course/model/CourseListEntity.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/View.h"

class CourseMainHeaderView;

class CourseMainHeaderViewDelegate {
public:
    virtual ~CourseMainHeaderViewDelegate() = default;
    virtual void courseMainHeaderView_returnBtnPress(CourseMainHeaderView&, pf::ui::Control&) {}
    virtual void courseMainHeaderView_studyTipsBtnPress(CourseMainHeaderView&, pf::ui::Control&) {}
};

class CourseMainHeaderView : public pf::ui::View {
public:
    static constexpr const char* kLayout = "CourseMainHeaderView";
    // The resource panel lies over the header below the status bar, and the player lays its
    // portrait video out 182 points high: a lower header let the player's control bar hang over
    // the tab strip and take its taps.
    static constexpr double kHeight = 20 + 182;

    using View::View;
    std::string className() const override { return "CourseMainHeaderView"; }
    static std::shared_ptr<CourseMainHeaderView> loadFromLayout();

    pf::ui::Outlet<pf::fw::CachingImageView> imageViewCourse;
    pf::ui::Outlet<pf::ui::Label> courseName;
    pf::ui::Outlet<pf::ui::ImageView> imageViewXuanXiuOrBiXiu;
    pf::ui::Outlet<pf::ui::ImageView> viewRealProgress;
    pf::ui::Outlet<pf::ui::View> viewRealProgressBack;
    pf::ui::Outlet<pf::ui::ImageView> imageViewMask;
    std::weak_ptr<CourseMainHeaderViewDelegate> delegate;

    // Nothing for no record.
    void fillData(const std::shared_ptr<CourseListEntity>& record);
    void returnBtnPress(pf::ui::Control& button);
    void tipsBtnPress(pf::ui::Control& button);

    void awakeFromNib() override;
};
