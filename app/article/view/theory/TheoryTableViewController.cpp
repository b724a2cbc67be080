/*
 * Runs one tab of theory articles. Screen signals build the views and then the models; replies
 * come back as messages to `onPrjApiRoutine`, which refill `articlelistArray`, and the table
 * callbacks answer from that array. Views must exist before data is loaded, since the reply
 * handlers touch the table. With a banner, row 0 belongs to it and each article sits one row
 * lower, a shift that `entryAt` undoes for the callbacks.
 */
#include "app/article/view/theory/TheoryTableViewController.h"

#include "app/article/view/theory/TheoryTableViewCell.h"
#include "app/screen/widget/EmptyView.h"
#include "app/screen/widget/LoadDataView.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {

constexpr const char* kBannerCell = "RotatingBannerCell";
constexpr double kSearchHeight = 44;

}  // namespace

TheoryTableViewController::TheoryTableViewController() {
    // The cast is unchecked, so this message name must be sent only with a `PrjApiRoutine`.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

// Only stores the values; `createViews` and `loadData` read them later, so they have to be in
// place before those signals arrive. `filterRecommendToHome` stays unset, which makes this an
// ordinary tab without a banner row.
std::shared_ptr<TheoryTableViewController> TheoryTableViewController::initWithFrame(Rect frame, std::optional<std::int64_t> catalogue,
                                                                                   std::optional<std::int64_t> type) {
    auto page = pf::fw::makeBoard<TheoryTableViewController>();
    page->rect = frame;
    page->catalogId = catalogue;
    page->typeId = type;
    return page;
}

std::shared_ptr<TheoryTableViewController> TheoryTableViewController::initWithFrame(
    Rect frame, std::optional<std::int64_t> catalogue, std::optional<std::int64_t> type, std::optional<std::int64_t> home,
    std::vector<std::shared_ptr<GetrecommendarticlelistItem>> rotatingData) {
    auto page = initWithFrame(frame, catalogue, type);
    page->filterRecommendToHome = home;
    page->rotatingBannerDataArray = std::move(rotatingData);
    return page;
}

// Used for both the banner's frame and the height of its row, so the two agree: 165 on a screen
// 480 high, 203 on others.
double TheoryTableViewController::bannerHeight() { return pf::ui::mainScreenBounds().size.height == 480 ? 165 : 203; }

void TheoryTableViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    NewRefreshViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::LoadData: loadData(); break;
        case pf::fw::ScreenSignal::WillAppear:
            // An entry opened meanwhile, here or from another page, shows its title as read.
            if (mTableView)
                for (const auto& cell : mTableView->visibleCells())
                    if (auto row = std::dynamic_pointer_cast<TheoryTableViewCell>(cell)) row->reset();
            // The tapped row stays selected while its article is open and is deselected with
            // animation on return. Setting the path back to `kNoRow` keeps a later appearance from
            // doing it again.
            if (selectIndexPath.row != kNoRow && mTableView) mTableView->deselectRowAtIndexPath(selectIndexPath, true);
            selectIndexPath = {0, kNoRow};
            break;
        case pf::fw::ScreenSignal::FreeData:
            // Stops observing before letting go, as another owner could keep the model alive. With
            // the pointer empty, late replies and refresh calls for the article list are ignored.
            if (getarticlelistModel) getarticlelistModel->removeObserver(this);
            getarticlelistModel.reset();
            break;
        default: break;
    }
}

void TheoryTableViewController::createViews() {
    navigationView()->setHidden(true);
    view()->setFrame(rect);
    auto self = responderRef().lock();
    // The banner starts with the items handed over at creation, then the cache is read. In this
    // class its network request goes out only from the header refresh, which a tap on the empty
    // view also runs.
    if (hasBannerRow()) {
        auto bannerView = banner->bannerView();
        bannerView->setFrame(Rect(0, 0, rect.size.width, bannerHeight()));
        banner->setBannerItems(rotatingBannerDataArray);
        banner->reloadInList();
        getRecommendModel = ZTDataModel::modelWithObserver<GetrecommendarticlelistModel>(self);
        if (catalogId) getRecommendModel->setCatalogId(pf::format("%ld", *catalogId));
        getRecommendModel->loadCache(0);
    }
    selectIndexPath = {0, kNoRow};

    const double width = pf::ui::mainScreenBounds().size.width;
    searchView = pf::ui::make<pf::ui::View>(Rect(0, 0, width, kSearchHeight));
    searchView->setBackgroundColor(pf::ui::Color::hex(0xF6F6F6));
    // On a width of 414 the button fills the strip. Otherwise it is 302 by 28 at (9, 8), which on
    // a width of 320 leaves 9 at both sides and 8 above and below.
    searchButton = pf::ui::make<pf::ui::Button>(width == 414 ? Rect(0, 0, width, kSearchHeight) : Rect(9, 8, 302, 28));
    searchButton->setBackgroundImage(
        pf::ui::Image::named(CommonData::chgResourceName(width == 414 ? "theory_search_6P.png" : "theory_search.png")));
    // The callbacks hold the page weakly and check it before using `this`, so they do nothing once
    // it has gone, and they do not keep it alive.
    std::weak_ptr<pf::fw::Responder> weak = self;
    searchButton->addTarget(this, [this, weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (weak.lock()) searchBtnClick();
    }, pf::ui::ControlEventTouchUpInside);
    searchView->addSubview(searchButton);

    // Measures rows for the main variant. It has to match the flag given to new cells in
    // `tableView_cellForRowAtIndexPath`, or row heights and drawn layouts would differ.
    configer = std::make_shared<TheoryTableViewCellConfig>();
    configer->setIsMainCell(true);

    mTableView = pf::ui::make<QLTableView>(Rect(0, 0, rect.size.width, rect.size.height), pf::ui::TableViewStyle::Plain);
    auto refresh = refreshCtrlRef();
    mTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(refresh, refresh, refresh);
    mTableView->setAutoRefreshHeader_footer(true, false);
    // Each row draws its own dividing line, so the table's separators are made invisible.
    mTableView->separatorColor = pf::ui::Color::clear();
    // As the table's header the strip scrolls with the rows, which is what lets `hiddenSearchBar`
    // push it out of sight.
    mTableView->setTableHeaderView(searchView);
    view()->addSubview(mTableView);
    setRefreshTableView(mTableView);

    const Rect whole(0, 0, rect.size.width, rect.size.height);
    auto empty = emptyView();
    empty->setEmptyImg(std::string("article_null_list"), std::string("暂无信息"), std::nullopt);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::hex(0x555555);
    empty->setHidden(true);
    empty->setFrame(whole);
    // Centres the message 25 above the middle: on a page 500 high, at 225.
    empty->centerView()->setCenter({empty->centerView()->center().x, rect.size.height * 0.5 - 25});
    empty->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewClick();
    }));
    // The empty view has to lie above the table just added, or the table would cover it and take
    // its taps.
    view()->bringSubviewToFront(empty.get());
    loadingView()->setFrame(whole);
}

// Starts afresh with a new model. The three filters are set before anything is loaded, so that
// cache and request both see them. The array is emptied here and filled again only by the success
// branch of `getarticlelist`.
void TheoryTableViewController::loadData() {
    getarticlelistModel = ZTDataModel::modelWithObserver<GetTheoryArticlelistModel>(responderRef().lock());
    getarticlelistModel->catalogId = catalogId;
    getarticlelistModel->typeId = typeId;
    getarticlelistModel->filterRecommendToHome = filterRecommendToHome;
    articlelistArray.clear();
    getarticlelistModel->loadCache(0);
    requestArticlelist();
}

void TheoryTableViewController::requestArticlelist() {
    if (getarticlelistModel) getarticlelistModel->getData_FirstPage_WithRowsPerPage(kPageSize);
}

// The offset is read when the timer fires, not when it is set, and the shift is relative: from 0
// the list goes to 44, and a second call would take it to 88. The page or its table may be gone by
// then, hence the check.
void TheoryTableViewController::hiddenSearchBar() {
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    pf::RunLoop::main().schedule(0.4, [this, weak] {
        if (!weak.lock() || !mTableView) return;
        const auto offset = mTableView->contentOffset();
        mTableView->setContentOffset({offset.x, offset.y + kSearchHeight}, true);
    });
}

void TheoryTableViewController::searchBtnClick() {
    ZTLOG_TEXT("theory search strip tapped");
    if (auto d = delegate.lock()) d->theoryWholeTableViewControllerSearchBtnClickWithCatalogId(catalogId, typeId);
}

// Retries just as a pull to refresh does, so the banner's items are asked for as well.
void TheoryTableViewController::emptyViewClick() { QLTableViewDelegate_beginLoadData_Header(); }

void TheoryTableViewController::QLTableViewDelegate_beginLoadData_Header() {
    requestArticlelist();
    if (getRecommendModel) getRecommendModel->getDataFromUrl();
}

void TheoryTableViewController::QLTableViewDelegate_beginLoadData_Footer() {
    // Asks the model to keep the earlier pages, because `getarticlelist` replaces the whole array
    // with the model's items.
    if (getarticlelistModel) getarticlelistModel->getData_NextPage_WithIsKeepOldData(true);
}

// Compares the loaded entries with the total the first page reported: 20 of 23 means more to come,
// 23 of 23 means done. Before the first reply both numbers are 0, so the answer is true.
bool TheoryTableViewController::isLoadingFinish() {
    const std::int64_t total = getarticlelistInfo ? getarticlelistInfo->TotalCount.value_or(0) : 0;
    return static_cast<std::int64_t>(articlelistArray.size()) == total;
}

// Replies of both models arrive here, and each model recognises its own. Anything else is ignored.
void TheoryTableViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (getarticlelistModel && getarticlelistModel->isSelfApi(routine)) return getarticlelist(routine);
    if (getRecommendModel && getRecommendModel->isSelfApi(routine)) return getRecommendList(routine);
}

void TheoryTableViewController::getarticlelist(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        // A refresh over entries already shown leaves them visible; the loading view covers only
        // an empty page.
        if (articlelistArray.empty()) loadingView()->setHidden(false);
        return;
    }
    loadingView()->setHidden(true);
    dismissTips();
    if (routine.state() == State::Succeeded) {
        const auto& pages = getarticlelistModel->resultArray;
        // Stays null when there is no page or it has another type; the total then counts as 0.
        getarticlelistInfo = pages.empty() ? nullptr : std::dynamic_pointer_cast<GetTheoryArticlelistInfo>(pages.front());
        // Must come before the reload, since the table takes its row count and entries from this
        // array.
        articlelistArray = getarticlelistModel->items();
        mTableView->reloadDataThenFinish();
        emptyView()->setHidden(!articlelistArray.empty());
        newRefreshRequestSuc();
    } else if (routine.state() == State::Failed) {
        // What is shown stays; only an empty list gets the empty view.
        emptyView()->setHidden(!articlelistArray.empty());
        newRefreshRequestSuc();
        mTableView->finishReloadingData();
    }
}

void TheoryTableViewController::getRecommendList(PrjApiRoutine& routine) {
    // Other states are passed over, so a failed request leaves the banner as it is.
    if (routine.state() != State::Succeeded || !banner) return;
    banner->setBannerItems(getRecommendModel->items());
    banner->reloadInList();
}

std::shared_ptr<GetTheoryArticlelistItem> TheoryTableViewController::entryAt(int row) const {
    // With a banner, row 1 gives entry 0, and row 0 gives -1, which the range check turns into
    // null.
    const int index = hasBannerRow() ? row - 1 : row;
    if (index < 0 || index >= static_cast<int>(articlelistArray.size())) return nullptr;
    return articlelistArray[static_cast<std::size_t>(index)];
}

int TheoryTableViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return static_cast<int>(articlelistArray.size()) + (hasBannerRow() ? 1 : 0);
}

std::shared_ptr<pf::ui::TableViewCell> TheoryTableViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                                 const pf::ui::IndexPath& path) {
    if (hasBannerRow() && path.row == 0) {
        // There is only one banner view, so its cell has an identifier of its own and, once
        // dequeued, comes back with the banner still inside.
        if (auto reused = table->dequeueReusableCellWithIdentifier(kBannerCell)) return reused;
        auto cell = pf::ui::make<pf::ui::TableViewCell>(pf::ui::TableViewCellStyle::Default, kBannerCell);
        // A screen's view grows with what holds it; grown with the row from a cell's first
        // height, the banner would reach over the rows below and take their taps.
        auto bannerView = banner->bannerView();
        bannerView->autoresizingMask = pf::ui::AutoresizingNone;
        cell->contentView()->addSubview(bannerView);
        ZTLOG("theory banner row with %ld items", static_cast<std::int64_t>(rotatingBannerDataArray.size()));
        banner->reloadInList();
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<TheoryTableViewCell>(table->dequeueReusableCellWithIdentifier(TheoryTableViewCell::kIdentifier));
    // A new cell gets the main variant once; reused cells keep it. The cell's default identifier
    // is the one asked for here, which is what makes reuse work.
    if (!cell) {
        cell = pf::ui::make<TheoryTableViewCell>();
        cell->setIsMainTheoryCell(true);
    }
    if (auto entry = entryAt(path.row)) {
        cell->setItem(entry);
        cell->reset();
    }
    return cell;
}

// Must decide about row 0 just as the cell callback does. A row without an entry gets height 0.
std::optional<double> TheoryTableViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    if (hasBannerRow() && path.row == 0) return bannerHeight();
    auto entry = entryAt(path.row);
    return entry ? configer->getCellheightWithItem(*entry) : 0;
}

void TheoryTableViewController::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    if (hasBannerRow() && path.row == 0) return;
    auto entry = entryAt(path.row);
    if (!entry) return;
    // Remembered before the delegate is called, so the selection can be cleared when the page
    // appears again.
    selectIndexPath = path;
    if (auto d = delegate.lock()) d->theoryTableViewControllerCellClick(entry);
}
