/*
 * Gives the base alert's buttons a style and a handler, and slides the alert in when it is shown.
 * entries_ runs parallel to the base class's buttons: the index of a press is used directly to
 * find the handler.
 */
#include "platform/ui/BlockAlertView.h"

#include "platform/ui/Animation.h"

namespace pf::ui {

BlockAlertView::BlockAlertView(std::optional<std::string> t, std::optional<std::string> m)
    : AlertView(std::move(t), std::move(m)) {}

int BlockAlertView::addButton(const std::string& buttonTitle, ButtonStyle style, std::function<void()> handler) {
    entries_.push_back({style, std::move(handler)});
    return addButtonWithTitle(buttonTitle);
}

void BlockAlertView::show() {
    if (isVisible()) return;
    AlertView::show();
    Rect resting = frame();
    // Starts with the bottom edge at 0: an alert resting at y 200 with height 150 begins at y
    // -150.
    setFrame(Rect(resting.x(), -resting.height(), resting.width(), resting.height()));
    animate(dropDownDuration, 0, CurveEaseOut, [this, resting] { setFrame(resting); }, {}, this);
}

std::vector<AlertActionStyle> BlockAlertView::buttonStyles() const {
    std::vector<AlertActionStyle> styles;
    for (const Entry& entry : entries_)
        styles.push_back(entry.style == ButtonStyle::Cancel ? AlertActionStyle::Cancel : AlertActionStyle::Default);
    return styles;
}

bool BlockAlertView::pressButtonAtIndex(int index) {
    // Keeps the alert alive past the base press, since the handler is still to be read from
    // entries_.
    auto keep = shared();
    if (!AlertView::pressButtonAtIndex(index)) return false;
    if (auto& handler = entries_[static_cast<std::size_t>(index)].handler) handler();
    return true;
}

}  // namespace pf::ui
