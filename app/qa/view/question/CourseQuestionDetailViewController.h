#pragma once
// One course question under "讨论详情", opened from the course question list: the asker, course,
// time and text in a header with the answer count, the answers below 10 at a time, a round reply
// button, and for the asker an edit button (and a delete button while nobody has answered).
// Built from the layout "CourseQuestionDetailViewController", whose builder sits in the source.
#include <memory>
#include <string>

#include "app/qa/view/question/CourseQADetailTableCell.h"
#include "app/qa/view/question/QuestionDetailScreen.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/WebView.h"

class CourseQuestionDetailViewController : public QuestionDetailScreen, public pf::ui::WebViewDelegate {
public:
    static constexpr const char* kLayout = "CourseQuestionDetailViewController";
    static std::shared_ptr<CourseQuestionDetailViewController> create();
    std::string className() const override { return "CourseQuestionDetailViewController"; }

    bool isRecommend = false;
    int myReplyCount = 0;

    pf::ui::Outlet<pf::ui::View> headerView;
    pf::ui::Outlet<pf::fw::CachingImageView> logoImage;
    pf::ui::Outlet<pf::ui::Label> nameLabel;
    pf::ui::Outlet<pf::ui::Label> courseLabel;
    pf::ui::Outlet<pf::ui::Label> timeLabel;
    pf::ui::Outlet<pf::ui::WebView> contentWebview;
    pf::ui::Outlet<pf::ui::ImageView> recommandImage;
    pf::ui::Outlet<pf::ui::View> separatorViewLeft;
    pf::ui::Outlet<pf::ui::View> separatorViewRight;
    pf::ui::Outlet<pf::ui::Label> replyCountLabel;
    pf::ui::Outlet<pf::ui::Button> editButton;
    pf::ui::Outlet<pf::ui::Button> delButton;
    pf::ui::Outlet<pf::ui::ImageView> editImageView;
    pf::ui::Outlet<pf::ui::ImageView> deleteImageView;
    std::shared_ptr<pf::ui::Button> replyButton;

    // Renders the question and lays the header out by the text's height and the edit button.
    void loadContentText();
    void onReplyBtnPressed();
    void onEditBtnPressed();
    void onDelBtnPressed();
    void editButtonHighlight();
    void delButtonHighlight();
    void backToMyQAList();
    void defaultMsgCenter(int command) override;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    int tableView_numberOfRowsInSection(pf::ui::TableView* table, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType type) override;

protected:
    std::shared_ptr<QAAnswerCell> makeRow(double width) override { return CourseQADetailTableCell::create(width); }
    void answersArrived() override;
    void questionDeleted() override;
    std::string offlineDeleteFailure() const override { return "网络错误"; }
    void questionTextChanged() override;

private:
    void createViews();
    void fillHeader();
    void placeHeaderButtons(bool hasAnswers);
};
