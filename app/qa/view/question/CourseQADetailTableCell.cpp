/*
 * Adds to the shared answer row a hidden teacher mark and two icon buttons for the learner's own
 * answer. The builder makes the common parts first, then these extras, and wires the taps: edit
 * goes to the delegate, delete to the base's deleteReply. Whether the buttons show, and how low
 * they sit, is settled later in layoutOwnParts from the own flag and the row height.
 */
#include "app/qa/view/question/CourseQADetailTableCell.h"

#include "app/shell/CommonData.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

using pf::ui::Color;
using pf::ui::Rect;

std::shared_ptr<CourseQADetailTableCell> CourseQADetailTableCell::create(double width) {
    auto row = pf::ui::make<CourseQADetailTableCell>();
    row->setFrame({0, 0, width, 90});
    row->buildCommon(Color::white(0.5));
    auto teacher = pf::ui::Image::named(CommonData::chgResourceName("QA-detail-teacher.png"));
    row->teacherTdImage = pf::ui::make<pf::ui::ImageView>(
        Rect{32, 32, teacher ? teacher->size().width : 12, teacher ? teacher->size().height : 12});
    row->teacherTdImage->setImage(teacher);
    row->teacherTdImage->setHidden(true);
    row->contentView()->addSubview(row->teacherTdImage);
    row->btnEdit = row->ownButton("    编辑", "course_question_edit", 200);
    row->btnDelete = row->ownButton("    删除", "course_question_delete", 258);
    // The row owns the buttons and they keep their handlers, so a strong pointer here would keep
    // the row alive for good. The raw pointer is used only after the lock succeeds.
    std::weak_ptr<pf::ui::View> weak = row->shared();
    row->btnEdit->addTarget(
        row.get(),
        [raw = row.get(), weak](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock()) raw->editTapped();
        },
        pf::ui::ControlEventTouchUpInside);
    row->btnDelete->addTarget(
        row.get(),
        [raw = row.get(), weak](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock()) raw->deleteReply();
        },
        pf::ui::ControlEventTouchUpInside);
    return row;
}

std::shared_ptr<pf::ui::Button> CourseQADetailTableCell::ownButton(const char* title, const char* icon, double x) {
    auto button = pf::ui::make<pf::ui::Button>(Rect{x, 0, 58, 28});
    button->setTitle(std::string(title));
    button->titleLabel().setFont(pf::ui::Font::systemFont(13));
    button->setTitleColor(Color::hex(0x999999));
    auto image = pf::ui::make<pf::ui::ImageView>(Rect{6, 6, 16, 16});
    image->setImage(pf::ui::Image::named(CommonData::chgResourceName(icon)));
    button->addSubview(image);
    contentView()->addSubview(button);
    return button;
}

void CourseQADetailTableCell::layoutOwnParts(double height) {
    for (auto* button : {btnEdit.get(), btnDelete.get()}) {
        button->setHidden(!own);
        // Centred 15 above the bottom, a 28 high button in a 120 high row spans 91 to 119.
        button->setCenter({button->center().x, height - 15});
    }
}

void CourseQADetailTableCell::editTapped() {
    // The delegate is held weakly, so a tap after the screen has gone does nothing.
    if (auto screen = delegate.lock()) screen->editReply(replyId, QAContent->text());
}
