#pragma once
// What both question detail screens share: the question's fields set by the opening list, the
// answers paged 10 at a time, answering (online only), the editors of the question and of an own
// answer, the show-all switch of the rows, and the question's deletion through a confirmation.
//
// A deletion counts only when the server accepted it: a refusal shows "删除失败" and the screen
// stays. Delayed steps of a screen that has gone do nothing, and the pop after a deletion happens
// only while the screen is still the top of its navigation stack.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/qa/model/ModelQAContent.h"
#include "app/qa/model/QAWriteModels.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/qa/view/question/QAAnswerCell.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActionSheet.h"

class QuestionDetailScreen : public BaseViewController,
                             public QLTableView_Delegate,
                             public pf::ui::ActionSheetDelegate,
                             public QAAnswerCellDelegate {
public:
    static constexpr int kAnswerPageSize = 10;
    static constexpr double kDelay = 0.5;
    static constexpr const char* kDetailTitle = "讨论详情";
    ~QuestionDetailScreen() override;

    int m_QAtype = 0;
    std::optional<std::int64_t> myId;
    std::optional<std::int64_t> myUserId;
    std::optional<std::string> myLabelNameText;
    std::optional<std::string> myLogo;
    std::optional<std::string> courseLabelText;
    std::optional<std::string> myTimeLabelText;
    std::optional<std::string> contentText;
    std::optional<std::string> answersLabelNumText;

    std::shared_ptr<ModelQAContent> model1;
    std::shared_ptr<QADeleteModel> myQADeleteModel;
    std::shared_ptr<MyQACreateCtrl> myPursueQuizView;
    std::shared_ptr<MyQACreateCtrl> myQAChangeQuestionView;
    std::shared_ptr<MyQACreateCtrl> myQAChangeReplyView;
    std::shared_ptr<QLTableView> tableview;
    bool isShowAll = false;
    std::optional<std::int64_t> showAllCellTag;

    // The first page of answers, when the question is known.
    void loadData();
    void iWillAnswer();
    void editQuestion();
    void deleteQuestion();
    void deleteAction();
    virtual void refreData(const pf::Notification& notification);
    void ApiRoutine(::ApiRoutine& routine);

    void editReply(const std::optional<std::int64_t>& replyId, const std::string& content) override;
    void showAll(const std::optional<std::int64_t>& answerId) override;
    void logoBtnClick(QAAnswerCell&) override {}

    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override { loadData(); }
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) override;
    void viewDidLoad() override;

protected:
    // The page index the first page is asked with (none: no "pageIndex" is sent).
    std::optional<std::int64_t> firstAnswerPage = 0;
    bool isOwnQuestion() const;
    // The row for an answer, filled; each screen builds its own kind.
    virtual std::shared_ptr<QAAnswerCell> makeRow(double width) = 0;
    std::shared_ptr<QAAnswerCell> rowFor(pf::ui::TableView* table, const pf::ui::IndexPath& path);
    virtual void answersArrived() = 0;
    virtual void questionDeleted() = 0;
    virtual void questionDeleteFailed() {}
    virtual std::string offlineDeleteFailure() const = 0;
    // The question's header text after an edit elsewhere.
    virtual void questionTextChanged() = 0;
    void observeEditorNotifications();
    void stopObserving();
    // Pops this screen when it is still the top of its navigation stack.
    void popIfTop();
    // Runs `step` after `delay` while this screen still exists.
    void later(double delay, std::function<void()> step);
    std::shared_ptr<pf::fw::Responder> asObserver();
    std::shared_ptr<QAAnswerCellDelegate> asRowDelegate();

private:
    std::shared_ptr<MyQACreateCtrl> presentEditor(int type, const std::optional<std::string>& isReply,
                                                  const std::string& content, const std::optional<std::int64_t>& quizId);
    void requestPage(const std::optional<std::int64_t>& pageIndex);
};
