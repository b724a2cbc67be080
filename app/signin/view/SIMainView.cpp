/*
 * Joins the calendar to the screen: signed days go down to the calendar, and month changes come
 * back up through the panel to its delegate.
 */
#include "app/signin/view/SIMainView.h"

std::shared_ptr<SIMainView> SIMainView::initWithFrame(pf::ui::Rect frame) {
    auto panel = pf::ui::make<SIMainView>(frame);
    // Connected here and not in the constructor, because a shared pointer to the panel exists only
    // after make() returns. The pointer passed on shares the panel's own reference count.
    panel->calendar->setDelegate(std::shared_ptr<SICalendarViewDelegate>(panel, static_cast<SICalendarViewDelegate*>(panel.get())));
    return panel;
}

SIMainView::SIMainView(pf::ui::Rect frame) : View(frame) {
    setBackgroundColor(pf::ui::Color::whiteColor());
    calendar = SICalendarView::createSelf();
    addSubview(calendar);
}

void SIMainView::setSignArray(std::optional<pf::fw::ObjectList> list) {
    signArray_ = list;
    calendar->setSignArray(std::move(list));
}

void SIMainView::monthBtnClick_isCurrentMonth(const std::optional<std::string>& month, bool isCurrentMonth) {
    if (auto target = delegate.lock()) target->monthBtnClick_isCurrentMonth(month, isCurrentMonth);
}
