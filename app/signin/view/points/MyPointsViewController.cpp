/*
 * Runs the points screen from three signals: CreateViews builds the header and list, LoadData
 * makes the model and starts reading, and FreeData lets the model go. Results arrive as
 * PrjApiRoutine messages; those of the screen's own model go to processHistoryModel, which
 * rebuilds historyDataArr, and the table methods answer from that array by row index. A pull at
 * either end of the list asks the model for the first or the next page, and the answer takes the
 * same path. The views must exist before a message is handled, since the handler uses them without
 * a null check.
 */
#include "app/signin/view/points/MyPointsViewController.h"

#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/signin/view/points/PointHistoryCell.h"
#include "app/signin/view/points/PointRuleViewController.h"
#include "app/screen/extension/WholeLine.h"
#include "platform/foundation/Format.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::fw::MessageState;
using pf::ui::Rect;

namespace {

constexpr const char* kCellIdentifier = "PointHistoryCell";

// The font has to be known at creation, because wholeLineFrame works out the label's frame from
// the asked frame and the font together. The text is left to the caller.
std::shared_ptr<pf::ui::Label> headerLabel(Rect frame, const pf::ui::Font& font) {
    auto label = pf::ui::make<pf::ui::Label>(wholeLineFrame(frame, font));
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setFont(font);
    label->textColor = pf::ui::Color::whiteColor();
    return label;
}

}  // namespace

MyPointsViewController::MyPointsViewController() {
    // The static_cast does not check the type, so only a PrjApiRoutine may be sent under this
    // name.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

// Gives the list a reference to the delegate base that shares the controller's own ownership
// count. It is handed out weak, and it needs a controller already held by a shared_ptr, so it
// cannot be called from the constructor.
std::weak_ptr<QLTableView_Delegate> MyPointsViewController::controllerRef() {
    return std::shared_ptr<QLTableView_Delegate>(shared_from_this(), static_cast<QLTableView_Delegate*>(this));
}

void MyPointsViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::LoadData: loadData(); break;
    case pf::fw::ScreenSignal::FreeData: freeData(); break;
    default: break;
    }
}

void MyPointsViewController::createViews() {
    historyDataArr.clear();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setBackgroundViewStyle(1);
    navigationView()->setTitle(std::string("我的积分"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setRightBtnTitle(std::nullopt, std::string("ic_point_rule"), 2);
    navigationView()->m_rightBtn()->titleLabel().setFont(pf::ui::Font::systemFont(16));
    const double top = navigationBarHeight();
    addHeader(top);
    // The list starts where the header ends: with a bar 64 points high that is 64 + 140 = 204.
    addList(top + kHeaderHeight);
}

void MyPointsViewController::addHeader(double top) {
    const double width = pf::ui::mainScreenBounds().size.width;
    auto header = pf::ui::make<pf::ui::View>(Rect(0, top, width, kHeaderHeight));
    header->setBackgroundColor(pf::ui::Color::hex(0xE23E2B));
    totalCountLabel = headerLabel(Rect(0, 27, width, 48), pf::ui::Font::named("Open Sans", 55));
    header->addSubview(totalCountLabel);
    auto divider = pf::ui::make<pf::ui::View>(Rect(80, 86, 175, 1));
    divider->setBackgroundColor(pf::ui::Color::whiteColor().withAlpha(0.28));
    header->addSubview(divider);
    // Replaces the x of 80 given above, so the divider is centred at any screen width: on one 320
    // points wide it starts at 160 - 87.5 = 72.5.
    ViewFrameUtil::setCenterX(divider.get(), width / 2);
    auto caption = headerLabel(Rect(0, 98, width, 14), pf::ui::Font::systemFont(14));
    caption->setText("已获积分");
    header->addSubview(caption);
    view()->addSubview(header);
}

void MyPointsViewController::addList(double top) {
    const Rect frame(0, top, pf::ui::mainScreenBounds().size.width, ViewFrameUtil::height(view().get()) - top);
    historyList = pf::ui::make<QLTableView>(frame, pf::ui::TableViewStyle::Plain);
    auto self = controllerRef();
    historyList->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    historyList->setAutoRefreshHeader_footer(true, true);
    historyList->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    view()->addSubview(historyList);
    listEmptyView = pf::ui::make<EmptyView>(historyList->bounds());
    listEmptyView->textLab()->setFont(pf::ui::Font::systemFont(15));
    listEmptyView->textLab()->textColor = pf::ui::Color::hex(0x555555);
    listEmptyView->setEmptyImg(std::string("rurividu_nullList"), std::string(kEmptyText));
    historyList->addSubview(listEmptyView);
    // Hidden until an answer has shown that there are no rows; otherwise the empty text would
    // stand there while the first page is still loading.
    listEmptyView->setHidden(true);
    // The loading view covers just the list's area, so the header with the total stays in sight.
    loadingView()->setFrame(frame);
}

void MyPointsViewController::loadData() {
    historyDataArr.clear();
    // The model is made anew on each LoadData with this screen as its observer; freeData undoes
    // both.
    historyModel = ZTDataModel::modelWithObserver<PointsHistoryModel>(responderRef().lock());
    historyModel->setQueryUserId(queryUserId);
    // Ten rows a page, also for a next page asked after an offline opening that asked no first page.
    historyModel->rowsPerPage = kRowsPerPage;
    historyModel->loadCache();
    // The stored pages are read first and need no network. Without a connection no request goes
    // out here, and a pull on the list can still ask later.
    if (PubFunction::isConnectNetWork()) historyModel->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
}

void MyPointsViewController::freeData() {
    // The observer is taken off while the model is still held. Once the pointer is empty, late
    // messages and pulls on the list do nothing, as each of those paths tests it.
    if (historyModel) historyModel->removeObserver(this);
    historyModel.reset();
}

void MyPointsViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // The handler is registered by message name alone, so routines of other models can arrive too;
    // only those the current model claims are handled.
    if (historyModel && historyModel->isSelfApi(routine)) processHistoryModel(routine);
}

void MyPointsViewController::processHistoryModel(PrjApiRoutine& routine) {
    // A send replaced by a newer one (a pull-down while a page loads) has not failed.
    if (routine.wasReplaced()) return;
    if (routine.state() == MessageState::Sending) {
        // The loading view shows only when there are no rows yet; during a refresh or a next page
        // the rows on screen stay visible.
        if (historyDataArr.empty()) loadingView()->setHidden(false);
        return;
    }
    dismissTips();
    loadingView()->setHidden(true);
    if (routine.state() == MessageState::Succeeded) {
        historyList->finishReloadingData();
        // The rows are rebuilt from the whole resultArray rather than appended, so rows of earlier
        // pages do not appear twice when a further page arrives. The total is reset too, in case
        // no page is found.
        historyDataArr.clear();
        totalCount = 0;
        for (const auto& record : historyModel->resultArray)
            if (auto page = std::dynamic_pointer_cast<PointsHistorySet>(record)) organizeHistoryData(*page);
        listEmptyView->setHidden(!historyDataArr.empty());
        // The footer stays on while rows are missing: with 10 rows of 23 it is on, with 23 of 23
        // it is off. This has to follow the loop, which fills both numbers.
        historyList->setAutoRefreshHeader_footer(true, historyDataArr.size() < totalCount);
        historyList->reloadData();
    } else if (routine.state() == MessageState::Failed) {
        // A failure ends the refresh but leaves the rows and the total as they were.
        historyList->finishReloadingData();
    }
}

void MyPointsViewController::organizeHistoryData(const PointsHistorySet& page) {
    // Each page overwrites the total, so the last one read counts. A missing or negative total
    // becomes 0; a cast -1 would turn into a huge number and keep the footer on for good.
    totalCount = static_cast<std::uint64_t>(std::max<std::int64_t>(page.TotalCount.value_or(0), 0));
    // A page without a total reads 0.
    totalCountLabel->setText(pf::format("%@", pf::Value(page.TotalPoint.value_or(0))));
    if (!page.Items) return;
    for (const auto& item : *page.Items)
        if (auto row = item.as<PointsHistoryItem>()) historyDataArr.push_back(row);
}

std::shared_ptr<pf::ui::TableViewCell> MyPointsViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                            const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<PointHistoryCell>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = pf::ui::make<PointHistoryCell>(kCellIdentifier);
    cell->userInteractionEnabled = false;
    // The pad must be set before initWithPointInfo, which reads it while placing the views. It is
    // set for every row because a reused cell may carry the first row's 6.
    cell->setPadY(path.row == 0 ? PointHistoryCell::kFirstRowPad : 0);
    const auto row = static_cast<std::size_t>(path.row);
    if (row < historyDataArr.size()) cell->initWithPointInfo(*historyDataArr[row]);
    return cell;
}

std::optional<double> MyPointsViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= historyDataArr.size()) return 0;
    // Has to add the same pad as the cell does: a remark 18 points high gives 18 + 40 = 58, and 64
    // in the first row.
    return PointHistoryCell::getHeightOfCellWithInfo(*historyDataArr[row]) + (row == 0 ? PointHistoryCell::kFirstRowPad : 0);
}

void MyPointsViewController::QLTableViewDelegate_beginLoadData_Header() {
    if (historyModel) historyModel->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
}

void MyPointsViewController::QLTableViewDelegate_beginLoadData_Footer() {
    // Earlier pages are kept because the handler rebuilds the list from all the model holds;
    // without them the list would shrink to the new page.
    if (historyModel) historyModel->getData_NextPage_WithIsKeepOldData(true);
}

void MyPointsViewController::defaultMsgCenter(int command) {
    // 2 is the number given to the right button in createViews. The command counts as handled even
    // when there is no navigation controller to push on; all others go to the base.
    if (command == 2) {
        if (auto* navigation = navigationController())
            navigation->pushViewController(PointRuleViewController::initWithNibName(PointRuleViewController::kLayout), true);
        return;
    }
    BaseViewController::defaultMsgCenter(command);
}
