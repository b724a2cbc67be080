/*
 * Shows the list of discussion boards and opens what is picked from it. createViews builds the
 * table and the model, then asks for the stored boards and, when online, the first server page;
 * the answers reach boardsAnswered through onPrjApiRoutine. There mArray is rebuilt from the pages
 * the model holds, and the table callbacks read their rows from it. Scrolling on asks for the next
 * page until isLoadingFinish sees the total reached. selectIndexPath remembers the opened row so
 * that didAppear can clear its highlight on return.
 */
#include "app/discuss/view/DiscussMainViewController.h"

#include "app/account/view/VisitConfig.h"
#include "app/discuss/view/DiscussListTable.h"
#include "app/discuss/view/DiscussListViewController.h"
#include "app/discuss/view/DiscussMainTableViewCell.h"
#include "app/discuss/view/own/MyDiscussViewController.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {
// Row -100 stands for "nothing selected". Real rows start at 0, and didAppear compares the row
// alone.
const pf::ui::IndexPath kNoRow{0, -100};
}

DiscussMainViewController::DiscussMainViewController() {
    selectIndexPath = kNoRow;
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void DiscussMainViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::DidAppear: didAppear(); break;
        case pf::fw::ScreenSignal::FreeData:
            // The model drops this observer before the pointer goes; from then on the null check
            // in onPrjApiRoutine ignores an answer still on its way.
            if (boardlistModel) boardlistModel->removeObserver(this);
            boardlistModel.reset();
            break;
        default: break;
    }
}

void DiscussMainViewController::createViews() {
    selectIndexPath = kNoRow;
    boardlistModel = ZTDataModel::modelWithObserver<BoardlistModel>(responderRef().lock());
    mArray.clear();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());

    auto bar = navigationView();
    bar->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    // Widens the button to 100 while its right edge stays put, so the origin has to move before
    // the width changes: x 260 with width 50 gives 260 + 50 - 100 = 210, and 210 + 100 ends at the
    // same 310.
    Rect right = bar->m_rightBtn()->frame();
    right.origin.x += right.size.width - 100;
    right.size.width = 100;
    bar->m_rightBtn()->setFrame(right);
    bar->setRightBtnTitle(std::string("我的讨论"), std::nullopt, kMyDiscussionTag);
    // A visitor keeps the boards' own name; a learner sees the module's.
    bar->setTitle(std::string("讨论交流"), std::nullopt);
    if (!VisitConfig::sharedInstance().isVisit()) bar->setTitle(myTitle.value_or(""), std::nullopt);

    mTableView = discuss::addListTable(*this);

    // The table has to exist by now, because boardsAnswered uses mTableView unchecked. Offline,
    // the stored boards are the sole source.
    boardlistModel->loadCache();
    if (PubFunction::isConnectNetWork()) boardlistModel->getData_FirstPage_WithRowsPerPage(BoardlistModel::kPageSize);
}

void DiscussMainViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (boardlistModel && boardlistModel->isSelfApi(routine)) boardsAnswered(routine);
}

void DiscussMainViewController::boardsAnswered(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        // With boards already on screen a refresh runs without the loading view, so the rows stay
        // visible.
        if (!boardlistInfo || !boardlistInfo->Items || boardlistInfo->Items->empty()) loadingView()->setHidden(false);
        return;
    }
    dismissTips();
    loadingView()->setHidden(true);
    if (routine.state() == State::Succeeded) {
        // The first page supplies the total for isLoadingFinish, while the rows come from the
        // whole resultArray, so a further page lengthens the list instead of replacing it.
        boardlistInfo = discuss::firstPage<BoardlistInfo>(boardlistModel->resultArray);
        mArray = discuss::rowsOf<BoardlistInfo, BoardItem>(boardlistModel->resultArray);
        mTableView->reloadDataThenFinish();
        newRefreshRequestSuc();
    } else if (routine.state() == State::Failed) {
        mTableView->finishReloadingData();
    }
}

int DiscussMainViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return static_cast<int>(mArray.size());
}

std::shared_ptr<pf::ui::TableViewCell> DiscussMainViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<DiscussMainTableViewCell>(
        table->dequeueReusableCellWithIdentifier(DiscussMainTableViewCell::kReuseIdentifier));
    // The cast yields null both when there is no cell to reuse and when the reused one has another
    // class; either way a new cell is made.
    if (!cell) cell = pf::ui::make<DiscussMainTableViewCell>();
    const auto& board = mArray.at(static_cast<std::size_t>(path.row));
    cell->imageName = board->BoardLogo;
    cell->topTitle = board->Title;
    cell->totalNum = static_cast<std::int32_t>(board->TotalCount.value_or(0));
    cell->todayNum = static_cast<std::int32_t>(board->TodayCount.value_or(0));
    cell->reset();
    return cell;
}

std::optional<double> DiscussMainViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                  const pf::ui::IndexPath&) {
    return DiscussMainTableViewCell::getMyheight();
}

void DiscussMainViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    // A negative row becomes a huge unsigned number in the cast, so this single test rejects both
    // ends of the range.
    if (static_cast<std::size_t>(path.row) >= mArray.size()) return;
    selectIndexPath = path;
    auto list = pf::fw::makeBoard<DiscussListViewController>();
    list->setItem(mArray[static_cast<std::size_t>(path.row)]);
    if (navigationController()) navigationController()->pushViewController(list, true);
}

void DiscussMainViewController::didAppear() {
    // Fades the highlight of the board that was opened, then forgets it, so the next appearance
    // has nothing to deselect.
    if (selectIndexPath.row != kNoRow.row && mTableView) mTableView->deselectRowAtIndexPath(selectIndexPath, true);
    selectIndexPath = kNoRow;
}

void DiscussMainViewController::QLTableViewDelegate_beginLoadData_Header() {
    boardlistModel->getData_FirstPage_WithRowsPerPage(BoardlistModel::kPageSize);
}

void DiscussMainViewController::QLTableViewDelegate_beginLoadData_Footer() {
    boardlistModel->getData_NextPage_WithIsKeepOldData(true);
}

void DiscussMainViewController::newRefreshRequestNext() { QLTableViewDelegate_beginLoadData_Footer(); }

bool DiscussMainViewController::isLoadingFinish() {
    // With a total of 23, pages of 10, 10 and 3 rows end the paging at 23 == 23. Before the first
    // answer boardlistInfo is null and the list counts as unfinished.
    return boardlistInfo && static_cast<std::int64_t>(mArray.size()) == boardlistInfo->TotalCount.value_or(0);
}

void DiscussMainViewController::defaultMsgCenter(int command) {
    if (command != kMyDiscussionTag) return BaseViewController::defaultMsgCenter(command);
    // A visitor gets the login prompt instead of the learner's topics; button 1 of that prompt
    // continues in alertView_clickedButtonAtIndex.
    if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    if (auto* navigation = navigationController())
        navigation->pushViewController(pf::fw::makeBoard<MyDiscussViewController>(), true);
}

void DiscussMainViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) {
    if (alert.tag == VisitConfig::kAlertTag && index == 1) VisitConfig::pushLoginViewController(navigationController());
}
