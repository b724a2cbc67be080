/*
 * Builds a grey strip with a label and a half-point line; the caller sets `headTitle` and
 * `hiddenLine`, then calls `reset` to bring them onto the views.
 */
#include "app/plan/view/detail/MyStudyDetaiSectionlHead.h"

#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

std::shared_ptr<MyStudyDetaiSectionlHead> MyStudyDetaiSectionlHead::creatSelf() {
    return pf::ui::make<MyStudyDetaiSectionlHead>(Rect(0, 0, pf::ui::mainScreenBounds().size.width, getMyHeight()));
}

MyStudyDetaiSectionlHead::MyStudyDetaiSectionlHead(Rect frame) : View(frame) {
    setBackgroundColor(Color::hex(0xEDEDED));
    label_title = pf::ui::make<pf::ui::Label>(Rect(15, 0, 200, frame.height()));
    label_title->setFont(pf::ui::Font::systemFont(12));
    label_title->textColor = Color::hex(0x777777);
    addSubview(label_title);
    // At the 32-point height of `creatSelf` the line lies at 31.5. Nothing here moves it later, so
    // the frame must be right at construction.
    line = pf::ui::make<pf::ui::View>(Rect(0, frame.height() - 0.5, frame.width(), 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.14));
    addSubview(line);
}

void MyStudyDetaiSectionlHead::reset() {
    label_title->setText(headTitle.value_or(""));
    line->setHidden(hiddenLine);
}
