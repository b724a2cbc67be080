#pragma once
// The hometown articles of one type, titled with the type's name, five a page and ordered by
// praise, larger first (equal counts keep the server's order). The bar's right button names the
// chosen area ("全部" for all) and drops the area panel down from under the bar. A praise given on
// an article's page raises its count here and sorts the list again, in memory only (until the
// first page comes again with the server's counts). A row opens the article's page.
//
// The empty view covers the list only while nothing is listed: a failed page keeps the rows.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/hometown/HometownListModels.h"
#include "app/article/view/party/DropDownListController.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/foundation/NotificationCenter.h"

class PrjApiRoutine;

class CategoryListViewCtrl : public DropDownListController {
public:
    static constexpr const char* kCellName = "CategoryListCellName";
    static constexpr const char* kPraiseNotification = "ChangePraiseCount";
    static constexpr const char* kEmptyText = "暂无信息";
    static constexpr int kRowsPerPage = 5;
    static constexpr double kChoiceFont = 17;
    static constexpr double kChoiceMargin = 10;

    explicit CategoryListViewCtrl(std::shared_ptr<TypeListInfo> category = nullptr);
    ~CategoryListViewCtrl() override;
    std::string className() const override { return "CategoryListViewCtrl"; }
    static std::shared_ptr<CategoryListViewCtrl> initWithType(std::shared_ptr<TypeListInfo> category);

    std::shared_ptr<TypeListInfo> type;
    std::shared_ptr<QLTableView> categoryTable;
    std::shared_ptr<GetArticleListModel> getArticleListModel;
    // What the table shows: the articles of every page received, sorted, and the last TotalCount.
    std::shared_ptr<ArticleListInfo> articleListInfo;
    std::shared_ptr<GetAreaListModel> getAreaListModel;
    std::optional<std::int64_t> areaId;
    // The area whose articles the list holds: a failed first page of another leaves them covered.
    std::optional<std::int64_t> listedAreaId;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);

    void getModelData();
    void getArticleList(PrjApiRoutine& routine);
    void getAreaList(PrjApiRoutine& routine);
    void emptyViewClick();
    void filterArticleById(std::int64_t id) override;
    void changePraiseCount(const pf::Notification& notification);
    void setNullListViewHidden(bool hidden);
    void setLoadingViewHidden(bool hidden);

    // The listed articles in their order.
    std::vector<std::shared_ptr<ArticleItem>> articles() const;

    int tableView_numberOfRowsInSection(pf::ui::TableView*, int) override { return static_cast<int>(articles().size()); }
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    void QLTableViewDelegate_beginLoadData_Header() override;
    void QLTableViewDelegate_beginLoadData_Footer() override;
    bool isLoadingFinish() override;

private:
    void createViews();
    void freeData();
    std::shared_ptr<GetArticleListModel> newArticleModel();
    void applyFilter(GetArticleListModel& model) const;
    // articleListInfo afresh from every page the model holds, sorted.
    void rebuildList();
    static void sortByPraise(pf::fw::ObjectList& items);
    std::shared_ptr<pf::fw::Responder> asObserver() { return responderRef().lock(); }
    // Praises counted here since the first page last came, by article: the pages held before a
    // praise keep the server's older counts, so a next page must not take the praise away again.
    std::map<std::int64_t, std::int64_t> praisesSinceFirstPage;
};
