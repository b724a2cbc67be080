/*
 * Searches articles by keyword and shows the answers in a paged table, with a keyword history laid
 * over it. Screen signals drive the set-up: one builds the views, one makes the model and its
 * filter, one lets the model go. A search writes the keyword into the model's filter and asks for
 * the first page; the answer comes back as a routine message, from which the rows are rebuilt and
 * the table, the empty view and the refresh controls are set. Refresh and next page reuse the same
 * model, and with it the last keyword.
 */
#include "app/article/view/party/RurIviduSearchViewController.h"

#include <algorithm>

#include "app/article/view/BarSearchField.h"
#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/party/RurIviduArticleListCell.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/service/util/StringExtension.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

RurIviduSearchViewController::RurIviduSearchViewController() {
    // The handler casts without a check, so this name must stay bound to messages of the
    // PrjApiRoutine class.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void RurIviduSearchViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    // The base class handles each signal first, so its own set-up has run before the views or the
    // model here are touched.
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    if (signal == pf::fw::ScreenSignal::LoadData) loadData();
    if (signal == pf::fw::ScreenSignal::FreeData) freeData();
}

void RurIviduSearchViewController::createViews() {
    articlesArr.clear();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setBackgroundViewStyle(1);
    navigationView()->setTitle(std::string(), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    // Comes after the left button is set, because the field's width is worked out from that
    // button's frame.
    buildSearchBar();

    const double top = navigationBarHeight();
    const auto bounds = view()->bounds();
    const Rect area(0, top, bounds.size.width, bounds.size.height - top);
    articleList = pf::ui::make<QLTableView>(area);
    // Shares ownership with the existing pointer but points at this class, so it can be handed
    // over as each of the delegate types without a cast.
    std::shared_ptr<RurIviduSearchViewController> self(shared_from_this(), this);
    articleList->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    // Both refresh controls stay off until an answer brings rows, as there is no keyword to load
    // for yet.
    articleList->setAutoRefreshHeader_footer(false, false);
    articleList->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    view()->addSubview(articleList);

    // Both views take their size from articleList and are added to it, so the table has to exist
    // by now.
    articleEmptypView = makeEmptyView("rurividu_nullList", kNoResultText, std::nullopt);
    networkErrorView = makeEmptyView("common_neterror", "网络连接失败", std::string("连接失败，请检查您的网络"));

    searchHistoryList = SearchHistoryTable::initWithFrame(area);
    searchHistoryList->setSearchDele(self);
    searchHistoryList->fillSearchHistory(std::nullopt, kHistoryKey);
    searchHistoryList->setHidden(true);
    // Added after the table so that the history lies above it when shown.
    view()->addSubview(searchHistoryList);
    // Left to the end because beginning to edit calls back into this class, which then works on
    // the history list.
    searchBar->becomeFirstResponder();
}

void RurIviduSearchViewController::buildSearchBar() {
    const Rect button = navigationView()->m_leftBtn()->frame();
    // What is left to the right of the back button, less a margin of 15: a bar 320 wide with a
    // button at x 10 and 40 wide gives 255.
    const double width = navigationView()->bounds().size.width - button.origin.x - button.size.width - 15;
    searchBar = bar_search::addSearchField(*this, width, std::shared_ptr<pf::ui::SearchBarDelegate>(shared_from_this(), this));
    searchBar->showsScopeBar = true;
}

std::shared_ptr<EmptyView> RurIviduSearchViewController::makeEmptyView(const char* image, const char* text,
                                                                      const std::optional<std::string>& sub) {
    auto empty = pf::ui::make<EmptyView>(articleList->bounds());
    empty->setEmptyImg(std::string(image), std::string(text), sub);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::hex(0x555555);
    articleList->addSubview(empty);
    empty->setHidden(true);
    return empty;
}

// Only prepares the model; no page is asked for until a keyword is searched. The type ids are read
// here, so a later change to typeIds does not reach the filter.
void RurIviduSearchViewController::loadData() {
    articlesArr.clear();
    articleListModel = ZTDataModel::modelWithObserver<RurIviduArticleListModel>(responderRef().lock());
    auto filter = std::make_shared<RurIviduArticlFilterParams>();
    filter->typeIds = typeIds;
    articleListModel->setFilterPara(filter);
}

void RurIviduSearchViewController::freeData() {
    // The observer is removed while the model is still held; after the reset, the null checks in
    // the search, refresh and answer methods turn late calls into no-ops.
    if (articleListModel) articleListModel->removeObserver(this);
    articleListModel.reset();
}

// ---- search bar and history

void RurIviduSearchViewController::searchBarTextDidBeginEditing(pf::ui::SearchBar*) {
    // The search bar can report before createViews has made the history list, hence the check here
    // and in the two methods below.
    if (searchHistoryList) searchHistoryList->setSearchHistoryHidden();
}

void RurIviduSearchViewController::searchBarTextDidEndEditing(pf::ui::SearchBar*) {
    if (searchHistoryList) searchHistoryList->setHidden(true);
}

void RurIviduSearchViewController::searchBarCancelButtonClicked(pf::ui::SearchBar*) {
    if (searchHistoryList) searchHistoryList->setHidden(true);
}

void RurIviduSearchViewController::searchBarSearchButtonClicked(pf::ui::SearchBar*) {
    pf::ui::endEditing(*view());
    const std::string keyword = StringExtension::offBlankSpace(searchBar->text()).value_or("");
    // Nothing left to search for: the user is told, and neither a request nor a history entry is
    // made.
    if (keyword.empty()) {
        auto alert = pf::ui::make<ZTUIAlertView>(std::string("提示"), std::string("关键字不能为空!"), alertDelegate(),
                                                 std::string("确定"), std::vector<std::optional<std::string>>{});
        alert->show();
        return;
    }
    search(keyword);
    // Hands the new keyword to the history under the same key createViews filled it from.
    searchHistoryList->fillSearchHistory(keyword, kHistoryKey);
    searchHistoryList->setHidden(true);
}

void RurIviduSearchViewController::search(const std::string& keyword) {
    // Without a model or filter, before loadData or after freeData, the search is dropped
    // silently.
    if (!articleListModel || !articleListModel->filterPara) return;
    // Only the key changes, so the type ids set in loadData still limit the search.
    articleListModel->filterPara->key = keyword;
    articleListModel->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
}

// A keyword picked from the history is put in the bar and searched at once; it is not passed to
// fillSearchHistory again.
void RurIviduSearchViewController::didSelectRow(const std::string& keyword) {
    searchHistoryList->setHidden(true);
    searchBar->setText(keyword);
    search(keyword);
}

void RurIviduSearchViewController::clearHistory() {
    searchHistoryList->setHidden(true);
    searchBar->setText("");
    // The rows are emptied before the reload, so the table does not draw old articles again.
    // Hiding both message views leaves a blank page, as before the first search.
    articlesArr.clear();
    articleList->reloadData();
    articleList->setAutoRefreshHeader_footer(false, false);
    articleEmptypView->setHidden(true);
    networkErrorView->setHidden(true);
    pf::ui::endEditing(*view());
}

// ---- table

std::shared_ptr<RurIviduArticleUnit> RurIviduSearchViewController::articleAt(const pf::ui::IndexPath& path) const {
    // The negative test comes first because the cast would turn a negative row into a huge index.
    // For a row outside the list the callers give a height of 0, an unfilled cell or no reaction
    // to the tap.
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= articlesArr.size()) return nullptr;
    return articlesArr[static_cast<std::size_t>(path.row)];
}

std::optional<double> RurIviduSearchViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                      const pf::ui::IndexPath& path) {
    auto article = articleAt(path);
    return article ? RurIviduArticleListCell::getHeightOfCellWithInfo(*article) : 0;
}

std::shared_ptr<pf::ui::TableViewCell> RurIviduSearchViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    return RurIviduArticleListCell::cellIn(*table, articleAt(path));
}

void RurIviduSearchViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table,
                                                                    const pf::ui::IndexPath& path) {
    table->deselectRowAtIndexPath(path, true);
    if (auto article = articleAt(path)) RurIviduDetailViewController::pushFor(navigationController(), *article);
}

void RurIviduSearchViewController::QLTableViewDelegate_beginLoadData_Header() {
    if (articleListModel) articleListModel->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
}

void RurIviduSearchViewController::QLTableViewDelegate_beginLoadData_Footer() {
    // The pages already loaded are kept, since rebuildRows makes the list from all the pages the
    // model holds.
    if (articleListModel) articleListModel->getData_NextPage_WithIsKeepOldData(true);
}

// ---- answers

void RurIviduSearchViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Messages of routines that do not belong to this model are ignored.
    if (articleListModel && articleListModel->isSelfApi(routine)) processArticleListModel(routine);
}

void RurIviduSearchViewController::processArticleListModel(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        // The loading view appears only while there are no rows; a refresh or a next page leaves
        // the list in sight.
        if (articlesArr.empty()) loadingView()->setHidden(false);
        return;
    }
    dismissTips();
    // Reached by every state except Sending, so a request that ends in some other way also takes
    // the loading view down.
    loadingView()->setHidden(true);
    if (routine.state() == State::Succeeded) {
        articleList->finishReloadingData();
        // Has to run before the lines below, which read both articlesArr and searchCount.
        rebuildRows();
        const bool any = !articlesArr.empty();
        articleEmptypView->setHidden(any);
        // The header is on once there are rows. The footer is on while the server counts more than
        // are loaded: 20 of 45 keeps it, 45 of 45 turns it off.
        articleList->setAutoRefreshHeader_footer(any, static_cast<std::int64_t>(articlesArr.size()) < searchCount);
        articleList->reloadData();
        networkErrorView->setHidden(true);
    } else if (routine.state() == State::Failed) {
        articleList->finishReloadingData();
        // The rows from earlier answers stay after a failure, and the network view shows only when
        // the device has no connection.
        if (!PubFunction::isConnectNetWork()) networkErrorView->setHidden(false);
    }
}

void RurIviduSearchViewController::rebuildRows() {
    articlesArr.clear();
    searchCount = 0;
    for (const auto& page : articleListModel->pages()) {
        // Each page overwrites the count, so the last page's total stands; a missing one counts as
        // 0 and turns the footer off.
        searchCount = page->SearchCount.value_or(0);
        for (const auto& item : page->items()) articlesArr.push_back(item);
    }
    // The meeting time is the server's own text; the latest sorts first as text.
    std::stable_sort(articlesArr.begin(), articlesArr.end(), [](const auto& a, const auto& b) {
        return a->MeetingTime.value_or("") > b->MeetingTime.value_or("");
    });
}
