/*
 * Shows one category as a single-section table: row 0 is the carousel and each later row holds up
 * to three types. No separate list is kept here; row count, button titles and presses are all
 * worked out from the type model's current types(), so they must use the same index formula. Each
 * appearance replays the stored copies, asks the server again and reloads the table.
 */
#include "app/course/view/CourseCenterVCViewController.h"

#include "app/screen/extension/ImageExtensions.h"
#include "app/service/request/ZTApiRoutine.h"

using pf::ui::Color;

void CourseCenterVCViewController::createModels() {
    courseTypeTableView = list;
    typeListModel = ZTDataModel::modelWithObserver<CourseTypeListModel>(responderRef().lock());
    typeListModel->setFirstLevelId(firstLevelId);
    // Only the stored copies are loaded here; the requests are sent by requestTypes and
    // requestOnAppear.
    recommendListModel->loadCache();
    typeListModel->loadCache();
}

void CourseCenterVCViewController::requestTypes() { typeListModel->getCourseTypeList(); }

bool CourseCenterVCViewController::holdsTypes() const { return typeListModel && !typeListModel->types().empty(); }

bool CourseCenterVCViewController::isTypesApi(const PrjApiRoutine& routine) const {
    return typeListModel && typeListModel->isSelfApi(routine);
}

void CourseCenterVCViewController::requestOnAppear() {
    recommendListModel->loadCache();
    recommendListModel->getRecommendList();
    typeListModel->loadCache();
    typeListModel->getCourseTypeList();
    // The reload does not wait for the two requests, so the table is redrawn at once with whatever
    // types the model holds after the replay.
    list->reloadData();
}

void CourseCenterVCViewController::dropTypeModel() {
    // The page stops observing before it lets go of the model, which may still be held elsewhere.
    if (typeListModel) typeListModel->removeObserver(this);
    typeListModel.reset();
}

int CourseCenterVCViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    const int types = typeListModel ? static_cast<int>(typeListModel->types().size()) : 0;
    // One carousel row plus the types divided by three, rounded up: 7 types give 1 + (7 + 2) / 3 =
    // 4 rows, and no types, or no model, leave the carousel row alone.
    return 1 + (types + kColumns - 1) / kColumns;
}

std::optional<double> CourseCenterVCViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                      const pf::ui::IndexPath& path) {
    return path.row == 0 ? kCarouselHeight : CourseTypeTableViewCell::kHeight;
}

std::shared_ptr<pf::ui::TableViewCell> CourseCenterVCViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    if (path.row == 0) return carouselCell();
    auto cell = std::dynamic_pointer_cast<CourseTypeTableViewCell>(
        table->dequeueReusableCellWithIdentifier(CourseTypeTableViewCell::kReuseIdentifier));
    if (!cell) cell = CourseTypeTableViewCell::cellWithReuseIdentifier(CourseTypeTableViewCell::kReuseIdentifier);
    cell->setDelegate(std::dynamic_pointer_cast<CourseCenterVCViewController>(shared_from_this()));
    cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    fillRow(*cell, path.row);
    return cell;
}

void CourseCenterVCViewController::fillRow(CourseTypeTableViewCell& cell, int row) const {
    const auto types = typeListModel->types();
    const pf::ui::Size size{cell.bounds().size.width / kColumns, CourseTypeTableViewCell::kHeight};
    // The order left, middle, right must match columns 0, 1 and 2, because the column is used as
    // the offset within the row.
    const pf::ui::Outlet<pf::ui::Button>* buttons[] = {&cell.leftButton, &cell.midButton, &cell.rightButton};
    for (int column = 0; column < kColumns; ++column) {
        auto* button = buttons[column]->get();
        if (!button) continue;
        // The carousel takes row 0, so the types start at row 1: row 2, column 1 is index 3 * 1 +
        // 1 = 4.
        const std::size_t index = static_cast<std::size_t>(kColumns * (row - 1) + column);
        // Places after the last type get their title cleared; otherwise a reused cell would keep
        // showing the type it held before.
        button->setTitle(index < types.size() ? types[index]->Title : std::nullopt);
        button->setTitleColor(Color::hex(0x333333));
        button->setBackgroundImage(ImageInitWithUIColor::imageWithColor(Color::whiteColor(), size));
        button->setBackgroundImage(ImageInitWithUIColor::imageWithColor(Color::hex(0xF7F7F7), size), pf::ui::ControlStateHighlighted);
    }
}

void CourseCenterVCViewController::onButtonPress(pf::ui::Button& button, int tag) {
    // The tag tells only the column. The row is found by climbing from the button to the cell
    // around it and asking the table where that cell is; without a cell or a path the press is
    // dropped.
    pf::ui::View* view = button.superview();
    while (view && !dynamic_cast<CourseTypeTableViewCell*>(view)) view = view->superview();
    auto path = view && list ? list->indexPathForCell(static_cast<CourseTypeTableViewCell*>(view)) : std::nullopt;
    if (!path || !typeListModel) return;
    const auto types = typeListModel->types();
    // This mirrors the index in fillRow. The range check below also drops presses on untitled
    // places: with 4 types, row 2 and tag 2 give 5, which is out of range.
    const int index = kColumns * (path->row - 1) + tag;
    if (index < 0 || index >= static_cast<int>(types.size())) return;
    openCourseList(types[static_cast<std::size_t>(index)]->Title, types[static_cast<std::size_t>(index)]);
}
