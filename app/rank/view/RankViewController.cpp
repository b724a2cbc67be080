/*
 * Shows two child screens under one navigation bar and swaps them with a switch placed in that
 * bar. CreateViews builds the bar, the switch and the empty-state view; building the switch also
 * selects its first segment, so the plan side already exists before the empty-state view is added.
 * Each side receives the boards when it is made, so setRanks has to be called before the views are
 * created, and later changes do not reach a side already made. LayoutViews then decides from the
 * same boards whether the empty state replaces the switch. The rules notification is observed from
 * LoadData until DeleteViews.
 */
#include "app/rank/view/RankViewController.h"

#include <algorithm>

#include "app/rank/view/detail/RankDetailView.h"
#include "app/rank/view/rules/RuleIntroductionViewController.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

// No observer is passed, so the caller has nothing to unregister afterwards.
std::vector<std::shared_ptr<RankEntity>> RankViewController::storedProjectRanks() {
    auto info = ZTDataModel::modelWithObserver<GetProjectInfoModel>(nullptr);
    return rank_pager::storedBoards(*info);
}

// A null board or one without an Enable value counts as disabled, and an empty list gives false.
bool RankViewController::anyBoardEnabled() const {
    return std::any_of(ranks.begin(), ranks.end(), [](const auto& board) { return board && board->Enable.value_or(0) != 0; });
}

void RankViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    NewRefreshViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::LoadData:
        // The closure holds a raw pointer to this screen, so the registration must be undone in
        // DeleteViews before the screen goes away.
        pf::NotificationCenter::defaultCenter().addObserver(this, RankDetailView::kRuleNotification, nullptr,
                                                            [this](const pf::Notification& note) { rankRuleBtnPress(note); });
        break;
    case pf::fw::ScreenSignal::LayoutViews:
        // One enabled board is enough to leave the switch and the content as they were built.
        if (anyBoardEnabled()) break;
        if (rankSegCtrl) rankSegCtrl->setHidden(true);
        if (emptyView()) emptyView()->setHidden(false);
        navigationView()->setTitle(std::string("排行榜"), std::nullopt);
        break;
    case pf::fw::ScreenSignal::DeleteViews: pf::NotificationCenter::defaultCenter().removeObserver(this); break;
    default: break;
    }
}

void RankViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setBackgroundViewStyle(1);
    navigationView()->setTitle(std::string(""), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    setuprankSegCtrl();
    const auto screen = pf::ui::mainScreenBounds().size;
    const double top = navigationBarHeight();
    auto empty = pf::ui::make<EmptyView>(Rect(0, top, screen.width, screen.height - top));
    empty->setEmptyImg(std::string("rurividu_nullList"), std::string("暂无排行信息"), std::nullopt);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::hex(0x555555);
    // An empty view set earlier is taken out first, otherwise it would stay in the view tree
    // beneath the new one.
    if (emptyView()) emptyView()->removeFromSuperview();
    // Added after the plan side, so it lies above that side once LayoutViews unhides it.
    view()->addSubview(empty);
    empty->setHidden(true);
    setEmptyView(empty);
}

void RankViewController::setuprankSegCtrl() {
    const double width = pf::ui::mainScreenBounds().size.width;
    // The switch is 230 by 28 and centred across the screen and on the back button's height: on a
    // screen 320 wide it starts at 160 - 115 = 45.
    const double centreY = navigationView()->m_leftBtn()->frame().midY();
    rankSegCtrl = pf::ui::make<pf::ui::SegmentedControl>(std::vector<std::string>{"计划排行", "学时排行"},
                                                         Rect(width / 2 - 115, centreY - 14, 230, 28));
    rankSegCtrl->setBackgroundColor(pf::ui::Color::clear());
    rankSegCtrl->tintColor = pf::ui::Color::whiteColor();
    const auto font = pf::ui::Font::systemFont(14);
    rankSegCtrl->setTitleTextAttributes({font, pf::ui::Color::whiteColor()}, pf::ui::ControlStateNormal);
    rankSegCtrl->setTitleTextAttributes({font, pf::ui::Color::hex(0xE23E2B)}, pf::ui::ControlStateSelected);
    rankSegCtrl->addTarget(
        this, [this](pf::ui::Control& control, pf::ui::ControlEvent) { rankSegAction(static_cast<pf::ui::SegmentedControl&>(control)); },
        pf::ui::ControlEventValueChanged);
    navigationView()->addSubview(rankSegCtrl);
    rankSegCtrl->setSelectedSegmentIndex(0);
    // Called directly so that the plan side appears without waiting for a tap.
    rankSegAction(*rankSegCtrl);
}

void RankViewController::rankSegAction(pf::ui::SegmentedControl& control) {
    if (control.selectedSegmentIndex() == 0) showRankPlanView();
    else if (control.selectedSegmentIndex() == 1) showRankStudyView();
}

void RankViewController::bringSide(ViewController& side) {
    // The superview test makes placing happen once; later calls only change the stacking order, so
    // the hidden side keeps its state.
    if (!side.view()->superview()) {
        const auto screen = pf::ui::mainScreenBounds().size;
        const double top = navigationBarHeight();
        side.view()->setFrame(Rect(0, top, screen.width, screen.height - top));
        view()->addSubview(side.view());
    }
    view()->bringSubviewToFront(side.view().get());
}

void RankViewController::showRankPlanView() {
    if (!rankPlanCtrl) {
        rankPlanCtrl = RankPlanViewController::initWithRanks(ranks);
        // The plan side is handed this screen's bar before it is attached and its view is first
        // shown.
        rankPlanCtrl->setSuperNaviView(navigationView());
        addChildViewController(rankPlanCtrl);
    }
    bringSide(*rankPlanCtrl);
}

void RankViewController::showRankStudyView() {
    if (!rankStudyCtrl) {
        rankStudyCtrl = RankStudyViewController::initWithRanks(ranks);
        addChildViewController(rankStudyCtrl);
    }
    bringSide(*rankStudyCtrl);
}

void RankViewController::rankRuleBtnPress(const pf::Notification& note) {
    const auto kind = RankDetailView::kindOf(note);
    // A notification that carries no kind opens the rules page with -1.
    auto rules = RuleIntroductionViewController::initWithRankType(kind.value_or(-1));
    if (auto* navigation = navigationController()) navigation->pushViewController(rules, true);
}
