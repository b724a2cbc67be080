#pragma once
// The all-course question screen "讨论交流" (or the host's title for a signed-in learner): the
// course question list of type 3 for every course under the bar, asking through the bar's right
// button, and the detail screens of its rows pushed. A new question scrolls the list to the top.
#include <memory>
#include <optional>
#include <string>

#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/qa/view/question/CourseQuestionView.h"
#include "app/screen/controller/BaseViewController.h"

class DiscussViewController : public BaseViewController, public CourseQuestionViewDelegate {
public:
    static constexpr int kListType = 3;
    std::string className() const override { return "DiscussViewController"; }
    ~DiscussViewController() override;

    std::shared_ptr<CourseQuestionView> questionView;
    std::shared_ptr<MyQACreateCtrl> myQACreateCtrlView;
    std::optional<std::string> myTitle;

    void setMyTitle(const std::optional<std::string>& title) { myTitle = title; }
    void defaultMsgCenter(int command) override;
    void showQAdetail(const std::shared_ptr<CourseQuestionDetailViewController>& detail) override;
    void askQuestion() override {}
    void scrollHeaderView(pf::ui::ScrollView*) override {}
    void handleScreenSignal(pf::fw::ScreenSignal signal) override;

private:
    void createViews();
};
