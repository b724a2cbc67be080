#pragma once
// What the exercise alert tells the screen that opened it; both are optional.
class AnswerAlertView;

class AnswerAlertViewDelegate {
public:
    virtual ~AnswerAlertViewDelegate() = default;
    // 0 is the cancel button, then 1, 2, 3 for the other titles in order.
    virtual void answerAlertView_clickedButtonAtIndex(AnswerAlertView&, int) {}
    virtual void answerAlertViewCloseBtnPress(AnswerAlertView&) {}
};
