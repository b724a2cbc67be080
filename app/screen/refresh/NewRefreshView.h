#pragma once
// The footer label of the paged lists that are views rather than screens: the same "正在加载" /
// "没有更多了" label under the last row, and the guard that keeps one next-page request at a time
// (subclasses set it when they ask and free it when the answer has been applied).
#include <memory>
#include <optional>

#include "app/screen/refresh/QLTableView_Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class NewRefreshView : public pf::ui::View, public QLTableView_Delegate {
public:
    explicit NewRefreshView(pf::ui::Rect frame = {}) : View(frame) {}
    std::string className() const override { return "NewRefreshView"; }

    std::shared_ptr<pf::ui::TableView> refreshTableView;
    std::shared_ptr<pf::ui::Label> tableFootView;
    bool hiddenFoot = false;
    bool isLoadingNextPage = false;

    // Creates the footer label on first need, then shows it for the current state.
    void settingRefresh() override;
    std::optional<bool> newRefreshHiddenFoot() const override { return hiddenFoot; }
    // A page request failed: while rows remain, the next scroll to the end asks again, and until
    // then the footer no longer says a page is loading.
    void pageFailed();

    // This view as its table's data source, delegate and refresh controller (held weakly).
    std::weak_ptr<QLTableView_Delegate> refreshCtrlRef();
};
