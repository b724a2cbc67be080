/*
 * Lists the party articles grouped by month under a header with the total and the department, and
 * lets the reader narrow them by type or go on to search. The article model keeps the loaded
 * pages; each successful answer clears the grouping and rebuilds it from all of them, and the
 * table reads nothing but that grouping. A chosen type is written into the model's filter, which
 * the search screen also receives. Views are created before data is loaded, since answers write
 * into the labels, the table and the type panel.
 */
#include "app/article/view/RurIviduMainViewController.h"

#include <algorithm>

#include "app/account/view/VisitConfig.h"
#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/comment/ArticlePageParts.h"
#include "app/article/view/party/RurIviduArticleListCell.h"
#include "app/article/view/party/RurIviduSearchViewController.h"
#include "app/profile/model/GetUserInfoModel.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Format.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

constexpr double kChoiceFont = 16;
constexpr double kChoiceMargin = 15;
constexpr double kSearchSide = 20;
// Measured from the left edge of the type button to the left edge of the magnifier, so with a 20
// wide magnifier 2 points remain between them.
constexpr double kSearchGap = 22;
constexpr double kTitleGap = 8;
const Color kHeaderRed = Color::rgb255(226, 62, 43);
const Color kSectionGrey = Color::white(119 / 255.0);

// A missing value gives an empty text and not "0", so a page without a total blanks the header's
// number.
std::string textOf(const std::optional<std::int64_t>& value) {
    return value ? pf::format("%lld", static_cast<long long>(*value)) : std::string();
}

}  // namespace

RurIviduMainViewController::RurIviduMainViewController() {
    // The cast is unchecked, so this handler must stay tied to the PrjApiRoutine message name.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void RurIviduMainViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    // The base class handles the signal first, so its own setup is in place before the views and
    // models here are made.
    NewRefreshViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::LoadData: setLocalData(); break;
        case pf::fw::ScreenSignal::FreeData: freeData(); break;
        default: break;
    }
}

// ---- building

void RurIviduMainViewController::createViews() {
    clearGrouping();
    view()->setBackgroundColor(Color::whiteColor());
    setupBar();
    const double top = navigationBarHeight();
    setupHeader(top);
    // Must follow setupHeader, because the stored department is written into a label created
    // there. A department given by the caller is kept.
    if (departMent.value_or("").empty()) fillDepartmentFromStoredUser();

    const auto size = view()->bounds().size;
    articleListView = pf::ui::make<QLTableView>(Rect(0, top + kHeaderHeight, size.width, size.height - top - kHeaderHeight),
                                                pf::ui::TableViewStyle::Plain);
    articleListView->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    auto self = refreshCtrlRef();
    articleListView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    articleListView->setAutoRefreshHeader_footer(true, false);
    view()->addSubview(articleListView);

    const auto screen = pf::ui::mainScreenBounds().size;
    nullListView = pf::ui::make<EmptyView>(Rect(0, top, screen.width, screen.height - top));
    nullListView->setEmptyImg(std::string("rurividu_nullList"), std::string(kEmptyText), std::nullopt);
    nullListView->textLab()->setFont(pf::ui::Font::systemFont(15));
    nullListView->textLab()->textColor = Color::white(85 / 255.0);
    view()->addSubview(nullListView);
    // Stays hidden until an answer has been grouped and turned out to hold no article.
    nullListView->setHidden(true);

    addDropDown(top);
    setRefreshTableView(articleListView);
}

// A visitor sees the default title even when myTitle is set.
void RurIviduMainViewController::setupBar() {
    auto& bar = *navigationView();
    bar.setBackgroundViewStyle(1);
    bar.setTitle(std::string(kDefaultTitle), std::nullopt);
    // The bar keeps its title when none is given, so a push notice's screen reads "阳光党务".
    if (!VisitConfig::sharedInstance().isVisit()) bar.setTitle(myTitle, std::nullopt);
    bar.setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
    searchBtn = pf::ui::make<pf::ui::Button>(Rect(0, 0, kSearchSide, kSearchSide), pf::ui::ButtonType::Custom);
    searchBtn->setBackgroundColor(Color::clear());
    searchBtn->setBackgroundImage(pf::ui::Image::named("common_search"));
    searchBtn->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { gotoSearch(); },
                         pf::ui::ControlEventTouchUpInside);
    bar.addSubview(searchBtn);
    // Called last: it positions the magnifier and measures the title, so both must already be in
    // the bar.
    placeBarButtons("全部");
}

// Run at setup and after each choice of type, because the width of the type name decides where the
// magnifier goes and how much room the title has. With the type button starting at x 320 and
// centred at y 42, the magnifier lands at x 298, y 32.
void RurIviduMainViewController::placeBarButtons(const std::string& title) {
    auto& bar = *navigationView();
    fitChoiceButton(bar, title, kChoiceFont, kChoiceMargin);
    auto& choice = *bar.m_rightBtn();
    choice.setTitleColor(Color::whiteColor());
    // The type button may sit in a container inside the bar, so its frame is converted to the
    // bar's coordinates before the magnifier is placed by it.
    const Rect right = choice.superview() ? choice.superview()->convertRectTo(choice.frame(), &bar) : choice.frame();
    searchBtn->setFrame(Rect(right.origin.x - kSearchGap, right.midY() - kSearchSide / 2, kSearchSide, kSearchSide));
    keepTitleClearOfSearch(bar);
}

// A long type name pushes the magnifier under the title centred on the bar: the title then
// centres in the room between the back button and the magnifier, and is cut there if need be.
void RurIviduMainViewController::keepTitleClearOfSearch(QLBackgroundView& bar) {
    auto& title = *bar.m_titleLabel();
    const double width = bar.bounds().size.width;
    Rect frame = title.frame();
    // The frame is set back to the full width between the two button areas each time, so a title
    // cut for a long type name regains its room when a short one follows.
    frame.origin.x = QLBackgroundView::kButtonWidth;
    frame.size.width = width - 2 * QLBackgroundView::kButtonWidth;
    const double textWidth = pf::ui::TextMetrics::widthOf(title.text(), title.font());
    // The right limit for the title, expressed in the title's own parent coordinates because its
    // frame is set there.
    const double room = (title.superview() ? bar.convertRectTo(searchBtn->frame(), title.superview()) : searchBtn->frame()).origin.x -
                        kTitleGap;
    // Compares where the centred text would end with that limit. Were kButtonWidth 60 on a 375
    // wide bar, a 200 wide title would end at 287.5; with the magnifier at 270 the limit is 262,
    // so the frame shrinks to 202. The max keeps the width from going negative when there is no
    // room at all.
    if (width / 2 + textWidth / 2 > room) frame.size.width = std::max(0.0, room - frame.origin.x);
    title.lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    title.setFrame(frame);
}

void RurIviduMainViewController::setupHeader(double top) {
    const double width = view()->bounds().size.width;
    auto header = pf::ui::make<pf::ui::View>(Rect(0, top, width, kHeaderHeight));
    header->setBackgroundColor(kHeaderRed);
    view()->addSubview(header);
    auto box = pf::ui::make<pf::ui::View>(Rect(15, 10, width - 30, 111));
    box->setBackgroundColor(Color::whiteColor().withAlpha(0.07));
    box->layer().cornerRadius = 4;
    box->setClipsToBounds(true);
    box->layer().borderWidth = 1;
    box->layer().borderColor = Color::whiteColor().withAlpha(0.3);
    header->addSubview(box);
    const double inner = box->frame().size.width;
    totalCountLabel = article_parts::plainLabel(Rect(0, 20, inner, 30), 30, Color::whiteColor(), pf::ui::TextAlignment::Center);
    totalCountLabel->setFont(pf::ui::Font::named("Open Sans", 30));
    // Stands until the first page is grouped and organizeNewData writes the total.
    totalCountLabel->setText("0");
    box->addSubview(totalCountLabel);
    auto caption = article_parts::plainLabel(Rect(0, 55, inner, 10), 10, Color::whiteColor().withAlpha(0.5),
                                             pf::ui::TextAlignment::Center);
    caption->setText("本年度发布");
    box->addSubview(caption);
    partmentNameLabel = article_parts::plainLabel(Rect(0, 77, inner, 18), 18, Color::whiteColor(), pf::ui::TextAlignment::Center);
    partmentNameLabel->setText(departMent.value_or(""));
    box->addSubview(partmentNameLabel);
}

// Uses a short-lived model: the cache is loaded, the title read at once and the observer removed
// before the model goes out of scope. Without a stored user the name stays as it was.
void RurIviduMainViewController::fillDepartmentFromStoredUser() {
    // Only the stored record: the organisation is never asked for here.
    auto stored = pf::fw::Model::modelWithObserver<GetUserInfoModel>(asObserver());
    stored->loadCache();
    if (stored->userInfoEntity) departMent = stored->userInfoEntity->DepartmentTitle;
    partmentNameLabel->setText(departMent.value_or(""));
    stored->removeObserver(this);
}

// ---- loading

void RurIviduMainViewController::setLocalData() {
    // Starts from an empty grouping so that the loading view and showCount agree: nothing is
    // listed yet.
    clearGrouping();
    setLoadingViewHidden(false);
    articleListModel = ZTDataModel::modelWithObserver<RurIviduArticleListModel>(asObserver());
    // A fresh filter carries no type ids, which stands for all types. It is set before the first
    // load, and filterArticleById later changes this same object.
    articleListModel->setFilterPara(std::make_shared<RurIviduArticlFilterParams>());
    articleListModel->loadCache();
    // The stored list is asked for first and the first page from the server follows when online;
    // its answer rebuilds the grouping instead of adding to it.
    if (PubFunction::isConnectNetWork()) articleListModel->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
    typeListModel = ZTDataModel::modelWithObserver<RurIviduTypeListModel>(asObserver());
    typeListModel->loadCache();
    if (PubFunction::isConnectNetWork()) typeListModel->getRurIviduTypeList();
}

// Each model recognises its own routines, and after freeData both checks fail, so late answers are
// dropped.
void RurIviduMainViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (typeListModel && typeListModel->isSelfApi(routine)) return processTypeListModel(routine);
    if (articleListModel && articleListModel->isSelfApi(routine)) return processArticleListModel(routine);
}

void RurIviduMainViewController::processTypeListModel(PrjApiRoutine& routine) {
    // Other states change nothing, so a failed request leaves the types already laid out from the
    // cache.
    if (routine.state() == State::Succeeded) chooseView->layoutUIByData(typeListModel->resultArray);
}

void RurIviduMainViewController::processArticleListModel(PrjApiRoutine& routine) {
    if (routine.state() != State::Sending) {
        dismissTips();
        setLoadingViewHidden(true);
    } else if (showCount == 0) {
        setLoadingViewHidden(false);
    }
    if (routine.state() == State::Succeeded) {
        // The model hands over all the pages it holds, including those grouped before, so without
        // this clearing the earlier articles would be listed twice.
        clearGrouping();
        for (const auto& page : articleListModel->pages()) organizeNewData(*page);
        articleListView->reloadData();
        setNullListViewHidden(showCount != 0);
        newRefreshRequestSuc();
        articleListView->finishReloadingData();
    } else if (routine.state() == State::Failed) {
        // A failure leaves the rows as they are but still has to end the table's loading state.
        articleListView->finishReloadingData();
    }
}

// The four belong together: the months give the sections, the maps their counts and rows, and
// showCount the sum of the rows. Clearing just some of them would leave sections and rows in
// disagreement.
void RurIviduMainViewController::clearGrouping() {
    arryOfMonths.clear();
    dictOfMonthsNum.clear();
    dictOfArticleList.clear();
    showCount = 0;
}

void RurIviduMainViewController::organizeNewData(const RurIviduArticleListSet& page) {
    // Overwritten by every page, so after several pages the total and the search count are those
    // of the last one.
    totalCountLabel->setText(textOf(page.TotalCount));
    searchCount = static_cast<std::int32_t>(page.SearchCount.value_or(0));
    for (const auto& item : page.items()) {
        const std::string month = item->CreateMonth.value_or("");
        if (std::find(arryOfMonths.begin(), arryOfMonths.end(), month) == arryOfMonths.end()) {
            arryOfMonths.push_back(month);
            // The count is taken from the first article seen for a month. Later articles of that
            // month do not change it, nor supply it when the first had none.
            if (item->MonthCount) dictOfMonthsNum[month] = *item->MonthCount;
        }
        auto& articles = dictOfArticleList[month];
        articles.push_back(item);
        // Latest meeting first within the month, compared as text; an article without a time goes
        // to the end. The stable sort keeps articles with equal times in the order they came, and
        // sorting the whole month again lets a later page's article slip in between earlier ones.
        std::stable_sort(articles.begin(), articles.end(), [](const auto& a, const auto& b) {
            return a->MeetingTime.value_or("") > b->MeetingTime.value_or("");
        });
        ++showCount;
    }
    // Newest first as text; an article without a month key ("") ends up last.
    std::sort(arryOfMonths.begin(), arryOfMonths.end(), std::greater<>());
}

// ---- the list

std::shared_ptr<RurIviduArticleUnit> RurIviduMainViewController::articleAt(const pf::ui::IndexPath& path) const {
    // Table paths are checked against the current grouping, and a section or row outside it gives
    // null, which callers use to do nothing or to take no height.
    if (path.section < 0 || static_cast<std::size_t>(path.section) >= arryOfMonths.size()) return nullptr;
    const auto found = dictOfArticleList.find(arryOfMonths[static_cast<std::size_t>(path.section)]);
    if (found == dictOfArticleList.end() || path.row < 0 || static_cast<std::size_t>(path.row) >= found->second.size())
        return nullptr;
    return found->second[static_cast<std::size_t>(path.row)];
}

int RurIviduMainViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int section) {
    // Uses the same bounds and lookup as articleAt, so a row counted here can also be found there.
    if (section < 0 || static_cast<std::size_t>(section) >= arryOfMonths.size()) return 0;
    const auto found = dictOfArticleList.find(arryOfMonths[static_cast<std::size_t>(section)]);
    return found == dictOfArticleList.end() ? 0 : static_cast<int>(found->second.size());
}

std::optional<double> RurIviduMainViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                    const pf::ui::IndexPath& path) {
    auto article = articleAt(path);
    // A path with no article collapses to a height of 0.
    return article ? RurIviduArticleListCell::getHeightOfCellWithInfo(*article) : 0;
}

std::shared_ptr<pf::ui::TableViewCell> RurIviduMainViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    return RurIviduArticleListCell::cellIn(*table, articleAt(path));
}

std::shared_ptr<pf::ui::View> RurIviduMainViewController::tableView_viewForHeaderInSection(pf::ui::TableView* table,
                                                                                          int section) {
    if (section < 0 || static_cast<std::size_t>(section) >= arryOfMonths.size()) return nullptr;
    const std::string& month = arryOfMonths[static_cast<std::size_t>(section)];
    const double width = table->frame().size.width;
    auto header = pf::ui::make<pf::ui::View>(Rect(0, 0, width, kSectionHeight));
    header->setBackgroundColor(Color::white(237 / 255.0));
    // The line lies just below the header's own height, so clipping the header to its bounds would
    // make it vanish.
    auto line = pf::ui::make<pf::ui::View>(Rect(0, kSectionHeight, width, 1));
    line->setBackgroundColor(Color::black().withAlpha(0.14));
    header->addSubview(line);
    // Centres the 12 high labels: a section height of 30 would put them at 9.
    const double middle = (kSectionHeight - 12) / 2;
    auto name = article_parts::plainLabel(Rect(15, middle, width / 2, 12), 12, kSectionGrey);
    name->setText(month);
    header->addSubview(name);
    // The count takes what the name leaves. At a width of 375 the name runs from 15 to 202.5 and
    // the count from there to 360, which keeps 15 free on the right.
    const double countX = name->frame().size.width + 15;
    auto count = article_parts::plainLabel(Rect(countX, middle, width - countX - 15, 12), 12, kSectionGrey,
                                           pf::ui::TextAlignment::Right);
    const auto known = dictOfMonthsNum.find(month);
    // A month the server gave no count for shows how many of its articles are listed.
    const std::int64_t number = known != dictOfMonthsNum.end()
                                    ? known->second
                                    : static_cast<std::int64_t>(tableView_numberOfRowsInSection(table, section));
    count->setText(pf::format("%@篇", textOf(number)));
    header->addSubview(count);
    return header;
}

void RurIviduMainViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    table->deselectRowAtIndexPath(path, true);
    // A row that no longer matches an article is deselected and opens nothing.
    if (auto article = articleAt(path)) RurIviduDetailViewController::pushFor(navigationController(), *article);
}

void RurIviduMainViewController::QLTableViewDelegate_beginLoadData_Header() {
    // Goes back to the first page under the filter currently set.
    if (articleListModel) articleListModel->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
}

void RurIviduMainViewController::QLTableViewDelegate_beginLoadData_Footer() {
    // Old pages are kept because the answer is grouped from the model's whole page list; dropping
    // them would make the earlier articles disappear from the table.
    if (articleListModel) articleListModel->getData_NextPage_WithIsKeepOldData(true);
}

// ---- the type panel


void RurIviduMainViewController::setNullListViewHidden(bool hidden) {
    // When shown, the view goes above the list, and an open type panel is then raised above it
    // again so the reader can still choose. That order matters: raised first, the panel would be
    // covered.
    nullListView->setHidden(hidden);
    if (!hidden) view()->bringSubviewToFront(nullListView.get());
    if (panel && panel->isOpen()) panel->bringToFront();
}

void RurIviduMainViewController::setLoadingViewHidden(bool hidden) {
    // Follows the same order as the empty view, so loading never covers an open type panel.
    loadingView()->setHidden(hidden);
    if (!hidden) view()->bringSubviewToFront(loadingView().get());
    if (panel && panel->isOpen()) panel->bringToFront();
}

void RurIviduMainViewController::filterArticleById(std::int64_t id) {
    if (!articleListModel) return;
    if (!articleListModel->filterPara) articleListModel->setFilterPara(std::make_shared<RurIviduArticlFilterParams>());
    // Id 0 stands for all types and empties the filter; an id of 7 gives a filter holding just 7.
    // One type at a time is kept, as the list is replaced and not extended.
    articleListModel->filterPara->typeIds = id == 0 ? std::vector<std::int64_t>{} : std::vector<std::int64_t>{id};
    showChooseView();
    // Keeps this text when the id is 0 or is not among the loaded types; a type found without a
    // title leaves the button blank.
    std::string title = "全部";
    if (id != 0 && typeListModel)
        for (const auto& type : typeListModel->types())
            if (type->Id.value_or(0) == id) title = type->Title.value_or("");
    placeBarButtons(title);
    // With articles on screen processArticleListModel does not show the loading view, so this tip
    // marks the wait. The same method dismisses it once the answer is in.
    if (showCount > 0) presentLoadingTips(std::string());
    articleListModel->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
}

void RurIviduMainViewController::gotoSearch() {
    UMengAnalysisManager::sharedInstance().analysisEvent(kSearchEvent);
    auto search = pf::fw::makeBoard<RurIviduSearchViewController>();
    // Hands the chosen type on, so a search started from a filtered list stays within that type.
    if (articleListModel && articleListModel->filterPara) search->setTypeIds(articleListModel->filterPara->typeIds);
    if (auto* navigation = navigationController()) navigation->pushViewController(search, true);
}

// ---- bar and free data

void RurIviduMainViewController::freeData() {
    // Detached first and dropped afterwards, so the models no longer report to a screen that is
    // giving up its data.
    if (articleListModel) articleListModel->removeObserver(this);
    if (typeListModel) typeListModel->removeObserver(this);
    articleListModel.reset();
    typeListModel.reset();
}
