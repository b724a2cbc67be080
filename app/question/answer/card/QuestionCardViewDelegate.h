#pragma once
// What the question card decides, told to the screen that opened it (held without ownership).
// Each operation is sent only to a delegate that answers it.
class QuestionCardViewDelegate {
public:
    virtual ~QuestionCardViewDelegate() = default;
    virtual bool answersQuestionCard() const { return true; }
    virtual void questionCardSelected(int index) = 0;
    virtual void questionCardCommitAnswer() = 0;
    virtual void questionCardRestartAnswer() = 0;
    virtual void questionCardRestartIncorrectAnswer() = 0;
};
