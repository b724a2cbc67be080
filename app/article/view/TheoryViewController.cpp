/*
 * Builds a paged set of article lists from a module dictionary once the recommended articles have
 * answered. Creating the views only starts that request, or a cache load without a network; the
 * answer arrives as a message and triggers the build. The tab bar, the pager and the hint come
 * first, then the pages, which are laid side by side in the pager. A tap on the bar scrolls the
 * pager, and a drag of the pager moves the bar's selection. The pages report their taps back here,
 * and the next screen is pushed from here.
 */
#include "app/article/view/TheoryViewController.h"

#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/theory/ThemeTopicViewController.h"
#include "app/article/view/theory/TheoryBanner.h"
#include "app/article/view/theory/TheorySearchViewController.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "platform/foundation/Format.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

TheoryViewController::TheoryViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

// The base class handles each signal first. WillAppear can come before the pages exist, in which
// case the loop has nothing to do. FreeData checks the model because it is created only in
// createViews.
void TheoryViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::WillAppear:
            for (const auto& page : ctrlArray) page->viewWillAppear(true);
            break;
        case pf::fw::ScreenSignal::FreeData:
            if (getRecommendModel) getRecommendModel->removeObserver(this);
            break;
        default: break;
    }
}

std::int64_t TheoryViewController::catalogue() const { return dic ? dic->integer(ModuleItemDictionary::kFirstId) : 0; }

// Gives an empty list when the dictionary, its entry or the list inside is missing, and
// addTableView then falls back to a single page. Objects of another type are skipped; a child
// without an id or title still gets a tab, with 0 or an empty text.
std::vector<TheoryViewController::Tab> TheoryViewController::tabs() const {
    std::vector<Tab> out;
    const auto* entry = dic ? dic->find(ModuleItemDictionary::kSecId) : nullptr;
    const auto* list = entry ? entry->list() : nullptr;
    if (!list) return out;
    for (const auto& object : *list)
        if (auto child = object.as<ChildEntity>()) out.push_back({child->Id.value_or(0), child->Title.value_or("")});
    return out;
}

// Stays false until the model holds items, so the answer has to be in before the tabs are laid
// out.
bool TheoryViewController::isShowRecommend() const { return getRecommendModel && !getRecommendModel->items().empty(); }

void TheoryViewController::createViews() {
    getRecommendModel = ZTDataModel::modelWithObserver<GetrecommendarticlelistModel>(responderRef().lock());
    getRecommendModel->setCatalogId(pf::format("%ld", catalogue()));
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    ctrlArray.clear();
    navigationView()->setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setTitle(dic ? dic->text(ModuleItemDictionary::kTitle).value_or("") : std::string(), std::nullopt);
    // Both ways are expected to end in onPrjApiRoutine, where the pages are built; nothing below
    // the bar is created here.
    if (PubFunction::isConnectNetWork()) getRecommendModel->getDataFromUrl();
    else getRecommendModel->loadCache(0);
}

// Answers that are not from this screen's own model are dropped first. A request still being sent
// returns before dismissTips, so its tip stays up.
void TheoryViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (!getRecommendModel || !getRecommendModel->isSelfApi(routine)) return;
    if (routine.state() == State::Sending) return;
    dismissTips();
    // A failed answer still builds the catalogue's own tabs, as offline with nothing stored, so the
    // learner is never left on an empty screen; only the recommend tab needs the answer.
    const bool answered = routine.state() == State::Succeeded || routine.state() == State::Failed;
    // The pager doubles as the mark that the screen is built: a second answer finds it set and
    // adds no second set of pages.
    if (answered && !mScrollView) build();
}

// The order matters: addTableView reads the height of the bar, resizes the pager and may reveal
// the hint, so those three must be set up before it.
void TheoryViewController::build() {
    addSegmentCtrl();
    addScrollView();
    addHIddenImageView();
    addTableView();
}

void TheoryViewController::addSegmentCtrl() {
    std::vector<std::string> titles;
    if (isShowRecommend()) titles.emplace_back("推荐");
    for (const auto& tab : tabs()) titles.push_back(tab.title);
    // A single title offers no choice, so no bar is made and segmentViewCtrl stays null; the later
    // steps test for that. Two children, or one child beside the recommended tab, are enough for a
    // bar.
    if (titles.size() < 2) return;
    if (segmentViewCtrl) segmentViewCtrl->view()->removeFromSuperview();
    segmentViewCtrl = pf::ui::make<SegmentCollectionViewController>();
    segmentViewCtrl->setDataArray(std::move(titles));
    segmentViewCtrl->setDelegate(std::dynamic_pointer_cast<TheoryViewController>(shared_from_this()));
    segmentViewCtrl->set();
    view()->addSubview(segmentViewCtrl->view());
}

void TheoryViewController::addScrollView() {
    const double top = navigationBarHeight();
    const auto size = view()->bounds().size;
    // Takes the whole height under the navigation bar for now; addTableView shortens it once the
    // height of the tab bar is known.
    mScrollView = pf::ui::make<pf::ui::ScrollView>(Rect(0, top, size.width, size.height - top));
    mScrollView->setBackgroundColor(pf::ui::Color::whiteColor());
    mScrollView->setDelegate(std::dynamic_pointer_cast<TheoryViewController>(shared_from_this()));
    mScrollView->pagingEnabled = true;
    mScrollView->showsHorizontalScrollIndicator = false;
    view()->addSubview(mScrollView);
}

void TheoryViewController::addHIddenImageView() {
    const double width = pf::ui::mainScreenBounds().size.width;
    // Sits at the right end of the tab bar, at x 255 on a screen 320 wide, and stays hidden until
    // addTableView finds enough children.
    hiddenImgView = pf::ui::make<pf::ui::ImageView>(Rect(width - 65, navigationBarHeight(), 65, 44));
    hiddenImgView->setImage(pf::ui::Image::named(CommonData::chgResourceName("theory_hiddenbg.png")));
    hiddenImgView->setHidden(true);
    view()->addSubview(hiddenImgView);
}

void TheoryViewController::addTableView() {
    const auto types = tabs();
    const bool recommend = isShowRecommend();
    const double top = navigationBarHeight();
    const double width = pf::ui::mainScreenBounds().size.width;
    const double height = view()->bounds().size.height;
    if (types.size() > 1 || recommend) {
        const double bar = segmentViewCtrl ? segmentViewCtrl->view()->frame().size.height : 0;
        mScrollView->setFrame(Rect(0, top + bar, width, height - top - bar));
    } else {
        mScrollView->setFrame(Rect(0, top, width, height - top));
    }
    // Read after the resize above, so the pages get the height left under the tab bar; read
    // earlier, they would reach below the pager's visible area.
    const auto pageSize = mScrollView->frame().size;
    const Rect frame(0, 0, pageSize.width, pageSize.height);
    auto self = std::dynamic_pointer_cast<TheoryViewController>(shared_from_this());
    const std::int64_t catalogueId = catalogue();
    if (recommend) {
        // The recommended page goes first, matching its title in the bar, and receives the items
        // already loaded. The banner is optional: without a registered maker the page simply has
        // none.
        auto page = TheoryTableViewController::initWithFrame(frame, catalogueId, 0, 1, getRecommendModel->items());
        page->setDelegate(self);
        if (const auto& make = TheoryBanner::maker()) page->setBanner(make(navigationController()));
        ctrlArray.push_back(page);
    }
    for (const auto& type : types) {
        auto page = TheoryTableViewController::initWithFrame(frame, catalogueId, type.id);
        page->setDelegate(self);
        ctrlArray.push_back(page);
    }
    // A catalogue without children still gets a list, asked for with type id 0.
    if (types.empty()) {
        auto page = TheoryTableViewController::initWithFrame(frame, catalogueId, 0);
        page->setDelegate(self);
        ctrlArray.push_back(page);
    }
    // Counts the children alone: four children beside the recommended tab leave the hint hidden,
    // five show it.
    if (types.size() >= 5) {
        hiddenImgView->setHidden(false);
        view()->bringSubviewToFront(hiddenImgView.get());
    }
    reloadScrollView();
}

// Gives page i the x offset i times the pager's width. With three pages of width 320 they start at
// 0, 320 and 640, and the content is 960 wide, which is what lets paging stop on each one.
void TheoryViewController::reloadScrollView() {
    const auto size = mScrollView->frame().size;
    for (std::size_t i = 0; i < ctrlArray.size(); ++i) {
        auto& page = ctrlArray[i];
        page->rect = Rect(static_cast<double>(i) * size.width, 0, size.width, size.height);
        addChildViewController(page);
        page->view()->tag = kPageTag;
        mScrollView->addSubview(page->view());
        page->view()->setFrame(page->rect);
        page->hiddenSearchBar();
    }
    mScrollView->setContentSize({size.width * static_cast<double>(ctrlArray.size()), size.height});
}

void TheoryViewController::segmentCollectionViewController_selectNum(SegmentCollectionViewController&, std::int32_t num) {
    // The tab's index is also its page's: tab 2 at width 320 scrolls to 640. This scroll is not a
    // drag, so scrollViewDidScroll does not send a selection back to the bar.
    mScrollView->setContentOffset({num * mScrollView->frame().size.width, 0}, true);
}

void TheoryViewController::scrollViewDidScroll(pf::ui::ScrollView* scrollView) {
    if (!mScrollView || scrollView != mScrollView.get()) return;
    const double width = scrollView->frame().size.width;
    // The integer part: a first page dragged past its left edge is still the first page.
    const int num = width > 0 ? static_cast<int>(scrollView->contentOffset().x / width) : 0;
    ZTLOG("num:%d", num);
    if (scrollView->isDragging() && segmentViewCtrl) segmentViewCtrl->selectNum(num);
}

// The click is saved before the branch, so special topics are recorded as well as articles, even
// when there is no navigation controller to push onto.
void TheoryViewController::theoryTableViewControllerCellClick(const std::shared_ptr<GetTheoryArticlelistItem>& item) {
    if (!item) return;
    GetTheoryArticlelistModel::saveClickItem(*item);
    std::shared_ptr<pf::ui::ViewController> next;
    if (item->isSpecial()) {
        auto topic = pf::fw::makeBoard<SpecialTopicViewController>();
        topic->setSpecialTopicId(item->SpecialTopictId);
        next = topic;
    } else {
        auto article = pf::fw::makeBoard<ArticleDetailViewController>();
        article->setArticleId(item->Id);
        article->setImage(item->ImgUrl);
        next = article;
    }
    if (auto* navigation = navigationController()) navigation->pushViewController(next, true);
}

// Both ids are passed on as they come, so an absent one reaches the search as absent and not as 0.
void TheoryViewController::theoryWholeTableViewControllerSearchBtnClickWithCatalogId(std::optional<std::int64_t> catalogId,
                                                                                    std::optional<std::int64_t> typeId) {
    auto search = pf::fw::makeBoard<TheorySearchViewController>();
    search->setCatalogId(catalogId);
    search->setTypeId(typeId);
    if (auto* navigation = navigationController()) navigation->pushViewController(search, true);
}
