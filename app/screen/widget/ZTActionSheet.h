#pragma once
// An action sheet that closes itself when "MSG_Release_BaseActionSheet_msgCenter" is posted, by
// any sender, from its creation until it has closed.
#include <memory>

#include "platform/ui/ActionSheet.h"

class ZTActionSheet : public pf::ui::ActionSheet {
public:
    static constexpr const char* kReleaseNotification = "MSG_Release_BaseActionSheet_msgCenter";

    // Made and registered for the notification in one step.
    static std::shared_ptr<ZTActionSheet> initWithFrame(const pf::ui::Rect& frame);
    ZTActionSheet();
    ~ZTActionSheet() override;
    std::string className() const override { return "ZTActionSheet"; }

    // Stops listening, closes with index 1 without animation and leaves its parent view.
    void releaseSelf();
};
