#pragma once
// The date sheet of systems before 8.0: an action sheet carrying a grey panel with a white bar
// ("取消" tag 1, "完成" tag 2) above a date wheel. Made for one use, shown with showInView; it
// closes itself on either bar button. The sheet's own "cancel" closes it without a report.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"

class LSDatePicker;

class LSDatePickerDelegate {
public:
    virtual ~LSDatePickerDelegate() = default;
    // 1 "完成" (the picker's curDate then holds the choice), 0 "取消".
    virtual void datePicker_clickedButtonAtIndex(LSDatePicker&, int) {}
};

class LSDatePicker : public pf::ui::ActionSheet {
public:
    static constexpr const char* kDateFormat = "yyyy-MM-dd";

    // The sheet with its panel, `curDate` preset from the information's "Date" entry.
    LSDatePicker(const pf::Value& info, std::weak_ptr<LSDatePickerDelegate> delegate);
    // The action sheet's own, without the panel.
    explicit LSDatePicker(pf::ui::Rect frame);
    std::string className() const override { return "LSDatePicker"; }

    std::shared_ptr<pf::ui::DatePicker> datePicker;
    std::string curDate;
    std::weak_ptr<LSDatePickerDelegate> m_delegate;

    void loadUI();
    void itemBtnPress(pf::ui::Button& button);

    // The date in the format, the current moment without one; a new formatter each call.
    static std::string DateGetstrFromNSDate(std::optional<pf::Date> date, const std::string& format);
    // Through one formatter shared by all pickers, its pattern set on each call.
    static std::optional<pf::Date> getDateFromString(const std::string& text, const std::string& format);

    // 285 points on a 568-point screen, else 270.
    static double panelHeight();

private:
    std::shared_ptr<pf::ui::Button> barButton(const std::string& title, pf::ui::Rect frame, int tag,
                                              pf::ui::ContentHorizontalAlignment alignment);
};
