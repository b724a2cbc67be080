#pragma once
// One study-hour rank page of the pager: the overall rank (100), the rank within the learner's
// organisation (101) or the rank of organisations (102). The header shows the place of the stored
// "userId" (or of the stored "departmentId"), the share exceeded as a whole percentage; the list
// the ranked learners or organisations with their hours. The stored answers show at once, then
// the server's; a pull-down asks for the list again, not the place.
#include <cstdint>
#include <memory>

#include "app/rank/model/StudyRankModels.h"
#include "app/rank/view/RankPageController.h"

class RankStudyDetailViewController : public RankPageController {
public:
    RankStudyDetailViewController(pf::ui::Rect frame, std::int64_t kind) : RankPageController(frame, kind) {}
    static std::shared_ptr<RankStudyDetailViewController> initWithFrame(pf::ui::Rect frame, std::int64_t rankStudyTag);
    std::string className() const override { return "RankStudyDetailViewController"; }

    std::shared_ptr<PersonalRankDetailModel> totalRankModel;
    std::shared_ptr<PersonalRankListModel> totalRankListModel;
    std::shared_ptr<InDeparmentRank> inDeparRankModel;
    std::shared_ptr<InDeparmentRankList> inDeparRankListModel;
    std::shared_ptr<DepartmentRankDetailModel> deparRankModel;
    std::shared_ptr<DepartmentRankListModel> deparRankListModel;

    void loadData() override;
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    void QLTableViewDelegate_beginLoadData_Header() override;

protected:
    double headerHeight() const override { return rankTag == 102 ? 105 : 94; }
    const char* reuseIdentifier() const override { return "studyRankListCellID"; }
    double sectionHeight() const override { return 25; }
    std::shared_ptr<pf::ui::View> sectionHeader() const override;
    RankListModel* listModel() const override;

private:
    // A new list model of the kind, its ids set, not yet asked.
    void makeListModel();
    void positionAnswered(PrjApiRoutine& routine, const RankRequest& model);
};
