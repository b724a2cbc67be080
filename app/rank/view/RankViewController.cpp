#include "app/rank/view/RankViewController.h"

#include <algorithm>

#include "app/screen/controller/ScreenBar.h"
#include "platform/ui/MainScreen.h"

bool RankViewController::anyBoardEnabled() const {
    return std::any_of(ranks.begin(), ranks.end(), [](const auto& board) { return board && board->Enable.value_or(0) != 0; });
}

void RankViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    if (!anyBoardEnabled()) {
        ScreenBar::showTitleWithBack(*this, "排行榜");
        return;
    }
    ScreenBar::showTitleWithBack(*this, "");
    const double width = pf::ui::mainScreenBounds().size.width;
    const double centreY = navigationView()->m_leftBtn()->frame().midY();
    rankSegCtrl = pf::ui::make<pf::ui::SegmentedControl>(std::vector<std::string>{"计划排行", "学时排行"},
                                                         pf::ui::Rect(width / 2 - 115, centreY - 14, 230, 28));
    rankSegCtrl->setSelectedSegmentIndex(0);
    navigationView()->addSubview(rankSegCtrl);
}
