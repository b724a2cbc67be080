/*
 * Runs the sign-in screen: one table whose header holds the calendar, the points text and the
 * history title, with the history entries as rows. createViews() builds the views and then starts
 * two models, which read their stored copies and send requests only when a network is there.
 * Answers return through the handlers set in the constructor, which check that a report belongs to
 * the screen's model before updating anything. The history rows live in both historyTodayListInfo
 * and historyConfig, which have to change together. freeData() ends the link to both models.
 */
#include "app/signin/view/SignInViewController.h"

#include "app/screen/extension/ControllerExtensions.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/signin/view/history/HistoryTodayCell.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MainScreen.h"

using pf::fw::MessageState;
using pf::ui::Rect;

namespace {

// A missing number shows as "0".
std::string decimal(const std::optional<std::int64_t>& number) { return std::to_string(number.value_or(0)); }

}  // namespace

SignInViewController::SignInViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
    // The base class still gets these reports, after the screen has dealt with them.
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) {
        onApiRoutine(static_cast<ApiRoutine&>(m));
        BaseViewController::handleMessage(m);
    });
}

void SignInViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    else if (signal == pf::fw::ScreenSignal::FreeData) freeData();
}

// The steps depend on each other: each strip is placed from the bottom edge of the one above it,
// and addTable() needs the finished header. historyConfig comes first because the table asks it
// for row heights and cell contents.
void SignInViewController::createViews() {
    historyConfig = std::make_shared<HistoryConfig>();
    navigationView()->setTitle(std::string("签到"), std::nullopt);
    navigationView()->setRightBtnTitle(std::nullopt, std::string("signIn_close"), std::string("signIn_close"), 2);
    const double screenWidth = pf::ui::mainScreenBounds().size.width;
    signView = SIMainView::initWithFrame(Rect(0, 0, screenWidth, 210));
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    // The height has to be settled before anything is placed below: the text starts at 210 + 20 =
    // 230, or at 260 with the extended calendar.
    if (signView->isExtension()) ViewFrameUtil::setHeight(signView.get(), 240);
    signInAnim = std::make_shared<SignInCoinAnimation>();
    signInAnim->setMView(signView);
    // The views the stored answers fill come first, so an offline opening shows what is stored.
    addSignInText();
    addTableHeader();
    addLine();
    addHistoryText();
    addTable();
    setSignIn();
    setHistoryToday();
}

void SignInViewController::addSignInText() {
    signInText = pf::ui::make<SignInText>(Rect(0, ViewFrameUtil::bottom(signView.get()) + 20, ViewFrameUtil::width(view().get()), 38));
}

void SignInViewController::addTableHeader() {
    // The extra 44 makes room for the line and the history title. With a 210 high calendar the
    // text ends at 268 and the header at 312; the line sits at 283, and the 28 high title strip
    // runs from 283.5 to 311.5.
    tableHeaderView = pf::ui::make<pf::ui::View>(
        Rect(0, 0, pf::ui::mainScreenBounds().size.width, ViewFrameUtil::bottom(signInText.get()) + 44));
    tableHeaderView->setBackgroundColor(pf::ui::Color::whiteColor());
    tableHeaderView->addSubview(signView);
    tableHeaderView->addSubview(signInText);
}

void SignInViewController::addLine() {
    // The width is short by the left inset only, so the line runs on to the right edge.
    line = pf::ui::make<pf::ui::View>(
        Rect(15, ViewFrameUtil::bottom(signInText.get()) + 15, ViewFrameUtil::width(view().get()) - 15, 0.5));
    line->setBackgroundColor(pf::ui::Color::black().withAlpha(0.14));
    tableHeaderView->addSubview(line);
}

void SignInViewController::addHistoryText() {
    sectionHeadView = pf::ui::make<pf::ui::View>(Rect(0, ViewFrameUtil::bottom(line.get()), ViewFrameUtil::width(view().get()), 28));
    tableHeaderView->addSubview(sectionHeadView);
    // Stays hidden until an answer brings a total other than 0, so an empty history shows no
    // title.
    sectionHeadView->setHidden(true);
    auto image = pf::ui::make<pf::ui::ImageView>(Rect(15, 15, 13, 13));
    image->setImage(pf::ui::Image::named("signIn_party.png"));
    sectionHeadView->addSubview(image);
    auto title = pf::ui::make<pf::ui::Label>(Rect(image->frame().maxX() + 2, 15, 120, 13));
    title->setText(kSectionTitle);
    title->textAlignment = pf::ui::TextAlignment::Left;
    title->setFont(pf::ui::Font::systemFont(14));
    title->textColor = pf::ui::Color::rgb255(178, 178, 178);
    title->setBackgroundColor(pf::ui::Color::clear());
    sectionHeadView->addSubview(title);
}

void SignInViewController::addTable() {
    const double top = pf::ui::systemVersionAtLeast("7.0") ? 64 : 44;
    // The height gives up what the top takes, so the table ends at the view's bottom edge: in a
    // view 568 high with a top of 64 it is 504 high.
    mTableView = pf::ui::make<QLTableView>(
        Rect(0, top, pf::ui::mainScreenBounds().size.width, ViewFrameUtil::height(view().get()) - top), pf::ui::TableViewStyle::Plain);
    auto self = refreshCtrlRef();
    mTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    // Only the pull-down header is switched on; further pages are asked for through
    // newRefreshRequestNext().
    mTableView->setAutoRefreshHeader_footer(true, false);
    mTableView->separatorColor = pf::ui::Color::clear();
    view()->addSubview(mTableView);
    mTableView->setTableHeaderView(tableHeaderView);
    setRefreshTableView(mTableView);
}

void SignInViewController::setSignIn() {
    getcheckdatesModel = pf::fw::Model::modelWithObserver<GetcheckdatesModel>(observer());
    requestSignInInfo();
}

// Shows the stored record first, so the calendar is filled while the answer is under way. Without
// a network that record stays on view and no sign-in is sent.
void SignInViewController::requestSignInInfo() {
    getcheckdatesModel->loadCache();
    updateSignInInfo();
    if (PubFunction::isConnectNetWork()) getcheckdatesModel->firstPage();
}

void SignInViewController::updateSignInInfo() {
    // The conditional makes a new shared pointer, which the reference keeps alive, so the record
    // lasts to the end of the method even if the model replaces its own.
    const auto& info = getcheckdatesModel ? getcheckdatesModel->checkdatesInfo : nullptr;
    // With no record the views keep what they show, as on a first opening with nothing stored.
    if (!info) return;
    signView->setSignArray(info->CheckDate);
    if (!signInText) return;
    signInText->UserPoint = decimal(info->UserPoint);
    // Today's points alone stay empty when missing, which keeps "no value" apart from an earned 0;
    // the other numbers fall back to 0.
    signInText->TodayCheckPoint = info->TodayCheckPoint ? std::optional<std::string>(decimal(info->TodayCheckPoint)) : std::nullopt;
    signInText->LoseCount = decimal(info->LoseCount);
    signInText->RemainDayCount = decimal(info->RemainDayCount);
    signInText->CheckInStatus = info->CheckInStatus.value_or(0);
    signInText->reset();
}

void SignInViewController::onApiRoutine(ApiRoutine& routine) {
    // Matched by response class name, so a routine sent for another class passes by without
    // effect.
    if (getcheckdatesModel && routine.resClassName.str() == getcheckdatesModel->entityClassLevel1.str()) updateSignInApi(routine);
}

// Takes the result from the model and not from the routine, so the model must have handled the
// same report before the screen does.
void SignInViewController::updateSignInApi(ApiRoutine& routine) {
    if (routine.state() == MessageState::Succeeded) {
        updateSignInInfo();
        commitSignInAnimation();
    } else if (routine.state() == MessageState::Failed) {
        presentFailureTips(kDatesFailed);
    }
}

void SignInViewController::commitSignInAnimation() {
    const auto& info = getcheckdatesModel ? getcheckdatesModel->checkdatesInfo : nullptr;
    // Without a record there is nothing to reward, as after an answer that carried no Data, so the
    // animation is skipped.
    if (isAlreadySignIn || !info || !signInAnim) return;
    // A missing ExtraPoint is formatted from an empty value, not from 0. Points and status both
    // have to be set before animation() starts.
    signInAnim->setExtraPoint(pf::format("%@", info->ExtraPoint ? pf::Value(*info->ExtraPoint) : pf::Value()));
    signInAnim->setCheckInStatus(info->CheckInStatus.value_or(0));
    signInAnim->animation();
}

void SignInViewController::setHistoryToday() {
    historyTodayListModel = ZTDataModel::modelWithObserver<HistoryTodayListModel>(observer());
    requestHistoryInfo();
}

void SignInViewController::requestHistoryInfo() {
    historyTodayListModel->loadCache();
    if (PubFunction::isConnectNetWork()) historyTodayListModel->getDataFromUrl();
}

void SignInViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (historyTodayListModel && historyTodayListModel->isSelfApi(routine)) updateHistoryListApi(routine);
}

// Rebuilds the rows from all the pages in resultArray on each success instead of appending the
// newest, so a repeated report cannot double them. Two pages of five entries give ten rows, in
// page order.
void SignInViewController::updateHistoryListApi(PrjApiRoutine& routine) {
    if (routine.state() == MessageState::Succeeded) {
        historyTodayListInfo = std::make_shared<HistoryTodayListInfo>();
        pf::fw::ObjectList items;
        std::vector<std::shared_ptr<HistoryTodayEntity>> entries;
        for (const auto& record : historyTodayListModel->resultArray) {
            auto page = std::dynamic_pointer_cast<HistoryTodayListInfo>(record);
            if (!page) continue;
            if (page->Items)
                for (const auto& item : *page->Items)
                    if (auto entry = item.as<HistoryTodayEntity>()) {
                        // Both lists take the same entries in the same order: Items gives the row
                        // count, entries the contents and heights, so a row number fits either
                        // one.
                        items.emplace_back(entry);
                        entries.push_back(entry);
                    }
            // The last page wins, as each carries the total of the whole list: if page one said 12
            // and page two says 13, 13 counts.
            historyTodayListInfo->TotalCount = page->TotalCount;
        }
        historyTodayListInfo->Items = std::move(items);
        sectionHeadView->setHidden(historyTodayListInfo->TotalCount.value_or(0) == 0);
        historyConfig->setResultArray(std::move(entries));
        // Reloading comes after both lists are replaced, since it makes the table ask for the
        // count, heights and cells again.
        mTableView->reloadDataThenFinish();
        newRefreshRequestSuc();
    } else if (routine.state() == MessageState::Failed && !routine.wasReplaced()) {
        // A send replaced by a newer one (a pull-down while a page loads) has not failed.
        mTableView->finishReloadingData();
        // The failed page may be asked for again by the next scroll to the end.
        setIsLoadingNextPage(false);
        presentFailureTips(kHistoryFailed);
    }
}

// Counts 0 until the first history answer has arrived.
std::size_t SignInViewController::shownRows() const {
    return historyTodayListInfo && historyTodayListInfo->Items ? historyTodayListInfo->Items->size() : 0;
}

int SignInViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int) { return static_cast<int>(shownRows()); }

std::shared_ptr<pf::ui::TableViewCell> SignInViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView*,
                                                                                          const pf::ui::IndexPath& path) {
    // A new cell is made on each call, so nothing from another row can remain in it.
    auto cell = pf::ui::make<HistoryTodayCell>(pf::ui::TableViewCellStyle::Default, HistoryTodayCell::kReuseIdentifier);
    const auto row = static_cast<std::size_t>(path.row);
    // A row beyond the entries gets a cell without contents instead of a read past the end.
    if (row < historyConfig->resultArray.size()) {
        const auto& entry = historyConfig->resultArray[row];
        cell->Title = entry->Title;
        cell->Content = entry->Content;
        cell->ImgUrls = HistoryConfig::pictures(entry.get());
    }
    // Called after the fields are filled, so the cell is laid out from this row's values.
    cell->reset();
    return cell;
}

std::optional<double> SignInViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    return historyConfig->getHeightFromeIndex(path.row);
}

void SignInViewController::QLTableViewDelegate_beginLoadData_Header() {
    // A pull-down starts again from the first page, with the same row count as the first request.
    if (historyTodayListModel) historyTodayListModel->getData_FirstPage_WithRowsPerPage(HistoryTodayListModel::kRowsPerPage);
}

void SignInViewController::newRefreshRequestNext() {
    // The old pages must be kept because the rows are rebuilt from resultArray: dropping them
    // would leave just the newest page on screen.
    if (historyTodayListModel) historyTodayListModel->getData_NextPage_WithIsKeepOldData(true);
}

bool SignInViewController::isLoadingFinish() {
    // With a total of 12 the pages bring 5, 10 and then 12 rows, and only the last is finished.
    // Before the first answer both sides are 0, which also counts as finished.
    const std::int64_t total = historyTodayListInfo ? historyTodayListInfo->TotalCount.value_or(0) : 0;
    return static_cast<std::int64_t>(shownRows()) == total;
}

void SignInViewController::defaultMsgCenter(int command) {
    // Command 2 is the number given to the right button in createViews(); it closes the screen
    // with the pop animation.
    if (command == 2) ViewControllerExtension::addPopAnimation(navigationController());
    else BaseViewController::defaultMsgCenter(command);
}

// The screen is taken off as observer before the pointers go, so a model still held elsewhere
// stops reporting here. The handlers test the pointers for null, so a report arriving later is
// ignored.
void SignInViewController::freeData() {
    if (getcheckdatesModel) getcheckdatesModel->removeObserver(this);
    if (historyTodayListModel) historyTodayListModel->removeObserver(this);
    getcheckdatesModel.reset();
    historyTodayListModel.reset();
}
