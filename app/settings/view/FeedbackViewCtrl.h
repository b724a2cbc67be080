#pragma once
// The conversation with the service's support staff ("意见反馈"), which the feedback client pushes
// for its own notifications and the settings open. So far its bar and the way back; the
// conversation comes with the settings screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class FeedbackViewCtrl : public BaseViewController {
public:
    std::string className() const override { return "FeedbackViewCtrl"; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
};
