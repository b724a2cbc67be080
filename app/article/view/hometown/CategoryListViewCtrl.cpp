/*
 * Pages through the articles of one type, optionally narrowed to an area, and shows them in a
 * refreshable table. Answers for both models arrive in onPrjApiRoutine, which hands them to
 * getArticleList or getAreaList. An article success runs rebuildList, which copies the model's
 * items, adds the praises counted locally and sorts the result into articleListInfo; the table's
 * callbacks read it through articles(). areaId is the filter asked for and listedAreaId the one
 * last received, and a difference between them covers the old rows after a failure. CreateViews
 * must run before LoadData, which uses chooseView without testing it.
 */
#include "app/article/view/hometown/CategoryListViewCtrl.h"

#include <algorithm>

#include "app/article/view/comment/ArticlePageParts.h"
#include "app/article/view/hometown/ArticleDetailViewCtrl.h"
#include "app/article/view/hometown/CategoryListCell.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

namespace {
constexpr const char* kOfflineTip = "网络不给力，请稍后重试";
}  // namespace

CategoryListViewCtrl::CategoryListViewCtrl(std::shared_ptr<TypeListInfo> category) : type(std::move(category)) {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

// freeData drops just the praise registration; this drops whatever the centre still holds for the
// object, so that no handler keeps a dangling this.
CategoryListViewCtrl::~CategoryListViewCtrl() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<CategoryListViewCtrl> CategoryListViewCtrl::initWithType(std::shared_ptr<TypeListInfo> category) {
    return pf::fw::makeBoard<CategoryListViewCtrl>(std::move(category));
}

// The base class handles the signal first, then the board adds its own part.
void CategoryListViewCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    NewRefreshViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::LoadData: {
            getModelData();
            // The handler captures a raw this, so it tests the weak pointer before using it.
            // weak_from_this needs an object already owned by a shared_ptr, which rules out
            // registering in the constructor.
            std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
            pf::NotificationCenter::defaultCenter().addObserver(this, kPraiseNotification, nullptr,
                                                                [this, weak](const pf::Notification& notification) {
                                                                    if (weak.lock()) changePraiseCount(notification);
                                                                });
            break;
        }
        // Redraws the rows when the board comes back into view. The test lets the signal come
        // before createViews has made the table.
        case pf::fw::ScreenSignal::WillAppear:
            if (categoryTable) categoryTable->reloadData();
            break;
        case pf::fw::ScreenSignal::FreeData: freeData(); break;
        default: break;
    }
}

void CategoryListViewCtrl::createViews() {
    auto& bar = *navigationView();
    bar.setBackgroundViewStyle(1);
    bar.setTitle(type ? type->Title.value_or("") : std::string(), std::nullopt);
    bar.setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    bar.setRightBtnTitle(std::string("全部"), std::nullopt, 2);

    const double top = navigationBarHeight();
    const auto screen = pf::ui::mainScreenBounds().size;
    categoryTable = pf::ui::make<QLTableView>(Rect(0, 64, screen.width, screen.height - 64), pf::ui::TableViewStyle::Plain);
    categoryTable->setBackgroundColor(pf::ui::Color::whiteColor());
    categoryTable->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    // One reference to this board serves as the table's delegate, data source and refresh
    // controller, so row queries, taps and page loads all come back here.
    auto self = refreshCtrlRef();
    categoryTable->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    categoryTable->setAutoRefreshHeader_footer(true, false);
    view()->addSubview(categoryTable);

    addDropDown(top);
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();

    const auto size = view()->bounds().size;
    const Rect below(0, top, size.width, size.height - top);
    // The retry runs later from the view, hence the same weak test as for the praise handler.
    article_parts::installEmptyView(*this, below, kEmptyText, [this, weak] {
        if (weak.lock()) emptyViewClick();
    });
    article_parts::installLoadingView(*this, below);
    setRefreshTableView(categoryTable);
}

// ---- loading

std::shared_ptr<GetArticleListModel> CategoryListViewCtrl::newArticleModel() {
    // A fresh model carries the current type and area from the start, so the retry in
    // emptyViewClick asks for the same list that failed.
    auto model = ZTDataModel::modelWithObserver<GetArticleListModel>(asObserver());
    applyFilter(*model);
    return model;
}

// Called again before a header or footer load, because areaId may have changed since the model was
// made. Without a type the type id is left empty, and without an area the area filter is.
void CategoryListViewCtrl::applyFilter(GetArticleListModel& model) const {
    model.setTypeId(type ? type->Id : std::nullopt);
    model.setAreaIds(areaId);
}

void CategoryListViewCtrl::getModelData() {
    if (!getArticleListModel) {
        getArticleListModel = ZTDataModel::modelWithObserver<GetArticleListModel>(asObserver());
        getArticleListModel->setTypeId(type ? type->Id : std::nullopt);
    }
    // The stored pages come back at once as a success, so they show before the server answers.
    getArticleListModel->loadCache();
    // The request goes out only when connected; offline, the stored pages are all this load
    // brings. The loading view is shown only if the model holds no page to look at meanwhile.
    if (PubFunction::isConnectNetWork()) {
        getArticleListModel->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
        if (getArticleListModel->resultArray.empty()) setLoadingViewHidden(false);
    }
    // The areas are asked for once per model, so a repeated call refreshes the articles alone
    // until freeData resets this pointer.
    if (!getAreaListModel) {
        getAreaListModel = ZTDataModel::modelWithObserver<GetAreaListModel>(asObserver());
        getAreaListModel->loadCache();
        chooseView->layoutUIByData(getAreaListModel->resultArray);
        if (PubFunction::isConnectNetWork()) getAreaListModel->getData();
    }
}

// Both requests share this handler, and isSelfApi tells whose answer it is. A null model is
// skipped, so an answer that comes after freeData is ignored.
void CategoryListViewCtrl::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (getArticleListModel && getArticleListModel->isSelfApi(routine)) return getArticleList(routine);
    if (getAreaListModel && getAreaListModel->isSelfApi(routine)) return getAreaList(routine);
}

// Sending only decides on the loading view; any other state first clears the tips and that view.
// On success the list is rebuilt before reloadData, because the row count and the cells are read
// from articleListInfo.
void CategoryListViewCtrl::getArticleList(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        if (articles().empty()) setLoadingViewHidden(false);
        return;
    }
    dismissTips();
    setLoadingViewHidden(true);
    if (routine.state() == State::Succeeded) {
        // A first page brings new server counts, so the local additions are dropped before
        // rebuildList could add them a second time.
        if (getArticleListModel->curPage == 0) praisesSinceFirstPage.clear();
        listedAreaId = areaId;
        rebuildList();
        const bool any = !articles().empty();
        categoryTable->finishReloadingData();
        // The argument means hidden: with at least one article the empty view goes away, with none
        // it appears.
        setNullListViewHidden(any);
        categoryTable->reloadData();
        newRefreshRequestSuc();
    } else if (routine.state() == State::Failed) {
        if (!PubFunction::isConnectNetWork()) presentFailureTips(kOfflineTip);
        categoryTable->finishReloadingData();
        // Rows of the area asked for stay; the empty view with its retry stands over an empty list
        // and over another area's rows, which a next page of this area must not join.
        if (articles().empty() || listedAreaId != areaId) setNullListViewHidden(false);
    }
}

// A failure while connected passes without a tip, and the panel keeps the areas it was last given.
void CategoryListViewCtrl::getAreaList(PrjApiRoutine& routine) {
    if (routine.state() == State::Succeeded) chooseView->layoutUIByData(getAreaListModel->resultArray);
    else if (routine.state() == State::Failed && !PubFunction::isConnectNetWork()) presentFailureTips(kOfflineTip);
}

// Builds a new list in two passes: the pages give the total, with the last page's value winning,
// and the model's items give the rows. The new list replaces articleListInfo only once it is
// complete and sorted.
void CategoryListViewCtrl::rebuildList() {
    auto list = std::make_shared<ArticleListInfo>();
    pf::fw::ObjectList items;
    for (const auto& entity : getArticleListModel->resultArray) {
        auto page = std::dynamic_pointer_cast<ArticleListInfo>(entity);
        if (!page) continue;
        list->TotalCount = page->TotalCount;
    }
    // Copies, so that a praise counted here never reaches the model's pages or the stored answer.
    for (const auto& item : getArticleListModel->items()) {
        auto row = std::make_shared<ArticleItem>(*item);
        // With a server count of 4 and one praise counted here, the row shows 5. Since the copy
        // starts from the model's 4 each time, rebuilding for a next page gives 5 again and not 6.
        if (auto praised = praisesSinceFirstPage.find(row->Id.value_or(0)); praised != praisesSinceFirstPage.end())
            row->PraiseCount = row->PraiseCount.value_or(0) + praised->second;
        items.emplace_back(row);
    }
    sortByPraise(items);
    list->Items = std::move(items);
    articleListInfo = list;
}

void CategoryListViewCtrl::sortByPraise(pf::fw::ObjectList& items) {
    // The comparison must stay strict: with >= two equal counts would each come before the other,
    // which std::stable_sort does not allow. A missing count, or an object that is no article,
    // ranks as 0.
    std::stable_sort(items.begin(), items.end(), [](const pf::fw::Object& a, const pf::fw::Object& b) {
        auto left = a.as<ArticleItem>();
        auto right = b.as<ArticleItem>();
        return (left ? left->PraiseCount.value_or(0) : 0) > (right ? right->PraiseCount.value_or(0) : 0);
    });
}

// The vector is new on each call but its pointers are the list's own, so a change to an article
// reaches articleListInfo. Objects of another type are left out; the row count, the cells and the
// taps all use this method, which keeps their indexes in step.
std::vector<std::shared_ptr<ArticleItem>> CategoryListViewCtrl::articles() const {
    std::vector<std::shared_ptr<ArticleItem>> out;
    if (!articleListInfo || !articleListInfo->Items) return out;
    for (const auto& item : *articleListInfo->Items)
        if (auto article = item.as<ArticleItem>()) out.push_back(article);
    return out;
}

// ---- the list

std::optional<double> CategoryListViewCtrl::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) {
    return CategoryListCell::kHeight;
}

std::shared_ptr<pf::ui::TableViewCell> CategoryListViewCtrl::tableView_cellForRowAtIndexPath(pf::ui::TableView* table,
                                                                                           const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<CategoryListCell>(table->dequeueReusableCellWithIdentifier(kCellName));
    if (!cell) cell = CategoryListCell::initWithStyle(kCellName);
    const auto rows = articles();
    // A row outside the current list gets its cell back without being filled, instead of reading
    // past the end.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < rows.size()) cell->fillCellData(rows[static_cast<std::size_t>(path.row)]);
    return cell;
}

void CategoryListViewCtrl::tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    const auto rows = articles();
    if (path.row < 0 || static_cast<std::size_t>(path.row) >= rows.size()) return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(ArticleDetailViewCtrl::initWithArticleId(rows[static_cast<std::size_t>(path.row)]->Id), true);
}

void CategoryListViewCtrl::QLTableViewDelegate_beginLoadData_Header() {
    if (!getArticleListModel) return;
    applyFilter(*getArticleListModel);
    getArticleListModel->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
}

// Keeping the old data matters: rebuildList works from everything the model holds, so dropping the
// earlier pages would shorten the list to the newest one.
void CategoryListViewCtrl::QLTableViewDelegate_beginLoadData_Footer() {
    if (!getArticleListModel) return;
    applyFilter(*getArticleListModel);
    getArticleListModel->getData_NextPage_WithIsKeepOldData(true);
}

// With a total of 12, 5 or 10 rows leave more to load and 12 rows finish the list. Without a list
// both sides are 0, which counts as finished.
bool CategoryListViewCtrl::isLoadingFinish() {
    // At or past the total: a total below the rows held must not page on for ever.
    const auto total = articleListInfo ? articleListInfo->TotalCount.value_or(0) : 0;
    return static_cast<std::int64_t>(articles().size()) >= total;
}

// Swaps in a new model instead of reusing the failed one, and stops observing the old one first so
// that its late answers do not reach this board.
void CategoryListViewCtrl::emptyViewClick() {
    if (!getArticleListModel) return;
    getArticleListModel->removeObserver(this);
    getArticleListModel = newArticleModel();
    getArticleListModel->getData_FirstPage_WithRowsPerPage(kRowsPerPage);
}

// ---- the area panel


void CategoryListViewCtrl::filterArticleById(std::int64_t id) {
    if (!getArticleListModel) return;
    // Id 0 stands for all areas and becomes an empty filter. areaId has to be set before the
    // reload below, which copies it into the model.
    areaId = id == 0 ? std::nullopt : std::optional<std::int64_t>(id);
    showChooseView();
    QLTableViewDelegate_beginLoadData_Header();
    presentLoadingTips(std::string());
    auto& bar = *navigationView();
    // The button's present title is the fallback when the id is not among the loaded areas. A
    // matching area replaces it, with an empty text if that area has no title.
    std::string title = id == 0 ? std::string("全部") : bar.m_rightBtn()->currentTitle();
    if (id != 0 && getAreaListModel)
        for (const auto& area : getAreaListModel->areas())
            if (area->Id.value_or(0) == id) title = area->Title.value_or("");
    fitChoiceButton(bar, title, kChoiceFont, kChoiceMargin);
}

// The order sets the stacking: the empty view rises above the table, the area panel above it, and
// the bar last, so both stay usable while the list is covered.
void CategoryListViewCtrl::setNullListViewHidden(bool hidden) {
    emptyView()->setHidden(hidden);
    if (!hidden) {
        view()->bringSubviewToFront(emptyView().get());
        panel->bringToFront();
    }
    if (auto* bar = navigationView().get(); bar && bar->superview()) bar->superview()->bringSubviewToFront(bar);
}

// Stacks the loading view under the panel and the bar in the same way as the empty view.
void CategoryListViewCtrl::setLoadingViewHidden(bool hidden) {
    loadingView()->setHidden(hidden);
    if (!hidden) {
        view()->bringSubviewToFront(loadingView().get());
        panel->bringToFront();
    }
    if (auto* bar = navigationView().get(); bar && bar->superview()) bar->superview()->bringSubviewToFront(bar);
}

// ---- praise

void CategoryListViewCtrl::changePraiseCount(const pf::Notification& notification) {
    const auto id = notification.userInfo.toInt();
    // The count is kept twice: in the map for the next rebuildList, and directly in the listed
    // article so that it shows now without a request.
    praisesSinceFirstPage[id] += 1;
    for (const auto& article : articles())
        if (article->Id.value_or(0) == id) article->PraiseCount = article->PraiseCount.value_or(0) + 1;
    // Sorts the stored list in place, since articles() returned a separate vector. The reload must
    // follow, as rows may have changed places.
    if (articleListInfo && articleListInfo->Items) sortByPraise(*articleListInfo->Items);
    categoryTable->reloadData();
}

// ---- bar and free data

void CategoryListViewCtrl::freeData() {
    // Observation ends before the models are let go. Clearing the area and praises as well means
    // that a later LoadData starts unfiltered, with the server's own counts.
    if (getArticleListModel) getArticleListModel->removeObserver(this);
    if (getAreaListModel) getAreaListModel->removeObserver(this);
    getArticleListModel.reset();
    getAreaListModel.reset();
    articleListInfo.reset();
    praisesSinceFirstPage.clear();
    areaId.reset();
    listedAreaId.reset();
    pf::NotificationCenter::defaultCenter().removeObserver(this, kPraiseNotification);
}
