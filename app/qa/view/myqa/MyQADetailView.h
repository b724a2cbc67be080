#pragma once
// A question of the learner's question list under "讨论详情": a header with the asker, time,
// course, answer count and the question with its catalogue item, the answers below 10 at a time,
// and "我来回答" at the bottom until the learner has answered. The asker's header slides in a menu
// (edit, and delete while unanswered); an own answer row slides in its own menu.
#include <memory>
#include <optional>
#include <string>

#include "app/qa/view/myqa/MyQADetailTableCell.h"
#include "app/qa/view/myqa/QASlideMenu.h"
#include "app/qa/view/question/QuestionDetailScreen.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebView.h"

class MyQADetailView : public QuestionDetailScreen, public pf::ui::WebViewDelegate {
public:
    MyQADetailView() { firstAnswerPage = std::nullopt; }
    static std::shared_ptr<MyQADetailView> create() { return pf::fw::makeBoard<MyQADetailView>(); }
    std::string className() const override { return "MyQADetailView"; }

    std::optional<std::string> cataLabelText;
    int hasReply = 0;

    std::shared_ptr<pf::ui::TapGestureRecognizer> tapGesture;
    std::shared_ptr<pf::ui::View> bgView;
    std::shared_ptr<pf::ui::View> topBgView;
    std::shared_ptr<pf::fw::CachingImageView> LogoImage;
    std::shared_ptr<pf::ui::Label> myLabelName;
    std::shared_ptr<pf::ui::Label> discLabel;
    std::shared_ptr<pf::ui::Label> myTimeLabel;
    std::shared_ptr<pf::ui::Label> courseLabel;
    std::shared_ptr<pf::ui::Label> replyCountLabel;
    std::shared_ptr<pf::ui::ImageView> imageDirect;
    std::shared_ptr<pf::ui::WebView> contentWebview;
    std::shared_ptr<pf::ui::ImageView> separatorView2;
    std::shared_ptr<pf::ui::View> kongBaiBgView;
    std::shared_ptr<pf::ui::Button> buttonAnswer;
    std::shared_ptr<QASlideMenu> shadeLayer;

    void loadContentText();
    // The author check: the header's colour, marks, taps and menu.
    void refreshUI();
    void Tap();
    void Tap2();
    void hideAnswerButton();
    void defaultMsgCenter(int command) override;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType type) override;

protected:
    std::shared_ptr<QAAnswerCell> makeRow(double width) override { return MyQADetailTableCell::create(width); }
    void answersArrived() override;
    void questionDeleted() override { popIfTop(); }
    void questionDeleteFailed() override;
    std::string offlineDeleteFailure() const override { return "网络错误"; }
    void questionTextChanged() override;

private:
    void createViews();
    void buildHeader(double width);
    void buildAnswerArea(double width);
    void placeList();
    void hideHeaderMenu();
};
