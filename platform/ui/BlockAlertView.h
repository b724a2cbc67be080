#pragma once
// The block-based alert: a title, a message and buttons, each with a style and its own handler.
// Buttons keep the order given (index 0 first, whatever their styles). A press runs the button's
// handler after the alert has gone, so a handler may show the next alert. It drops in from the top
// of the screen over the alert window's dark backing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"

namespace pf::ui {

class BlockAlertView : public AlertView {
public:
    // The alert package's numbering: 0 default, 2 cancel.
    enum class ButtonStyle { Default = 0, Cancel = 2 };
    static constexpr double dropDownDuration = 0.3;

    BlockAlertView(std::optional<std::string> title, std::optional<std::string> message);
    std::string className() const override { return "BlockAlertView"; }

    int addButton(const std::string& title, ButtonStyle style, std::function<void()> handler = {});
    void show();

    std::vector<AlertActionStyle> buttonStyles() const override;
    bool pressButtonAtIndex(int index) override;

private:
    struct Entry {
        ButtonStyle style;
        std::function<void()> handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace pf::ui
