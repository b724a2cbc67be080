#pragma once
// The base of the paged list screens: the label under the last row that reads "正在加载" or
// "没有更多了", and a guard so that only one next-page request runs at a time.
//
// A subclass, when it builds its views, makes its QLTableView with itself as data source,
// delegate and refresh controller (refreshCtrlRef()) and sets `refreshTableView`; its header hook
// asks its page model for the first page, newRefreshRequestNext for the next one (keeping the
// rows), and isLoadingFinish answers whether every row is loaded. When a page answer has been
// applied and the rows reloaded it calls newRefreshRequestSuc and finishReloadingData; after a
// failure only finishReloadingData, so no further page is asked for until the next success.
#include <memory>
#include <optional>

#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView_Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

class NewRefreshViewController : public BaseViewController, public QLTableView_Delegate {
public:
    std::string className() const override { return "NewRefreshViewController"; }

    std::shared_ptr<pf::ui::TableView> refreshTableView;
    std::shared_ptr<pf::ui::Label> tableFootView;
    bool hiddenFoot = false;
    bool isLoadingNextPage = false;

    const std::shared_ptr<pf::ui::TableView>& getRefreshTableView() const { return refreshTableView; }
    void setRefreshTableView(std::shared_ptr<pf::ui::TableView> table) { refreshTableView = std::move(table); }
    void setHiddenFoot(bool hidden) { hiddenFoot = hidden; }
    void setIsLoadingNextPage(bool loading) { isLoadingNextPage = loading; }

    // Creates the footer label on first need, then shows it for the current state.
    void settingRefresh() override;
    // Updates the table's footer label without creating one.
    void settingRefreshTableView();
    // Guarded: asks for the next page only while no request is under way and pages remain.
    void loadingNextPage() override;
    // A page answer was applied: frees the guard, unless every page is loaded.
    void newRefreshRequestSuc();
    std::optional<bool> newRefreshHiddenFoot() const override { return hiddenFoot; }

    // This screen as the table's data source, delegate and refresh controller (held weakly).
    std::weak_ptr<QLTableView_Delegate> refreshCtrlRef();
};
