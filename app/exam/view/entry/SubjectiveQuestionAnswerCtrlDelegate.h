#pragma once
// What the subjective answer entry hands back: the text exactly as typed.
#include <string>

class SubjectiveQuestionAnswerCtrlDelegate {
public:
    virtual ~SubjectiveQuestionAnswerCtrlDelegate() = default;
    virtual void commitAnswerWithanswerText(const std::string& text) = 0;
};
