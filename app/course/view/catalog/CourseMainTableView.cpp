/*
 * Shows a course's catalogue as a sectioned table and joins it with the learner's state of each
 * resource. loadData draws the cached catalogue first and then asks the server.
 * createDataArrReloadData flattens a catalogue into arrChapter, which gives the sections, and
 * dicResource, which gives the rows under each chapter's id. Only then can the states be asked
 * for, because that request sends the chapter ids gathered on the way. The table callbacks look
 * rows up in those two containers, and taps leave through the weak cellDelegate.
 */
#include "app/course/view/catalog/CourseMainTableView.h"

#include <cstdlib>

#include "app/account/view/VisitConfig.h"
#include "app/course/view/catalog/CourseMainHeaderCell.h"
#include "app/course/view/header/CourseMainHeaderView.h"
#include "app/reader/model/DocumentSaveData.h"
#include "app/service/config/AppConfig.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextMetrics.h"

using pf::fw::MessageState;
using pf::ui::Color;
using pf::ui::Font;
using pf::ui::Rect;

namespace {

// On this notification only the learner's states are asked for again; the catalogue stays as it
// is.
constexpr const char* kProcessChange = "CourseCenter_courseProcessChange";
// Width in points, measured at font size 15, beyond which a chapter heading gets the smaller font
// and may wrap.
constexpr double kHeaderTextLimit = 300;

// rowsOfSection returns a reference, so its empty answer needs an object that outlives the call.
const CourseMainTableView::Rows kNoRows;

// Accepts a number written either as a JSON number or as text, so "12" and 12 both give 12. A
// missing or null key gives nullopt, which callers can tell from 0; text that doesn't start with a
// number gives 0, as atoll does.
std::optional<std::int64_t> numberIn(const pf::Value& json, const char* key) {
    const pf::Value* value = json.get(key);
    if (!value || value->isNull()) return std::nullopt;
    if (const std::string* text = value->text()) return std::atoll(text->c_str());
    return value->toInt();
}

// A resource row from the resource's JSON object.
std::shared_ptr<CourseCatalogAllEntity> tableResourceRow(const pf::Value& json, std::int64_t chapterId,
                                                    std::optional<std::int64_t> subChapterId) {
    auto row = std::make_shared<CourseCatalogAllEntity>();
    row->cellType = CourseCatalogAllEntity::kResourceRow;
    row->CatalogId = chapterId;
    // Stays nullopt for a resource that hangs directly under the chapter. CatalogId holds the
    // chapter's id in both cases.
    row->CatalogIdSub = subChapterId;
    if (const pf::Value* title = json.get("Title"); title && title->text()) row->Title = *title->text();
    // Like the whole numbers below, the duration may come as text: "90.5" and 90.5 both end up as
    // 90.5. Without one the field keeps its default.
    if (const pf::Value* duration = json.get("Duration"); duration && !duration->isNull()) {
        if (const std::string* text = duration->text()) row->Duration = std::atof(text->c_str());
        else row->Duration = duration->toDouble();
    }
    row->Size = numberIn(json, "Size");
    row->Status = numberIn(json, "Status");
    row->Type = numberIn(json, "Type");
    row->Id = numberIn(json, "Id");
    row->GuestCanSee = numberIn(json, "GuestCanSee");
    return row;
}

}  // namespace

// Building is split from construction because buildViews hands out shared pointers to the table,
// which need an owner that exists only once make has returned.
std::shared_ptr<CourseMainTableView> CourseMainTableView::initWithFrame(Rect frame) {
    auto table = pf::ui::make<CourseMainTableView>(frame);
    // A raw pointer is captured because the table itself keeps this handler; a shared pointer here
    // would make the table own itself.
    table->registerHandler("ApiRoutine:", [raw = table.get()](pf::fw::Message& m) {
        raw->ApiRoutine(static_cast<::ApiRoutine&>(m));
    });
    table->buildViews();
    std::weak_ptr<pf::ui::View> weak = table;
    // The weak pointer tells whether the table still exists before raw is used.
    pf::NotificationCenter::defaultCenter().addObserver(
        table.get(), kProcessChange, nullptr,
        [raw = table.get(), weak](const pf::Notification&) {
            if (weak.lock()) raw->loadData_FromUrl();
        },
        weak);
    return table;
}

// The models are held by shared pointers and may outlive the table, so it withdraws from each of
// them. lastStudyModel is handled apart because removeModelObserver, which loadData also calls,
// must leave it attached when the course changes.
CourseMainTableView::~CourseMainTableView() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    removeModelObserver();
    if (lastStudyModel) lastStudyModel->removeObserver(this);
}

// Shares ownership of the table but points at its Responder base. No second reference count
// arises, so the result can be locked and released like any other pointer to the table.
std::shared_ptr<pf::fw::Responder> CourseMainTableView::asObserver() {
    return {shared(), static_cast<pf::fw::Responder*>(this)};
}

// Gives null when the slot is empty or holds another kind of view, so callers test the result.
EmptyView* CourseMainTableView::emptyPlaceholder() const { return dynamic_cast<EmptyView*>(emptyView().get()); }

void CourseMainTableView::buildViews() {
    const Rect bounds{0, 0, frame().size.width, frame().size.height};
    // The table acts as its own delegate and data source, so one pointer fills all three roles.
    std::shared_ptr<QLTableView_Delegate> self(shared(), static_cast<QLTableView_Delegate*>(this));
    set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    // Made once and kept for the table's life, unlike the catalogue and state models, which
    // loadData makes anew for each course.
    lastStudyModel = ZTDataModel::modelWithObserver<CourseLastStudyModel>(asObserver());
    lastStudyRecord = std::make_shared<CourseLastStudyRecord>();

    myLoadDataView = pf::ui::make<LoadDataView>(bounds);
    myLoadDataView->setHidden(true);
    addSubview(myLoadDataView);

    auto empty = pf::ui::make<EmptyView>(bounds);
    empty->setBackgroundColor(Color::whiteColor());
    empty->setEmptyImg(std::string("course_empty"), std::string(kNoChapters), std::string(""));
    std::weak_ptr<pf::ui::View> weak = shared();
    empty->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(
        this, [weak, this](pf::ui::GestureRecognizer&) {
            if (weak.lock()) emptyViewTapped();
        }));
    // Taps stay off until a failed catalogue request turns them on through showEmpty(true),
    // together with the text that invites them.
    empty->userInteractionEnabled = false;
    empty->setHidden(true);
    addSubview(empty);
    setEmptyView(empty);
}

// The record is kept even when no header is attached; the header is filled only if it still
// exists.
void CourseMainTableView::setEntity(std::shared_ptr<CourseListEntity> record) {
    entity = std::move(record);
    if (auto header = headerView.lock()) header->fillData(entity);
}

void CourseMainTableView::loadData(std::int64_t course) {
    // Course 0 is refused before anything changes, so a course already on show keeps its id,
    // models and rows.
    if (course == 0) {
        pf::fw::TipCenter::shared().presentLoadingTips(kCourseErrorTip, this);
        return;
    }
    courseId = course;
    lastStudyModel->getLastResource(course);
    lastStudyRecord->getCourseLastStudyResource(course);

    // ApiRoutine tells answers apart by class name and not by course. The old models are therefore
    // detached before new ones take their place, or a late answer for the previous course could
    // pass for one of this course.
    removeModelObserver();
    courseModel = pf::fw::Model::modelWithObserver<CourseCatalogAllModel>(asObserver());
    courseModel->setCourseId(course);
    courseModel->loadCache();
    if (!courseModel->courseCatalogArray.empty()) createDataArrReloadData(courseModel->courseCatalogArray);
    // Offline, no request goes out and the cached chapters stay on screen.
    if (PubFunction::isConnectNetWork()) courseModel->getCourseCatalogall(course);
    if (auto* empty = emptyPlaceholder()) empty->setHidden(!arrChapter.empty());

    // Only the cached states are read here. The request for fresh ones waits in loadData_FromUrl
    // until the catalogue has answered, since it needs the chapter ids.
    modelUserlist = pf::fw::Model::modelWithObserver<CourseUserCataloglistModel>(asObserver());
    modelUserlist->setCourseId(course);
    modelUserlist->loadCache();
    // The rows above were built before the cached states were loaded; this second reload lets
    // resourceCell pick them up.
    reloadData();
}

// Sends the ids collected by the last createDataArrReloadData, so it must run after that. Before
// the first loadData there is no model and the call does nothing.
void CourseMainTableView::loadData_FromUrl() {
    if (modelUserlist) modelUserlist->getUserCataloglist(arrCatalogIds);
}

void CourseMainTableView::refreshData() { reloadData(); }

// buildViews sized the loading view once; call this after the table's frame changes so that it
// covers the table again.
void CourseMainTableView::reloadView() {
    myLoadDataView->setFrame({0, 0, frame().size.width, frame().size.height});
}

// Either model is null until the first loadData, hence the checks. The pointers themselves are
// kept, so the caller may go on to replace them.
void CourseMainTableView::removeModelObserver() {
    if (courseModel) courseModel->removeObserver(this);
    if (modelUserlist) modelUserlist->removeObserver(this);
}

void CourseMainTableView::setCurSelectIndexPath() { curIndexPath = indexPathForSelectedRow(); }

// Records the resource named by the training reminder as the last one studied in its course. Ids
// arrive as text; a missing or non-numeric resource id becomes 0 and ends the method. The flag is
// not reset here, so each rebuild of the rows and each successful states answer runs the save
// again while it is set.
void CourseMainTableView::goToStudyMyResourceFromTrianRemind() {
    const auto& remind = AppConfig::shareInstance().infoFromTrainRemind;
    const std::int64_t resource = remind.resourceId ? std::atoll(remind.resourceId->c_str()) : 0;
    if (resource <= 0 || !remind.needHlightResource) return;
    const std::int64_t course = remind.courseId ? std::atoll(remind.courseId->c_str()) : 0;
    CourseLastStudyRecord().saveCourseLastStudy(course, resource, remind.taskName);
}

// Adds to the end of the chapter's list, so the order of calls is the order on screen. Absent
// resources add nothing, and entries that are not JSON objects are skipped.
void CourseMainTableView::appendRows(std::int64_t chapterId, const std::optional<pf::fw::ObjectList>& resources,
                                     std::optional<std::int64_t> subChapterId) {
    if (!resources) return;
    auto& rows = dicResource[chapterId];
    for (const auto& resource : *resources)
        if (const pf::Value* json = resource.value(); json && json->isObject())
            rows.push_back(tableResourceRow(*json, chapterId, subChapterId));
}

// Rebuilds the sections and rows from scratch. Sub-chapters become rows inside their chapter's
// section, not sections of their own: chapter 7 with resources A and B and a sub-chapter 9 holding
// C gives dicResource[7] = A, B, heading 9, C.
void CourseMainTableView::createDataArrReloadData(const Rows& chapters) {
    dicResource.clear();
    arrCatalogIds.clear();
    arrData = chapters;
    arrChapter = chapters;
    sectionNum = static_cast<std::int64_t>(chapters.size());
    for (const auto& chapter : chapters) {
        // A missing id counts as 0. rowsOfSection uses the same fallback, so the two must change
        // together or the lookup misses the list.
        const std::int64_t chapterId = chapter->CatalogId.value_or(0);
        arrCatalogIds.push_back(chapterId);
        // Naming the key creates an empty list, so a chapter without resources has an entry too.
        dicResource[chapterId];
        appendRows(chapterId, chapter->Resources, std::nullopt);
        if (!chapter->Children) continue;
        for (const auto& child : *chapter->Children) {
            const pf::Value* json = child.value();
            if (!json || !json->isObject()) continue;
            auto heading = std::make_shared<CourseCatalogAllEntity>();
            heading->cellType = CourseCatalogAllEntity::kSubChapterRow;
            heading->CatalogId = numberIn(*json, "CatalogId");
            if (const pf::Value* title = json->get("Title"); title && title->text()) heading->Title = *title->text();
            // The heading goes in before its resources, because subChapterCell and the screen both
            // rely on list order.
            dicResource[chapterId].push_back(heading);
            pf::fw::ObjectList resources;
            if (const pf::Value* list = json->get("Resources"); list && list->listValue())
                for (const auto& resource : *list->listValue()) resources.emplace_back(resource);
            // Filed under the chapter's id, since sections are looked up by chapter; the
            // sub-chapter's id travels only in CatalogIdSub.
            appendRows(chapterId, resources, heading->CatalogId);
        }
    }
    reloadData();
    goToStudyMyResourceFromTrianRemind();
}

// Routes an answer by the class name of its result. Fresh states need only a redraw, because
// resourceCell reads them from the model; a failure is logged and the states already held stay in
// use.
void CourseMainTableView::ApiRoutine(::ApiRoutine& routine) {
    if (courseModel && routine.resClassName == courseModel->entityClassLevel1) return catalogueAnswered(routine);
    if (!modelUserlist || routine.resClassName != modelUserlist->entityClassLevel1) return;
    if (routine.state() == MessageState::Succeeded) {
        reloadData();
        goToStudyMyResourceFromTrianRemind();
    } else if (routine.state() == MessageState::Failed) {
        ZTLOG("%@.ApiRoutine.failed  >  %@", className(), routine.resClassName.str());
    }
}

void CourseMainTableView::catalogueAnswered(::ApiRoutine& routine) {
    // The loading view shows only while a request is under way and no chapter is on screen. With
    // cached chapters the refresh runs unseen, and every other state hides the view.
    myLoadDataView->setHidden(!(routine.state() == MessageState::Sending && arrChapter.empty()));
    switch (routine.state()) {
    case MessageState::Sending: ZTLOG("%@.ApiRoutine.sending  >  %@", className(), routine.resClassName.str()); break;
    case MessageState::Succeeded:
        ZTLOG("%@.ApiRoutine.succeed  >  %@", className(), routine.resClassName.str());
        // The order matters: this call fills arrCatalogIds for loadData_FromUrl and arrChapter for
        // showEmpty, both of which follow.
        createDataArrReloadData(courseModel->courseCatalogArray);
        finishReloadingData();
        loadData_FromUrl();
        showEmpty(false);
        break;
    case MessageState::Failed:
        ZTLOG("%@.ApiRoutine.failed  >  %@", className(), routine.resClassName.str());
        showEmpty(true);
        // The catalogue failed but a cached one is held, so its chapters can still get fresh
        // states.
        if (!courseModel->courseCatalogArray.empty()) loadData_FromUrl();
        break;
    default: break;
    }
}

// Whether the view shows depends on arrChapter alone. reloadable sets the wording and the touches
// together, so the invitation to tap never appears on a view that ignores taps.
void CourseMainTableView::showEmpty(bool reloadable) {
    auto* empty = emptyPlaceholder();
    if (!empty) return;
    empty->setHidden(!arrChapter.empty());
    empty->setEmptyImg(std::string("course_empty"), std::string(reloadable ? kNoChaptersReload : kNoChapters),
                       std::string(""));
    empty->userInteractionEnabled = reloadable;
}

// Asks again for the course of the last loadData; the answer returns through ApiRoutine like the
// first one.
void CourseMainTableView::emptyViewTapped() {
    if (PubFunction::isConnectNetWork() && courseModel) courseModel->getCourseCatalogall(courseId);
}

std::int64_t CourseMainTableView::learnerStatus(std::int64_t resourceId) const {
    std::int64_t status = 0;
    if (!modelUserlist) return status;
    // The scan doesn't stop at the first match, so the last record wins. With records 5→1 and then
    // 5 without a status, the result is 0.
    for (const auto& record : modelUserlist->courseUserCataloglistArray)
        if (record->Id && *record->Id == resourceId) status = record->Status.value_or(0);
    return status;
}

// Sections count from 0 and chapters from 1, so section 0 is headed as the first chapter. A
// missing title leaves just the number.
std::string CourseMainTableView::chapterHeaderText(int section, const std::optional<std::string>& title) {
    return pf::format("  第%@章   %@", PubFunction::intTOChinese(section + 1), title.value_or(""));
}

// The reference points into dicResource and holds only until the next createDataArrReloadData;
// don't keep it across a reload.
const CourseMainTableView::Rows& CourseMainTableView::rowsOfSection(int section) const {
    if (section < 0 || static_cast<std::size_t>(section) >= arrChapter.size()) return kNoRows;
    auto found = dicResource.find(arrChapter[static_cast<std::size_t>(section)]->CatalogId.value_or(0));
    return found == dicResource.end() ? kNoRows : found->second;
}

// Returns a non-owning pointer, or null for a path outside the current rows. The sign is tested
// before the cast, since a negative row would turn into a huge index.
const CourseCatalogAllEntity* CourseMainTableView::rowAt(const pf::ui::IndexPath& path) const {
    const Rows& rows = rowsOfSection(path.section);
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= rows.size()) return nullptr;
    return rows[static_cast<std::size_t>(path.row)].get();
}

int CourseMainTableView::numberOfSectionsInTableView(pf::ui::TableView*) { return static_cast<int>(arrChapter.size()); }

int CourseMainTableView::tableView_numberOfRowsInSection(pf::ui::TableView*, int section) {
    return static_cast<int>(rowsOfSection(section).size());
}

std::shared_ptr<pf::ui::View> CourseMainTableView::tableView_viewForHeaderInSection(pf::ui::TableView*, int section) {
    auto cell = pf::ui::make<pf::ui::TableViewCell>(pf::ui::TableViewCellStyle::Default, "CourseHeaderCell");
    cell->setFrame({0, 0, frame().size.width, kHeaderHeight});
    cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    cell->userInteractionEnabled = false;
    auto label = pf::ui::make<pf::ui::Label>(Rect{0, 0, frame().size.width, kHeaderHeight});
    label->tag = kHeaderLabelTag;
    label->setBackgroundColor(Color::hex(0xF1F1F1));
    label->textColor = Color::hex(0x777777);
    // Indexed without a range check: section must be below the count given by
    // numberOfSectionsInTableView.
    const auto& chapter = arrChapter[static_cast<std::size_t>(section)];
    const std::string text = chapterHeaderText(section, chapter->Title);
    label->setText(text);
    // The width is always measured at size 15, whatever font is then chosen. A heading 320 points
    // wide gets size 12 and may wrap, while one of 300 exactly stays at 15 on one line.
    const bool wide = pf::ui::TextMetrics::widthOf(text, Font::systemFont(15)) > kHeaderTextLimit;
    label->setFont(Font::systemFont(wide ? 12 : 15));
    label->numberOfLines = wide ? 0 : 1;
    cell->contentView()->addSubview(label);
    return cell;
}

std::shared_ptr<pf::ui::TableViewCell> CourseMainTableView::tableView_cellForRowAtIndexPath(
    pf::ui::TableView*, const pf::ui::IndexPath& path) {
    // The row's cellType picks the cell. A path without a row, or a row of another kind, gets a
    // plain grey cell rather than none.
    const Rows& rows = rowsOfSection(path.section);
    const CourseCatalogAllEntity* row = rowAt(path);
    const std::string kind = row ? row->cellType.value_or("") : std::string();
    if (kind == CourseCatalogAllEntity::kSubChapterRow) return subChapterCell(rows, path);
    if (kind == CourseCatalogAllEntity::kResourceRow) return resourceCell(rows, path);
    auto cell = dequeueReusableCellWithIdentifier("CourseHeaderCell");
    if (!cell) cell = pf::ui::make<pf::ui::TableViewCell>(pf::ui::TableViewCellStyle::Default, "CourseHeaderCell");
    cell->setBackgroundColor(Color::hex(0xF1F1F1));
    return cell;
}

std::shared_ptr<pf::ui::TableViewCell> CourseMainTableView::subChapterCell(const Rows& rows,
                                                                          const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<CourseMainHeaderCell>(
        dequeueReusableCellWithIdentifier(CourseMainHeaderCell::kIdentifier));
    if (!cell) {
        // This set-up is done once per cell; a reused cell brings it along.
        cell = CourseMainHeaderCell::loadFromLayout();
        cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
        auto selected = pf::ui::make<pf::ui::View>(cell->bounds());
        selected->setBackgroundColor(Color::hex(0xE4E4E4));
        cell->setSelectedBackgroundView(selected);
    }
    // Counts the headings above this row, starting from 1. In the rows resource, heading,
    // resource, heading, the one at row 3 has one heading before it and gets ordinal 2.
    int ordinal = 1;
    for (int at = 0; at < path.row; ++at)
        if (rows[static_cast<std::size_t>(at)]->cellType == CourseCatalogAllEntity::kSubChapterRow) ++ordinal;
    indexPart = ordinal;
    cell->fillData(rows, path, ordinal);
    if (auto* line = cell->viewSeparateLine.get()) line->setHidden(false);
    return cell;
}

std::shared_ptr<pf::ui::TableViewCell> CourseMainTableView::resourceCell(const Rows& rows,
                                                                        const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<CourseMainResourseCell>(
        dequeueReusableCellWithIdentifier(CourseMainResourseCell::kIdentifier));
    if (!cell) {
        cell = CourseMainResourseCell::loadFromLayout();
        cell->setSelectedBackgroundColor(true);
    }
    // Set on every use, reused cells included. The pointer shares the table's ownership while
    // pointing at its delegate base.
    cell->delegate = std::shared_ptr<CourseMainResourseCellDelegate>(
        shared(), static_cast<CourseMainResourseCellDelegate*>(this));
    const bool lastRow = static_cast<std::size_t>(path.row) + 1 == rows.size();
    const bool lastSection = static_cast<std::size_t>(path.section) + 1 == arrChapter.size();
    // The line is hidden on a section's last row, where the next chapter's header follows
    // directly. The very last row of the table keeps its line. Both cases are set each time
    // because the cell may be reused.
    if (auto* line = cell->viewSeparateLine.get()) line->setHidden(lastRow && !lastSection);
    const auto& row = *rows[static_cast<std::size_t>(path.row)];
    cell->fillData(rows, path, learnerStatus(row.Id.value_or(0)), lastRow);
    // Tests the Status from the catalogue row, not the learner's state passed to fillData above.
    // The call repeats whenever such a row is drawn.
    if (row.Status.value_or(0) == 3)
        DocumentSaveData::finishLookDocumentWithCourseId(pf::format("%d", static_cast<int>(courseId)),
                                                         std::to_string(row.CatalogId.value_or(0)),
                                                         std::to_string(row.Id.value_or(0)));
    return cell;
}

// Fields the row lacks are left out rather than set to null, and a path without a row gives an
// empty object.
pf::Value CourseMainTableView::resourceDictionary(const pf::ui::IndexPath& path, bool preview) const {
    pf::Value dict = pf::Value::object({});
    const CourseCatalogAllEntity* row = rowAt(path);
    if (!row) return dict;
    if (row->Title) dict.set("Title", pf::Value(*row->Title));
    if (row->CatalogId) dict.set("CatalogId", pf::Value(*row->CatalogId));
    const auto& chapter = arrChapter[static_cast<std::size_t>(path.section)];
    if (chapter->Title) dict.set("CatalogTitle", pf::Value(*chapter->Title));
    const std::int64_t kind = row->Type.value_or(0);
    // For types 1 and 2 the "Size" key carries the duration; for the others it carries the size.
    // The reader needs the type to know which one it holds.
    if (kind == 1 || kind == 2) {
        if (row->Duration) dict.set("Size", pf::Value(*row->Duration));
    } else if (row->Size) {
        dict.set("Size", pf::Value(*row->Size));
    }
    if (preview) dict.set("GuestPreview", pf::Value(true));
    return dict;
}

// Ignores touches for 0.3 seconds, so a quick second tap doesn't open the resource twice. The weak
// pointer lets the table go away before the delay ends.
void CourseMainTableView::lockTouches() {
    userInteractionEnabled = false;
    std::weak_ptr<pf::ui::View> weak = shared();
    pf::dispatchAfter(kTapLockSeconds, [weak] {
        if (auto table = weak.lock()) table->userInteractionEnabled = true;
    });
}

// Told by the row's record, not its cell: the next video's row may lie out of view, without one.
void CourseMainTableView::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    // Stored before the checks, so a tap on a sub-chapter heading is recorded as well, though it
    // opens nothing.
    selectIndexPath = path;
    const CourseCatalogAllEntity* row = rowAt(path);
    auto owner = cellDelegate.lock();
    if (!row || row->cellType != CourseCatalogAllEntity::kResourceRow || !owner) return;
    const std::int64_t type = row->Type.value_or(0);
    const std::int64_t id = row->Id.value_or(0);
    // A visitor gets no dictionary. A resource closed to guests is reported as type 0 and id 0,
    // which leaves the response to the page.
    if (VisitConfig::sharedInstance().isVisit()) {
        if (row->GuestCanSee.value_or(0) != 0) owner->showResource(type, id, std::nullopt);
        else owner->showResource(0, 0, std::nullopt);
        return;
    }
    owner->showResource(type, id, resourceDictionary(path, false));
    lockTouches();
}

void CourseMainTableView::visitPreviewBtnPress(CourseMainResourseCell& cell, std::int64_t resourceId, std::int64_t type) {
    // The path is looked up at the time of the tap, since a reused cell may have moved to another
    // row. Without a path or a page nothing happens.
    auto path = indexPathForCell(&cell);
    auto owner = cellDelegate.lock();
    if (!path || !owner) return;
    owner->showResource(type, resourceId, resourceDictionary(*path, true));
    lockTouches();
}

void CourseMainTableView::resourseCellDownloadClick(CourseMainResourseCell& cell, std::int64_t resourceId,
                                                   std::int64_t) {
    // Counted before the checks, so a tap is logged even if no download follows.
    UMengAnalysisManager::sharedInstance().analysisEvent(kDownloadEvent);
    auto owner = cellDelegate.lock();
    auto path = indexPathForCell(&cell);
    if (!owner || !path) return;
    const CourseCatalogAllEntity* row = rowAt(*path);
    // The type is taken from the row and not from the cell's argument. Mind the order: download
    // takes the id first, showResource the type first.
    owner->download(resourceId, row ? row->Type.value_or(0) : 0, resourceDictionary(*path, false));
}

void CourseMainTableView::myscrollViewDidScroll(pf::ui::ScrollView* scrollView) {
    if (auto owner = cellDelegate.lock()) owner->scrollHeaderView(scrollView);
}
