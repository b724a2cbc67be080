#pragma once
// The theory search within one catalogue and type: the keyword field in the navigation bar, the
// last five keywords while typing ("KeyForTheorySearchViewController"), and the matching articles
// five a page in the theory rows; a result opens its article. Keywords are sent as typed. A failed
// page keeps the results shown; the empty view covers only an empty list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/article/model/theory/GetTheoryArticlelistModel.h"
#include "app/article/view/theory/TheoryTableViewCellConfig.h"
#include "app/course/view/search/SearchHistoryTable.h"
#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/widget/EmptyView.h"
#include "platform/ui/SearchBar.h"

class PrjApiRoutine;

class TheorySearchViewController : public NewRefreshViewController,
                                   public pf::ui::SearchBarDelegate,
                                   public SearchHistoryTableDelegate {
public:
    static constexpr const char* kHistoryKey = "KeyForTheorySearchViewController";
    static constexpr int kPageSize = 5;

    TheorySearchViewController();
    std::string className() const override { return "TheorySearchViewController"; }

    std::optional<std::int64_t> catalogId;
    std::optional<std::int64_t> typeId;
    void setCatalogId(std::optional<std::int64_t> id) { catalogId = id; }
    void setTypeId(std::optional<std::int64_t> id) { typeId = id; }

    std::shared_ptr<pf::ui::SearchBar> searchBar;
    std::optional<std::string> key;
    // The keyword the listed articles were found for: a failed search for another covers them.
    std::optional<std::string> foundKey;
    std::shared_ptr<SearchHistoryTable> historyTable;
    std::shared_ptr<GetTheoryArticlelistModel> getArticle;
    std::shared_ptr<GetTheoryArticlelistInfo> articleListInfo;
    std::vector<std::shared_ptr<GetTheoryArticlelistItem>> articles;
    std::shared_ptr<QLTableView> categoryTable;
    std::shared_ptr<TheoryTableViewCellConfig> configer;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;

    void searchBarTextDidBeginEditing(pf::ui::SearchBar*) override;
    void searchBarSearchButtonClicked(pf::ui::SearchBar*) override;
    void didSelectRow(const std::string& keyword) override;
    void clearHistory() override;

    bool implementsBeginLoadData_Header() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Header() override;
    bool implementsBeginLoadData_Footer() const override { return true; }
    void QLTableViewDelegate_beginLoadData_Footer() override;
    void newRefreshRequestNext() override { QLTableViewDelegate_beginLoadData_Footer(); }
    bool isLoadingFinish() override;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(articles.size()); }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

    void onPrjApiRoutine(PrjApiRoutine& routine);

private:
    void createViews();
    void buildSearchBar();
    void getSearchResultList();
    void getArticleList(PrjApiRoutine& routine);
    void showResults();
};
