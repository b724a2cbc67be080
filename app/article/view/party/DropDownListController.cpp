/*
 * Connects the bar's commands, the dimming layer and the list to one filter panel. addDropDown has
 * to run before command 2 can arrive, because showChooseView uses the panel without a test.
 */
#include "app/article/view/party/DropDownListController.h"

void DropDownListController::defaultMsgCenter(int command) {
    if (command == 2) return showChooseView();
    if (command == 1) BaseViewController::defaultMsgCenter(command);
}

void DropDownListController::showChooseView() { panel->showChooseView(); }

void DropDownListController::resizeHeight(double height) {
    if (panel) panel->resizeHeight(height);
}

void DropDownListController::addDropDown(double top) {
    // The tap closure holds the screen weakly, so a tap after the screen is gone does nothing.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    panel = std::make_unique<DropDownPanel>(*this, top, std::shared_ptr<RurIviduChooseViewDelegate>(shared_from_this(), this),
                                            [this, weak] {
                                                if (weak.lock()) forbiddenViewClick();
                                            });
    forbiddenView = panel->forbiddenView;
    chooseView = panel->chooseView;
}
