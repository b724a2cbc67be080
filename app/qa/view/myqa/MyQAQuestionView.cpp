/*
 * Shows questions grouped by month and opens the detail of a tapped one. `initWithFrame` wires the
 * model and the message handler, builds the views, shows cached rows or asks for a page, then
 * subscribes to the refresh notifications. Replies come to `ApiRoutine`, and a success runs
 * `showGrouped`, where `organizeData` turns the model's rows into `arryOfMonths`, the section
 * order, and `dicNote`, the rows per month. The table callbacks read these two, so they must be
 * rebuilt before a reload. `haveCell` keeps the cells made while measuring heights and is emptied
 * with each regrouping.
 */
#include "app/qa/view/myqa/MyQAQuestionView.h"

#include <algorithm>
#include <cstdlib>

#include "app/qa/util/QARelativeTime.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::fw::MessageState;
using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr const char* kOfflineTip = "讨论需在联网情况下查看";

// "<year>-<month>" of a "yyyy-MM-dd HH:mm:ss" time, without leading zeros; "" when it does not parse.
std::string monthKey(const std::optional<std::string>& time) {
    const auto date = time ? pf::parseDate(*time, "yyyy-MM-dd HH:mm:ss") : std::nullopt;
    if (!date) return "";
    const auto parts = pf::Calendar().components(*date);
    return std::to_string(parts.year) + "-" + std::to_string(parts.month);
}

// A month key as a number that orders months: year * 12 + month.
int monthOrder(const std::string& key) {
    // "2014-12" gives 24180 and "2015-1" gives 24181, while as text "2015-10" would sort before
    // "2015-9". A key without a dash, as of an unparsed time, gives 0 and so ends up last.
    const auto dash = key.find('-');
    if (dash == std::string::npos) return 0;
    return std::atoi(key.substr(0, dash).c_str()) * 12 + std::atoi(key.substr(dash + 1).c_str());
}

}  // namespace

std::shared_ptr<MyQAQuestionView> MyQAQuestionView::initWithFrame(Rect frame, int type) {
    auto list = pf::ui::make<MyQAQuestionView>(frame);
    list->registerHandler("ApiRoutine:", [raw = list.get()](pf::fw::Message& m) {
        raw->ApiRoutine(static_cast<::ApiRoutine&>(m));
    });
    list->model1 = pf::fw::Model::modelWithObserver<ModelQAList>(list->asObserver());
    list->m_QAtype = type;
    // The type must be set by now, since `buildViews` picks the empty view's content by it;
    // `loadQaListData` in turn needs the views.
    list->buildViews();
    list->model1->courseId = "0";
    list->model1->m_QAtype = type;
    list->model1->loadCache();
    list->loadQaListData();
    list->observe();
    return list;
}

MyQAQuestionView::~MyQAQuestionView() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (model1) model1->removeObserver(static_cast<pf::fw::Responder*>(this));
}

// Shares the list's ownership but points at its `Responder` base, the same pointer the destructor
// uses to unregister from the model.
std::shared_ptr<pf::fw::Responder> MyQAQuestionView::asObserver() { return {shared(), static_cast<pf::fw::Responder*>(this)}; }

void MyQAQuestionView::buildViews() {
    const Rect bounds{0, 0, frame().size.width, frame().size.height};
    setBackgroundColor(Color::whiteColor());
    tableView = pf::ui::make<QLTableView>(bounds, pf::ui::TableViewStyle::Plain);
    tableView->setBackgroundColor(Color::whiteColor());
    tableView->separatorColor = Color::hex(0xCACACA);
    std::shared_ptr<QLTableView_Delegate> self(shared(), static_cast<QLTableView_Delegate*>(this));
    tableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    tableView->setAutoRefreshHeader_footer(true, true);
    addSubview(tableView);

    emptyView = pf::ui::make<EmptyView>(bounds);
    emptyView->setBackgroundColor(Color::whiteColor());
    if (m_QAtype >= 1 && m_QAtype <= 3)
        emptyView->setEmptyImg(std::string("QA-NoQa.png"), std::string("暂无讨论内容"),
                               std::string("学习中遇到的问题，记得随时讨论哦"));
    std::weak_ptr<pf::ui::View> weak = shared();
    emptyView->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewTap();
    }));
    emptyView->setHidden(true);
    addSubview(emptyView);
}

void MyQAQuestionView::observe() {
    std::weak_ptr<pf::ui::View> weak = shared();
    auto& centre = pf::NotificationCenter::defaultCenter();
    const std::pair<const char*, void (MyQAQuestionView::*)()> handlers[] = {
        {MyQACreateCtrl::kQAListNeedToUpdate, &MyQAQuestionView::QLTableViewDelegate_beginLoadData_Header},
        {MyQACreateCtrl::kMyQAListNeedToUpdate, &MyQAQuestionView::refreshListData},
        {kTargetChanged, &MyQAQuestionView::loadMyQaListData}};
    for (const auto& entry : handlers) {
        const auto handler = entry.second;
        centre.addObserver(
            this, entry.first, nullptr,
            [this, weak, handler](const pf::Notification&) {
                if (weak.lock()) (this->*handler)();
            },
            weak);
    }
}

void MyQAQuestionView::prepareModel() {
    if (!model1) model1 = pf::fw::Model::modelWithObserver<ModelQAList>(asObserver());
    // Course and type go in before `loadCache`, so that the model holds the current choice when
    // the cache is read; without a course the id is "0".
    model1->courseId = courseId.value_or("0");
    model1->m_QAtype = m_QAtype;
    model1->loadCache();
}

void MyQAQuestionView::showOffline() {
    tableView->setHidden(true);
    emptyView->setHidden(false);
    pf::fw::TipCenter::shared().presentFailureTips(kOfflineTip, this);
}

void MyQAQuestionView::showGrouped() {
    // Regrouping comes first because the reload asks for sections and rows. The held cells go
    // before the reload, as their index paths may now belong to other questions.
    organizeData();
    tableView->finishReloadingData();
    haveCell.clear();
    tableView->reloadData();
}

void MyQAQuestionView::loadQaListData() {
    // Offline wins over the cache: cached rows are shown here only with a connection, and they
    // then save the request.
    if (!PubFunction::isConnectNetWork()) return showOffline();
    prepareModel();
    if (!model1->contentArray.empty()) return showGrouped();
    requestPage(std::nullopt);
}

void MyQAQuestionView::refreshListData() {
    // Acts only after this list has opened a detail and while that detail's type still matches, so
    // a list that opened none ignores the notification.
    if (!myQADetailView || myQADetailView->m_QAtype != m_QAtype) return;
    if (!PubFunction::isConnectNetWork()) return showOffline();
    tableView->setHidden(false);
    prepareModel();
    requestPage(std::nullopt);
}

void MyQAQuestionView::loadMyQaListData() {
    if (!model1) model1 = pf::fw::Model::modelWithObserver<ModelQAList>(asObserver());
    requestPage(std::nullopt, false);
}

void MyQAQuestionView::emptyViewTap() { requestPage(std::nullopt); }

void MyQAQuestionView::QLTableViewDelegate_beginLoadData_Header() {
    // Scrolling stays off until `ApiRoutine` gets a state other than Sending for this list's
    // request.
    tableView->scrollEnabled = false;
    requestPage(std::nullopt);
}

void MyQAQuestionView::QLTableViewDelegate_beginLoadData_Footer() {
    // Integer division: if the page size were 10, 20 rows would ask for index 2 and 25 rows for 2
    // again; a row that comes twice within a month is dropped by Id in `organizeData`.
    requestPage(static_cast<std::int64_t>(model1->contentArray.size()) / kPageSize);
}

void MyQAQuestionView::requestPage(const std::optional<std::int64_t>& pageIndex, bool withCourse) {
    model1->getData_Pstart(pageIndex, kPageSize, withCourse ? courseId : std::nullopt, m_QAtype);
}

void MyQAQuestionView::ApiRoutine(::ApiRoutine& routine) {
    if (routine.resClassName != model1->entityClassLevel1 || model1->m_QAtype.value_or(-1) != m_QAtype) return;
    if (routine.state() == MessageState::Sending) {
        // Rows already on screen stay while a request runs; the empty view comes up only when
        // there are none.
        if (model1->contentArray.empty()) emptyView->setHidden(false);
        return;
    }
    pf::fw::TipCenter::shared().dismissTips(this);
    tableView->finishReloadingData();
    // The loading marks and the scroll lock are undone for success, failure and other states
    // alike, before the outcome is told apart.
    tableView->scrollEnabled = true;
    if (routine.state() == MessageState::Succeeded) return showGrouped();
    if (routine.state() != MessageState::Failed) return;
    if (PubFunction::isConnectNetWork()) {
        pf::fw::TipCenter::shared().presentFailureTips("获取讨论列表失败", this);
    } else {
        pf::fw::TipCenter::shared().presentFailureTips(kOfflineTip, this);
        ZTLOG("列表加载失败");
    }
}

void MyQAQuestionView::organizeData() {
    dicNote.clear();
    arryOfMonths.clear();
    const bool rows = !model1->contentArray.empty();
    emptyView->setHidden(rows);
    tableView->setHidden(!rows);
    for (const auto& row : model1->contentArray) {
        const std::string key = monthKey(row->CreateTime);
        // Months are noted when first met and put in order after the loop. An unparsed time has
        // the key "", which forms a section of its own.
        if (std::find(arryOfMonths.begin(), arryOfMonths.end(), key) == arryOfMonths.end()) arryOfMonths.push_back(key);
        auto& month = dicNote[key];
        // Only rows of the same month are compared, and a row without an Id is always kept, as it
        // cannot be matched with another.
        const bool held = row->Id && std::any_of(month.begin(), month.end(), [&](const auto& other) { return other->Id == row->Id; });
        if (!held) month.push_back(row);
        // The "yyyy-MM-dd HH:mm:ss" form sorts as the time does, so a plain text comparison puts
        // the newest first; a row without a time goes last.
        std::stable_sort(month.begin(), month.end(), [](const auto& a, const auto& b) {
            return a->CreateTime.value_or("") > b->CreateTime.value_or("");
        });
    }
    std::stable_sort(arryOfMonths.begin(), arryOfMonths.end(),
                     [](const std::string& a, const std::string& b) { return monthOrder(a) > monthOrder(b); });
}

int MyQAQuestionView::tableView_numberOfRowsInSection(pf::ui::TableView*, int section) {
    if (section < 0 || static_cast<std::size_t>(section) >= arryOfMonths.size()) return 0;
    return static_cast<int>(dicNote[arryOfMonths[static_cast<std::size_t>(section)]].size());
}

const EntityQAList3* MyQAQuestionView::itemAt(const pf::ui::IndexPath& path) const {
    if (path.section < 0 || static_cast<std::size_t>(path.section) >= arryOfMonths.size()) return nullptr;
    // The pointer returned from here is borrowed and should not be kept across `organizeData`,
    // which empties the map.
    const auto found = dicNote.find(arryOfMonths[static_cast<std::size_t>(path.section)]);
    if (found == dicNote.end() || path.row < 0 || static_cast<std::size_t>(path.row) >= found->second.size()) return nullptr;
    return found->second[static_cast<std::size_t>(path.row)].get();
}

std::shared_ptr<pf::ui::TableViewCell> MyQAQuestionView::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                        const pf::ui::IndexPath& path) {
    // Hands back the very cell whose height was measured, so cell and height agree and it is not
    // filled twice.
    for (const auto& held : haveCell)
        if (held.indexPath == path) return held.cell;
    auto row = std::dynamic_pointer_cast<MyQATableViewCell>(table->dequeueReusableCellWithIdentifier(MyQATableViewCell::kIdentifier));
    if (!row) row = MyQATableViewCell::create(frame().size.width);
    const bool lastSection = static_cast<std::size_t>(path.section) + 1 == arryOfMonths.size();
    const bool lastRow = path.row + 1 == tableView_numberOfRowsInSection(table, path.section);
    // The flag is true for the last row of a month unless that month is the last section: with
    // months of 3 and 2 rows, only the third row gets it.
    if (const auto* item = itemAt(path)) row->fill(*item, m_QAtype, lastRow && !lastSection);
    return row;
}

std::optional<double> MyQAQuestionView::tableView_heightForRowAtIndexPath(pf::ui::TableView* table,
                                                                         const pf::ui::IndexPath& path) {
    // The height is known only once the cell is filled, so the cell is built here and held for the
    // later request. The cast relies on the method above returning `MyQATableViewCell` alone.
    auto row = std::static_pointer_cast<MyQATableViewCell>(tableView_cellForRowAtIndexPath(table, path));
    const bool held = std::any_of(haveCell.begin(), haveCell.end(), [&](const cellHaved& pair) { return pair.indexPath == path; });
    if (!held) haveCell.push_back({path, row});
    return row->rowHeight;
}

std::shared_ptr<pf::ui::View> MyQAQuestionView::tableView_viewForHeaderInSection(pf::ui::TableView*, int section) {
    const double width = frame().size.width;
    auto header = pf::ui::make<pf::ui::View>(Rect{0, 0, width, 22});
    header->setBackgroundColor(Color::hex(0xF1F1F1));
    auto title = pf::ui::make<pf::ui::Label>(Rect{15, 0, width * 2 / 3, 22});
    title->setBackgroundColor(Color::clear());
    title->textColor = Color::hex(0x999999);
    title->setFont(pf::ui::Font::named("TrebuchetMS-Bold", 13));
    if (section >= 0 && static_cast<std::size_t>(section) < arryOfMonths.size())
        title->setText(arryOfMonths[static_cast<std::size_t>(section)] + "月");
    header->addSubview(title);
    return header;
}

void MyQAQuestionView::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    const auto* item = itemAt(path);
    if (!item) return;
    auto detail = MyQADetailView::create();
    myQADetailView = detail;
    detail->m_QAtype = m_QAtype;
    detail->myId = item->Id;
    detail->courseLabelText = item->CourseTitle;
    detail->myTimeLabelText = qa::relativeTime(item->CreateTime);
    detail->cataLabelText = "[" + item->CatalogTitle.value_or("") + "]";
    detail->contentText = item->Content;
    detail->myLabelNameText = item->User ? item->User->UserName.value_or("") : "";
    // A missing count becomes "0", which the detail reads as unanswered.
    detail->answersLabelNumText = std::to_string(item->ReplyCount.value_or(0));
    detail->myLogo = item->User ? item->User->UserLogo : std::nullopt;
    detail->myUserId = item->User && item->User->UserId ? std::optional<std::int64_t>(std::atoll(item->User->UserId->c_str()))
                                                        : std::nullopt;
    // Comes after the fields above, so that the detail has its id and texts before it loads. If
    // the owner is gone, the detail is loaded but not shown.
    detail->loadData();
    if (auto owner = delegate.lock()) owner->showQAdetail(detail);
}
