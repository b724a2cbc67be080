/*
 * One object is the delegate of the search bar, the history table and the article table, so
 * typing, picking an old keyword and asking for more rows all arrive here. The article table
 * counts its rows from articlesArr, while articleListModel is held beside it, so a change in the
 * model shows only once it has reached that vector. The screen shares ownership of its views, its
 * model and the row units through shared pointers.
 */
#pragma once
// The keyword search over party-affairs articles within the type filter the list screen hands
// over: the keyword field in the bar, the last five keywords ("SearchRurIvidu") while typing, and
// the matches ten at a time as one list ordered by meeting time, latest first. A tapped row opens
// the article page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/article/model/party/RurIviduArticleListModel.h"
#include "app/course/view/search/SearchHistoryTable.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/ui/SearchBar.h"

class PrjApiRoutine;

class RurIviduSearchViewController : public BaseViewController,
                                     public QLTableView_Delegate,
                                     public pf::ui::SearchBarDelegate,
                                     public SearchHistoryTableDelegate {
public:
    static constexpr const char* kHistoryKey = "SearchRurIvidu";
    static constexpr const char* kNoResultText = "搜索无结果， 换个关键字试试";
    // Taken from the model's constant instead of being written again, so the page size used here
    // cannot drift from the model's.
    static constexpr int kRowsPerPage = RurIviduArticleListModel::kRowsPerPage;

    RurIviduSearchViewController();
    std::string className() const override { return "RurIviduSearchViewController"; }

    std::vector<std::int64_t> typeIds;
    // Takes the vector by value and moves it in, so a temporary is handed over without a copy, and
    // later changes to a caller's own vector do not reach typeIds. It only stores the ids: rows
    // already shown stay as they are.
    void setTypeIds(std::vector<std::int64_t> ids) { typeIds = std::move(ids); }

    std::shared_ptr<pf::ui::SearchBar> searchBar;
    std::shared_ptr<SearchHistoryTable> searchHistoryList;
    std::shared_ptr<QLTableView> articleList;
    std::shared_ptr<EmptyView> articleEmptypView;
    std::shared_ptr<EmptyView> networkErrorView;
    std::shared_ptr<RurIviduArticleListModel> articleListModel;
    std::vector<std::shared_ptr<RurIviduArticleUnit>> articlesArr;
    std::int64_t searchCount = 0;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);

    void searchBarTextDidBeginEditing(pf::ui::SearchBar*) override;
    void searchBarTextDidEndEditing(pf::ui::SearchBar*) override;
    void searchBarCancelButtonClicked(pf::ui::SearchBar*) override;
    void searchBarSearchButtonClicked(pf::ui::SearchBar*) override;
    void didSelectRow(const std::string& keyword) override;
    void clearHistory() override;

    // The section is ignored. Since the count is read live from articlesArr, the table has to be
    // reloaded after the vector changes, or its rows and the vector disagree.
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(articlesArr.size()); }
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    // A constant answer that does not depend on whether further rows exist, so the end of the list
    // has to be settled elsewhere.
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override;

private:
    void createViews();
    void buildSearchBar();
    std::shared_ptr<EmptyView> makeEmptyView(const char* image, const char* text, const std::optional<std::string>& sub);
    void loadData();
    void freeData();
    void search(const std::string& keyword);
    void processArticleListModel(PrjApiRoutine& routine);
    void rebuildRows();
    std::shared_ptr<RurIviduArticleUnit> articleAt(const pf::ui::IndexPath& path) const;
};
