#pragma once
// The portrait alert of the player, also the readers' first-reading notice: a dark veil over the
// area it covers, an optional message band at the top and a column of large buttons (at most two
// others above the cancel button). A press tells the delegate the button's index, then the alert
// removes itself. The title and its image are kept but not shown.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "app/player/VMAlertBase.h"
#include "platform/ui/View.h"

class VMPortraitAlertView;

class VMPortraitAlertViewDelegate {
public:
    virtual ~VMPortraitAlertViewDelegate() = default;
    virtual void VMPortraitAlertView_clickedButtonAtIndex(VMPortraitAlertView& alert, std::int64_t index) = 0;
};

class VMPortraitAlertView : public VMAlertBase<VMPortraitAlertViewDelegate> {
public:
    static constexpr double kButtonWidth = 170, kButtonHeight = 36, kButtonGap = 12;

    static std::shared_ptr<VMPortraitAlertView> initWithTitle(std::optional<std::string> title,
                                                              std::optional<std::string> titleImgName,
                                                              std::optional<std::string> message,
                                                              std::weak_ptr<VMPortraitAlertViewDelegate> delegate,
                                                              std::string cancelButtonTitle,
                                                              std::vector<std::string> otherBthTitles = {});
    std::string className() const override { return "VMPortraitAlertView"; }

    std::shared_ptr<pf::ui::Label> mesLabel;

    void show();
    void dismissAnimated(bool animated);

private:
    std::shared_ptr<pf::ui::Button> button(std::int64_t index, const std::string& text, double top);
    void pressed(std::int64_t index);
};
