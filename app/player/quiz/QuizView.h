#pragma once
// The panel the player lays over the video at a question point: it fetches the point's questions
// one at a time (or takes them from the device), shows each through the in-video model in its
// pager, grades the learner's taps, records and saves each finished answer (or queues it while
// offline) and tells the player through "QuizViewNotification" ("Event": "CommitAnswer" with
// "Answer" and "QuestionId", "ContinueVideo", "CloseQuiz"). It never pauses, resumes or seeks
// the video itself. Modes: 1 answering, 2 review.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/player/question/GetVideoQuestionModel.h"
#include "app/player/question/SaveVideoAnswerModel.h"
#include "app/player/quiz/VMQuestionScrollView.h"
#include "app/player/view/VMButton.h"
#include "platform/foundation/Value.h"
#include "platform/framework/Responder.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class ApiRoutine;
namespace pf {
struct Notification;
}

class QuizView : public pf::ui::View, public pf::fw::Responder, public VMQuestionScrollViewDelegate {
public:
    static constexpr const char* kNotification = "QuizViewNotification";
    static constexpr int kCloseTag = 3001;
    static constexpr int kContinueTag = 3002;
    static constexpr std::int64_t kSecondsPerAnswer = 10;

    static std::shared_ptr<QuizView> initWithFrame(pf::ui::Rect frame);
    explicit QuizView(pf::ui::Rect frame);
    ~QuizView() override;
    std::string className() const override { return "QuizView"; }

    std::int64_t showQuestionIndex = 0;
    std::int64_t answerCount = 0;
    std::int64_t maxAnswerCount = 1;
    bool isGetQuestionFailed = false;
    std::vector<std::string> questionIdArr;
    pf::ValueList answerArr;  // kept for the player; the panel does not read it
    std::int64_t questionMode = 1;
    std::int64_t courseId = 0;
    std::string serialId;
    std::map<std::string, std::shared_ptr<CQuestion>> questionDic;
    std::map<std::string, pf::ValueList> userAnswerDic;
    std::shared_ptr<GetVideoQuestionModel> getVideoQuestionModel;
    std::shared_ptr<SaveVideoAnswerModel> saveVideoAnswerModel;

    std::shared_ptr<pf::ui::ImageView> backgroundView;
    std::shared_ptr<pf::ui::View> headerView;
    std::shared_ptr<VMButton> closeButton;
    std::shared_ptr<VMButton> continueButton;
    std::shared_ptr<pf::ui::Label> questionIndexLabel;
    std::shared_ptr<VMQuestionScrollView> questionScrollView;
    std::shared_ptr<pf::ui::View> errorView;
    std::shared_ptr<pf::ui::ImageView> errorImgView;
    std::shared_ptr<pf::ui::Label> errorTextLabel;

    void setCourseId(std::int64_t id) { courseId = id; }
    void setSerialId(const std::string& id) { serialId = id; }
    void setQuestionIdArr_answersArr_questionMode(std::vector<std::string> ids, pf::ValueList answers, std::int64_t mode);
    void showQuestionAtIndex(std::int64_t index);
    void refreshLayout(bool portrait);
    // Before the player removes the panel: it stops hearing the notifications and both requests.
    void unloadData();

    void nextQuestion();
    void frontQuestion();
    void defaultMsgCenter(int tag);
    void displayQuestion(const std::shared_ptr<CQuestion>& question);
    void receiveModelNotification(const pf::Notification& notification);
    void applicationDidBecomeActive(const pf::Notification& notification);
    void onApiRoutine(ApiRoutine& routine);
    void saveQuestionAnswer(const pf::ValueList& answers, const std::shared_ptr<CQuestion>& question);

    // VMQuestionScrollViewDelegate.
    void receiveMsc(pf::ui::Button& sender) override { defaultMsgCenter(sender.tag); }
    bool answersCellViewSingleClick() const override { return true; }
    void cellViewSingleClick(VMQuestionCellView& cell) override;
    bool answersScrollViewLeftAndRightDarg() const override { return true; }
    void scrollViewLeftAndRightDarg(int direction) override;

private:
    void build();
    void buildHeader();
    void buildError();
    void startObserving();
    std::shared_ptr<pf::fw::Responder> responderRef();
    std::string shownQuestionId() const;
    void updateContinueButton();
    bool showsSending(const ApiRoutine& routine);
    void questionAnswered(ApiRoutine& routine);
    void answerSaved(ApiRoutine& routine);
    void recordAnswer();
    void clearNeighbourMarks(const VMQuestionCellView& cell);
    static void postEvent(pf::Value userInfo);
};
