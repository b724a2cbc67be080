/*
 * Searches articles by keyword and lists the matches page by page. A submitted or picked keyword
 * goes into key, getSearchResultList asks the model for the first page, and the model's progress
 * returns as routine messages to getArticleList, which fills rows and chooses between the list,
 * the loading view and the empty view. A pull-down or a scroll to the end enters the same path
 * with the same key. The model exists only from the first search until FreeData, so the refresh
 * and message handlers test it first.
 */
#include "app/article/view/hometown/SearchViewCtrl.h"

#include "app/article/view/BarSearchField.h"
#include "app/article/view/comment/ArticlePageParts.h"
#include "app/article/view/hometown/ArticleDetailViewCtrl.h"
#include "app/article/view/hometown/CategoryListCell.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

SearchViewCtrl::SearchViewCtrl() {
    // The handler receives messages by name, so onPrjApiRoutine still has to check that a routine
    // belongs to this screen's own model.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void SearchViewCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    if (signal == pf::fw::ScreenSignal::FreeData) freeData();
}

void SearchViewCtrl::createViews() {
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    auto& bar = *navigationView();
    bar.setBackgroundViewStyle(1);
    bar.setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    const auto screen = pf::ui::mainScreenBounds().size;
    // The field takes what the left button and two gaps of 15 leave: on a screen 320 wide with a
    // button of 40 it gets 250.
    const double fieldWidth = screen.width - 15 - bar.m_leftBtn()->frame().size.width - 15;
    searchBar = bar_search::addSearchField(*this, fieldWidth, std::shared_ptr<pf::ui::SearchBarDelegate>(shared_from_this(), this));
    searchBar->becomeFirstResponder();

    // 64 points down whatever the system: the list was drawn for the tall bar.
    categoryTable = pf::ui::make<QLTableView>(Rect(0, 64, screen.width, screen.height - 64), pf::ui::TableViewStyle::Plain);
    categoryTable->setBackgroundColor(pf::ui::Color::whiteColor());
    categoryTable->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    // An aliasing pointer: it shares ownership with the screen but points at this class, so it
    // converts to each of the delegate types wanted below.
    std::shared_ptr<SearchViewCtrl> self(shared_from_this(), this);
    categoryTable->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    categoryTable->setAutoRefreshHeader_footer(true, true);
    view()->addSubview(categoryTable);
    // The list stays hidden until a search succeeds with at least one row.
    categoryTable->setHidden(true);

    const double top = navigationBarHeight();
    historyTable = SearchHistoryTable::initWithFrame(Rect(0, top, screen.width, screen.height - top));
    historyTable->setSearchDele(self);
    // Reads the history under the same key that submit is given below, so that submitted keywords
    // turn up here.
    historyTable->fillSearchHistory(std::nullopt, kHistoryKey);
    view()->addSubview(historyTable);
    historyTable->setHidden(true);

    const auto size = view()->bounds().size;
    const Rect below(0, top, size.width, size.height - top);
    article_parts::installEmptyView(*this, below, kNoResultText, [] {})->setHidden(true);
    article_parts::installLoadingView(*this, below);
}

// ---- searching

void SearchViewCtrl::searchBarTextDidBeginEditing(pf::ui::SearchBar*) {
    // The field takes the focus while the screen is built, before the list exists.
    if (historyTable) historyTable->setSearchHistoryHidden();
}

void SearchViewCtrl::searchBarSearchButtonClicked(pf::ui::SearchBar*) {
    key = bar_search::submit(*this, *searchBar, *historyTable, kHistoryKey);
    getSearchResultList();
}

void SearchViewCtrl::didSelectRow(const std::string& keyword) {
    bar_search::pick(*searchBar, *historyTable, keyword);
    // The picked keyword itself becomes the key; nothing is read back from the field.
    key = keyword;
    getSearchResultList();
}

void SearchViewCtrl::clearHistory() {
    // Only the views are reset here. key, rows and the model keep their values until the next
    // search.
    searchBar->setText("");
    historyTable->setHidden(true);
    categoryTable->setHidden(true);
}

void SearchViewCtrl::getSearchResultList() {
    // One model serves all searches of the screen. Creating it here, with this screen as observer,
    // is also what switches the pull-down and next-page handlers on.
    if (!getArticle) getArticle = ZTDataModel::modelWithObserver<GetArticleListModel>(responderRef().lock());
    getArticle->setKey(key);
    // Offline the method stops after the key is set and before the loading view could appear,
    // since no routine message would come to hide it again.
    if (!PubFunction::isConnectNetWork()) return;
    getArticle->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
    if (getArticle->resultArray.empty()) loadingView()->setHidden(false);
}

void SearchViewCtrl::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (getArticle && getArticle->isSelfApi(routine)) getArticleList(routine);
}

void SearchViewCtrl::getArticleList(PrjApiRoutine& routine) {
    // Each state other than Sending hides the loading view, so success and failure both clear it.
    loadingView()->setHidden(routine.state() != State::Sending);
    if (routine.state() == State::Succeeded) {
        articleListInfo = getArticle->firstPage();
        // Recorded on success only. After a failure, a difference between foundKey and key tells
        // that the rows still listed belong to an earlier keyword.
        foundKey = key;
        composeRows();
        if (!rows.empty()) {
            emptyView()->setHidden(true);
            categoryTable->setHidden(false);
            const auto total = articleListInfo ? articleListInfo->TotalCount.value_or(0) : 0;
            // The footer stays active while rows are outstanding: with a total of 12 it is on at 5
            // rows and off at 12. A missing total counts as 0.
            categoryTable->setAutoRefreshHeader_footer(true, static_cast<std::int64_t>(rows.size()) != total);
            categoryTable->finishReloadingData();
        } else {
            emptyView()->setHidden(false);
        }
        categoryTable->reloadData();
    } else if (routine.state() == State::Failed) {
        if (!PubFunction::isConnectNetWork()) presentFailureTips("网络不给力，请稍后重试");
        // A failed load must end the refresh too, or the table would stay in its loading state.
        categoryTable->finishReloadingData();
        // The rows found for this keyword stay; "no result" stands over an empty list and over
        // the rows of another keyword, which a next page of this one must not join.
        if (rows.empty() || foundKey != key) emptyView()->setHidden(false);
    }
}

void SearchViewCtrl::composeRows() {
    // Decides by the first page alone. With 5 items of a total of 12 the rows are all the items
    // the model holds; with 3 of 3 the first page is the whole result and is copied below. A
    // missing total counts as 0 and so also leads to the copy.
    const auto total = articleListInfo ? articleListInfo->TotalCount.value_or(0) : 0;
    const auto firstRows = articleListInfo && articleListInfo->Items ? articleListInfo->Items->size() : 0;
    if (static_cast<std::int64_t>(firstRows) < total) {
        rows = getArticle->items();
        return;
    }
    rows.clear();
    if (!articleListInfo || !articleListInfo->Items) return;
    // Entries that do not convert to an article are left out, so the code using rows can
    // dereference each of them.
    for (const auto& item : *articleListInfo->Items)
        if (auto article = item.as<ArticleItem>()) rows.push_back(article);
}

// ---- the results

std::optional<double> SearchViewCtrl::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) {
    return CategoryListCell::kHeight;
}

std::shared_ptr<pf::ui::TableViewCell> SearchViewCtrl::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                     const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<CategoryListCell>(table->dequeueReusableCellWithIdentifier(kCellName));
    if (!cell) cell = CategoryListCell::initWithStyle(kCellName);
    // The sign is tested before the cast, because a negative row cast to size_t would become a
    // huge index. A row outside the list returns its cell unfilled.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < rows.size()) cell->fillCellData(rows[static_cast<std::size_t>(path.row)]);
    return cell;
}

void SearchViewCtrl::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= rows.size()) return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(ArticleDetailViewCtrl::initWithArticleId(rows[static_cast<std::size_t>(path.row)]->Id), true);
}

void SearchViewCtrl::QLTableViewDelegate_beginLoadData_Header() {
    // Without a model nothing has been searched yet, so there is no keyword to repeat.
    if (!getArticle) return;
    getArticle->setKey(key);
    getArticle->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
}

void SearchViewCtrl::QLTableViewDelegate_beginLoadData_Footer() {
    if (!getArticle) return;
    getArticle->setKey(key);
    // Old data is kept so that the model's items grow page by page; composeRows then takes the
    // whole collection, not just the newest page.
    getArticle->getData_NextPage_WithIsKeepOldData(true);
}

void SearchViewCtrl::freeData() {
    // The screen is taken off the model's observers before its reference is dropped. With
    // getArticle empty, a late routine message is ignored by onPrjApiRoutine.
    if (getArticle) getArticle->removeObserver(this);
    getArticle.reset();
}
