#include "app/plan/view/task/MyStudyRightView.h"

#include <array>

#include "app/screen/extension/WholeLine.h"
#include "platform/ui/Image.h"

using pf::ui::Rect;

MyStudyRightView::MyStudyRightView(Rect frame) : View(frame) {
    imgView = pf::ui::make<pf::ui::ImageView>(Rect(25, 13, 30, 30));
    addSubview(imgView);
    // Drawn just below the view's own height, which does not clip it. The state's line, 10 pt high
    // where a line of the phone's font overtops it, is as high as a line of this font.
    const pf::ui::Font font = pf::ui::Font::systemFont(12);
    label = pf::ui::make<pf::ui::Label>(wholeLineFrame(Rect(0, 51, 60, 10), font));
    label->setFont(font);
    label->textColor = pf::ui::Color::rgb255(119, 119, 119);
    label->setBackgroundColor(pf::ui::Color::clear());
    label->textAlignment = pf::ui::TextAlignment::Right;
    addSubview(label);
}

void MyStudyRightView::reset() {
    struct State {
        const char* image;
        const char* text;
    };
    static constexpr std::array<State, 5> kStates{{{"task_not_start", "未开始"},
                                                   {"task_already_start", "进行中"},
                                                   {"task_wait_check", "待批改"},
                                                   {"task_pass_success", "已及格"},
                                                   {"task_pass_fail", "未及格"}}};
    if (!ExamStatus || *ExamStatus < 0 || *ExamStatus >= static_cast<std::int64_t>(kStates.size())) return;
    const auto& state = kStates[static_cast<std::size_t>(*ExamStatus)];
    imgView->setImage(pf::ui::Image::named(state.image));
    label->setText(state.text);
}
