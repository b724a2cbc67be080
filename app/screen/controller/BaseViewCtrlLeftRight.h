#pragma once
// A screen for a half-width side panel: its bar and overlays are 462 points wide whatever the
// screen's width, over a white page of that width.
#include <optional>

#include "app/screen/controller/BaseViewController.h"

class BaseViewCtrlLeftRight : public BaseViewController {
public:
    static constexpr double kPanelWidth = 462;

    BaseViewCtrlLeftRight() = default;
    ~BaseViewCtrlLeftRight() override;
    std::string className() const override { return "BaseViewCtrlLeftRight"; }

    // The side (1 for left) and the panel width for the view load to use.
    void setLeftOrRight(int side);
    int leftOrRight() const { return leftOrRight_; }
    double widthContent = 0;

    // 1 shows the loading view, 2 the empty view, anything else neither; the view shown takes the
    // frame when one is given.
    void setStateView(int state, const std::optional<pf::ui::Rect>& frame);

    void viewDidLoad() override;

private:
    int leftOrRight_ = 0;
};
