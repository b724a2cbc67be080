#pragma once
// The base of the screens that list the pages of a course-list request, the course list and the
// course search: one section a course with its row and the grey gap under it, the next page
// asked at the end, and the course page of a tapped row on the stack the screen names.
#include <memory>

#include "app/course/model/CourseListModels.h"
#include "app/screen/refresh/NewRefreshViewController.h"
#include "platform/ui/NavigationController.h"

class CourseRowsScreen : public NewRefreshViewController {
public:
    std::shared_ptr<CourseListModel> courseListModel;

    // The next page, keeping the pages loaded.
    void newRefreshRequestNext() override;
    // Every course is listed, or the last page brought none.
    bool isLoadingFinish() override;

    int numberOfSectionsInTableView(pf::ui::TableView*) override;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return 1; }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override;
    std::optional<double> tableView_heightForFooterInSection(pf::ui::TableView*, int) override;
    std::shared_ptr<pf::ui::View> tableView_viewForFooterInSection(pf::ui::TableView* table, int) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

protected:
    // Where a tapped course's page goes: the screen's own stack unless it says otherwise.
    virtual std::shared_ptr<pf::ui::NavigationController> courseNavigation();
    std::shared_ptr<CourseListEntity> courseAt(int section) const;
    // Stops observing the request and lets it go (its unfinished routines are cancelled).
    void dropRequest();
};
