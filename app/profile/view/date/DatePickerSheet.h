#pragma once
// The shared date sheet of systems from 8.0 on: a date wheel in an action-sheet style alert
// controller with "确定" (1) and "取消" (0). The forms tag it with the field kind so that the
// answer finds its row. Each set-up replaces wheel, controller and delegate.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DatePicker.h"

class DatePickerSheet;

class DatePickerSheetDelegate {
public:
    virtual ~DatePickerSheetDelegate() = default;
    // Whether the delegate takes the choice; the sheet calls nothing on one that does not.
    virtual bool implementsChosenDate() const { return true; }
    // The wheel's date and the button: 1 "确定", 0 "取消".
    virtual void datePickerSheet_chosenDate_clickedButtonAtIndex(DatePickerSheet&, pf::Date, int) {}
};

class DatePickerSheet {
public:
    static constexpr int kTitleLineBreaks = 11;

    // The one sheet of the process, made on the first call (also when first calls race).
    static const std::shared_ptr<DatePickerSheet>& getInstance();

    int tag = 0;
    void setTag(int value) { tag = value; }

    const std::shared_ptr<pf::ui::DatePicker>& curDatePicker() const { return curDatePicker_; }
    const std::shared_ptr<pf::ui::View>& curActionSheet() const { return curActionSheet_; }
    const std::shared_ptr<pf::ui::AlertController>& curAlertController() const { return curAlertController_; }
    std::shared_ptr<DatePickerSheetDelegate> curDelegate() const { return curDelegate_.lock(); }

    // A new wheel of the mode with the latest and earliest dates in "zh_CN", then the next set-up.
    void initializationWithMaxDate(std::optional<pf::Date> maxDate, std::optional<pf::Date> minDate,
                                   pf::ui::DatePickerMode mode, std::weak_ptr<DatePickerSheetDelegate> delegate);
    void initializationWithDatePicker(std::shared_ptr<pf::ui::DatePicker> picker,
                                      std::weak_ptr<DatePickerSheetDelegate> delegate);
    // Presented by the delegate when it is a view controller; otherwise nothing happens.
    void showDatePickerSheet();
    void clickedOkActionButton(int index);

    // The device's system version compares numerically lower; false for an absent or empty text.
    static bool systemVersionLowerThan(const std::optional<std::string>& version);

private:
    std::shared_ptr<pf::ui::DatePicker> curDatePicker_;
    std::shared_ptr<pf::ui::View> curActionSheet_;
    std::shared_ptr<pf::ui::AlertController> curAlertController_;
    std::weak_ptr<DatePickerSheetDelegate> curDelegate_;
};
