/*
 * Shows a date wheel inside an action sheet and hands the picked date with the pressed button to a
 * delegate. One shared object holds the state, so a caller sets its tag, runs one of the set-ups
 * and then shows the sheet; both set-ups end in initializationWithDatePicker. Both buttons lead to
 * clickedOkActionButton, which reads the wheel only at that moment.
 */
#include "app/profile/view/date/DatePickerSheet.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Version.h"

const std::shared_ptr<DatePickerSheet>& DatePickerSheet::getInstance() {
    // A function-local static is made exactly once, however many threads ask first.
    static const std::shared_ptr<DatePickerSheet> instance = std::make_shared<DatePickerSheet>();
    return instance;
}

void DatePickerSheet::initializationWithMaxDate(std::optional<pf::Date> maxDate, std::optional<pf::Date> minDate,
                                                pf::ui::DatePickerMode mode,
                                                std::weak_ptr<DatePickerSheetDelegate> delegate) {
    auto picker = pf::ui::make<pf::ui::DatePicker>();
    picker->datePickerMode = mode;
    picker->setMaximumDate(maxDate);
    picker->setMinimumDate(minDate);
    picker->locale = "zh_CN";
    initializationWithDatePicker(std::move(picker), std::move(delegate));
}

void DatePickerSheet::initializationWithDatePicker(std::shared_ptr<pf::ui::DatePicker> picker,
                                                   std::weak_ptr<DatePickerSheetDelegate> delegate) {
    curDatePicker_ = std::move(picker);
    curDelegate_ = std::move(delegate);
    // The title is nothing but 11 line breaks, which push the buttons down and leave room for the
    // wheel laid over the title.
    curAlertController_ = std::make_shared<pf::ui::AlertController>(std::string(kTitleLineBreaks, '\n'), std::nullopt,
                                                                     pf::ui::AlertControllerStyle::ActionSheet);
    curAlertController_->view()->addSubview(curDatePicker_);
    // The sheet lives as long as the process, so its actions may call it directly.
    curAlertController_->addAction({"确定", pf::ui::AlertActionStyle::Default, [this](const auto&) { clickedOkActionButton(1); }});
    curAlertController_->addAction({"取消", pf::ui::AlertActionStyle::Default, [this](const auto&) { clickedOkActionButton(0); }});
}

void DatePickerSheet::showDatePickerSheet() {
    // Null when the delegate has gone or is no view controller, since only a view controller can
    // present.
    auto controller = std::dynamic_pointer_cast<pf::ui::ViewController>(curDelegate());
    if (controller && curAlertController_) controller->presentViewController(curAlertController_, true);
}

void DatePickerSheet::clickedOkActionButton(int index) {
    // The locked pointer keeps the delegate alive for the whole call.
    auto delegate = curDelegate();
    if (delegate && delegate->implementsChosenDate() && curDatePicker_)
        delegate->datePickerSheet_chosenDate_clickedButtonAtIndex(*this, curDatePicker_->date(), index);
}

bool DatePickerSheet::systemVersionLowerThan(const std::optional<std::string>& version) {
    if (!version || version->empty()) return false;
    // Compared as versions, "10.0" is not lower than "8.0", though as text it would sort first.
    return pf::Version(pf::Device::current().systemVersion()) < pf::Version(*version);
}
