#pragma once
// What the exam's answer card tells the screen that opened it.

class ExamQuestionCardDelegate {
public:
    virtual ~ExamQuestionCardDelegate() = default;
    // The global index of the tapped cell.
    virtual void questionCardSelected_Exam(int index) = 0;
    virtual void questionCardCommitExamAnswer() = 0;
};
