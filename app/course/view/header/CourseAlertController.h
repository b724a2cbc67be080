#pragma once
// The reminder that the learner finished the course and earned its points: a white box that
// slides up on a full-screen layer at alert level, which takes every touch until "确定" slides the
// box away and hides the layer.
#include <memory>
#include <optional>
#include <string>

#include "app/course/model/CourseRecords.h"
#include "app/course/model/CourseStudyModels.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

class CourseAlertController : public BaseViewController {
public:
    static constexpr double kWidth = 270;
    static constexpr double kHeight = 198;
    static constexpr double kSlideSeconds = 0.5;
    static constexpr const char* kCongratulation = "恭喜您，完成该课程学习";

    std::string className() const override { return "CourseAlertController"; }

    std::optional<std::string> courseId;
    std::optional<std::string> point;
    std::shared_ptr<pf::ui::View> mainAlertView;
    std::shared_ptr<pf::ui::ImageView> pic;
    std::shared_ptr<pf::ui::Label> scoreLabel;
    std::shared_ptr<pf::ui::Label> picLabel;
    std::shared_ptr<pf::ui::Label> successLabel;
    std::shared_ptr<pf::ui::Button> button;
    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<CoursePointEntity> entity;
    std::shared_ptr<CoursePointRemainModel> coursePointReaminModel;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void clickButton(pf::ui::Control& sender);

private:
    void buildViews();
    void slideIn();
};
