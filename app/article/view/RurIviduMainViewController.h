#pragma once
// The party-affairs home ("阳光党务"), opened by the main screen's party module with the module's
// title and the learner's organisation, and by party notices without an article: a red header
// with the year's article count and the organisation over the articles grouped by month of
// creation, newest month first, a type filter that drops down under the bar, and the search.
// The stored answers show first; the server's follow when the network is reachable.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/party/RurIviduArticleListModel.h"
#include "app/article/model/party/RurIviduModels.h"
#include "app/article/view/party/DropDownListController.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class PrjApiRoutine;
class QLBackgroundView;

class RurIviduMainViewController : public DropDownListController {
public:
    static constexpr const char* kDefaultTitle = "阳光党务";
    static constexpr const char* kEmptyText = "暂无党务信息";
    static constexpr double kHeaderHeight = 136;
    static constexpr double kSectionHeight = 32;
    static constexpr int kRowsPerPage = 10;
    static constexpr unsigned kSearchEvent = 3002;

    RurIviduMainViewController();
    std::string className() const override { return "RurIviduMainViewController"; }

    std::optional<std::string> departMent;
    std::optional<std::string> myTitle;
    void setDepartMent(std::optional<std::string> name) { departMent = std::move(name); }
    void setMyTitle(std::optional<std::string> title) { myTitle = std::move(title); }

    std::shared_ptr<RurIviduArticleListModel> articleListModel;
    std::shared_ptr<RurIviduTypeListModel> typeListModel;
    std::shared_ptr<QLTableView> articleListView;
    std::shared_ptr<pf::ui::Label> totalCountLabel;
    std::shared_ptr<pf::ui::Label> partmentNameLabel;
    // The month keys in display order, each once; an article without one goes under "".
    std::vector<std::string> arryOfMonths;
    std::map<std::string, std::int64_t> dictOfMonthsNum;
    std::map<std::string, std::vector<std::shared_ptr<RurIviduArticleUnit>>> dictOfArticleList;
    std::int32_t searchCount = 0;
    std::int32_t showCount = 0;
    std::shared_ptr<pf::ui::Button> searchBtn;
    std::shared_ptr<EmptyView> nullListView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);

    void setLocalData();
    void processTypeListModel(PrjApiRoutine& routine);
    void processArticleListModel(PrjApiRoutine& routine);
    void organizeNewData(const RurIviduArticleListSet& page);

    void gotoSearch();
    void setNullListViewHidden(bool hidden);
    void setLoadingViewHidden(bool hidden);
    void filterArticleById(std::int64_t id) override;

    int numberOfSectionsInTableView(pf::ui::TableView*) override { return static_cast<int>(arryOfMonths.size()); }
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return kSectionHeight; }
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView* table, int section) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    void QLTableViewDelegate_beginLoadData_Header() override;
    void QLTableViewDelegate_beginLoadData_Footer() override;
    bool isLoadingFinish() override { return showCount >= searchCount; }

    // The article of a row, or none.
    std::shared_ptr<RurIviduArticleUnit> articleAt(const pf::ui::IndexPath& path) const;

private:
    void createViews();
    void setupBar();
    void placeBarButtons(const std::string& title);
    void keepTitleClearOfSearch(QLBackgroundView& bar);
    void setupHeader(double top);
    void fillDepartmentFromStoredUser();
    void freeData();
    void clearGrouping();
    std::shared_ptr<pf::fw::Responder> asObserver() { return responderRef().lock(); }
};
