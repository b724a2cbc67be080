#pragma once
// The way into the project's ranks, opened by the main screen's rank module with the project's
// rank boards. So far its bar: the plan and study-hour switch while a board is enabled, else the
// title "排行榜"; the rank lists come with the rank screens.
#include <memory>
#include <string>
#include <vector>

#include "app/screen/controller/BaseViewController.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "platform/ui/SegmentedControl.h"

class RankViewController : public BaseViewController {
public:
    std::string className() const override { return "RankViewController"; }

    std::vector<std::shared_ptr<RankEntity>> ranks;
    void setRanks(std::vector<std::shared_ptr<RankEntity>> boards) { ranks = std::move(boards); }

    std::shared_ptr<pf::ui::SegmentedControl> rankSegCtrl;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;

private:
    bool anyBoardEnabled() const;
};
