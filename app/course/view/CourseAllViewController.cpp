/*
 * Shows a table whose section 0 is the carousel and whose later sections each hold one category
 * with its types in a single cell. The type model loads its stored copy and then asks the server;
 * takeTypes copies its full list into typeList, and the table and the button handler read that
 * copy alone. A press is turned back into a child of the category and opens that child's course
 * list.
 */
#include "app/course/view/CourseAllViewController.h"

#include "app/service/request/ZTApiRoutine.h"
#include "platform/ui/MainScreen.h"

void CourseAllViewController::createModels() {
    tableView = list;
    typeListModel = ZTDataModel::modelWithObserver<CourseTypeNewListModel>(responderRef().lock());
    typeListModel->setFirstLevelId(firstLevelId);
    // Both stored copies are replayed before the request goes out, so content kept from earlier
    // can appear without waiting for the server.
    recommendListModel->loadCache();
    typeListModel->loadCache();
    typeListModel->getCoureNewTypeList();
}

void CourseAllViewController::requestTypes() { typeListModel->getCoureNewTypeList(); }

bool CourseAllViewController::holdsTypes() const {
    return typeListModel && !typeListModel->courseTypeListToTalArray.empty();
}

bool CourseAllViewController::isTypesApi(const PrjApiRoutine& routine) const {
    return typeListModel && typeListModel->isSelfApi(routine);
}

// The vector is copied, so a later change to the model's list does not alter the section count
// until this runs again.
void CourseAllViewController::takeTypes() { typeList = typeListModel->courseTypeListToTalArray; }

void CourseAllViewController::requestOnAppear() {
    recommendListModel->loadCache();
    recommendListModel->getRecommendList();
}

void CourseAllViewController::dropTypeModel() {
    // Detaching comes before the release, since the model could outlive this pointer if something
    // else still holds it.
    if (typeListModel) typeListModel->removeObserver(this);
    typeListModel.reset();
}

CourseTypeTableViewNewCell::Types CourseAllViewController::groupOf(int section) const {
    // Section 0 is the carousel, so section n shows typeList[n - 1]. With 4 categories, section 4
    // gives the last one, while sections 0 and 5 give an empty list.
    const int group = section - 1;
    if (group < 0 || group >= static_cast<int>(typeList.size())) return {};
    return {typeList[static_cast<std::size_t>(group)]};
}

int CourseAllViewController::numberOfSectionsInTableView(pf::ui::TableView*) {
    return 1 + static_cast<int>(typeList.size());
}

std::shared_ptr<pf::ui::View> CourseAllViewController::tableView_viewForHeaderInSection(pf::ui::TableView*, int) {
    return pf::ui::make<pf::ui::View>();
}

std::optional<double> CourseAllViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                 const pf::ui::IndexPath& path) {
    if (path.section == 0) return kCarouselHeight;
    return CourseTypeTableViewNewCell::getHeightOfCellWithInfo(groupOf(path.section));
}

std::shared_ptr<pf::ui::TableViewCell> CourseAllViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    if (path.section == 0) return carouselCell();
    auto cell = std::dynamic_pointer_cast<CourseTypeTableViewNewCell>(
        table->dequeueReusableCellWithIdentifier(CourseTypeTableViewNewCell::kReuseIdentifier));
    if (!cell)
        cell = pf::ui::make<CourseTypeTableViewNewCell>(pf::ui::TableViewCellStyle::Default,
                                                        std::string(CourseTypeTableViewNewCell::kReuseIdentifier));
    cell->setFrame(pf::ui::Rect(0, 0, pf::ui::mainScreenBounds().size.width, cell->frame().size.height));
    // A reused cell still carries its former category, so section, types and delegate are set on
    // every pass. The section handed over counts categories from 0, which is the count
    // onButtonPress expects back.
    cell->setSection(static_cast<std::size_t>(path.section - 1));
    cell->setTypeList(groupOf(path.section));
    cell->setDelegate(std::dynamic_pointer_cast<CourseAllViewController>(shared_from_this()));
    cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    return cell;
}

void CourseAllViewController::onButtonPress(const pf::ui::IndexPath& path, int tag) {
    // The section here is already the category index, so no carousel offset is taken off.
    if (path.section < 0 || path.section >= static_cast<int>(typeList.size()) || !typeList[path.section]) return;
    const auto children = CourseTypeTableViewNewCell::childrenOf(*typeList[path.section]);
    // Row 1 with tag 2 gives 3 * 1 + 2 = 5, the sixth child. In a category of 5 children that
    // index is out of range and the press is ignored.
    const int index = 3 * path.row + tag;
    if (index < 0 || index >= static_cast<int>(children.size())) return;
    const auto& child = children[static_cast<std::size_t>(index)];
    // The course list is opened with a CourseTypeEntity, while the children are of another class,
    // so id and title are copied over.
    auto type = std::make_shared<CourseTypeEntity>();
    type->TypeId = child->TypeId;
    type->Title = child->Title;
    openCourseList(child->Title, type);
}
