/*
 * Notices, and system messages when opened from the settings, are shown in tables fed by one model
 * per list. Cached rows come first, then both first pages are requested; the answers arrive in
 * onPrjApiRoutine, which finds the model they belong to and updates that list's table, empty view
 * and paging flag. Methods shared by both lists take a tag and get their views and state through
 * listOf. A notice opens at once, a message only after its read mark was accepted, and the ids
 * opened here hide the unread dot until the next pull-down.
 */
#include "app/shell/view/notice/MessageNocticeViewController.h"

#include <algorithm>
#include <cmath>

#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/widget/ViewToast.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/shell/view/notice/NoticeDetailViewController.h"
#include "app/shell/view/notice/UMengPushManage.h"
#include "platform/foundation/DateFormat.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

// The two tags also serve as segment index and as page number in the offset of the scroll view, so
// they have to stay 0 and 1 in this order.
constexpr unsigned kNotices = 0;
constexpr unsigned kMessages = 1;
// Holds the 28-point segmented control with 15 points above and below: 15 + 28 + 15 = 58.
constexpr int kStripHeight = 58;
// Stands for no selected row; a negative row cannot clash with one a table reports.
const pf::ui::IndexPath kNoRow{0, -100};

bool isRow(const pf::ui::IndexPath& path) { return path.row != kNoRow.row || path.section != kNoRow.section; }

// A system message's type as a notice type: 0 notice, 1 plan, 2 task or exam, 3 party article,
// anything above a question or article.
std::int64_t noticeTypeOf(std::int64_t msgType) { return msgType > 3 ? 11 : msgType + 1; }

// A record without an id is never found, so its dot depends on its own read state alone.
bool contains(const std::vector<std::int64_t>& ids, const std::optional<std::int64_t>& id) {
    return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

// Gives the position of the first record with this id, which is also its table row, as the tables
// show the arrays in order.
template <class Rows>
std::optional<int> rowWithId(const Rows& rows, std::int64_t id) {
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const auto& row) { return row->Id == id; });
    if (found == rows.end()) return std::nullopt;
    return static_cast<int>(found - rows.begin());
}

}  // namespace

// Both paths start as no row, so the first didAppear has nothing to deselect. The cast relies on
// only PrjApiRoutine messages being sent under this name.
MessageNocticeViewController::MessageNocticeViewController() {
    noticeIndexPath = messageIndexPath = kNoRow;
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

// Called from several entry points and creates only what is absent, so it does not matter which of
// them runs first and loaded rows are not thrown away.
void MessageNocticeViewController::makeModels() {
    auto self = responderRef().lock();
    if (!noticeListModel) noticeListModel = ZTDataModel::modelWithObserver<NoticeListModel>(self);
    if (!messageListModel) messageListModel = ZTDataModel::modelWithObserver<MessageListModel>(self);
}

void MessageNocticeViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews: createViews(); break;
    case ScreenSignal::LoadData: loadData(); break;
    case ScreenSignal::WillAppear: willAppear(); break;
    case ScreenSignal::DidAppear: didAppear(); break;
    case ScreenSignal::FreeData: freeData(); break;
    default: break;
    }
}

// The layout is chosen here once, so fromSetting has to be set before the views are created.
void MessageNocticeViewController::createViews() {
    makeModels();
    noticeReadIds.clear();
    messageReadIds.clear();
    const double top = navigationBarHeight();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setLeftBtnTitle(std::string(" "), std::string("nav_back"), std::string("nav_back_hover"), 1);
    if (fromSetting) buildTwoLists(top);
    else buildSingleList(top);
    refreshTableView = noticeTableView;
}

// The empty view is a child of the table and is handed back through the reference, because
// listAnswered later decides whether it shows. It starts hidden, as nothing is known before the
// first answer.
std::shared_ptr<QLTableView> MessageNocticeViewController::makeTable(Rect frame, const char* emptyText,
                                                                     std::shared_ptr<EmptyView>& empty) {
    auto table = pf::ui::make<QLTableView>(frame, pf::ui::TableViewStyle::Plain);
    table->setBackgroundColor(pf::ui::Color::whiteColor());
    table->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    auto self = refreshCtrlRef();
    table->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    table->setAutoRefreshHeader_footer(true, false);
    empty = pf::ui::make<EmptyView>(Rect(0, 0, frame.size.width, frame.size.height));
    empty->setEmptyImg(std::string("setting_notice_empty"), std::string(emptyText));
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::rgb255(85, 85, 85);
    // The handler uses the bare this, so it first checks through the weak pointer that the screen
    // still exists.
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    empty->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak, this](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewTap();
    }));
    empty->setHidden(true);
    table->addSubview(empty);
    auto footer = settingFootView(table.get());
    footer->textColor = pf::ui::Color::white(178 / 255.0);
    footer->setHidden(true);
    return table;
}

// Only the notice table is made here. messageTableView, scrollView and segmentView stay null in
// this layout, which is why the other methods test them before use.
void MessageNocticeViewController::buildSingleList(double top) {
    navigationView()->setTitle(std::string("通知公告"), std::nullopt);
    const auto screen = pf::ui::mainScreenBounds().size;
    const Rect frame(0, top, screen.width, screen.height - top);
    noticeTableView = makeTable(frame, "暂无公告", emptyNoticeView);
    view()->addSubview(noticeTableView);
    loadingView()->setFrame(frame);
    // Added after the table so that it covers the rows; it stays hidden until a request starts
    // with no rows to show.
    view()->addSubview(loadingView());
    loadingView()->setHidden(true);
}

// Two tables lie side by side in a paging scroll view under the segment strip. With a screen 320
// points wide the content is 640 wide and the message table starts at x = 320. The content is
// exactly as high as the scroll view, so the pages move only sideways.
void MessageNocticeViewController::buildTwoLists(double top) {
    navigationView()->setTitle(std::string("消息公告"), std::nullopt);
    const double width = view()->bounds().size.width;
    const double screenWidth = pf::ui::mainScreenBounds().size.width;
    headerStrip = pf::ui::make<pf::ui::View>(Rect(0, top, width, kStripHeight));
    headerStrip->setBackgroundColor(pf::ui::Color::rgb255(226, 62, 43));
    view()->addSubview(headerStrip);
    curListTag = kNotices;
    segmentView = pf::ui::make<pf::ui::SegmentedControl>(std::vector<std::string>{"公告通知", "系统消息"},
                                                         Rect(10, 15, width - 20, 28));
    segmentView->setBackgroundColor(pf::ui::Color::clear());
    segmentView->tintColor = pf::ui::Color::whiteColor();
    segmentView->setSelectedSegmentIndex(0);
    pf::ui::TextAttributes selected, normal;
    selected.font = normal.font = pf::ui::Font::systemFont(14);
    selected.color = pf::ui::Color::rgb255(226, 62, 43);
    normal.color = pf::ui::Color::whiteColor();
    segmentView->setTitleTextAttributes(selected, pf::ui::ControlStateSelected);
    segmentView->setTitleTextAttributes(normal, pf::ui::ControlStateNormal);
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    segmentView->addTarget(
        this, [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock()) segmentAction();
        },
        pf::ui::ControlEventValueChanged);
    headerStrip->addSubview(segmentView);
    const double pageTop = headerStrip->frame().maxY();
    const double height = view()->bounds().size.height - pageTop;
    scrollView = pf::ui::make<pf::ui::ScrollView>(Rect(0, pageTop, screenWidth, height));
    scrollView->pagingEnabled = true;
    scrollView->bounces = false;
    scrollView->showsHorizontalScrollIndicator = false;
    scrollView->setContentSize({screenWidth * 2, height});
    scrollView->setContentOffset({screenWidth * curListTag, 0}, false);
    // Set after the first offset, so that placing the page does not call back into
    // scrollViewDidScroll before the tables exist.
    scrollView->setDelegate(std::dynamic_pointer_cast<pf::ui::ScrollViewDelegate>(shared_from_this()));
    view()->addSubview(scrollView);
    noticeTableView = makeTable(Rect(0, 0, screenWidth, height), "暂无公告", emptyNoticeView);
    messageTableView = makeTable(Rect(scrollView->frame().size.width, 0, screenWidth, height), "暂无消息", emptyMessageView);
    scrollView->addSubview(noticeTableView);
    scrollView->addSubview(messageTableView);
    loadingView()->setFrame(Rect(0, pageTop, width, height));
    view()->addSubview(loadingView());
    loadingView()->setHidden(true);
}

// Stored rows are put on screen before the network is asked, so the lists are usable while the
// requests run. Both models load even when the message table does not exist.
void MessageNocticeViewController::loadData() {
    makeModels();
    noticeListModel->loadCache();
    if (noticeTableView) noticeTableView->reloadData();
    messageListModel->loadCache();
    if (messageTableView) messageTableView->reloadData();
    emptyViewTap();
}

// Serves the tap on an empty view as well as the first load and the pull-down, and asks for both
// lists whichever one is visible.
void MessageNocticeViewController::emptyViewTap() {
    makeModels();
    messageListModel->getData_FirstPage_WithRowsPerPage(MessageListModel::kPageSize);
    noticeListModel->getData_FirstPage_WithRowsPerPage(NoticeListModel::kPageSize);
}

void MessageNocticeViewController::requestFirstPages() { emptyViewTap(); }

// After clearing the ids kept here, the dots depend again on the Status and IsRead of the records.
void MessageNocticeViewController::QLTableViewDelegate_beginLoadData_Header() {
    noticeReadIds.clear();
    messageReadIds.clear();
    requestFirstPages();
}

void MessageNocticeViewController::QLTableViewDelegate_beginLoadData_Footer() {
    if (curListTag == kNotices) noticeListModel->getData_NextPage_WithIsKeepOldData(true);
    else messageListModel->getData_NextPage_WithIsKeepOldData(true);
}

// The returned pointers own nothing and point into this screen, so the bundle is meant for use
// within one call. Table and empty view can be null, the flag and the id list cannot; a tag other
// than kMessages gives the notice list.
MessageNocticeViewController::List MessageNocticeViewController::listOf(unsigned tag) {
    if (tag == kMessages)
        return {messageTableView.get(), emptyMessageView.get(), &messageLoadingNextPage, &messageReadIds};
    return {noticeTableView.get(), emptyNoticeView.get(), &noticeLoadingNextPage, &noticeReadIds};
}

// The null test matters in the single-list layout: there messageTableView is null, and a null
// table would otherwise count as the message table.
unsigned MessageNocticeViewController::tagOf(const pf::ui::TableView* table) const {
    return table && table == messageTableView.get() ? kMessages : kNotices;
}

std::size_t MessageNocticeViewController::rowCount(unsigned tag) const {
    if (tag == kMessages) return messageListModel ? messageListModel->messageDataArray.size() : 0;
    return noticeListModel ? noticeListModel->noticeDataArray.size() : 0;
}

// This is the total the model reports, not the number of rows loaded so far; comparing it with
// rowCount tells whether pages remain.
std::int64_t MessageNocticeViewController::totalCount(unsigned tag) const {
    if (tag == kMessages) return messageListModel ? messageListModel->totalCount() : 0;
    return noticeListModel ? noticeListModel->totalCount() : 0;
}

std::optional<int> MessageNocticeViewController::rowOf(unsigned tag, std::int64_t id) const {
    if (tag == kMessages) return messageListModel ? rowWithId(messageListModel->messageDataArray, id) : std::nullopt;
    return noticeListModel ? rowWithId(noticeListModel->noticeDataArray, id) : std::nullopt;
}

// Each model recognises its own requests, and a routine that belongs to none of them is ignored.
// The models are tested for null because messageReadModel exists only once a message was opened.
void MessageNocticeViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (noticeListModel && noticeListModel->isSelfApi(routine)) listAnswered(kNotices, routine);
    else if (messageListModel && messageListModel->isSelfApi(routine)) listAnswered(kMessages, routine);
    else if (messageReadModel && messageReadModel->isSelfApi(routine)) readMarkAnswered(routine);
}

void MessageNocticeViewController::listAnswered(unsigned tag, PrjApiRoutine& routine) {
    List list = listOf(tag);
    // The loading view is shown only for an empty list, so cached rows stay readable during a
    // refresh.
    if (routine.state() == State::Sending) {
        if (rowCount(tag) == 0) loadingView()->setHidden(false);
        return;
    }
    // A send replaced by a newer one (a pull-down while the list loads) has not failed: the newer
    // send's answer tells.
    if (routine.wasReplaced()) return;
    loadingView()->setHidden(true);
    if (list.table) list.table->finishReloadingData();
    // The paging flag ends up true once all rows are there, which blocks further requests: 20 rows
    // of 45 leave it false, 45 of 45 set it. This lets loadingNextPage test one flag for both a
    // running request and a finished list.
    if (routine.state() == State::Succeeded) {
        dismissTips();
        const std::int64_t total = totalCount(tag);
        if (list.empty) list.empty->setHidden(total > 0);
        if (list.table) list.table->reloadData();
        *list.loadingNext = static_cast<std::int64_t>(rowCount(tag)) == total;
    } else if (routine.state() == State::Failed) {
        ViewToast::makeTopSystemToast(view().get(), std::string(kFailureToast));
        // Here the rows at hand decide, not the total, so cached rows are not covered after a
        // failure.
        if (list.empty) list.empty->setHidden(rowCount(tag) > 0);
        if (list.table) list.table->reloadData();
        pageFailed(tag);
    }
}

// A complete list keeps its flag and asks for nothing more. With 20 rows of 45 the flag is
// cleared, so the next scroll to the bottom can try the same page again.
void MessageNocticeViewController::pageFailed(unsigned tag) {
    if (static_cast<std::int64_t>(rowCount(tag)) == totalCount(tag)) return;
    List list = listOf(tag);
    *list.loadingNext = false;
    if (auto footer = list.table ? list.table->tableFooterView() : nullptr) footer->setHidden(true);
}

int MessageNocticeViewController::tableView_numberOfRowsInSection(pf::ui::TableView* table, int) {
    return static_cast<int>(rowCount(tagOf(table)));
}

// Fills a cell for either list, taking a reused one or making its own. A row beyond the data gives
// a cell with empty texts instead of reading past the array, which covers a table that asks while
// its list has just become shorter.
std::shared_ptr<NoticeListRemindCell> MessageNocticeViewController::cellFor(unsigned tag, const pf::ui::IndexPath& path,
                                                                             std::shared_ptr<NoticeListRemindCell> cell) {
    if (!cell) cell = pf::ui::make<NoticeListRemindCell>();
    const auto row = static_cast<std::size_t>(path.row);
    std::optional<std::string> title, time;
    std::optional<std::int64_t> id;
    bool read = false;
    if (tag == kMessages && row < messageListModel->messageDataArray.size()) {
        const auto& message = messageListModel->messageDataArray[row];
        id = message->Id;
        title = message->Title;
        time = message->CreateTime;
        read = message->Status.value_or(0) != 0;
    } else if (tag == kNotices && row < noticeListModel->noticeDataArray.size()) {
        const auto& notice = noticeListModel->noticeDataArray[row];
        id = notice->Id;
        title = notice->Title;
        time = notice->CreateTime;
        read = notice->IsRead.value_or(0) != 0;
    }
    cell->fill(title, time, view()->bounds().size.width - 45, pf::currentDate());
    // The dot disappears when the record says it is read or when it was opened here since the last
    // pull-down.
    cell->tishiImage->setHidden(read || contains(*listOf(tag).readIds, id));
    return cell;
}

std::shared_ptr<pf::ui::TableViewCell> MessageNocticeViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    auto reused = std::dynamic_pointer_cast<NoticeListRemindCell>(
        table->dequeueReusableCellWithIdentifier(NoticeListRemindCell::kReuseIdentifier));
    return cellFor(tagOf(table), path, reused);
}

std::optional<double> MessageNocticeViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView* table,
                                                                                      const pf::ui::IndexPath& path) {
    // The height is measured on a throwaway cell filled by the same code as the visible one, so
    // the two agree; the price is one extra cell for each height asked.
    return cellFor(tagOf(table), path, nullptr)->frame().size.height;
}

// A notice is pushed at once. Its id and path are kept so that willAppear can hide the dot and
// didAppear can lift the selection when the user returns.
void MessageNocticeViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    if (tagOf(table) == kMessages) return openMessage(path);
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= noticeListModel->noticeDataArray.size()) return;
    openedNoticeId = noticeListModel->noticeDataArray[row]->Id;
    auto detail = NoticeDetailViewController::create(openedNoticeId);
    noticeIndexPath = path;
    if (navigationController()) navigationController()->pushViewController(detail, true);
}

// The target screen is built and kept in messageGotoVC first, then the read mark is sent;
// readMarkAnswered does the pushing. Whatever the answer needs must therefore be stored before
// setMessageRead.
void MessageNocticeViewController::openMessage(const pf::ui::IndexPath& path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= messageListModel->messageDataArray.size()) return;
    const auto& message = messageListModel->messageDataArray[row];
    // A MsgType of 2 becomes 3, a missing one counts as 0 and becomes 1, and 7 becomes 11.
    const std::int64_t type = noticeTypeOf(message->MsgType.value_or(0));
    const std::optional<pf::Value> objectId =
        message->ObjectId ? std::optional<pf::Value>(pf::Value(*message->ObjectId)) : std::nullopt;
    const std::optional<pf::Value> data =
        message->Data && message->Data->value() ? std::optional<pf::Value>(*message->Data->value()) : std::nullopt;
    messageGotoVC = UMengPushManage::sharedInstance().getNoticeTypeVCByTypeId(type, objectId, data);
    messageIndexPath = path;
    openedMessageId = message->Id;
    if (!messageReadModel) messageReadModel = ZTDataModel::modelWithObserver<MessageReadModel>(responderRef().lock());
    messageReadModel->setMessageRead(pf::Value(message->Id.value_or(0)));
}

// Nothing opens unless marked() accepts the routine. A message whose type gave no target screen
// leads back to the main screen instead, and its dot is then not touched.
void MessageNocticeViewController::readMarkAnswered(PrjApiRoutine& routine) {
    if (!MessageReadModel::marked(routine)) return;
    auto navigation = navigationController();
    if (!navigation) return;
    if (messageGotoVC) {
        navigation->pushViewController(messageGotoVC, true);
        if (openedMessageId) markRead(kMessages, *openedMessageId);
    } else {
        UMengPushManage::backToMainScreen(*navigation, true);
    }
}

// The id is recorded even if the row has no cell at the moment, so cellFor hides the dot when the
// row is shown later. A cell already on screen is changed directly, without reloading the table,
// and an id is stored only once.
void MessageNocticeViewController::markRead(unsigned tag, std::int64_t id) {
    List list = listOf(tag);
    if (!contains(*list.readIds, id)) list.readIds->push_back(id);
    const auto row = rowOf(tag, id);
    if (!row || !list.table) return;
    if (auto cell = std::dynamic_pointer_cast<NoticeListRemindCell>(list.table->cellForRowAtIndexPath({0, *row})))
        cell->tishiImage->setHidden(true);
}

// Runs on the way back from a notice, before didAppear forgets the id; on the first appearance
// there is none.
void MessageNocticeViewController::willAppear() {
    if (openedNoticeId) markRead(kNotices, *openedNoticeId);
}

// The selection fades only now, when the user can see it. The remembered rows and ids are then
// cleared, so a later appearance does not repeat the work.
void MessageNocticeViewController::didAppear() {
    if (isRow(messageIndexPath) && messageTableView) messageTableView->deselectRowAtIndexPath(messageIndexPath, true);
    if (isRow(noticeIndexPath) && noticeTableView) noticeTableView->deselectRowAtIndexPath(noticeIndexPath, true);
    noticeIndexPath = messageIndexPath = kNoRow;
    openedNoticeId = openedMessageId = std::nullopt;
}

// The screen takes itself off the models it observes, so that late answers are not delivered to a
// screen being torn down.
void MessageNocticeViewController::freeData() {
    if (noticeListModel) noticeListModel->removeObserver(this);
    if (messageListModel) messageListModel->removeObserver(this);
    if (messageReadModel) messageReadModel->removeObserver(this);
    if (scrollView) scrollView->removeFromSuperview();
    loadingView()->removeFromSuperview();
}

void MessageNocticeViewController::segmentAction() {
    // A control without a selection can report a negative index; raising it to 0 first keeps the
    // unsigned tag from becoming a huge page number.
    curListTag = static_cast<unsigned>(std::max(0, segmentView->selectedSegmentIndex()));
    UMengAnalysisManager::sharedInstance().analysisEvent(curListTag == kNotices ? kNoticeEvent : kMessageEvent);
    showPage(curListTag);
}

void MessageNocticeViewController::showPage(unsigned page) {
    if (scrollView) scrollView->setContentOffset({pf::ui::mainScreenBounds().size.width * page, 0}, false);
}

// The tables report to this screen too, so anything but the paging view is ignored.
void MessageNocticeViewController::scrollViewDidEndDecelerating(pf::ui::ScrollView* scroll) {
    if (!scrollView || scroll != scrollView.get()) return;
    const double width = scroll->frame().size.width;
    if (width <= 0) return;
    // Rounds to the nearer page. With a width of 320, an offset of 159 gives floor(-0.003) + 1 = 0
    // and one of 160 gives floor(0) + 1 = 1.
    const int page = static_cast<int>(std::floor((scroll->contentOffset().x - width / 2) / width)) + 1;
    if (page != 0 && page != 1) return;
    curListTag = static_cast<unsigned>(page);
    segmentView->setSelectedSegmentIndex(page);
}

void MessageNocticeViewController::scrollViewDidScroll(pf::ui::ScrollView* scroll) {
    if (!scroll) return;
    const double height = scroll->frame().size.height;
    // Goes on only when the lower edge of the visible part reaches the end of the content: at a
    // height of 500 and a content of 1200 that is from an offset of 700.
    if (height + scroll->contentOffset().y < scroll->contentSize().height) return;
    List list = listOf(curListTag);
    if (!list.table) return;
    refreshTableView = std::static_pointer_cast<pf::ui::TableView>(list.table->shared());
    UMengAnalysisManager::sharedInstance().analysisEvent(curListTag == kNotices ? kNoticeEvent : kMessageEvent);
    if (auto footer = list.table->tableFooterView()) footer->setHidden(true);
    // A list shorter than its view gets no footer, since it would stand in the middle of the
    // screen.
    if (height < scroll->contentSize().height) setUITableView_footView(list.table, nullptr);
    loadingNextPage();
}

// Scrolling reports many positions near the bottom, so the flag lets just the first one send a
// request; listAnswered sets it anew when the answer is there.
void MessageNocticeViewController::loadingNextPage() {
    List list = listOf(curListTag);
    if (*list.loadingNext) return;
    *list.loadingNext = true;
    QLTableViewDelegate_beginLoadData_Footer();
}

// Speaks for the list currently selected; an empty list with a total of 0 counts as finished.
bool MessageNocticeViewController::isLoadingFinish() {
    return static_cast<std::int64_t>(rowCount(curListTag)) == totalCount(curListTag);
}
