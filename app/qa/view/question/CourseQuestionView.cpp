/*
 * Drives the list of course questions: it asks the model for pages, reacts to the model's messages
 * and feeds the table. Requests go out through requestPage, and their outcome comes back to
 * ApiRoutine, which ends the loading state and reloads the table or reports the failure. haveCell
 * holds filled rows by index path between the table's height and cell queries, so it is cleared
 * before each reload. prepareModel points the model at the current course and type before its rows
 * are read for display.
 */
#include "app/qa/view/question/CourseQuestionView.h"

#include <cstdlib>

#include "app/qa/util/QARelativeTime.h"
#include "app/qa/view/CornerButton.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/framework/TipCenter.h"

using pf::fw::MessageState;
using pf::ui::Color;
using pf::ui::Rect;

std::shared_ptr<CourseQuestionView> CourseQuestionView::initWithFrame(Rect frame, int type) {
    auto list = pf::ui::make<CourseQuestionView>(frame);
    // The list stores this handler itself, so it captures a raw pointer; a shared one would make
    // the list own itself. It is registered before the model gets its observer, so that an early
    // message already finds it.
    list->registerHandler("ApiRoutine:", [raw = list.get()](pf::fw::Message& m) {
        raw->ApiRoutine(static_cast<::ApiRoutine&>(m));
    });
    list->model1 = pf::fw::Model::modelWithObserver<ModelQAList>(list->asObserver());
    list->m_QAtype = type;
    list->buildViews();
    list->observe();
    return list;
}

// Both the notification centre and the model were given this object, so it signs off from both
// before its memory goes.
CourseQuestionView::~CourseQuestionView() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (model1) model1->removeObserver(static_cast<pf::fw::Responder*>(this));
}

void CourseQuestionView::buildViews() {
    // Children are placed in the list's own coordinates, hence the origin of 0 whatever the list's
    // position in its parent.
    const Rect bounds{0, 0, frame().size.width, frame().size.height};
    std::weak_ptr<pf::ui::View> weak = shared();
    askButton = makeCornerButton(bounds, "course_question_detail_reply", "course_question_detail_reply_h", this, [weak, this] {
        if (!weak.lock()) return;
        if (auto owner = delegate.lock()) owner->askQuestion();
    });
    buildList(askButton);
    tableView->separatorColor = Color::hex(0xCACACA);
    emptyView->setBackgroundColor(Color::whiteColor());
    emptyView->setEmptyImg(std::string("discuss_empty.png"), std::string("暂无讨论交流"));
}

void CourseQuestionView::observe() {
    std::weak_ptr<pf::ui::View> weak = shared();
    auto& centre = pf::NotificationCenter::defaultCenter();
    // This notification reloads with scrolling stopped and no network check. The second one goes
    // through refreshListData, which leaves the list as it is when offline.
    centre.addObserver(
        this, MyQACreateCtrl::kQAListNeedToUpdate, nullptr,
        [this, weak](const pf::Notification&) {
            if (weak.lock()) QLTableViewDelegate_beginLoadData_Header();
        },
        weak);
    centre.addObserver(
        this, MyQACreateCtrl::kMyQAListNeedToUpdate, nullptr,
        [this, weak](const pf::Notification&) {
            if (weak.lock()) refreshListData();
        },
        weak);
}

void CourseQuestionView::prepareModel() {
    if (!model1) model1 = pf::fw::Model::modelWithObserver<ModelQAList>(asObserver());
    // Course and type are set before loadCache, so that the cache is read with the present values
    // in place.
    model1->courseId = listCourse();
    model1->m_QAtype = m_QAtype;
    model1->loadCache();
}

void CourseQuestionView::showHeldRows() {
    emptyView->setHidden(!model1->contentArray.empty());
    tableView->finishReloadingData();
    // Rows are looked up by index path alone, so a row kept from before would be shown for
    // whatever question now has that position.
    haveCell.clear();
    tableView->reloadData();
}

void CourseQuestionView::loadData() {
    prepareModel();
    if (config.isRefresh(isFromMainViewCtrl)) return loadQaListData();
    showHeldRows();
}

// Rows already held come first, then a request for the first page if there is a network, and the
// empty view is the last resort. refreshListData differs in asking for the first page even when
// rows are held.
void CourseQuestionView::loadQaListData() {
    tableView->setHidden(false);
    prepareModel();
    if (!model1->contentArray.empty()) return showHeldRows();
    if (PubFunction::isConnectNetWork()) return requestPage(0);
    emptyView->setHidden(false);
}

void CourseQuestionView::refreshListData() {
    if (!PubFunction::isConnectNetWork()) return;
    tableView->setHidden(false);
    prepareModel();
    requestPage(0);
}

void CourseQuestionView::QLTableViewDelegate_beginLoadData_Header() {
    // Scrolling stays off until ApiRoutine hears that the request has ended, whether it succeeded
    // or failed.
    tableView->scrollEnabled = false;
    requestPage(0);
}

void CourseQuestionView::requestPage(std::int64_t pageIndex) {
    model1->getData_Pstart(pageIndex, kPageSize, listCourse(), m_QAtype);
}

void CourseQuestionView::loadingNextPage() {
    if (isLoadingNextPage || isLoadingFinish()) return;
    isLoadingNextPage = true;
    // Pages count from 0, so the number of full pages held is the index of the next one: with a
    // page size of 10, 20 held rows lead to page 2, the third. The flag above keeps further
    // scrolling from asking for the same page twice while it is under way.
    requestPage(static_cast<std::int64_t>(model1->contentArray.size()) / kPageSize);
}

bool CourseQuestionView::isLoadingFinish() {
    const auto total = model1->dataLevel2 ? model1->dataLevel2->TotalCount : std::nullopt;
    // An unknown total counts as not finished, so a next page may still be requested. With 20 of
    // 23 rows held this is false, with 23 it is true.
    return total && *total == static_cast<std::int64_t>(model1->contentArray.size());
}

void CourseQuestionView::myscrollViewDidScroll(pf::ui::ScrollView* scrollView) {
    if (auto owner = delegate.lock()) owner->scrollHeaderView(scrollView);
}

void CourseQuestionView::ApiRoutine(::ApiRoutine& routine) {
    // Lets through only messages for this model's entity and this list's type; another request's
    // end would otherwise stop the loading state here.
    if (routine.resClassName != model1->entityClassLevel1 || model1->m_QAtype.value_or(-1) != m_QAtype) return;
    if (routine.state() == MessageState::Sending) {
        // The loading view is shown only when there are no rows to look at. The return keeps the
        // clean-up below for requests that are no longer being sent.
        if (model1->contentArray.empty()) loadingView->setHidden(false);
        return;
    }
    pf::fw::TipCenter::shared().dismissTips(this);
    tableView->finishReloadingData();
    tableView->scrollEnabled = true;
    loadingView->setHidden(true);
    if (routine.state() == MessageState::Succeeded) {
        // A success without a request URL leaves the saved refresh time as it was.
        if (routine.requestUrl && !routine.requestUrl->empty()) config.saveTimeToUserDefault(isFromMainViewCtrl);
        if (model1->contentArray.empty()) {
            emptyView->setHidden(false);
        } else {
            emptyView->setHidden(true);
            haveCell.clear();
            tableView->reloadData();
        }
        isLoadingNextPage = false;
    } else if (routine.state() == MessageState::Failed) {
        pageFailed();
        pf::fw::TipCenter::shared().presentFailureTips("获取讨论列表失败", this);
    }
}

int CourseQuestionView::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return static_cast<int>(model1->contentArray.size());
}

std::shared_ptr<pf::ui::TableViewCell> CourseQuestionView::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                          const pf::ui::IndexPath& path) {
    for (const auto& held : haveCell)
        if (held.indexPath == path) return held.cell;
    auto row = std::dynamic_pointer_cast<CourseQuestionTableViewCell>(
        table->dequeueReusableCellWithIdentifier(CourseQuestionTableViewCell::kIdentifier));
    if (!row) row = CourseQuestionTableViewCell::loadFromLayout();
    // A path beyond the held rows gets a row that is not filled, and the array is not read out of
    // range.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < model1->contentArray.size())
        row->fill(*model1->contentArray[static_cast<std::size_t>(path.row)], frame().size.width);
    return row;
}

// A row's height is known only once it is filled, so the row is built here and kept. The cell
// query for the same path then returns that very row and does not fill a second one. The search
// before storing keeps a path from being held twice.
std::optional<double> CourseQuestionView::tableView_heightForRowAtIndexPath(pf::ui::TableView* table,
                                                                           const pf::ui::IndexPath& path) {
    auto row = std::static_pointer_cast<CourseQuestionTableViewCell>(tableView_cellForRowAtIndexPath(table, path));
    bool held = false;
    for (const auto& pair : haveCell) held = held || pair.indexPath == path;
    if (!held) haveCell.push_back({path, row});
    return row->rowHeight;
}

void CourseQuestionView::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= model1->contentArray.size()) return;
    const auto& item = *model1->contentArray[static_cast<std::size_t>(path.row)];
    // The detail screen fills its header from these fields when its views are created, so they are
    // set before it is handed to the owner.
    auto detail = CourseQuestionDetailViewController::create();
    myQADetailView = detail;
    detail->m_QAtype = m_QAtype;
    detail->myId = item.Id;
    detail->courseLabelText = item.CourseTitle;
    detail->myTimeLabelText = qa::relativeTime(item.CreateTime);
    detail->contentText = item.Content;
    detail->myLabelNameText = item.User ? item.User->UserName : std::nullopt;
    detail->answersLabelNumText = std::to_string(item.ReplyCount.value_or(0));
    detail->myLogo = item.User ? item.User->UserLogo : std::nullopt;
    // The id arrives as text: "42" becomes 42, and text that does not start with a number becomes
    // 0. An absent user or id stays empty, which keeps it distinct from 0.
    detail->myUserId = item.User && item.User->UserId ? std::optional<std::int64_t>(std::atoll(item.User->UserId->c_str()))
                                                      : std::nullopt;
    detail->isRecommend = false;
    detail->loadData();
    if (auto owner = delegate.lock()) owner->showQAdetail(detail);
}
