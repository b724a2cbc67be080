#pragma once
// The view a controller makes for itself by default. It tells its controller when it enters or
// leaves a window and when it lays out, so embedded screens hear appearance and layout.
#include "platform/ui/View.h"

namespace pf::ui {

class ViewController;

class ControllerView : public View {
public:
    using View::View;
    ViewController* owner = nullptr;  // not owned: the controller owns this view

    void willMoveToWindow(Window* window) override;
    void didMoveToWindow() override;
    void layoutSubviews() override;
};

}  // namespace pf::ui
