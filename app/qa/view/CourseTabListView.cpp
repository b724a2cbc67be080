/*
 * Builds the view stack shared by course tab lists and connects the table to the list itself as
 * delegate, data source and refresh controller. The order of the addSubview calls is the stacking
 * order, so moving one changes what covers what.
 */
#include "app/qa/view/CourseTabListView.h"

#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<pf::fw::Responder> CourseTabListView::asObserver() {
    // Shares ownership with the view while pointing at its Responder base, so no second owner is
    // created.
    return {shared(), static_cast<pf::fw::Responder*>(this)};
}

void CourseTabListView::buildList(const std::shared_ptr<pf::ui::Button>& corner) {
    const pf::ui::Rect bounds{0, 0, frame().size.width, frame().size.height};
    setBackgroundColor(pf::ui::Color::whiteColor());
    tableView = pf::ui::make<QLTableView>(bounds, pf::ui::TableViewStyle::Plain);
    tableView->setBackgroundColor(pf::ui::Color::whiteColor());
    auto self = refreshCtrlRef();
    tableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    tableView->setAutoRefreshHeader_footer(true, false);
    refreshTableView = tableView;
    addSubview(tableView);

    emptyView = pf::ui::make<EmptyView>(bounds);
    // The list holds the empty view and so its recognizer; a strong pointer in the handler would
    // keep the list alive for ever.
    std::weak_ptr<pf::ui::View> weak = shared();
    emptyView->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak, this](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewTapped();
    }));
    emptyView->setHidden(true);
    tableView->addSubview(emptyView);

    addSubview(corner);
    loadingView = pf::ui::make<LoadDataView>(bounds);
    loadingView->setHidden(true);
    addSubview(loadingView);
}
