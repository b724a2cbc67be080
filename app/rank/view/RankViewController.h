#pragma once
// The way into the project's ranks, opened by the main screen's rank module, the plans and the
// settings with the project's rank boards: a switch in the bar between the plan side ("计划排行")
// and the study-hour side ("学时排行"), each made the first time it is chosen and kept, so each
// keeps its page, plan and lists. With no enabled board the bar reads "排行榜" and "暂无排行信息"
// covers the content (the plan side beneath it is still made and still asks for its plans). A
// rules icon of any page inside opens the rules page of that page's kind.
#include <memory>
#include <string>
#include <vector>

#include "app/rank/view/pager/RankPlanViewController.h"
#include "app/rank/view/pager/RankStudyViewController.h"
#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "platform/ui/SegmentedControl.h"

namespace pf {
struct Notification;
}

class RankViewController : public NewRefreshViewController {
public:
    std::string className() const override { return "RankViewController"; }

    // The rank boards of the project information stored for the current project (none stored:
    // none), for the openers that do not hold it.
    static std::vector<std::shared_ptr<RankEntity>> storedProjectRanks();

    std::vector<std::shared_ptr<RankEntity>> ranks;
    void setRanks(std::vector<std::shared_ptr<RankEntity>> boards) { ranks = std::move(boards); }

    std::shared_ptr<pf::ui::SegmentedControl> rankSegCtrl;
    std::shared_ptr<RankPlanViewController> rankPlanCtrl;
    std::shared_ptr<RankStudyViewController> rankStudyCtrl;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void setuprankSegCtrl();
    void rankSegAction(pf::ui::SegmentedControl& control);
    void showRankPlanView();
    void showRankStudyView();
    void rankRuleBtnPress(const pf::Notification& note);

private:
    void createViews();
    bool anyBoardEnabled() const;
    // Places a side under the bar on first show; brings it to the front every time.
    void bringSide(ViewController& side);
};
