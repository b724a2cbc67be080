/*
 * Runs a carousel of articles that advances by itself and can be dragged round past either end.
 * setDataArray stores the articles with a copy of the last one in front, and the dots and offsets
 * reckon with that extra page. reloadData has to follow, to refresh the pages and start on the
 * first real article. Each scroll event cancels the pending advance and, while isAutoWheel is set,
 * schedules a new one; advance moves on and schedules the next.
 */
#include "app/shell/view/wheel/WheelCollectionViewController.h"

#include <cmath>

#include "app/article/view/ArticleDetailViewController.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "app/shell/view/ShortScreen.h"
#include "app/shell/view/wheel/WheelCollectionViewCell.h"
#include "app/shell/view/wheel/WheelFlowLayout.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"

using pf::ui::Rect;

namespace {

constexpr const char* kAdvance = "autoWheel";

double screenWidth() { return pf::ui::mainScreenBounds().size.width; }

}  // namespace

// Drops an advance still pending for this object.
WheelCollectionViewController::~WheelCollectionViewController() { pf::cancelPreviousPerformRequests(this); }

// A null argument clears the link, and taps then open nothing.
void WheelCollectionViewController::setMainNavigation(pf::ui::NavigationController* navigation) {
    mainNavigation.reset();
    if (navigation) mainNavigation = std::static_pointer_cast<pf::ui::NavigationController>(navigation->shared_from_this());
}

void WheelCollectionViewController::setDataArray(const std::vector<std::shared_ptr<GetrecommendarticlelistItem>>& items) {
    dataArray.clear();
    if (items.empty()) return;
    // Articles A, B, C are stored as C, A, B, C, so the real ones start at index 1.
    dataArray.push_back(items.back());
    dataArray.insert(dataArray.end(), items.begin(), items.end());
}

double WheelCollectionViewController::carouselHeight() const {
    // Only short screens vary: 210 when isFromRecommand is off and the stored header mode is 0,
    // otherwise 165.
    const bool small = isShortScreen();
    if (isFromRecommand) return small ? 165 : 203;
    if (pf::UserDefaults::standard().integer(GetProjectInfoModel::kHeaderModeKey) != 0) return small ? 165 : 203;
    return small ? 210 : 203;
}

void WheelCollectionViewController::set() { view()->setFrame(Rect(0, 0, view()->frame().size.width, carouselHeight())); }

void WheelCollectionViewController::viewDidLoad() {
    set();
    const Rect bounds = view()->bounds();
    // Taken once and given to both the layout and the cells, so isFromRecommand has to be set
    // before the view loads.
    const double height = carouselHeight();
    collectionView = pf::ui::make<pf::ui::CollectionView>(Rect(0, 0, bounds.size.width, bounds.size.height),
                                                          std::make_shared<WheelFlowLayout>(height));
    collectionView->registerClass([height] { return pf::ui::make<WheelCollectionViewCell>(Rect(0, 0, screenWidth(), height)); },
                                  WheelCollectionViewCell::kReuseIdentifier);
    collectionView->setBackgroundColor(pf::ui::Color::whiteColor());
    collectionView->pagingEnabled = true;
    auto self = std::dynamic_pointer_cast<WheelCollectionViewController>(shared_from_this());
    // Both links are weak, since this controller holds the collection view and a strong link back
    // would keep the two alive.
    collectionView->setDelegate(std::weak_ptr<pf::ui::CollectionViewDelegate>(self));
    collectionView->setDataSource(std::weak_ptr<pf::ui::CollectionViewDataSource>(self));
    collectionView->showsHorizontalScrollIndicator = false;
    collectionView->bounces = false;
    view()->addSubview(collectionView);
    pageControl = pf::ui::make<pf::ui::PageControl>(Rect());
    view()->addSubview(pageControl);
    isAutoWheel = true;
}

// 16 points a dot, less 9; the dots end at `right`.
void WheelCollectionViewController::sizeDots(double right, double y) {
    // The count includes the leading copy: three articles store 4, which gives 3 dots and a width
    // of 64 - 25 = 39.
    const int stored = static_cast<int>(dataArray.size());
    const double width = 16.0 * stored - 25;
    pageControl->setFrame(Rect(right - width, y, width, 44));
    pageControl->setNumberOfPages(stored - 1);
}

void WheelCollectionViewController::reloadData() {
    // Asking for the view loads it, so that collectionView and pageControl exist before they are
    // used.
    view();
    collectionView->reloadData();
    sizeDots(screenWidth() - 15, carouselHeight() - 44);
    view()->addSubview(pageControl);
    // One page in lies the first real article; offset 0 is the copy.
    collectionView->setContentOffset({collectionView->frame().size.width, 0});
}

void WheelCollectionViewController::reloadpageControllerInTheoryCell() {
    // The view must be loaded already, as the dots are used without asking for it. The y values
    // put the 44 high dots at the bottom of a carousel 165 or 203 high.
    sizeDots(screenWidth() - 20, isShortScreen() ? 121 : 159);
    if (screenWidth() == 414) {
        Rect dots = pageControl->frame();
        dots.origin.x = screenWidth() - dots.size.width - 30 - dots.size.width;
        pageControl->setFrame(dots);
    }
    pageControl->removeFromSuperview();
    view()->addSubview(pageControl);
}

int WheelCollectionViewController::collectionView_numberOfItemsInSection(pf::ui::CollectionView*, int) {
    return static_cast<int>(dataArray.size());
}

std::shared_ptr<pf::ui::CollectionViewCell> WheelCollectionViewController::collectionView_cellForItemAtIndexPath(
    pf::ui::CollectionView* view, const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<WheelCollectionViewCell>(
        view->dequeueReusableCellWithReuseIdentifier_forIndexPath(WheelCollectionViewCell::kReuseIdentifier, path));
    if (!cell) return nullptr;
    // An index outside the stored pages makes at() throw. The item has to be set before reset,
    // which reads it.
    cell->setItem(dataArray.at(static_cast<std::size_t>(path.item())));
    cell->reset();
    return cell;
}

void WheelCollectionViewController::collectionView_didSelectItemAtIndexPath(pf::ui::CollectionView*,
                                                                            const pf::ui::IndexPath& path) {
    auto navigation = mainNavigation.lock();
    if (!navigation || path.item() < 0 || path.item() >= static_cast<int>(dataArray.size())) return;
    auto detail = pf::fw::makeBoard<ArticleDetailViewController>();
    detail->setArticleId(dataArray[static_cast<std::size_t>(path.item())]->Id);
    navigation->pushViewController(detail, true);
}

void WheelCollectionViewController::scrollViewDidScroll(pf::ui::ScrollView* scroll) {
    pf::cancelPreviousPerformRequests(this, std::string(kAdvance));
    const double page = scroll->frame().size.width;
    const double offset = scroll->contentOffset().x;
    const int stored = static_cast<int>(dataArray.size());
    // The half point added below makes up for the one taken off when wrapping: with 4 pages of
    // 375, offset 1124.5 counts as page 3 and gives dot 2, the last.
    if (page > 0) {
        // The leading copy is the last article: its dot is the last one.
        if (offset < page) pageControl->setCurrentPage(stored - 1);
        else pageControl->setCurrentPage(static_cast<int>((offset + 0.5) / page) - 1);
    }
    // Dragging past either end carries on from the page that looks the same; the half point keeps
    // the new offset off the values that jump.
    if (scroll->isDragging() && page > 0) {
        const double lastPage = page * (stored - 1);
        if (offset == 0) scroll->setContentOffset({lastPage - 0.5, 0});
        else if (offset == lastPage) scroll->setContentOffset({0.5, 0});
    }
    if (isAutoWheel) scheduleAdvance();
}

void WheelCollectionViewController::scheduleAdvance() {
    // Held weakly, so a waiting request does not keep the controller alive.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    pf::performAfterDelay(this, kAdvance, [weak] {
        if (auto self = std::static_pointer_cast<WheelCollectionViewController>(weak.lock())) self->advance();
    }, kAdvanceDelay);
}

void WheelCollectionViewController::advance() {
    pf::cancelPreviousPerformRequests(this, std::string(kAdvance));
    const double width = collectionView->frame().size.width;
    const double x = collectionView->contentOffset().x + width;
    if (!collectionView->isDragging()) {
        // With 4 pages of 375 the limit is 1125. From offset 750, x reaches it and the offset
        // jumps to 0, where the copy shows the last article; the next advance slides on to the
        // first.
        if (x >= collectionView->contentSize().width - width) {
            collectionView->setContentOffset({0, 0});
        } else {
            // Because of the leading copy, the current stored index is the next article's dot:
            // offset 375 gives 1, the second dot.
            const int target = width > 0 ? static_cast<int>(collectionView->contentOffset().x / width) : 0;
            collectionView->setContentOffset({x, 0}, true);
            pageControl->setCurrentPage(target);
        }
    }
    // Scheduled again even during a drag, when the page was left where it is.
    if (isAutoWheel) scheduleAdvance();
}
