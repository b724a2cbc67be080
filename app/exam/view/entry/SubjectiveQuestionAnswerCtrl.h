#pragma once
// The entry of a subjective exam answer: the question in a small web view that expands and
// collapses, the answer typed below it (at most 500 UTF-16 units), "提交" handing the text back to
// the exam screen and "取消" closing without handing anything back. "subVCNeedToDimiss" (the time
// is up) closes it as "取消" does; every close posts "backFromSubQUestionVC". Portrait only.
#include <memory>
#include <optional>
#include <string>

#include "app/exam/view/entry/SubjectiveQuestionAnswerCtrlDelegate.h"
#include "app/qa/view/editor/QAEditorScreen.h"
#include "app/screen/input/InputValidate.h"
#include "platform/ui/Button.h"
#include "platform/ui/WebView.h"

class SubjectiveQuestionAnswerCtrl : public QAEditorScreen, public pf::ui::WebViewDelegate {
public:
    static constexpr std::size_t kLimit = 500;
    static constexpr double kCollapsedHeight = 44;
    static constexpr double kExpandedLimit = 150;
    static constexpr const char* kDismissNotification = "subVCNeedToDimiss";
    static constexpr const char* kClosedNotification = "backFromSubQUestionVC";

    static std::shared_ptr<SubjectiveQuestionAnswerCtrl> create();
    ~SubjectiveQuestionAnswerCtrl() override;
    std::string className() const override { return "SubjectiveQuestionAnswerCtrl"; }

    std::string answerSubText;
    std::string answerText;
    std::weak_ptr<SubjectiveQuestionAnswerCtrlDelegate> delegate;
    std::optional<std::string> exam_id, targetExamId, unitId;
    std::optional<std::int64_t> parperId;

    bool isShowAll = false;
    std::shared_ptr<InputValidate> inputValidator;
    std::shared_ptr<pf::ui::View> answerSubView;
    std::shared_ptr<pf::ui::WebView> answerSubWebview;
    std::shared_ptr<pf::ui::Button> btnShowAll;

    // The page of the question at a width, exactly as the template writes it.
    static std::string questionPage(const std::string& body, double width);

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;

    void textViewDidChange(pf::ui::TextView* textView) override;
    void webViewDidFinishLoad(pf::ui::WebView* webView) override;
    void submitTap() override;
    void cancleTap() override;
    void handleKeyboardDidShow(const pf::ui::Rect&) override {}
    void handleKeyboardDidHidden() override {}
    void toggleShowAll();
    void refreshStrip();

private:
    void createViews();
    void loadQuestion();
    double pageHeight();
    void placeEditorUnderStrip();
};
