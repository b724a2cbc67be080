/*
 * Keeps the picked date between two optional limits; changes to the date or to a limit go through
 * clamped.
 */
#include "platform/ui/DatePicker.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

namespace pf::ui {

DatePicker::DatePicker(Rect frame)
    : Control(frame.isEmpty() ? Rect(frame.origin, kSize) : frame), date_{pf::WallClock::now()} {}

pf::Date DatePicker::clamped(pf::Date date) const {
    // The maximum is applied last, so it wins over a larger minimum: with minimum 100 and maximum
    // 50, 70 becomes 100, then 50.
    if (minimum_ && date.seconds < minimum_->seconds) date = *minimum_;
    if (maximum_ && date.seconds > maximum_->seconds) date = *maximum_;
    return date;
}

void DatePicker::setMinimumDate(std::optional<pf::Date> date) {
    minimum_ = date;
    date_ = clamped(date_);
}

void DatePicker::setMaximumDate(std::optional<pf::Date> date) {
    maximum_ = date;
    date_ = clamped(date_);
}

void DatePicker::setDate(pf::Date date, bool) {
    date_ = clamped(date);
    setNeedsDisplay();
}

void DatePicker::spinTo(pf::Date date) {
    pf::Date before = date_;
    setDate(date);
    // Compared after clamping, so turning further past a limit already reached fires nothing.
    if (!(before == date_)) sendActionsForControlEvents(ControlEventValueChanged);
}

pf::Value DatePicker::inspect() const {
    pf::Value out = Control::inspect();
    out.set("date", date_.seconds);
    return out;
}

}  // namespace pf::ui
