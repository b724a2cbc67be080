/*
 * Shows study-hour ranks for up to three kinds of board on one screen: a red header with a switch
 * and a place pane, above a paged scroll view with one table per board. The enabled boards fix the
 * order, so a position in enableTable is at once the segment index and the page index, while
 * RankTypeId picks the table, rows, empty view and pane through parts(). Views are built first,
 * then the models load their stored answers and, when online, ask the server. Answers return
 * through onPrjApiRoutine, which finds the owning model and fills either a pane or a table.
 * Tapping the switch and swiping the pages both end in switchTo.
 */
#include "app/rank/view/StudyRankViewController.h"

#include "app/account/view/VisitConfig.h"
#include "app/rank/view/rules/RuleIntroductionViewController.h"
#include "app/rank/view/study/StudyRankCell.h"
#include "app/rank/view/study/StudyRankPanes.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/screen/util/StyledImage.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Color;
using pf::ui::Rect;
using study_rank_panes::Kind;

namespace {

// These are RankTypeId values of the boards, not the 100 to 102 that the pager's pages use.
constexpr std::int64_t kOverall = 1, kInOrganisation = 2, kOrganisations = 3;

// The analytics event of a kind shown by a switch.
unsigned eventOf(std::int64_t kind) { return kind == kInOrganisation ? 7001 : kind == kOverall ? 7002 : 7003; }

// A missing or null entry gives no value, so an absent id stays distinct from an id of 0.
std::optional<std::int64_t> storedNumber(const char* key) {
    auto value = pf::UserDefaults::standard().object(key);
    if (!value || value->isNull()) return std::nullopt;
    return value->toInt();
}

// Rows are held by their base type, so the id is read through their JSON form; this serves learner
// and organisation rows alike. A null row, a missing field and a null field all give no value.
std::optional<std::int64_t> idField(const pf::fw::ActiveObjectPtr& row, const char* name) {
    if (!row) return std::nullopt;
    const pf::Value json = row->toJson();
    const pf::Value* value = json.get(name);
    if (!value || value->isNull()) return std::nullopt;
    return value->toInt();
}

}  // namespace

// The user record starts as an empty object, whose missing UserId tells chooseUser that it still
// has to look one up.
StudyRankViewController::StudyRankViewController() : userEntity(std::make_shared<GetUserInfoEntity>()) {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void StudyRankViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    // The base class handles the signal first, before this screen builds, loads or releases
    // anything of its own.
    NewRefreshViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) setupUIView();
    else if (signal == pf::fw::ScreenSignal::LoadData) setLocalData();
    else if (signal == pf::fw::ScreenSignal::FreeData) release();
}

// Must run before the header and the lists are built, since both take their number of segments and
// pages from enableTable.
void StudyRankViewController::readBoards() {
    projectInfoModel = ZTDataModel::modelWithObserver<GetProjectInfoModel>(responderRef().lock());
    enableTable = rank_pager::enabledBoards(rank_pager::storedBoards(*projectInfoModel));
}

void StudyRankViewController::setupUIView() {
    view()->setBackgroundColor(Color::whiteColor());
    auto bar = navigationView();
    bar->setBackgroundViewStyle(1);
    bar->setTitle(std::string("学习排行"), std::nullopt);
    // A visitor keeps the general title even when the opener supplied one. With a single board,
    // buildHeader later replaces either title by the board's alias.
    if (!VisitConfig::sharedInstance().isVisit() && myTitle) bar->setTitle(myTitle, std::nullopt);
    bar->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    readBoards();
    buildHeader();
    // Follows buildHeader because the lists start at the header's lower edge.
    buildLists();
    // Matches the pane of the first board, which buildHeader has already uncovered.
    rankSeg->setSelectedSegmentIndex(0);
    const double width = pf::ui::mainScreenBounds().size.width;
    rankRightBtn = pf::ui::make<pf::ui::Button>(Rect(0, 0, 30, 30));
    rankRightBtn->setImage(styledBundleImage(std::string("rank_right_btn")));
    rankRightBtn->setCenter({width - 25, pf::ui::systemVersionAtLeast("7.0") ? 42.0 : 32.0});
    rankRightBtn->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { rankRightBtnAction(); },
                            pf::ui::ControlEventTouchUpInside);
    view()->addSubview(rankRightBtn);
}

void StudyRankViewController::buildHeader() {
    const double width = view()->frame().size.width;
    headerView = pf::ui::make<pf::ui::View>(Rect(0, navigationBarHeight(), width, kHeaderHeight));
    headerView->setBackgroundColor(Color::hex(0xE23E2B));
    view()->addSubview(headerView);
    std::vector<std::string> titles;
    // One title per board in board order, with an empty one for a missing alias, so segment
    // indexes stay in step with enableTable.
    for (const auto& board : enableTable) titles.push_back(board->Alias.value_or(""));
    rankSeg = pf::ui::make<pf::ui::SegmentedControl>(titles, Rect(10, 15, width - 20, 26));
    rankSeg->setBackgroundColor(Color::clear());
    rankSeg->tintColor = Color::whiteColor();
    const auto font = pf::ui::Font::systemFont(14);
    rankSeg->setTitleTextAttributes({font, Color::whiteColor()}, pf::ui::ControlStateNormal);
    rankSeg->setTitleTextAttributes({font, Color::hex(0xE23E2B)}, pf::ui::ControlStateSelected);
    rankSeg->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { segmentAction(); }, pf::ui::ControlEventValueChanged);
    headerView->addSubview(rankSeg);
    double top = rankSeg->frame().maxY();
    // With one board there is nothing to switch, so its alias moves to the bar and the pane takes
    // the switch's place, starting at 15 instead of 15 + 26 = 41.
    if (enableTable.size() == 1) {
        rankSeg->setHidden(true);
        navigationView()->setTitle(enableTable.front()->Alias.value_or(""), std::nullopt);
        top = 15;
    }
    // The three panes share one frame and are made even for boards that are not enabled, so an
    // answer of any kind has a pane to fill; showPane keeps at most one visible.
    for (auto* pane : {&personRankViewBg, &inDepartmentRankViewBg, &departmentRankViewBg}) {
        *pane = pf::ui::make<pf::ui::View>(Rect(0, top, width, kHeaderHeight - top));
        (*pane)->setHidden(true);
        headerView->addSubview(*pane);
    }
    if (!enableTable.empty()) showPane(enableTable.front()->RankTypeId.value_or(0));
}

void StudyRankViewController::buildLists() {
    const double width = view()->frame().size.width;
    const double top = headerView->frame().maxY();
    scrollView = pf::ui::make<pf::ui::ScrollView>(Rect(0, top, width, view()->frame().size.height - top));
    scrollView->pagingEnabled = true;
    scrollView->showsHorizontalScrollIndicator = false;
    const auto size = scrollView->frame().size;
    // One page per board: three boards on a width of 320 give a content width of 960, and the
    // height equals the frame's so that the pager moves sideways.
    scrollView->setContentSize({size.width * static_cast<double>(enableTable.size()), size.height});
    scrollView->setDelegate(rank_pager::as<pf::ui::ScrollViewDelegate>(this));
    view()->addSubview(scrollView);
    for (std::size_t i = 0; i < enableTable.size(); ++i) {
        auto kind = parts(enableTable[i]->RankTypeId.value_or(0));
        // A board of an unknown kind gets no table, but its page stays in the content as a blank,
        // so the boards after it keep their positions.
        if (!kind.table) continue;
        const Rect frame(size.width * static_cast<double>(i), 0, size.width, size.height);
        auto table = pf::ui::make<QLTableView>(frame, pf::ui::TableViewStyle::Plain);
        auto self = refreshCtrlRef();
        table->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
        table->setAutoRefreshHeader_footer(false, false);
        scrollView->addSubview(table);
        *kind.table = table;
        // Shares the table's frame and is added after it, so it covers the table when shown. It
        // stays hidden until an answer for this list finds no rows.
        auto empty = pf::ui::make<EmptyView>(frame);
        empty->setEmptyImg(std::string("rurividu_nullList"), std::string(kEmptyText));
        empty->textLab()->setFont(pf::ui::Font::systemFont(15));
        empty->textLab()->textColor = Color::hex(0x555555);
        scrollView->addSubview(empty);
        empty->setHidden(true);
        *kind.empty = empty;
    }
}

// Gives the addresses of the members themselves, so callers can assign through them as buildLists
// does. For an unknown kind the addresses are null; for a known one they are valid, but the table
// and empty view they lead to are null when no such board is enabled.
StudyRankViewController::KindParts StudyRankViewController::parts(std::int64_t kind) {
    switch (kind) {
    case kOverall: return {&personRankTable, &personRankData, &personalEmptyView, &personRankViewBg};
    case kInOrganisation: return {&inDepartmentRankTable, &inDepartmentRankData, &inDepartmentEmptyView, &inDepartmentRankViewBg};
    case kOrganisations: return {&departmentRankTable, &departmentRankData, &departmentEmptyView, &departmentRankViewBg};
    default: return {nullptr, nullptr, nullptr, nullptr};
    }
}

std::int64_t StudyRankViewController::kindOf(const pf::ui::TableView* table) const {
    // The null test matters because a table of a board not enabled is itself null, and a null
    // argument would otherwise match it. Anything unmatched gives 0, which parts() answers with
    // null addresses.
    if (table && table == personRankTable.get()) return kOverall;
    if (table && table == inDepartmentRankTable.get()) return kInOrganisation;
    if (table && table == departmentRankTable.get()) return kOrganisations;
    return 0;
}

// Everything is hidden before one pane is uncovered, so an unknown kind leaves no pane visible.
void StudyRankViewController::showPane(std::int64_t kind) {
    for (auto* pane : {&personRankViewBg, &inDepartmentRankViewBg, &departmentRankViewBg})
        if (*pane) (*pane)->setHidden(true);
    if (auto* pane = parts(kind).pane; pane && *pane) (*pane)->setHidden(false);
}

// Looks for a user id in three places in turn: the record already held, the stored user
// information, then the user defaults. It leaves userEntity non-null in every case, which
// setLocalData relies on, though the ids in it may still be missing.
void StudyRankViewController::chooseUser() {
    if (userEntity && userEntity->UserId) return;
    auto stored = pf::fw::Model::modelWithObserver<GetUserInfoModel>(responderRef().lock());
    stored->loadCache();
    userEntity = stored->userInfoEntity;
    // The model is local to this call, so this screen stops observing it once the record has been
    // taken over.
    stored->removeObserver(this);
    if (userEntity && userEntity->UserId) return;
    // Nothing keeps that record on a device yet: the ids the user information mirrors stand in.
    userEntity = std::make_shared<GetUserInfoEntity>();
    userEntity->UserId = storedNumber("userId");
    userEntity->DepartmentId = storedNumber("departmentId");
    userEntity->UserLogo = pf::UserDefaults::standard().string("userLogo");
}

// Makes a list with no pages asked yet. Both the first load and each later switch use it, so the
// user id is set in the same way each time.
std::shared_ptr<InDeparmentRankList> StudyRankViewController::freshInOrganisationList() {
    auto list = ZTDataModel::modelWithObserver<InDeparmentRankList>(responderRef().lock());
    list->setQueryUserId(userEntity ? userEntity->UserId : std::nullopt);
    return list;
}

void StudyRankViewController::setLocalData() {
    auto self = responderRef().lock();
    projectInfoModel = ZTDataModel::modelWithObserver<GetProjectInfoModel>(self);
    // Comes before the models are made because their user and department ids are taken from
    // userEntity, and these must be set before anything is loaded or requested.
    chooseUser();
    inDepartmentRankModel = ZTDataModel::modelWithObserver<InDeparmentRank>(self);
    inDepartmentRankModel->setQueryUserId(userEntity->UserId);
    inDepartmentRankListModel = freshInOrganisationList();
    personalRankDetail = ZTDataModel::modelWithObserver<PersonalRankDetailModel>(self);
    personalRankDetail->setQueryUserId(userEntity->UserId);
    personalRankList = ZTDataModel::modelWithObserver<PersonalRankListModel>(self);
    departmentRankDetail = ZTDataModel::modelWithObserver<DepartmentRankDetailModel>(self);
    departmentRankDetail->setDepartmentId(userEntity->DepartmentId);
    departmentRankList = ZTDataModel::modelWithObserver<DepartmentRankListModel>(self);

    // Stored answers are loaded ahead of the requests, so there is something to show while the
    // server is asked; offline the work ends with them.
    inDepartmentRankModel->loadCache();
    inDepartmentRankListModel->loadCache();
    personalRankDetail->loadCache();
    personalRankList->loadCache();
    departmentRankDetail->loadCache();
    departmentRankList->loadCache();
    if (!PubFunction::isConnectNetWork()) return;
    inDepartmentRankModel->getDataFromUrl();
    inDepartmentRankListModel->getDataFromUrl();
    personalRankDetail->getDataFromUrl();
    personalRankList->getDataFromUrl();
    departmentRankDetail->getDepartmentRankDetail();
    departmentRankList->getDataFromUrl();
}

// Each model is unsubscribed before its pointer is dropped, since someone else may still hold it.
// The null pointers left behind make the tests in onPrjApiRoutine fail, so a late answer is
// ignored.
void StudyRankViewController::release() {
    auto letGo = [this](auto& model) {
        if (model) model->removeObserver(this);
        model.reset();
    };
    letGo(projectInfoModel);
    letGo(personalRankDetail);
    letGo(personalRankList);
    letGo(inDepartmentRankModel);
    letGo(inDepartmentRankListModel);
    letGo(departmentRankDetail);
    letGo(departmentRankList);
}

// Each answer belongs to at most one branch, chosen by asking the held models in turn whether the
// routine is theirs. An answer that none of them claims is dropped.
void StudyRankViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (inDepartmentRankModel && inDepartmentRankModel->isSelfApi(routine)) positionAnswered(routine, kInOrganisation);
    else if (inDepartmentRankListModel && inDepartmentRankListModel->isSelfApi(routine)) listAnswered(routine, kInOrganisation);
    else if (personalRankDetail && personalRankDetail->isSelfApi(routine)) positionAnswered(routine, kOverall);
    else if (departmentRankDetail && departmentRankDetail->isSelfApi(routine)) positionAnswered(routine, kOrganisations);
    else if (personalRankList && personalRankList->isSelfApi(routine)) listAnswered(routine, kOverall);
    else if (departmentRankList && departmentRankList->isSelfApi(routine)) listAnswered(routine, kOrganisations);
}

void StudyRankViewController::positionAnswered(PrjApiRoutine& routine, std::int64_t kind) {
    // Any other state, a failure included, leaves the pane with what it showed before.
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto pane = *parts(kind).pane;
    if (!pane) return;
    const RankRequest& model = kind == kOverall ? static_cast<const RankRequest&>(*personalRankDetail)
                               : kind == kInOrganisation ? static_cast<const RankRequest&>(*inDepartmentRankModel)
                                                          : static_cast<const RankRequest&>(*departmentRankDetail);
    // An answer without records passes null on to the pane code.
    const auto first = model.resultArray.empty() ? nullptr : model.resultArray.front();
    if (kind == kOrganisations) {
        study_rank_panes::fillOrganisationPane(*pane, std::dynamic_pointer_cast<DepartmentRankDetailSet>(first));
        return;
    }
    // The overall place and the place within the organisation share one record type and one
    // layout, so only the kind differs. The picture comes from the user record, not from the
    // answer.
    study_rank_panes::fillLearnerPane(*pane, kind == kOverall ? Kind::Personal : Kind::InOrganisation,
                                      std::dynamic_pointer_cast<PersonalRankDetailSet>(first), userEntity->UserLogo);
}

void StudyRankViewController::listAnswered(PrjApiRoutine& routine, std::int64_t kind) {
    auto kindParts = parts(kind);
    const auto state = routine.state();
    // Only the two final states matter here; progress messages change nothing.
    if (state != pf::fw::MessageState::Succeeded && state != pf::fw::MessageState::Failed) return;
    auto& table = *kindParts.table;
    if (state == pf::fw::MessageState::Succeeded) {
        if (table) table->finishReloadingData();
        const StudyRankListModel& model = kind == kOverall ? static_cast<const StudyRankListModel&>(*personalRankList)
                                          : kind == kInOrganisation ? static_cast<const StudyRankListModel&>(*inDepartmentRankListModel)
                                                                     : static_cast<const StudyRankListModel&>(*departmentRankList);
        *kindParts.rows = model.rankListArray;
        // The flag also means that there is nothing more to fetch. With 20 rows of 45 it becomes
        // false and scrolling may ask again; with 45 of 45 it becomes true and stops further
        // requests. A missing total counts as 0, so an empty list without a total stops them too.
        if (kind == kInOrganisation)
            isLoadingNextPage = static_cast<std::int64_t>(kindParts.rows->size()) == model.totalCount.value_or(0);
        if (*kindParts.empty) (*kindParts.empty)->setHidden(!kindParts.rows->empty());
        if (table) table->reloadData();
        return;
    }
    // A failure keeps the rows already held, and the empty message appears only if there are none.
    if (*kindParts.empty) (*kindParts.empty)->setHidden(!kindParts.rows->empty());
    if (table) table->finishReloadingData();
}

void StudyRankViewController::segmentAction() { switchTo(rankSeg->selectedSegmentIndex()); }

// A position outside the boards is ignored, which also covers a switch with no segment selected.
void StudyRankViewController::switchTo(long position) {
    if (position < 0 || static_cast<std::size_t>(position) >= enableTable.size()) return;
    const std::int64_t kind = enableTable[static_cast<std::size_t>(position)]->RankTypeId.value_or(0);
    // A board of an unknown kind changes neither pane nor data, but the pager still moves to its
    // page below.
    if (kind == kOverall || kind == kInOrganisation || kind == kOrganisations) {
        showPane(kind);
        UMengAnalysisManager::sharedInstance().analysisEvent(eventOf(kind));
        if (auto& table = *parts(kind).table) table->reloadData();
        if (PubFunction::isConnectNetWork()) {
            // What is asked again depends on the kind: the learner's place for the overall board,
            // the organisation's place for the organisations board, and the list itself for the
            // board within the organisation.
            if (kind == kOverall && personalRankDetail) personalRankDetail->getDataFromUrl();
            if (kind == kOrganisations && departmentRankDetail) departmentRankDetail->getDepartmentRankDetail();
            if (kind == kInOrganisation && inDepartmentRankListModel) {
                // From the first page: asking the current one again would show its rows twice.
                inDepartmentRankListModel->removeObserver(this);
                // The new model replaces the old one before it sends, so onPrjApiRoutine can match
                // the answer to it. Rows on screen stay until that answer arrives, because they
                // are held in a separate array.
                inDepartmentRankListModel = freshInOrganisationList();
                inDepartmentRankListModel->getDataFromUrl();
            }
        }
    }
    // Position 2 on a width of 320 scrolls to 640. After a swipe the pager already rests there, so
    // this matters mainly for taps on the switch.
    scrollView->setContentOffset({static_cast<double>(position) * scrollView->frame().size.width, 0}, true);
}

void StudyRankViewController::scrollViewDidEndDecelerating(pf::ui::ScrollView* area) {
    // The tables are scroll views too and may report here, but only the pager's resting place
    // chooses a board.
    if (area != scrollView.get()) return;
    const long page = rank_pager::pageInView(*scrollView);
    if (page < 0 || page > 2 || static_cast<std::size_t>(page) >= enableTable.size()) return;
    // The segment is set first so that the switch agrees with the page before switchTo loads its
    // data.
    rankSeg->setSelectedSegmentIndex(static_cast<int>(page));
    switchTo(page);
}

void StudyRankViewController::scrollViewDidScroll(pf::ui::ScrollView* area) {
    if (!area || isLoadingNextPage || !inDepartmentRankListModel) return;
    // The pager is compared first because it is not a table: the cast gives null for it and kindOf
    // would answer 0.
    if (area != scrollView.get() && kindOf(dynamic_cast<pf::ui::TableView*>(area)) == 0) return;
    // The end is reached when the visible height plus the offset covers the content: a height of
    // 400 at offset 600 meets a content height of 1000, while offset 599 does not.
    if (area->frame().size.height + area->contentOffset().y < area->contentSize().height) return;
    // Offline the stored rows are all there is: a scroll, like a switch, sends nothing.
    if (!PubFunction::isConnectNetWork()) return;
    // A page of the list still on its way, such as the first after a switch: a new send would cancel it.
    if (inDepartmentRankListModel->mpApi && inDepartmentRankListModel->mpApi->isRunning()) return;
    // Set before sending, because more scroll events arrive while the page is on its way and each
    // would otherwise send again. A successful answer works the flag out anew in listAnswered.
    isLoadingNextPage = true;
    // Earlier rows are kept, so the answer leaves the whole list so far in the model and
    // listAnswered can copy it and compare its size with the total.
    inDepartmentRankListModel->getData_NextPage_WithIsKeepOldData(true);
}

// A table that is none of the three gets no rows.
int StudyRankViewController::tableView_numberOfRowsInSection(pf::ui::TableView* table, int) {
    auto* rows = parts(kindOf(table)).rows;
    return rows ? static_cast<int>(rows->size()) : 0;
}

// Both sides must have an id: two missing ids would compare equal and mark a row that belongs to
// nobody. Organisations are matched by the department id given to the place request, learners by
// the user id.
bool StudyRankViewController::isOwnRow(std::int64_t kind, const pf::fw::ActiveObjectPtr& row) const {
    if (kind == kOrganisations) {
        const auto id = idField(row, "DepartmentId");
        return id && departmentRankDetail && id == departmentRankDetail->departmentId;
    }
    const auto id = idField(row, "UserId");
    return id && userEntity && id == userEntity->UserId;
}

std::shared_ptr<pf::ui::TableViewCell> StudyRankViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                             const pf::ui::IndexPath& path) {
    const std::int64_t kind = kindOf(table);
    auto cell = pf::ui::make<StudyRankCell>();
    auto* rows = parts(kind).rows;
    // A negative row turns into a very large unsigned number, so the single bound check below
    // rejects it as well as a row past the end. The caller then gets a blank cell.
    const auto index = static_cast<std::size_t>(path.row);
    if (!rows || index >= rows->size()) return cell;
    const auto& row = (*rows)[index];
    if (kind == kOrganisations) {
        cell->initWithDepartmentInfo(row);
    } else {
        cell->initWithPersonalInfo(row);
        const pf::Value json = row->toJson();
        const pf::Value* logo = json.get("UserLogo");
        // A row without a picture name passes an empty string, and the bundled default picture is
        // supplied alongside the request.
        cell->picImgView->GET(CommonData::sharedInstance().getFullQAUserLogo(logo && logo->text() ? *logo->text() : std::string()),
                              true, styledBundleImage(std::string("common_userPic_defult")));
        cell->picImgView->contentMode = pf::ui::ContentMode::ScaleAspectFill;
    }
    // The own row gets a pale red ground and the others a clear one. As each call makes a new
    // cell, no colour is carried over from another row.
    cell->setBackgroundColor(isOwnRow(kind, row) ? Color::hex(0xFBE2DF) : Color::clear());
    cell->userInteractionEnabled = false;
    return cell;
}

std::shared_ptr<pf::ui::View> StudyRankViewController::tableView_viewForHeaderInSection(pf::ui::TableView* table, int) {
    const std::int64_t kind = kindOf(table);
    // Both learner boards use the same column headings; only the organisations board has its own.
    // The width follows the pager when it exists, otherwise the whole view.
    return study_rank_panes::sectionHeader(kind == kOrganisations ? Kind::Organisations : Kind::Personal,
                                           scrollView ? scrollView->frame().size.width : view()->frame().size.width);
}

// No kind is passed to the rules page here, whichever board is in view.
void StudyRankViewController::rankRightBtnAction() {
    auto rules = pf::fw::makeBoard<RuleIntroductionViewController>();
    if (auto* navigation = navigationController()) navigation->pushViewController(rules, true);
}
