#pragma once
// What the exercise answering screen and the exam screen share: one question per page of a
// horizontal pager over the shared question model, the number strip over the pages, swipes and
// option taps on a page, the answers kept per question, the screen signals, the common part of
// the first-use guide and the question before leaving. Each screen says how it moves between
// pages, how the model refreshes a page, and what its taps and hand-in do.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/record/CAnwers.h"
#include "app/question/record/CQuestion.h"
#include "app/question/view/QLQuestionScrollView.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/ScrollView.h"

class QuestionPagesController : public BaseViewController, public QLQuestionScrollViewDelegate {
public:
    static constexpr int kNoAnswerAlert = 3000;
    static constexpr int kLeaveAlert = 3001;
    static constexpr int kSubmitAlert = 3005;

    // Entry, from the opener.
    std::optional<std::string> exam_id;
    std::vector<std::string> questionIdArr;
    std::int64_t questionMode;
    std::string examTitle, examInfo;
    std::int64_t answerTotalSecond = 0, answerHadCostSecond = 0;

    // Working state.
    int showQuestionIndex = 0;
    std::int64_t answerCount = 0;
    pf::ValueObject userAnswerDic;  // by question id: answer and result of each sub-question in turn
    std::int64_t secSum = 0, lastSec = 0;
    std::shared_ptr<pf::Timer> idleTimer;
    std::shared_ptr<pf::ui::ScrollView> realQuestionScrollView;
    std::vector<std::shared_ptr<QLQuestionScrollView>> questionScrollViewArray;
    std::vector<bool> isInitArray;
    std::shared_ptr<QLQuestionScrollView> questionScrollView;
    std::shared_ptr<pf::ui::View> guideBg;

    // Outlets both layouts have.
    pf::ui::Outlet<pf::ui::View> navContainView, topView, footerView;
    pf::ui::Outlet<pf::ui::Button> answerCardButton, infoButton, commitButton;
    pf::ui::Outlet<pf::ui::Label> currentQuizIndexLabel, totalQuziCountLabel, quizTypeLabel;
    pf::ui::Outlet<pf::ui::ImageView> answerResultImageView;

    int questionCount() const { return static_cast<int>(questionIdArr.size()); }
    void handleScreenSignal(pf::fw::ScreenSignal signal) override;

    // Pages.
    virtual void showQuestionAtIndex(int index) = 0;
    virtual void nextQuestion() = 0;
    virtual void frontQuestion() = 0;
    virtual void submitExercise() = 0;
    virtual void popViewCtrl() = 0;
    std::shared_ptr<CAnwers> answerRecord(const CQuestion& question) const;
    void SetModelQuestion_answerResult_index_isInit(const std::shared_ptr<CQuestion>& question,
                                                    const std::shared_ptr<CAnwers>& answer, int index, bool isInit);
    void updateQuestionIndexLabel(const CQuestion* question);
    // The question model's events ("qluizModelEvent"): the page's own first, then the screen's.
    void receiveModelNotification(const pf::Value& info);
    // The page a deceleration came to rest on: the one whose centre is nearest.
    static int pageForOffset(double x, double width, int current);

    // QLQuestionScrollViewDelegate
    bool answersScrollViewLeftAndRightDarg() const override { return true; }
    void scrollViewLeftAndRightDarg(int direction) override;
    bool answersCellViewSingleClick() const override { return true; }
    void cellViewSingleClick(QLQuestionCellView& cell) override;
    void scrollViewDidEndDecelerating(pf::ui::ScrollView* scrollView) override;

protected:
    // `padsMissingAnswers`: the record of a question has an entry for every sub-question, empty
    // where none is kept, rather than only for those answered.
    QuestionPagesController(std::int64_t questionMode, bool padsMissingAnswers);

    virtual void createViews() = 0;
    virtual void loadData() = 0;
    // At each appearance, after the pan back is switched off.
    virtual void willAppear() {}
    // When the data is let go, after the notifications are.
    virtual void dataFreed() {}
    // Whether an option tap on a one-answer question takes the other options' marks away.
    virtual bool clearsOtherChoices() const = 0;
    // The question model's refresh of the page just handed a question.
    virtual void refreshPage(const CQuestion& question) = 0;
    // The model's "updateAnswer": the learner's answer to the current question is complete.
    virtual void answerUpdated() = 0;

    // A pager at the frame, paging, without indicators, with the screen as its delegate.
    std::shared_ptr<pf::ui::ScrollView> makePager(pf::ui::Rect frame);
    // Fills the pager with a page of the height per question, none built yet.
    void addPages(double pageHeight);
    // Whether the guide under the key of "GuideDic" is due: once, while the key is 1.
    bool takeGuideTurn(const char* key);
    // The dark cover of the guide over the whole screen, for the screen's own hints.
    void openGuide();
    // Adds the swipe hint and the button that hides the guide, and shows it.
    void closeGuide();
    // Leaves at once while nothing is answered, else asks first.
    void leaveOrAsk();

private:
    bool padsMissingAnswers_;
};
