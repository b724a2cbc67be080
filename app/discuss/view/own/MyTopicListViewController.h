#pragma once
// One page of "我的讨论": the learner's published or joined topics, embedded in the parent's paged
// area at its own place, without a bar of its own. The stored pages show first, then 20 rows a
// page from the server; a pull-down, "QAlistNeedToUpdate_Borad" and a tap on the empty view ask
// the first page again. A row opens the topic on the parent's navigation controller; its like
// control likes the topic.
//
// The topic detail's news reaches both pages: a like there ("createDiggName" with the topic id)
// counts on the rows of that topic; a deletion ("QAlistDelete_Borad" with the topic id) drops
// them, and each page then posts "QAlistNeedToUpdate_Borad" once. Likes and deletions stay so
// across later pages until the next first page; a like's answer changes the topic it was sent
// for. Paging ends when the rows reach the server's total less the deletions, or when a page
// comes back shorter than asked.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/discuss/view/TopicListController.h"
#include "app/service/model/PrjDataModel.h"
#include "platform/ui/NavigationController.h"

class PrjApiRoutine;

class MyTopicListViewController : public TopicListController {
public:
    static constexpr int kPageSize = 20;
    static constexpr const char* kLiked = "createDiggName";

    MyTopicListViewController();
    ~MyTopicListViewController() override;

    std::weak_ptr<pf::ui::NavigationController> myNavigationController;
    double myHeight = 0;
    void setMyNavigationController(const std::shared_ptr<pf::ui::NavigationController>& navigation) {
        myNavigationController = navigation;
    }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine) override;

    // Places the page in the parent's paged area: x 0 for the published list, W for the joined.
    void setttingMyheight(double height);
    void initSelectIndexPath();
    void reloadFirstPage() override;
    void emptyViewClick() { reloadFirstPage(); }
    void settingDataInfo();
    void diggAll();
    // The detail's news, with the topic id as object.
    void updateDigg(std::optional<std::int64_t> topicId);
    void deleteCellfinish(std::optional<std::int64_t> topicId);

    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    void QLTableViewDelegate_beginLoadData_Footer() override;

protected:
    // The learner's published topics (else the joined ones).
    virtual bool published() const = 0;
    // The list request, observed by this screen.
    virtual std::shared_ptr<PrjDataModel> makeListModel() = 0;
    // Takes the first page's answer and the rows of every page.
    virtual void takePages(const std::vector<pf::fw::ActiveObjectPtr>& pages) = 0;

private:
    void buildViews();
    void start();
    void observe();
    void freeModels();
    bool holdsPage() const override { return listModel_ && !listModel_->resultArray.empty(); }
    void takeRows() override { settingDataInfo(); }

    std::shared_ptr<PrjDataModel> listModel_;
};
