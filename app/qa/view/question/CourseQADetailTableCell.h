#pragma once
// An answer row of the course question detail: the shared answer row with, on the learner's own
// answer, "    编辑" and "    删除" buttons near the row's bottom; the teacher mark stays hidden.
#include <memory>
#include <string>

#include "app/qa/view/question/QAAnswerCell.h"
#include "platform/ui/ImageView.h"

using CourseQADetailTableCellDelegate = QAAnswerCellDelegate;

class CourseQADetailTableCell : public QAAnswerCell {
public:
    std::string className() const override { return "CourseQADetailTableCell"; }
    static std::shared_ptr<CourseQADetailTableCell> create(double width);

    std::shared_ptr<pf::ui::ImageView> teacherTdImage;
    std::shared_ptr<pf::ui::Button> btnEdit;
    std::shared_ptr<pf::ui::Button> btnDelete;

    void editTapped();

protected:
    double shortExtra() const override { return own ? 74 : 54; }
    void layoutOwnParts(double height) override;
    std::string offlineDeleteFailure() const override { return "网络错误"; }

private:
    std::shared_ptr<pf::ui::Button> ownButton(const char* title, const char* icon, double x);
};
