/*
 * Keeps one chosen training plan in step across a drop-down bar, its list of plans and the rank
 * pages below. CreateViews asks for the plans, stored answer first, then builds the bar, list,
 * tabs and paged area. A successful answer or a tapped row goes through choosePlan, which stores
 * the plan and reloads the pages that exist. Scrolling, by finger or by a tapped tab, ends in
 * scrollViewDidScroll, which marks the tab and makes the page in view with the stored plan. An
 * answer can arrive before the views, so the code handling it checks each view before use.
 */
#include "app/rank/view/pager/RankPlanViewController.h"

#include <algorithm>

#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/screen/util/StyledImage.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/ui/Animation.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

// 15 points on either side, so on a 320-point screen a title is measured at 290.
constexpr double kRowTitleWidthMargin = 30;

// The title in a plan row's two-line box: its height, cut after the second line.
double titleHeight(const std::string& title) {
    // The font and line limit match those of the cell's text label; if they drift apart, rows get
    // the wrong height for what they show. The result is capped at 36 even if two lines measure
    // higher.
    pf::ui::Label box(Rect(15, 15, pf::ui::mainScreenBounds().size.width - kRowTitleWidthMargin, 36));
    box.setFont(pf::ui::Font::systemFont(15));
    box.numberOfLines = 2;
    box.lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    box.setText(title);
    return std::min(box.sizeThatFits({box.frame().size.width, 36}).height, 36.0);
}

}  // namespace

RankPlanViewController::RankPlanViewController(const rank_pager::Boards& boards) : ranks(rank_pager::enabledBoards(boards)) {
    // The handler is registered before createViews makes the model, hence the null check.
    // isSelfApi then lets through only answers belonging to this screen's own model.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) {
        auto& routine = static_cast<PrjApiRoutine&>(m);
        if (getRankPlanListModel && getRankPlanListModel->isSelfApi(routine)) procGetRankPlanListModel(routine);
    });
}

// The screen must be owned by a shared_ptr, because rank_pager::as calls shared_from_this. That
// works in createViews, but would not yet work in the constructor.
std::shared_ptr<RankPlanViewController> RankPlanViewController::initWithRanks(const rank_pager::Boards& boards) {
    return pf::fw::makeBoard<RankPlanViewController>(boards);
}

void RankPlanViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
}

void RankPlanViewController::createViews() {
    if (navigationView()) navigationView()->removeFromSuperview();
    view()->setBackgroundColor(Color::whiteColor());
    getRankPlanListModel = ZTDataModel::modelWithObserver<GetRankPlanlListModel>(responderRef().lock());
    // The stored answer is replayed before the request goes out, so planEntity may already be set
    // when the first page is made at the end of this method.
    getRankPlanListModel->loadCache();
    getRankPlanListModel->getDataFromUrl();

    const auto screen = pf::ui::mainScreenBounds().size;
    buildPlanBar(screen.width);
    buildPlanList(screen);
    const double below = screen.height - navigationBarHeight();
    // Where the paged area begins: 30 under the bar alone, or the tab row's lower edge with two or
    // more boards. A single board still gets its tab row, but hidden, and the area takes over its
    // space.
    double top = kPlanBarHeight;
    if (!ranks.empty()) {
        segmentView = rank_pager::makeTabs(ranks, kPlanBarHeight, kFirstTabId, rank_pager::as<QLSegmentDelegate>(this));
        view()->addSubview(segmentView);
        if (ranks.size() == 1) segmentView->setHidden(true);
        else top = segmentView->frame().maxY();
    }
    const Rect area(0, top, screen.width, below - top);
    scrollView = rank_pager::makePagedArea(area, ranks.size(), rank_pager::as<pf::ui::ScrollViewDelegate>(this));
    view()->addSubview(scrollView);
    // Nothing has scrolled yet, so the first page is made by hand. At offset 0 and width 320,
    // pageInView gives floor(-160 / 320) + 1 = 0.
    scrollViewDidScroll(scrollView.get());

    auto empty = pf::ui::make<EmptyView>(Rect(0, 0, screen.width, below));
    empty->setEmptyImg(std::string("rurividu_nullList"), std::string("暂无排行信息"));
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = Color::hex(0x555555);
    // Added last, so that it lies over the bar, tabs and pages once it is shown.
    view()->addSubview(empty);
    empty->setHidden(true);
    setEmptyView(empty);
}

void RankPlanViewController::buildPlanBar(double width) {
    planListView = pf::ui::make<pf::ui::View>(Rect(0, 0, width, kPlanBarHeight));
    planListView->setBackgroundColor(Color::whiteColor());
    planLabel = pf::ui::make<pf::ui::Label>(Rect(15, 0, width - 85, kPlanBarHeight));
    planLabel->setBackgroundColor(Color::clear());
    planLabel->setFont(pf::ui::Font::systemFont(14));
    planLabel->textColor = Color::hex(0x777777);
    planListView->addSubview(planLabel);
    // The clear button fills the bar and lies above the label, so a tap on the title also opens or
    // closes the list.
    planBtn = pf::ui::make<pf::ui::Button>(planListView->bounds());
    planBtn->setBackgroundColor(Color::clear());
    planBtn->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { planBtnPress(); }, pf::ui::ControlEventTouchUpInside);
    planListView->addSubview(planBtn);
    auto arrow = styledBundleImage(std::string("rank_arrow_down"));
    // Without an arrow image the size is empty, which avoids reading a null image and leaves a
    // view of no size.
    const auto size = arrow ? arrow->size() : pf::ui::Size{};
    arrowImgView = pf::ui::make<pf::ui::ImageView>(Rect(width - 15 - size.width, (kPlanBarHeight - size.height) / 2, size.width, size.height));
    arrowImgView->setImage(arrow);
    planListView->addSubview(arrowImgView);
    auto line = pf::ui::make<pf::ui::View>(Rect(0, kPlanBarHeight - 0.5, width, 0.5));
    line->setBackgroundColor(Color::hex(0xDBDBDB));
    planListView->addSubview(line);
    view()->addSubview(planListView);
}

void RankPlanViewController::buildPlanList(pf::ui::Size screen) {
    // The dimmed layer begins below the bar, which stays free for closing the list again; a tap on
    // the layer closes it too.
    bgView = pf::ui::make<pf::ui::View>(Rect(0, kPlanBarHeight, screen.width, screen.height - navigationBarHeight() - kPlanBarHeight));
    bgView->setBackgroundColor(Color::black().withAlpha(0.4));
    bgView->setHidden(true);
    bgView->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this](pf::ui::GestureRecognizer&) { planListMoveUp(); }));
    view()->addSubview(bgView);
    const double height = screen.height - navigationBarHeight();
    // Starts a full screen height above the view, out of sight, until placePlanTable gives it a
    // frame fitted to its rows.
    planTable = pf::ui::make<pf::ui::TableView>(Rect(0, -screen.height, screen.width, height), pf::ui::TableViewStyle::Plain);
    planTable->setBackgroundColor(Color::whiteColor());
    planTable->setHidden(true);
    planTable->setDataSource(rank_pager::as<pf::ui::TableViewDataSource>(this));
    planTable->setDelegate(rank_pager::as<pf::ui::TableViewDelegate>(this));
    view()->addSubview(planTable);
    // The plans a replay chose before the list existed.
    planTable->reloadData();
}

void RankPlanViewController::planBtnPress() {
    if (planListIsDown) planListMoveUp();
    else planListMoveDown();
}

// The stacking order is set on each opening, since the tabs and pages were added after the list
// and would cover it. From the top it ends as bar, list, dimmed layer, so the list slides out from
// behind the bar.
void RankPlanViewController::planListMoveDown() {
    planListIsDown = true;
    bgView->setHidden(false);
    planTable->setHidden(false);
    view()->bringSubviewToFront(planTable.get());
    view()->insertSubviewBelow(bgView, planTable.get());
    view()->bringSubviewToFront(planListView.get());
    // While sliding, the list reaches above this view's top, so the navigation bar outside is
    // raised as well. It is held weakly and may be gone or unattached; then nothing is raised.
    if (auto bar = superNaviView.lock(); bar && bar->superview()) bar->superview()->bringSubviewToFront(bar.get());
    arrowImgView->setImage(styledBundleImage(std::string("rank_arrow_up")));
    pf::ui::beginAnimations("moveDown");
    pf::ui::setAnimationDuration(kMoveDuration);
    ViewFrameUtil::setTop(planTable.get(), kPlanBarHeight);
    pf::ui::commitAnimations();
}

void RankPlanViewController::planListMoveUp() {
    planListIsDown = false;
    bgView->setHidden(true);
    arrowImgView->setImage(styledBundleImage(std::string("rank_arrow_down")));
    pf::ui::beginAnimations("moveUp");
    pf::ui::setAnimationDuration(kMoveDuration);
    // Closed, the list's lower edge meets the bar's lower edge: a list 200 high goes to 30 - 200 =
    // -170.
    ViewFrameUtil::setTop(planTable.get(), kPlanBarHeight - planTable->frame().size.height);
    pf::ui::commitAnimations();
    planTable->setHidden(true);
}

void RankPlanViewController::procGetRankPlanListModel(PrjApiRoutine& routine) {
    // A message in any other state leaves the present plans and choice as they are.
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    planList.clear();
    for (const auto& item : getRankPlanListModel->resultArray)
        if (auto plan = std::dynamic_pointer_cast<GetRankPlanlListResp>(item)) planList.push_back(plan);
    // With no plans, null takes the same path, so the title is cleared and the existing pages
    // reload without an id.
    choosePlan(planList.empty() ? nullptr : planList.front());
    if (planList.empty() && emptyView()) emptyView()->setHidden(false);
    // A single plan leaves nothing to choose, so the bar can be pressed only from two plans on.
    if (planBtn) planBtn->setEnabled(planList.size() > 1);
    if (!planTable) return;
    planTable->reloadData();
    // Marks the row of the plan chosen above; it follows reloadData so that the row exists.
    if (!planList.empty()) planTable->selectRowAtIndexPath(pf::ui::IndexPath{0, 0}, false, pf::ui::TableViewScrollPosition::None);
    placePlanTable();
}

// Fits the list to its rows, up to the space below the bar, and puts it in the closed position. It
// must follow reloadData, as contentSize depends on the rows. With 474 points of room, ten rows of
// 44 give height 440 and y = -410; twelve would need 528, so the height stays 474 and the rest
// scrolls.
void RankPlanViewController::placePlanTable() {
    const double room = pf::ui::mainScreenBounds().size.height - navigationBarHeight() - kPlanBarHeight;
    const double height = std::min(planTable->contentSize().height, room);
    planTable->setFrame(Rect(0, kPlanBarHeight - height, planTable->frame().size.width, height));
}

void RankPlanViewController::choosePlan(const std::shared_ptr<GetRankPlanlListResp>& plan) {
    // Stored even when no page exists yet, because showPage hands its id to pages made later.
    planEntity = plan;
    const auto id = plan ? plan->PlanId : std::nullopt;
    for (const auto& page : {personalCtrl, inIndpartCtrl, indpartCtrl})
        if (page) page->reloadData(id);
    if (planLabel) planLabel->setText(plan ? plan->Title.value_or("") : std::string());
}

void RankPlanViewController::qlSegmentSelectBtn(std::int64_t bankId) {
    if (!scrollView) return;
    // On a 320-point area, tab 202 leads to offset (202 - 200) * 320 = 640. The tab is not marked
    // here; the scrolling does that through scrollViewDidScroll.
    scrollView->setContentOffset({static_cast<double>(bankId - kFirstTabId) * scrollView->frame().size.width, 0}, true);
}

void RankPlanViewController::scrollViewDidScroll(pf::ui::ScrollView* area) {
    // This object is also the plan list's delegate, so the list's own scrolling can arrive here
    // and must not change the page.
    if (!scrollView || area != scrollView.get()) return;
    // The page changes at half a width: 320 wide, offset 159 gives page 0 and 160 gives page 1.
    const long page = rank_pager::pageInView(*scrollView);
    if (segmentView) segmentView->setBtnSelectUI(kFirstTabId + page);
    // Pulled past either end, the page holds no board; the type is then empty and equals none of
    // the cases.
    const auto type = rank_pager::boardTypeAt(ranks, page);
    if (type == 1) showPersonalCtrl(page);
    else if (type == 2) showInIndpartCtrl(page);
    else if (type == 3) showIndpartCtrl(page);
}

void RankPlanViewController::showPage(std::shared_ptr<RankDetailViewController>& slot, long page, std::int64_t kind) {
    // There is one slot per type, not per board. A filled slot ends the call, so repeated scroll
    // events make no further pages, and a second board of the same type gets none of its own.
    if (slot) return;
    slot = RankDetailViewController::initWithFrame(rank_pager::pageFrame(*scrollView, page),
                                                   planEntity ? planEntity->PlanId : std::nullopt, kind);
    addChildViewController(slot);
    scrollView->addSubview(slot->view());
}

std::shared_ptr<pf::ui::TableViewCell> RankPlanViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                            const pf::ui::IndexPath& path) {
    static const std::string kCellId = "planListCellID";
    auto cell = table->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = pf::ui::make<pf::ui::TableViewCell>(pf::ui::TableViewCellStyle::Default, kCellId);
        auto selected = pf::ui::make<pf::ui::View>(cell->bounds());
        selected->setBackgroundColor(Color::hex(0xFBE2DF));
        cell->setSelectedBackgroundView(selected);
        cell->textLabel()->setFont(pf::ui::Font::systemFont(15));
        cell->textLabel()->textColor = Color::hex(0x777777);
        cell->textLabel()->numberOfLines = 2;
    }
    const auto row = static_cast<std::size_t>(path.row);
    // Set for reused cells too, which would otherwise keep the title of their former row.
    cell->textLabel()->setText(row < planList.size() ? planList[row]->Title.value_or("") : std::string());
    return cell;
}

std::optional<double> RankPlanViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    const auto row = static_cast<std::size_t>(path.row);
    // The cast turns a negative row into a huge number, so one comparison covers both ends.
    if (row >= planList.size()) return 44;
    // Comparing with a short one-line sample avoids a fixed line height: anything taller must have
    // wrapped.
    return titleHeight(planList[row]->Title.value_or("")) > titleHeight("一行") ? 64 : 44;
}

void RankPlanViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= planList.size()) return;
    // Nothing compares the row with the present plan, so tapping the current one reloads its pages
    // as well.
    choosePlan(planList[row]);
    planListMoveUp();
}
