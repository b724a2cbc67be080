#pragma once
// The editor of course question-and-answer text, presented modally: type 1 asks a question, 2
// answers one, 3 changes a question, 4 changes an answer. It sends through the request models,
// tells the lists and detail screens by notification and closes itself when done.
//
// A new question that got no answer from the server (no network, a time-out, an answer that is
// not JSON) waits in the offline queue; one the server refused (a non-zero `Code`, 50004 for a
// sensitive word among them) shows the server's message and stays in the editor with its text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/qa/model/QAWriteModels.h"
#include "app/qa/view/editor/QAEditorScreen.h"
#include "platform/foundation/Value.h"

class MyQACreateCtrl : public QAEditorScreen {
public:
    static constexpr const char* kQAListNeedToUpdate = "QAlistNeedToUpdate";
    static constexpr const char* kMyQAListNeedToUpdate = "myQAlistNeedToUpdate";
    static constexpr const char* kReplyListNeedToUpdate = "ReplyListNeedToUpdate";
    static constexpr const char* kLetMeReplyButtonNeedToHide = "letMeReplyButtonNeefToHide";
    static constexpr const char* kQADetailNeedToUpdate = "QADetailNeedToUpdate";

    explicit MyQACreateCtrl(int type = 1) : type(type) {}
    static std::shared_ptr<MyQACreateCtrl> initWithType(int type);
    std::string className() const override { return "MyQACreateCtrl"; }

    int type = 1;
    std::optional<std::string> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> myQuizId;
    std::optional<std::string> contentText;
    std::optional<std::string> isReply;
    int isVLC = 0;
    bool isLandscape = false;
    bool isFromDoc = false;

    std::shared_ptr<MYQACreateModel> mYQACreateModel;
    std::shared_ptr<PursueQuizModel> pursueQuizModel;
    std::shared_ptr<QAChangeModel> myQAChangeModel;
    pf::ValueObject myQAContent;

    void submitTap() override;
    void cancleTap() override;
    void wordOverHunddredWarn();
    void wordOverThousandWarn();
    void ApiRoutine(::ApiRoutine& routine);
    void handleKeyboardDidShow(const pf::ui::Rect& keyboardFrame) override;
    void handleKeyboardDidHidden() override;
    void stateChange();

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void viewDidLoad() override;
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(pf::ui::InterfaceOrientation orientation) const override;

private:
    bool isQuestion() const { return type == 1 || type == 3; }
    std::shared_ptr<pf::fw::Responder> asObserver();
    void createViews();
    void sendOfType(const std::string& text);
    void questionAnswered(::ApiRoutine& routine);
    void answerAnswered(::ApiRoutine& routine);
    void changeAnswered(::ApiRoutine& routine);
    void emptyAfterSuccess();
    void closeAfterOneSecond();
    void addObservers();
};
