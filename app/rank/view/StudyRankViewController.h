#pragma once
// The study-hour ranks of every enabled kind on one screen ("学习排行"), opened by push routing
// with nothing set: a red header with a switch of the kinds over the learner's own position in
// the chosen kind, and below it the ranked list of each kind side by side, one page per kind. The
// boards come from the stored project information only; the learner from the record an opener
// gives, else the stored user record, else the stored "userId", "departmentId" and "userLogo".
// Stored answers show at once; the server is asked only while the network is reachable, and a
// switch by segment or swipe asks again and is counted (7001 within the organisation, 7002
// overall, 7003 organisations). The in-organisation list pages on reaching the end of any of the
// four scroll views; choosing that kind again asks for it from its first page.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/profile/model/GetUserInfoModel.h"
#include "app/rank/model/StudyRankModels.h"
#include "app/rank/view/pager/RankPagerParts.h"
#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "platform/ui/SegmentedControl.h"

class PrjApiRoutine;

class StudyRankViewController : public NewRefreshViewController {
public:
    static constexpr double kHeaderHeight = 170;
    static constexpr double kRowHeight = 64;
    static constexpr const char* kEmptyText = "暂无排名信息";

    StudyRankViewController();
    std::string className() const override { return "StudyRankViewController"; }

    std::shared_ptr<GetUserInfoEntity> userEntity;
    std::optional<std::string> myTitle;
    void setMyTitle(std::optional<std::string> title) { myTitle = std::move(title); }
    void setUserEntity(std::shared_ptr<GetUserInfoEntity> user) { userEntity = std::move(user); }

    rank_pager::Boards enableTable;
    std::shared_ptr<pf::ui::View> headerView;
    std::shared_ptr<pf::ui::SegmentedControl> rankSeg;
    std::shared_ptr<pf::ui::View> personRankViewBg, inDepartmentRankViewBg, departmentRankViewBg;
    std::shared_ptr<pf::ui::ScrollView> scrollView;
    std::shared_ptr<QLTableView> personRankTable, inDepartmentRankTable, departmentRankTable;
    std::vector<pf::fw::ActiveObjectPtr> personRankData, inDepartmentRankData, departmentRankData;
    std::shared_ptr<EmptyView> personalEmptyView, inDepartmentEmptyView, departmentEmptyView;
    std::shared_ptr<pf::ui::Button> rankRightBtn;

    std::shared_ptr<PersonalRankDetailModel> personalRankDetail;
    std::shared_ptr<PersonalRankListModel> personalRankList;
    std::shared_ptr<InDeparmentRank> inDepartmentRankModel;
    std::shared_ptr<InDeparmentRankList> inDepartmentRankListModel;
    std::shared_ptr<DepartmentRankDetailModel> departmentRankDetail;
    std::shared_ptr<DepartmentRankListModel> departmentRankList;
    std::shared_ptr<GetProjectInfoModel> projectInfoModel;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void setupUIView();
    void setLocalData();
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void segmentAction();
    void rankRightBtnAction();

    void scrollViewDidScroll(pf::ui::ScrollView* scrollView) override;
    void scrollViewDidEndDecelerating(pf::ui::ScrollView* scrollView) override;
    int tableView_numberOfRowsInSection(pf::ui::TableView* table, int) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override {
        return kRowHeight;
    }
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return 40; }
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView* table, int) override;

private:
    void readBoards();
    void buildHeader();
    void buildLists();
    void chooseUser();
    void release();
    // Shows the kind of the board at the position, counts it and asks again what it shows.
    void switchTo(long position);
    void showPane(std::int64_t kind);
    void positionAnswered(PrjApiRoutine& routine, std::int64_t kind);
    void listAnswered(PrjApiRoutine& routine, std::int64_t kind);
    // The kind's list, rows and empty view (1 overall, 2 within the organisation, 3 organisations).
    struct KindParts {
        std::shared_ptr<QLTableView>* table;
        std::vector<pf::fw::ActiveObjectPtr>* rows;
        std::shared_ptr<EmptyView>* empty;
        std::shared_ptr<pf::ui::View>* pane;
    };
    KindParts parts(std::int64_t kind);
    std::int64_t kindOf(const pf::ui::TableView* table) const;
    std::shared_ptr<InDeparmentRankList> freshInOrganisationList();
    bool isOwnRow(std::int64_t kind, const pf::fw::ActiveObjectPtr& row) const;
};
