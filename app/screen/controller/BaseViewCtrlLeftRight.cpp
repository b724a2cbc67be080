/*
 * Narrows a base screen to the side panel's width by presetting view_width, which the base then
 * uses for its bar and overlays. setStateView switches between those overlays once they are built.
 */
#include "app/screen/controller/BaseViewCtrlLeftRight.h"

BaseViewCtrlLeftRight::~BaseViewCtrlLeftRight() {
    // Removal must use the same Board pointer as registerNotifications: with several base classes,
    // another base pointer to this object can hold a different address and would not match.
    pf::NotificationCenter::defaultCenter().removeObserver(static_cast<const pf::fw::Board*>(this));
}

void BaseViewCtrlLeftRight::setLeftOrRight(int side) {
    leftOrRight_ = side;
    view_width = kPanelWidth;
    widthContent = kPanelWidth;
}

void BaseViewCtrlLeftRight::viewDidLoad() {
    // A width of 0 means that no side was chosen, so 1 is taken. This has to happen before the
    // base call, which reads view_width.
    if (view_width == 0) setLeftOrRight(1);
    auto page = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 0, view_width, boardHeight()));
    page->setBackgroundColor(pf::ui::Color::whiteColor());
    view()->insertSubview(page, 0);
    BaseViewController::viewDidLoad();
}

void BaseViewCtrlLeftRight::setStateView(int state, const std::optional<pf::ui::Rect>& frame) {
    auto loading = loadingView();
    auto empty = emptyView();
    // Both are null before the view loads and after unload; the call then does nothing.
    if (!loading || !empty) return;
    if (state == 1) {
        empty->setHidden(true);
        loading->setHidden(false);
        if (frame) loading->setFrame(*frame);
    } else if (state == 2) {
        loading->setHidden(true);
        empty->setHidden(false);
        if (frame) empty->setFrame(*frame);
    } else {
        loading->setHidden(true);
        empty->setHidden(true);
    }
}
