#pragma once
// A date wheel. Dates are seconds since 1970 (pf::Date); with none set it shows the wall clock's
// date at creation. Setting by code clamps and fires nothing; `spinTo` is a person turning the
// wheel: it clamps and fires value changed.
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Control.h"

namespace pf::ui {

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

class DatePicker : public Control {
public:
    static constexpr Size kSize{320, 216};
    explicit DatePicker(Rect frame = {});
    std::string className() const override { return "DatePicker"; }

    DatePickerMode datePickerMode = DatePickerMode::DateAndTime;
    std::string locale = "zh_CN";
    std::optional<pf::Date> minimumDate() const { return minimum_; }
    std::optional<pf::Date> maximumDate() const { return maximum_; }
    void setMinimumDate(std::optional<pf::Date> date);
    void setMaximumDate(std::optional<pf::Date> date);

    pf::Date date() const { return date_; }
    void setDate(pf::Date date, bool animated = false);
    void spinTo(pf::Date date);

    pf::Value inspect() const override;

private:
    pf::Date clamped(pf::Date date) const;
    pf::Date date_;
    std::optional<pf::Date> minimum_, maximum_;
};

}  // namespace pf::ui
