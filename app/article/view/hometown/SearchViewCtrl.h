#pragma once
// The hometown article search: the keyword field in the bar, the last five keywords
// ("KeyForHomeTown") while typing, and the matches five at a time, each article once over the
// pages. A pull-down or the next page searches the keyword last searched, whatever the field
// holds since. Offline, a search is recorded among the keywords but not sent. A row opens the
// article's page.
//
// The empty state covers the results only while nothing is listed: a failed page keeps the rows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/hometown/HometownListModels.h"
#include "app/course/view/search/SearchHistoryTable.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/ui/SearchBar.h"

class PrjApiRoutine;

class SearchViewCtrl : public BaseViewController,
                       public pf::ui::SearchBarDelegate,
                       public QLTableView_Delegate,
                       public SearchHistoryTableDelegate {
public:
    static constexpr const char* kHistoryKey = "KeyForHomeTown";
    static constexpr const char* kCellName = "SearchCategoryListCellName";
    static constexpr const char* kNoResultText = "搜索无结果，换个关键字试试";
    static constexpr int kRowsPerPage = 5;

    SearchViewCtrl();
    std::string className() const override { return "SearchViewCtrl"; }

    std::shared_ptr<pf::ui::SearchBar> searchBar;
    std::string key;
    // The keyword the listed rows were found for: a failed search for another covers them.
    std::string foundKey;
    std::shared_ptr<SearchHistoryTable> historyTable;
    std::shared_ptr<GetArticleListModel> getArticle;
    // The first page of the current result.
    std::shared_ptr<ArticleListInfo> articleListInfo;
    std::shared_ptr<QLTableView> categoryTable;
    // The rows shown, each article once.
    std::vector<std::shared_ptr<ArticleItem>> rows;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);

    void searchBarTextDidBeginEditing(pf::ui::SearchBar*) override;
    void searchBarSearchButtonClicked(pf::ui::SearchBar*) override;
    void didSelectRow(const std::string& keyword) override;
    void clearHistory() override;
    void getSearchResultList();
    void getArticleList(PrjApiRoutine& routine);

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(rows.size()); }
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override;

private:
    void createViews();
    void freeData();
    // The rows of the pages held: every page when the first holds fewer than its total, else the first.
    void composeRows();
};
