/*
 * Drives a paged table of notes: one model fetches, another deletes, and the answers of both come
 * back through the ApiRoutine handler, which updates the spinner, the empty view and the rows. The
 * table reads noteList->contentArray directly, so a change of that array has to be followed by a
 * reload. A successful delete and the list-update notification both lead back to the first page,
 * not to a local edit of the rows. Scrolling sets isLoadingNextPage and a successful list answer
 * recomputes it. Create the list with initWithFrame, since the constructor makes neither the
 * models nor the subscriptions.
 */
#include "app/qa/view/note/CourseNoteView.h"

#include <cstdlib>

#include "app/account/view/VisitConfig.h"
#include "app/qa/view/CornerButton.h"
#include "app/qa/view/editor/AddNoteView.h"
#include "app/screen/widget/BaseActionSheet.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/AlertView.h"

using pf::fw::MessageState;
using pf::ui::Color;
using pf::ui::Rect;

// Starts at the view itself and climbs its superviews, so a row passed in directly is its own
// answer. Null means that the view sits in no note row.
std::shared_ptr<CourseNoteTableViewCell> CourseNoteView::enclosingRow(pf::ui::View& view) {
    for (pf::ui::View* at = &view; at; at = at->superview())
        if (auto* row = dynamic_cast<CourseNoteTableViewCell*>(at))
            return std::static_pointer_cast<CourseNoteTableViewCell>(row->shared());
    return nullptr;
}

std::shared_ptr<CourseNoteView> CourseNoteView::initWithFrame(Rect frame) {
    auto list = pf::ui::make<CourseNoteView>(frame);
    // Both models get the list as their observer, so the answers of either arrive at the one
    // handler registered below, and ApiRoutine tells them apart by class name.
    list->noteList = pf::fw::Model::modelWithObserver<NoteListModel>(list->asObserver());
    list->deleteData = pf::fw::Model::modelWithObserver<DeleteModel>(list->asObserver());
    list->registerHandler("ApiRoutine:", [raw = list.get()](pf::fw::Message& m) {
        raw->ApiRoutine(static_cast<::ApiRoutine&>(m));
    });
    list->buildViews();
    std::weak_ptr<pf::ui::View> weak = list;
    // The callback holds the list only weakly, so the subscription does not keep it alive, and it
    // uses the raw pointer only after the weak one still locks.
    pf::NotificationCenter::defaultCenter().addObserver(
        list.get(), AddNoteView::kNoteListNeedToUpdate, nullptr,
        [raw = list.get(), weak](const pf::Notification&) {
            if (weak.lock() && !VisitConfig::sharedInstance().isVisit()) raw->requestFirstPage();
        },
        weak);
    return list;
}

CourseNoteView::~CourseNoteView() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    // The models are null when the object was made by its constructor without initWithFrame.
    if (noteList) noteList->removeObserver(this);
    if (deleteData) deleteData->removeObserver(this);
}

void CourseNoteView::buildViews() {
    const Rect bounds{0, 0, frame().size.width, frame().size.height};
    std::weak_ptr<pf::ui::View> weak = shared();
    // Made before buildList, which takes the button as its argument.
    recordButton = makeCornerButton(bounds, "course_note_add", "course_note_add_h", this, [weak, this] {
        if (!weak.lock()) return;
        if (auto owner = delegate.lock()) owner->recordNote();
    });
    buildList(recordButton);
    tableView->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    emptyView->setBackgroundColor(Color::clear());
    emptyView->setEmptyImg(std::string("myNote_null"), std::string("暂无笔记内容"),
                           std::string("好记性不如烂笔头，记得多记笔记哦"));
}

void CourseNoteView::loadData() {
    // A missing course id becomes 0, and atoll also gives 0 for text that does not start with a
    // number; "42" gives 42.
    noteList->loadCache(courseId ? std::atoll(courseId->c_str()) : 0);
    // The early return leaves the views alone: the Sending state of the request hides the empty
    // view and shows the spinner, and the answer reloads the table.
    if (noteList->contentArray.empty() && !VisitConfig::sharedInstance().isVisit()) return requestFirstPage();
    showEmptyWhenNoRows();
    tableView->reloadData();
}

void CourseNoteView::requestFirstPage() { noteList->getNoteList(std::nullopt, kPageSize, courseId); }

void CourseNoteView::noteListUpdate() {
    if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(nullptr);
    requestFirstPage();
}

void CourseNoteView::showEmptyWhenNoRows() { emptyView->setHidden(!noteList->contentArray.empty()); }

void CourseNoteView::ApiRoutine(::ApiRoutine& routine) {
    if (routine.resClassName == noteList->entityClassLevel1) return listAnswered(routine);
    if (routine.resClassName == deleteData->entityClassLevel1) deleteAnswered(routine);
}

void CourseNoteView::listAnswered(::ApiRoutine& routine) {
    switch (routine.state()) {
        case MessageState::Sending:
            emptyView->setHidden(true);
            // The spinner is for a list without rows; a refresh or a further page leaves the
            // present rows in view without it.
            if (noteList->contentArray.empty()) loadingView->setHidden(false);
            break;
        case MessageState::Succeeded:
            loadingView->setHidden(true);
            showEmptyWhenNoRows();
            tableView->reloadDataThenFinish();
            // After a success the flag doubles as an end mark: with 23 of 23 rows it is true and
            // loadingNextPage sends nothing more, with 20 of 23 it is false and the next page may
            // be asked for.
            isLoadingNextPage = isLoadingFinish();
            break;
        case MessageState::Failed:
            loadingView->setHidden(true);
            tableView->finishReloadingData();
            showEmptyWhenNoRows();
            pageFailed();
            pf::fw::TipCenter::shared().presentFailureTips("获取笔记列表失败", this);
            break;
        default: break;
    }
}

// A success fetches the first page anew instead of dropping the row here. A failure ends the
// table's loading state and gives a tip only when there is no network.
void CourseNoteView::deleteAnswered(::ApiRoutine& routine) {
    if (routine.state() == MessageState::Succeeded) return requestFirstPage();
    if (routine.state() != MessageState::Failed) return;
    tableView->finishReloadingData();
    if (!PubFunction::isConnectNetWork()) pf::fw::TipCenter::shared().presentFailureTips("网络不给力，请稍后重试", this);
}

int CourseNoteView::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return static_cast<int>(noteList->contentArray.size());
}

std::shared_ptr<pf::ui::TableViewCell> CourseNoteView::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                      const pf::ui::IndexPath& path) {
    auto row = std::dynamic_pointer_cast<CourseNoteTableViewCell>(
        table->dequeueReusableCellWithIdentifier(CourseNoteTableViewCell::kIdentifier));
    if (!row) row = CourseNoteTableViewCell::loadFromLayout();
    // The aliasing constructor yields a pointer to the delegate base that shares the list's
    // ownership count; a new shared_ptr made from this alone would start a second count and
    // destroy the list twice.
    row->delegate = std::shared_ptr<CourseNoteTableViewCellDelegate>(
        shared(), static_cast<CourseNoteTableViewCellDelegate*>(this));
    // Set on every pass, because a reused row still carries the index it had before.
    row->tag = path.row;
    row->layoutForWidth(frame().size.width);
    // An index outside the array leaves the row laid out but not filled, instead of reading past
    // the end.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < noteList->contentArray.size())
        row->fill(*noteList->contentArray[static_cast<std::size_t>(path.row)]);
    return row;
}

// Measures with the same width that the cell method gives to layoutForWidth, so the two have to
// change together. An index out of range is measured without content.
std::optional<double> CourseNoteView::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                       const pf::ui::IndexPath& path) {
    const auto& rows = noteList->contentArray;
    std::optional<std::string> content;
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < rows.size())
        content = rows[static_cast<std::size_t>(path.row)]->Content;
    return CourseNoteTableViewCell::rowHeight(content, frame().size.width);
}

void CourseNoteView::QLTableViewDelegate_beginLoadData_Header() {
    // No request goes out for a visitor, so no answer would come to end the pull-down.
    if (VisitConfig::sharedInstance().isVisit()) return tableView->finishReloadingData();
    requestFirstPage();
}

void CourseNoteView::QLTableViewDelegate_beginLoadData_Footer() {
    if (VisitConfig::sharedInstance().isVisit()) return;
    // The page follows from the rows already held, by whole division: 10 rows ask for page 1, 20
    // rows for page 2. The first page is requested without a number, in requestFirstPage.
    noteList->getNoteList(static_cast<std::int64_t>(noteList->contentArray.size() / kPageSize), kPageSize, courseId);
}

void CourseNoteView::myscrollViewDidScroll(pf::ui::ScrollView*) {
    if (auto owner = delegate.lock()) owner->scrollHeaderView(tableView.get());
}

void CourseNoteView::loadingNextPage() {
    if (isLoadingNextPage) return;
    // Set before the request, so that scroll events arriving while it is under way do not ask for
    // the same page again.
    isLoadingNextPage = true;
    QLTableViewDelegate_beginLoadData_Footer();
}

// Without a total in the answer the list counts as unfinished, so paging stays possible.
bool CourseNoteView::isLoadingFinish() {
    const auto& total = noteList->dataLevel2 ? noteList->dataLevel2->TotalCount : std::nullopt;
    return total && static_cast<std::int64_t>(noteList->contentArray.size()) == *total;
}

void CourseNoteView::onEditButtonPressed(pf::ui::Button& button) {
    if (auto owner = delegate.lock()) owner->editNote(button);
}

void CourseNoteView::onDeleteButtonPressed(pf::ui::Button& button) {
    // The owner is told before the visitor check, which gives it the chance to show the sign-in
    // prompt; the list then stops before any sheet appears.
    if (auto owner = delegate.lock()) owner->deleteNote();
    if (VisitConfig::sharedInstance().isVisit()) return;
    currentCell = enclosingRow(button);
    confirmingNoteId = currentCell ? currentCell->noteId : std::nullopt;
    auto sheet = pf::ui::make<BaseActionSheet>(
        std::string("确定删除这条笔记吗"),
        std::shared_ptr<pf::ui::ActionSheetDelegate>(shared(), static_cast<pf::ui::ActionSheetDelegate*>(this)),
        std::string("取消"), std::string("删除"));
    sheet->showInView(*this);
}

void CourseNoteView::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) {
    // Index 0 is taken as the confirmation. The id sent is the one stored when the sheet was made,
    // not the row's present one, and nothing is sent if no row was found.
    if (index == 0 && currentCell) deleteData->deleteData(confirmingNoteId);
}
