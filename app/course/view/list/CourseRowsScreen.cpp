/*
 * Feeds a table from courseListModel, where the section number is the index into courseArray and
 * the row number is not used. Without a model, before it is made or after dropRequest, the table
 * has no sections and paging counts as finished, so subclasses may create and replace the model at
 * any point.
 */
#include "app/course/view/list/CourseRowsScreen.h"

#include "app/course/view/list/CourseRows.h"
#include "app/plan/cell/MyStudyDetailCell.h"

void CourseRowsScreen::newRefreshRequestNext() {
    if (courseListModel) courseListModel->getData_NextPage_WithIsKeepOldData(true);
}

bool CourseRowsScreen::isLoadingFinish() { return !courseListModel || courseListModel->isComplete(); }

std::shared_ptr<CourseListEntity> CourseRowsScreen::courseAt(int section) const {
    // With 10 courses, sections 0 to 9 give a course, while -1 and 10 give null.
    if (!courseListModel || section < 0 || section >= static_cast<int>(courseListModel->courseArray.size())) return nullptr;
    return courseListModel->courseArray[static_cast<std::size_t>(section)];
}

void CourseRowsScreen::dropRequest() {
    // The observer is removed before the reference is dropped, since resetting this pointer does
    // not end the model if something else still holds it.
    if (courseListModel) courseListModel->removeObserver(this);
    courseListModel.reset();
}

int CourseRowsScreen::numberOfSectionsInTableView(pf::ui::TableView*) {
    return courseListModel ? static_cast<int>(courseListModel->courseArray.size()) : 0;
}

std::shared_ptr<pf::ui::TableViewCell> CourseRowsScreen::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                         const pf::ui::IndexPath& path) {
    auto course = courseAt(path.section);
    // The table must get a cell in any case, so a section whose course has gone gets an empty one.
    return course ? CourseRows::courseCell(*table, *course) : pf::ui::make<pf::ui::TableViewCell>();
}

std::optional<double> CourseRowsScreen::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) {
    return CourseRows::kRowHeight;
}

std::optional<double> CourseRowsScreen::tableView_heightForFooterInSection(pf::ui::TableView*, int) {
    return CourseRows::kGapHeight;
}

std::shared_ptr<pf::ui::View> CourseRowsScreen::tableView_viewForFooterInSection(pf::ui::TableView* table, int) {
    return CourseRows::gapView(*table);
}

std::shared_ptr<pf::ui::NavigationController> CourseRowsScreen::courseNavigation() {
    // navigationController() gives a plain pointer; shared_from_this turns it into an owning one,
    // so the stack stays alive while the caller uses it.
    auto* navigation = navigationController();
    return navigation ? std::static_pointer_cast<pf::ui::NavigationController>(navigation->shared_from_this()) : nullptr;
}

void CourseRowsScreen::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    auto navigation = courseNavigation();
    CourseRows::openCoursePage(navigation.get(), courseAt(path.section));
}
