/*
 * Fills a carousel and a type grid from two independent models. loadCarousel and loadTypes ask for
 * the stored answer and then, when connected, the server's; onPrjApiRoutine sorts the answers by
 * model, and they end in buildCarousel or in typeView. The loading and empty views follow the
 * types alone, so missing carousel articles never cover the grid. CreateViews must come before
 * LoadData, because the answers use those views without testing them.
 */
#include "app/article/view/hometown/HomePageViewCtrl.h"

#include "app/account/view/VisitConfig.h"
#include "app/article/view/comment/ArticlePageParts.h"
#include "app/article/view/hometown/ArticleDetailViewCtrl.h"
#include "app/article/view/hometown/CategoryListViewCtrl.h"
#include "app/article/view/hometown/SearchViewCtrl.h"
#include "app/course/view/wheel/CourseWheelImageView.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/log/UMengAnalysisManager.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/service/util/StringExtension.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Color;
using pf::ui::Rect;
using State = pf::fw::MessageState;

HomePageViewCtrl::HomePageViewCtrl() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

std::shared_ptr<pf::fw::Responder> HomePageViewCtrl::asObserver() { return responderRef().lock(); }

void HomePageViewCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::LoadData:
            loadCarousel();
            loadTypes();
            break;
        case pf::fw::ScreenSignal::FreeData: freeData(); break;
        default: break;
    }
}

void HomePageViewCtrl::createViews() {
    view()->setBackgroundColor(Color::whiteColor());
    auto& bar = *navigationView();
    bar.setBackgroundViewStyle(1);
    bar.setTitle(std::string("美丽家乡"), std::nullopt);
    // A visitor keeps the fixed title set just above; otherwise myTitle replaces it, so it has to
    // be set before the views are created.
    if (!VisitConfig::sharedInstance().isVisit()) bar.setTitle(myTitle, std::nullopt);
    bar.setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    bar.setRightBtnTitle(std::nullopt, std::string("hometown_search"), std::string("hometown_search"), 2);

    const auto screen = pf::ui::mainScreenBounds().size;
    const double top = navigationBarHeight();
    // The grid takes what the bar and carousel leave. On a screen 568 high with a bar of 64 it
    // starts at 64 + 213 = 277 and is 568 - 213 - 64 = 291 high.
    typeView = pf::ui::make<TypeScrollView>(Rect{0, top + kWheelHeight, screen.width, screen.height - kWheelHeight - top});
    typeView->setBackgroundColor(Color::whiteColor());
    typeView->tag = kGridTag;
    // This shared_ptr points at the delegate base but shares the board's existing ownership count.
    // Building one from the bare this would start a second count and delete the board twice.
    typeView->delegate1 = std::shared_ptr<TypeScrollViewDelegate>(shared_from_this(), this);
    view()->addSubview(typeView);

    const auto size = view()->bounds().size;
    const Rect below{0, top, size.width, size.height - top};
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // The callback may outlive the board, so it tests the weak pointer before using this.
    article_parts::installEmptyView(*this, below, "暂无信息", [this, weak] {
        if (weak.lock()) emptyViewClick();
    });
    article_parts::installLoadingView(*this, below);
}

// ---- the carousel

std::shared_ptr<GetArticleListModel> HomePageViewCtrl::newArticleModel() {
    auto model = ZTDataModel::modelWithObserver<GetArticleListModel>(asObserver());
    // Set here so that the first load and the retry both ask with the same filter.
    model->setRecommendFilter(1);
    return model;
}

// The model is reused if it exists. Offline, the tip appears but a carousel built from stored
// articles stays.
void HomePageViewCtrl::loadCarousel() {
    if (!getArticleListModel) getArticleListModel = newArticleModel();
    getArticleListModel->loadCache();
    if (PubFunction::isConnectNetWork()) getArticleListModel->getData_FirstPage_WithRowsPerPage(kCarouselRows);
    else presentFailureTips("获取轮播图失败");
}

// A success without articles leaves the carousel on screen untouched, and a failure while
// connected gives no tip.
void HomePageViewCtrl::getArticleListApi(PrjApiRoutine& routine) {
    if (routine.state() == State::Succeeded) {
        articleListInfo = getArticleListModel->firstPage();
        if (!getArticleListModel->items().empty()) buildCarousel();
    } else if (routine.state() == State::Failed && !PubFunction::isConnectNetWork()) {
        presentFailureTips("网络不给力，请稍后重试");
    }
}

// Finds the old carousel by its tag and does nothing if there is none. Automatic stepping is
// switched off and the waiting step cancelled before the view goes, so that no step runs for a
// carousel no longer on screen.
void HomePageViewCtrl::removeCarousel() {
    auto old = std::dynamic_pointer_cast<QLWheelImageView>(view()->viewWithTag(kWheelTag));
    if (!old) return;
    old->isAutoWheel = false;
    pf::cancelPreviousPerformRequests(old.get(), std::string(QLWheelImageView::kStepName));
    old->removeFromSuperview();
}

// Runs for each success that has articles, so stored and server answers can both build one;
// removing the old carousel first keeps them from piling up.
void HomePageViewCtrl::buildCarousel() {
    removeCarousel();
    carouselArticles = getArticleListModel->items();
    // The cover is asked for in pixels, not points: 213 points are 426 pixels at scale 2 and 639
    // at scale 3.
    const int height = static_cast<int>(kWheelHeight * pf::Device::current().screenScale());
    QLWheelImageView::Items items;
    for (std::size_t i = 0; i < carouselArticles.size(); ++i) {
        const auto& article = *carouselArticles[i];
        // The tag carries the article's position: the third article, i = 2, gets 302, which the
        // tap handler turns back into index 2. This needs items and carouselArticles to keep the
        // same order.
        auto item = std::make_shared<QLWheelImageItem>(article.Title, StringExtension::convertUrl(article.RecommendCoverImg, 5, 0, height),
                                                       std::nullopt, std::nullopt, kItemTag + static_cast<std::int64_t>(i));
        item->subTitle = article.AreaTitle;
        item->isCurrent = article.isCurrentSeason();
        items.push_back(item);
    }
    if (items.empty()) return;
    auto wheel = CourseWheelImageView::initWithFrame_delegate_focusImageItems(
        Rect{0, navigationBarHeight(), pf::ui::mainScreenBounds().size.width, kWheelHeight},
        std::shared_ptr<QLWheelImageViewDelegate>(shared_from_this(), this), items);
    wheel->defaultImageName = "hometown_cover";
    wheel->setupViews();
    // removeCarousel finds the view by this tag, so without it the next build would leave this one
    // in place.
    wheel->tag = kWheelTag;
    view()->addSubview(wheel);
    wheelView = wheel;
}

void HomePageViewCtrl::foucusImageView_didSelectItem(QLWheelImageView&, QLWheelImageItem& item) {
    const auto index = item.tag - kItemTag;
    // A tag outside the range of the articles shown is ignored instead of indexing past the
    // vector.
    if (index < 0 || index >= static_cast<std::int64_t>(carouselArticles.size())) return;
    auto detail = ArticleDetailViewCtrl::initWithArticleId(carouselArticles[static_cast<std::size_t>(index)]->Id);
    if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
}

// ---- the types

void HomePageViewCtrl::loadTypes() {
    // The stored types are loaded first, so the loading view below is needed only when there are
    // none. Offline the method ends quietly, as loadCarousel already shows a tip.
    if (!getTypeListModel) getTypeListModel = ZTDataModel::modelWithObserver<GetTypeListModel>(asObserver());
    getTypeListModel->loadCache();
    if (!PubFunction::isConnectNetWork()) return;
    getTypeListModel->getData();
    if (getTypeListModel->resultArray.empty()) loadingView()->setHidden(false);
}

// The model's types decide what is covered: while sending, an empty model brings up the loading
// view, and after a failure the empty view appears only if there are no types, so a grid already
// shown stays usable.
void HomePageViewCtrl::getTypeListApi(PrjApiRoutine& routine) {
    const auto types = getTypeListModel->types();
    if (routine.state() == State::Sending) {
        if (types.empty()) loadingView()->setHidden(false);
        return;
    }
    loadingView()->setHidden(true);
    if (routine.state() == State::Succeeded) {
        if (types.empty()) return emptyView()->setHidden(false);
        emptyView()->setHidden(true);
        typeView->setupTypeViewWithData(types);
    } else if (routine.state() == State::Failed) {
        if (!PubFunction::isConnectNetWork()) presentFailureTips("网络不给力，请稍后重试");
        if (types.empty()) emptyView()->setHidden(false);
    }
}

void HomePageViewCtrl::typeButtonPress(const std::shared_ptr<TypeListInfo>& type) {
    if (auto* navigation = navigationController()) navigation->pushViewController(CategoryListViewCtrl::initWithType(type), true);
}

// ---- answers, retry, bar, free data

void HomePageViewCtrl::onPrjApiRoutine(PrjApiRoutine& routine) {
    // A model that is null is passed over, so answers arriving after freeData are dropped.
    if (getTypeListModel && getTypeListModel->isSelfApi(routine)) return getTypeListApi(routine);
    if (getArticleListModel && getArticleListModel->isSelfApi(routine)) return getArticleListApi(routine);
}

// Each model is replaced, with the old one unobserved first so that a late answer from it cannot
// mix with the retry. There is no connection test here: a failed types request returns through
// getTypeListApi, which gives the tip.
void HomePageViewCtrl::emptyViewClick() {
    if (getArticleListModel) {
        getArticleListModel->removeObserver(this);
        getArticleListModel = newArticleModel();
        getArticleListModel->getData_FirstPage_WithRowsPerPage(kCarouselRows);
    }
    if (getTypeListModel) {
        getTypeListModel->removeObserver(this);
        getTypeListModel = ZTDataModel::modelWithObserver<GetTypeListModel>(asObserver());
        getTypeListModel->getData();
    }
}

// The numbers match those given to the bar's buttons in createViews: 2 records the event and opens
// the search, 1 is left to the base class, and other commands are ignored.
void HomePageViewCtrl::defaultMsgCenter(int command) {
    if (command == 2) {
        UMengAnalysisManager::sharedInstance().analysisEvent(3003);
        if (auto* navigation = navigationController())
            navigation->pushViewController(pf::fw::makeBoard<SearchViewCtrl>(), true);
        return;
    }
    if (command == 1) BaseViewController::defaultMsgCenter(command);
}

// With the models reset, a later LoadData creates new ones. The carousel is removed through
// removeCarousel, not just released, because its pending step has to be cancelled too.
void HomePageViewCtrl::freeData() {
    if (getTypeListModel) getTypeListModel->removeObserver(this);
    if (getArticleListModel) getArticleListModel->removeObserver(this);
    getTypeListModel.reset();
    getArticleListModel.reset();
    removeCarousel();
    wheelView.reset();
}
