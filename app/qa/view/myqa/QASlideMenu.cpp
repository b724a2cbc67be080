/*
 * Slides a two-button menu across an area: it waits beyond the right edge, moves in, rests for a
 * while and leaves past the left edge. The stored area gives the resting place and both outer
 * positions, and the reply flag decides how the buttons are arranged. Animation, timer and button
 * callbacks hold the menu weakly and do nothing once it has gone.
 */
#include "app/qa/view/myqa/QASlideMenu.h"

#include "app/shell/CommonData.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"

using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Image> slideMenuStyled(const char* name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }

// The action runs only while the menu exists. A missing picture leaves a button of 44 by 44.
std::shared_ptr<pf::ui::Button> menuButton(const char* image, std::function<void()> action, pf::ui::View& menu) {
    auto picture = slideMenuStyled(image);
    auto button = pf::ui::make<pf::ui::Button>(Rect{0, 0, picture ? picture->size().width : 44, picture ? picture->size().height : 44});
    button->setBackgroundImage(picture);
    std::weak_ptr<pf::ui::View> weak = menu.shared();
    button->addTarget(
        &menu,
        [weak, action = std::move(action)](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock() && action) action();
        },
        pf::ui::ControlEventTouchUpInside);
    menu.addSubview(button);
    return button;
}

}  // namespace

// A timer still waiting would otherwise stay scheduled after the menu has gone.
QASlideMenu::~QASlideMenu() {
    if (timer) timer->invalidate();
}

std::shared_ptr<QASlideMenu> QASlideMenu::create(Rect area, std::function<void()> onDelete, std::function<void()> onEdit) {
    auto menu = pf::ui::make<QASlideMenu>(Rect{area.maxX(), area.origin.y, area.size.width, area.size.height});
    menu->area_ = area;
    menu->setImage(slideMenuStyled("QA-detail-PopupMenuBG"));
    menu->contentMode = pf::ui::ContentMode::ScaleToFill;
    menu->userInteractionEnabled = true;
    menu->deleteButton = menuButton("QA-detail-delete", std::move(onDelete), *menu);
    menu->editButton = menuButton("QA-detail-edit", std::move(onEdit), *menu);
    menu->placeButtons();
    return menu;
}

// Centres are relative to the menu. At width 320 delete sits at 280 and edit at about 213; with a
// reply, delete hides and edit moves to 280.
void QASlideMenu::placeButtons() {
    const double width = area_.size.width, middle = area_.size.height / 2;
    deleteButton->setHidden(hasReply_);
    deleteButton->setCenter({width * 7 / 8, middle});
    editButton->setCenter({width * (hasReply_ ? 7.0 / 8 : 2.0 / 3), middle});
}

void QASlideMenu::setHasReply(bool hasReply) {
    hasReply_ = hasReply;
    placeButtons();
}

// Only the height changes, so a menu that is hidden or on show keeps its horizontal position.
void QASlideMenu::setAreaHeight(double height) {
    area_.size.height = height;
    Rect at = frame();
    at.size.height = height;
    setFrame(at);
    placeButtons();
}

// The callbacks use the raw this, so each first checks the weak pointer. The follow-up ignores the
// animation's finished flag.
void QASlideMenu::slideTo(double x, std::function<void()> done) {
    std::weak_ptr<pf::ui::View> weak = shared();
    pf::ui::animate(
        kSlideSeconds, 0, pf::ui::CurveEaseIn,
        [this, weak, x] {
            if (!weak.lock()) return;
            Rect at = frame();
            at.origin.x = x;
            setFrame(at);
        },
        [weak, done = std::move(done)](bool) {
            if (weak.lock() && done) done();
        },
        this);
}

// Each call starts again from the right edge. The old timer is stopped first, or it could hide the
// menu during its new showing.
void QASlideMenu::moveOutFromRight() {
    if (timer) timer->invalidate();
    Rect at = frame();
    at.origin.x = area_.maxX();
    setFrame(at);
    std::weak_ptr<pf::ui::View> weak = shared();
    slideTo(area_.origin.x, [this, weak] {
        // Overlapping calls can each reach this point; without stopping the earlier timer it would
        // be overwritten here yet still fire. The wait begins after the slide, so hiding starts
        // about 3.5 s after the call.
        if (timer) timer->invalidate();
        // Common mode lets the timer run on while the user scrolls.
        timer = pf::Timer::scheduled(
            kShowSeconds, false,
            [weak, this](pf::Timer&) {
                if (weak.lock()) hideToLeft();
            },
            pf::RunLoopMode::Common);
    });
}

void QASlideMenu::hideToLeft() { slideTo(area_.origin.x - area_.size.width, {}); }
