/*
 * Searches theory articles by keyword and lists what was found. A typed or picked keyword is
 * stored in key, and getSearchResultList sends it through a model that is created on the first
 * search and then reused. Answers reach getArticleList, which takes the found articles and their
 * page info into members of this class; the table reads those members, not the model, so the old
 * rows stay valid while a request runs. Comparing foundKey with key tells whether the listed rows
 * belong to the current keyword.
 */
#include "app/article/view/theory/TheorySearchViewController.h"

#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/BarSearchField.h"
#include "app/article/view/theory/TheoryTableViewCell.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/widget/LoadDataView.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

TheorySearchViewController::TheorySearchViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void TheorySearchViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    NewRefreshViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    // Dropping the model after the observer is removed makes onPrjApiRoutine and both refresh
    // callbacks do nothing from then on.
    if (signal == pf::fw::ScreenSignal::FreeData && getArticle) {
        getArticle->removeObserver(this);
        getArticle.reset();
    }
}

void TheorySearchViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setBackgroundViewStyle(1);
    navigationView()->setTitle(std::string(), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    buildSearchBar();
    const auto screen = pf::ui::mainScreenBounds().size;
    // shared_from_this needs an object already owned by a shared_ptr, so this belongs to the
    // CreateViews signal and could not run in the constructor.
    auto self = std::dynamic_pointer_cast<TheorySearchViewController>(shared_from_this());
    categoryTable = pf::ui::make<QLTableView>(Rect(0, 64, screen.width, screen.height - 64), pf::ui::TableViewStyle::Plain);
    categoryTable->setBackgroundColor(pf::ui::Color::whiteColor());
    categoryTable->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    auto refresh = refreshCtrlRef();
    categoryTable->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(refresh, refresh, refresh);
    // The footer starts switched on; showResults sets it again after each non-empty answer,
    // depending on whether more articles remain.
    categoryTable->setAutoRefreshHeader_footer(true, true);
    // Stays hidden until a search has found something.
    categoryTable->setHidden(true);
    view()->addSubview(categoryTable);
    setRefreshTableView(categoryTable);

    const double top = navigationBarHeight();
    const auto size = view()->bounds().size;
    const Rect below(0, top, size.width, size.height - top);
    historyTable = SearchHistoryTable::initWithFrame(Rect(0, top, screen.width, screen.height - top));
    historyTable->setSearchDele(self);
    historyTable->fillSearchHistory(std::nullopt, kHistoryKey);
    historyTable->setHidden(true);
    view()->addSubview(historyTable);

    auto empty = pf::ui::make<EmptyView>(below);
    empty->setEmptyImg(std::string("article_null_list"), std::string("搜索无结果，换个关键字试试"), std::nullopt);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::hex(0x555555);
    empty->setHidden(true);
    // The previous empty view leaves the view tree before it is replaced; otherwise it would stay
    // on screen with no member pointing to it. The loading view below is swapped the same way.
    if (emptyView()) emptyView()->removeFromSuperview();
    setEmptyView(empty);
    view()->addSubview(empty);
    auto loading = pf::ui::make<LoadDataView>(below);
    loading->setHidden(true);
    if (loadingView()) loadingView()->removeFromSuperview();
    setLoadingView(loading);
    // Added last, so the loading view starts above the table, the history and the empty view.
    view()->addSubview(loading);
    configer = std::make_shared<TheoryTableViewCellConfig>();
}

void TheorySearchViewController::buildSearchBar() {
    // Leaves 15 points twice beside the back button: a 375-point screen with a button 45 wide
    // gives 375 - 15 - 45 - 15 = 300.
    const double width = pf::ui::mainScreenBounds().size.width - 15 - navigationView()->m_leftBtn()->frame().size.width - 15;
    searchBar = bar_search::addSearchField(*this, width, std::dynamic_pointer_cast<TheorySearchViewController>(shared_from_this()));
    searchBar->becomeFirstResponder();
}

void TheorySearchViewController::searchBarTextDidBeginEditing(pf::ui::SearchBar*) {
    // The field takes focus in buildSearchBar, before createViews has made the history table, so
    // editing can begin while this pointer is still null.
    if (historyTable) historyTable->setSearchHistoryHidden();
}

void TheorySearchViewController::searchBarSearchButtonClicked(pf::ui::SearchBar*) {
    // The keyword is whatever submit returns, and it must be stored before the search, which reads
    // key.
    key = bar_search::submit(*this, *searchBar, *historyTable, kHistoryKey);
    getSearchResultList();
}

void TheorySearchViewController::didSelectRow(const std::string& keyword) {
    bar_search::pick(*searchBar, *historyTable, keyword);
    // pick gets the keyword only for the field and the history table; the search itself takes it
    // from key.
    key = keyword;
    getSearchResultList();
}

void TheorySearchViewController::clearHistory() {
    searchBar->setText("");
    // Only the table is hidden: articles and foundKey keep their values, and the next successful
    // search with results shows it again.
    categoryTable->setHidden(true);
}

void TheorySearchViewController::getSearchResultList() {
    // Catalogue and type are copied only when the model is created, so both must be set before the
    // first search. The keyword is copied on every search.
    if (!getArticle) {
        getArticle = ZTDataModel::modelWithObserver<GetTheoryArticlelistModel>(responderRef().lock());
        getArticle->catalogId = catalogId;
        getArticle->typeId = typeId;
    }
    getArticle->key = key;
    // Offline nothing is sent and the views stay as they are, although key already holds the new
    // keyword.
    if (!PubFunction::isConnectNetWork()) return;
    getArticle->getData_FirstPage_WithRowsPerPage(kPageSize);
    // The loading view appears only if the model holds no results, so it does not cover a list
    // that is already there.
    if (getArticle->resultArray.empty()) loadingView()->setHidden(false);
}

void TheorySearchViewController::QLTableViewDelegate_beginLoadData_Header() {
    // There is no model before the first search, so a refresh has nothing to repeat.
    if (!getArticle) return;
    getArticle->key = key;
    getArticle->getData_FirstPage_WithRowsPerPage(kPageSize);
}

void TheorySearchViewController::QLTableViewDelegate_beginLoadData_Footer() {
    if (!getArticle) return;
    getArticle->key = key;
    // Passing true keeps the pages already loaded, so the list grows: five articles, then ten.
    getArticle->getData_NextPage_WithIsKeepOldData(true);
}

bool TheorySearchViewController::isLoadingFinish() {
    // Five articles of twelve means unfinished, twelve of twelve finished. Without page info the
    // total counts as 0, so the list is finished.
    return static_cast<std::int64_t>(articles.size()) >= (articleListInfo ? articleListInfo->TotalCount.value_or(0) : 0);
}

void TheorySearchViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (getArticle && getArticle->isSelfApi(routine)) getArticleList(routine);
}

void TheorySearchViewController::getArticleList(PrjApiRoutine& routine) {
    loadingView()->setHidden(routine.state() != State::Sending);
    if (routine.state() == State::Sending) return;
    if (routine.state() == State::Succeeded) {
        // The page info with the total is the first entry of the result array. An empty array, or
        // an entry of another type, gives null, which the paging checks read as a total of 0.
        articleListInfo = getArticle->resultArray.empty()
                              ? nullptr
                              : std::dynamic_pointer_cast<GetTheoryArticlelistInfo>(getArticle->resultArray.front());
        articles = getArticle->items();
        // Recorded only on success, so after a failure it still names the keyword of the rows
        // being held.
        foundKey = key;
        showResults();
        newRefreshRequestSuc();
    } else if (routine.state() == State::Failed) {
        // The tip appears only when the network is down; other failures show no message here.
        if (!PubFunction::isConnectNetWork()) presentFailureTips("网络不给力，请稍后重试");
        categoryTable->finishReloadingData();
        // What was found for this keyword stays; the empty view covers an empty list and the
        // results of another keyword, which a next page of this one must not join.
        const bool covered = articles.empty() || foundKey != key;
        // If rows for "a" are listed and a search for "b" fails, the keys differ and the rows are
        // covered. If the second page for "a" fails, the keys match and the rows stay visible.
        emptyView()->setHidden(!covered);
        // Brought to the front because views added later, such as the loading view, would
        // otherwise lie above it.
        if (covered) view()->bringSubviewToFront(emptyView().get());
    }
}

void TheorySearchViewController::showResults() {
    if (!articles.empty()) {
        emptyView()->setHidden(true);
        categoryTable->setHidden(false);
        // Five loaded of twelve keeps the footer on for the next page; twelve of twelve, or
        // missing page info, turns it off.
        const bool more = articleListInfo && static_cast<std::int64_t>(articles.size()) != articleListInfo->TotalCount.value_or(0);
        categoryTable->setAutoRefreshHeader_footer(true, more);
        categoryTable->finishReloadingData();
    } else {
        emptyView()->setHidden(false);
        view()->bringSubviewToFront(emptyView().get());
    }
    // Runs for an empty result too, so the table drops rows of the previous search that articles
    // no longer holds.
    categoryTable->reloadData();
}

std::shared_ptr<pf::ui::TableViewCell> TheorySearchViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                                  const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<TheoryTableViewCell>(table->dequeueReusableCellWithIdentifier(TheoryTableViewCell::kIdentifier));
    if (!cell) cell = pf::ui::make<TheoryTableViewCell>();
    // at throws for a row outside the list, so each change to articles must be followed by
    // reloadData, as showResults does.
    cell->setItem(articles.at(static_cast<std::size_t>(path.row)));
    cell->reset();
    return cell;
}

std::optional<double> TheorySearchViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                   const pf::ui::IndexPath& path) {
    // Uses the same item the cell shows, so the height fits its content.
    return configer->getCellheightWithItem(*articles.at(static_cast<std::size_t>(path.row)));
}

void TheorySearchViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    const auto& item = *articles.at(static_cast<std::size_t>(path.row));
    auto detail = pf::fw::makeBoard<ArticleDetailViewController>();
    detail->setArticleId(item.Id);
    detail->setImage(item.ImgUrl);
    // Without a navigation controller the page is not opened, and the new detail page is released
    // when this method returns.
    if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
}
