#pragma once
// The study-hour side of the rank entry: a tab per enabled board (ids 300 on) over a paged area
// with one study-hour page per board. A page is made the first time its position comes into view
// and then kept; a board of a type without a page, or a second board of a type already shown
// elsewhere, leaves its page blank. With a single board the area covers the tab row.
#include <memory>
#include <vector>

#include "app/rank/view/RankStudyDetailViewController.h"
#include "app/rank/view/pager/RankPagerParts.h"
#include "app/screen/controller/BaseViewController.h"

class RankStudyViewController : public BaseViewController, public QLSegmentDelegate, public pf::ui::ScrollViewDelegate {
public:
    static constexpr std::int64_t kFirstTabId = 300;

    explicit RankStudyViewController(const rank_pager::Boards& boards) : ranks(rank_pager::enabledBoards(boards)) {}
    static std::shared_ptr<RankStudyViewController> initWithRanks(const rank_pager::Boards& boards);
    std::string className() const override { return "RankStudyViewController"; }

    rank_pager::Boards ranks;
    std::shared_ptr<QLSegmentView> segmentView;
    std::shared_ptr<pf::ui::ScrollView> scrollView;
    std::shared_ptr<RankStudyDetailViewController> totalCtrl, inIndpartCtrl, indpartCtrl;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void qlSegmentSelectBtn(std::int64_t bankId) override;
    void scrollViewDidScroll(pf::ui::ScrollView* scrollView) override;

private:
    void createViews();
    void showPage(std::shared_ptr<RankStudyDetailViewController>& slot, long page, std::int64_t kind);
};
