#pragma once
// What the party-affairs home and a hometown type's list share: a paged list whose bar's right
// button (command 2) drops the filter panel down from under the bar, where a tap on the dimmed
// rest closes it again, and whose back button (command 1) goes back. Each screen fills the panel
// with its own choices and filters its own list.
#include <memory>

#include "app/article/view/party/DropDownPanel.h"
#include "app/screen/refresh/NewRefreshViewController.h"

class DropDownListController : public NewRefreshViewController, public RurIviduChooseViewDelegate {
public:
    std::shared_ptr<RurIviduChooseView> chooseView;
    std::shared_ptr<pf::ui::View> forbiddenView;

    void defaultMsgCenter(int command) override;
    void forbiddenViewClick() { showChooseView(); }
    void showChooseView();
    void resizeHeight(double height) override;

    // Paged both ways: pulled down for the first page, scrolled to the end for the next.
    bool implementsBeginLoadData_Header() const override { return true; }
    bool implementsBeginLoadData_Footer() const override { return true; }
    void newRefreshRequestNext() override { QLTableViewDelegate_beginLoadData_Footer(); }

protected:
    // Builds the panel on the screen's view from `top` down.
    void addDropDown(double top);

    std::unique_ptr<DropDownPanel> panel;
};
