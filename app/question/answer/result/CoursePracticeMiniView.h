#pragma once
// The practice panel of the course page: the exercise's title and question count over the blurred
// course picture, and by the learner's status a button to enter or continue the exercise, a
// restart, or the best correct rate with restart and look-back. It fetches the best result itself
// for a finished exercise and hands every press to its delegate, the course page.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/question/QuestionDataCenterManager.h"
#include "app/screen/widget/CMActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"

class CoursePracticeMiniView;

class CoursePracticeMiniViewDelegate {
public:
    virtual ~CoursePracticeMiniViewDelegate() = default;
    virtual void preView_sender(CoursePracticeMiniView& panel, pf::ui::Control& sender) = 0;
    virtual void restartPrac_sender(CoursePracticeMiniView& panel, pf::ui::Control& sender) = 0;
    virtual void lookBackPrac_sender(CoursePracticeMiniView& panel, pf::ui::Control& sender) = 0;
};

class CoursePracticeMiniView : public pf::ui::View, public QuestionDataCenterManagerDelegate {
public:
    static constexpr const char* kLayout = "CoursePraticeMiniView";
    // The last top-level object of the layout, at the layout's own size (the width of the screen,
    // 200 high) or at the frame given.
    static std::shared_ptr<CoursePracticeMiniView> create();
    static std::shared_ptr<CoursePracticeMiniView> create(pf::ui::Rect frame);
    explicit CoursePracticeMiniView(pf::ui::Rect frame = {}) : View(frame) {}
    std::string className() const override { return "CoursePracticeMiniView"; }

    pf::ui::Outlet<pf::ui::ImageView> imageViewBg, ImageViewType, imageViewPecentCircle;
    pf::ui::Outlet<pf::ui::Label> labelTitle, labelPraticeCount, pecentNumLab, pecentLab, labelBestCorrect;
    pf::ui::Outlet<pf::ui::Button> btnEnterStudy, btnRestartStudy, btnRestart, btnLookBack;
    std::shared_ptr<CMActivityIndicatorView> activityView;

    std::int64_t courseId = 0;
    std::optional<std::int64_t> unitResourceId, exerciseType;
    std::optional<std::int64_t> exerciseStatus;
    std::int64_t rigntCount = 0, doneCount = 0, totoalCount = 0;
    std::string pecentNumLabText;
    std::weak_ptr<CoursePracticeMiniViewDelegate> delegate;

    void awakeFromNib() override;
    void setResourceType(std::int64_t type);
    void startLoading();
    void stopLoading();
    void updateUIStatusBeforeShow();
    void updateUIStatusAfterShow();
    void loadBestResultData();
    void freshData(bool online);
    void setBlurImageView(const std::optional<std::string>& address);

    void enterStudyBtnPress(pf::ui::Control& sender);
    void restartPracBtnPress(pf::ui::Control& sender);
    void lookBackBtnPress(pf::ui::Control& sender);

    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) override;
    void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult& result) override;
};
