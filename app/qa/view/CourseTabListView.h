#pragma once
// What the course page's notes and questions tabs share: a white paged table that is its own
// refresh controller (pulled down for the first page), the empty view over the table, the round
// corner button above it and the loading view over all, and the list as the observer of its
// request models. Each list dresses its table and empty view and says what a tap on the empty
// view does.
#include <memory>

#include "app/screen/refresh/NewRefreshView.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/widget/EmptyView.h"
#include "app/screen/widget/LoadDataView.h"
#include "platform/framework/Responder.h"
#include "platform/ui/Button.h"

class CourseTabListView : public NewRefreshView, public pf::fw::Responder {
public:
    explicit CourseTabListView(pf::ui::Rect frame) : NewRefreshView(frame) {}

    std::shared_ptr<QLTableView> tableView;
    std::shared_ptr<EmptyView> emptyView;
    std::shared_ptr<LoadDataView> loadingView;

    bool implementsBeginLoadData_Header() const override { return true; }

protected:
    std::shared_ptr<pf::fw::Responder> asObserver();
    // Lays the views out over the list's bounds, `corner` between the table and the loading view.
    void buildList(const std::shared_ptr<pf::ui::Button>& corner);
    virtual void emptyViewTapped() = 0;
};
