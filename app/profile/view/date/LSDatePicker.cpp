/*
 * Builds an action sheet with its own button bar and date wheel, and reports the choice to a
 * delegate. The constructor that takes the information calls loadUI, which lays out the panel and
 * presets the wheel from curDate. Both bar buttons run itemBtnPress, told apart by their tags, and
 * it updates curDate, reports and dismisses in that order.
 */
#include "app/profile/view/date/LSDatePicker.h"

#include "app/shell/ColorScheme.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Device.h"

namespace {

bool tallPhone() { return pf::Device::current().screenBounds().height == 568; }

// Line breaks alone make the title tall enough for the panel laid over it; the 285-point panel
// gets 12 of them, the 270-point one 11.
std::string sheetTitle() { return std::string(tallPhone() ? 12 : 11, '\n'); }

}  // namespace

LSDatePicker::LSDatePicker(const pf::Value& info, std::weak_ptr<LSDatePickerDelegate> delegate)
    : pf::ui::ActionSheet(sheetTitle(), {}, std::string("cancel")), m_delegate(std::move(delegate)) {
    const pf::Value* date = info.get("Date");
    // Set before loadUI, which reads it; a missing entry gives an empty text and so no preset.
    curDate = date ? date->textOr() : std::string();
    loadUI();
}

LSDatePicker::LSDatePicker(pf::ui::Rect frame) : pf::ui::ActionSheet(std::nullopt) { setFrame(frame); }

double LSDatePicker::panelHeight() { return tallPhone() ? 285 : 270; }

void LSDatePicker::loadUI() {
    const double width = pf::Device::current().screenBounds().width;
    const double height = panelHeight();
    auto panel = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 0, width, height));
    panel->setBackgroundColor(pf::ui::Color::hex(0xE2E2E2));
    panel->userInteractionEnabled = true;
    addSubview(panel);
    auto bar = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 0, width, 44));
    bar->setBackgroundColor(pf::ui::Color::whiteColor());
    panel->addSubview(bar);
    bar->addSubview(barButton("取消", pf::ui::Rect(10, 0, 40, 44), 1, pf::ui::ContentHorizontalAlignment::Left));
    // 40 points wide from width - 50, so it ends 10 before the right edge, just as the other
    // button starts 10 from the left.
    bar->addSubview(barButton("完成", pf::ui::Rect(width - 50, 0, 40, 44), 2, pf::ui::ContentHorizontalAlignment::Right));
    // The wheel starts under the 44-point bar and ends 22 points above the panel's bottom: 285 -
    // 66 = 219 high, or 270 - 66 = 204.
    datePicker = pf::ui::make<pf::ui::DatePicker>(pf::ui::Rect(0, 44, width, height - 66));
    datePicker->datePickerMode = pf::ui::DatePickerMode::Date;
    datePicker->locale = "zh_CN";
    datePicker->setBackgroundColor(pf::ui::Color::clear());
    if (!curDate.empty())
        if (auto preset = getDateFromString(curDate, kDateFormat)) datePicker->setDate(*preset, true);
    panel->addSubview(datePicker);
}

std::shared_ptr<pf::ui::Button> LSDatePicker::barButton(const std::string& title, pf::ui::Rect frame, int tag,
                                                        pf::ui::ContentHorizontalAlignment alignment) {
    auto button = pf::ui::make<pf::ui::Button>(frame);
    button->setTitle(title);
    button->setTitleColor(ColorScheme::sharedInstance().TabWordColor);
    button->titleLabel().setFont(pf::ui::Font::systemFont(17));
    button->setBackgroundColor(pf::ui::Color::clear());
    button->contentHorizontalAlignment = alignment;
    button->tag = tag;
    // The buttons live inside the sheet, so the sheet outlives every press.
    button->addTarget(this, [this](pf::ui::Control& sender, pf::ui::ControlEvent) {
        itemBtnPress(static_cast<pf::ui::Button&>(sender));
    }, pf::ui::ControlEventTouchUpInside);
    return button;
}

void LSDatePicker::itemBtnPress(pf::ui::Button& button) {
    // Holds the sheet until the end, even if the delegate drops its last reference during the
    // report.
    auto keep = shared();
    if (button.tag == 2 && datePicker) curDate = DateGetstrFromNSDate(datePicker->date(), kDateFormat);
    // Tag 2 becomes 1 and tag 1 becomes 0; curDate is updated before this, because the delegate
    // reads it from the picker.
    if (auto delegate = m_delegate.lock()) delegate->datePicker_clickedButtonAtIndex(*this, button.tag - 1);
    dismissWithClickedButtonIndex(0, true);
}

std::string LSDatePicker::DateGetstrFromNSDate(std::optional<pf::Date> date, const std::string& format) {
    pf::DateFormatter formatter(format);
    return formatter.format(date.value_or(pf::currentDate()));
}

std::optional<pf::Date> LSDatePicker::getDateFromString(const std::string& text, const std::string& format) {
    static pf::DateFormatter shared;
    shared.setPattern(format);
    return shared.parse(text);
}
