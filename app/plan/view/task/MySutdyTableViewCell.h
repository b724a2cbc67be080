#pragma once
// One task of a plan, 80 points high: the title; the kind's icon with the courses and hours (hours
// only for an elective task, the exam's period for an exam task); at the right the task's own mark
// (the ring or the finished mark of the two cells below) or, for an exam task, the exam state.
// The screen sets the values, then `reset` shows them and puts in the right-hand view the kind
// needs, so a reused row of another kind swaps them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/plan/view/task/MyStudyRightView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MySutdyTableViewCell : public pf::ui::TableViewCell {
public:
    static double getMyheight() { return 80; }

    std::string className() const override { return "MySutdyTableViewCell"; }

    std::optional<std::string> title;
    std::optional<std::string> course;
    std::optional<std::string> hour;
    // Share done, 0 to 1, as number text.
    std::optional<std::string> process;
    // 0 compulsory course task, 1 exam task, 2 elective course task.
    std::optional<std::int64_t> TaskType;
    std::optional<std::int64_t> ExamStatus;
    std::optional<std::string> ExamBeginTime;
    std::optional<std::string> ExamEndTime;

    std::shared_ptr<pf::ui::Label> label_title;
    std::shared_ptr<pf::ui::Label> label_detail;
    std::shared_ptr<pf::ui::ImageView> leftImgView;
    std::shared_ptr<MyStudyRightView> myStudyRightView;

    void reset();
    // "%@课程 / %@学时" coloured by the lengths of its course and hour texts.
    void setLabelValue(const std::string& text, std::size_t item1, std::size_t item2);
    // "%@ 学时" coloured by the length of its hour text.
    void setLabelValue(const std::string& text, std::size_t item1);

protected:
    MySutdyTableViewCell(std::string reuseIdentifier, std::shared_ptr<pf::ui::View> mark);

    // The cell's own right-hand mark, out while an exam task shows its state.
    std::shared_ptr<pf::ui::View> mark_;
    // The colour of "/ " in the course text.
    virtual pf::ui::Color slashColor() const = 0;
    // Shows `process` on the mark.
    virtual void resetMark() {}

private:
    void showExam();
    void showMark();
};
