/*
 * Builds the bar once, when the view loads, from the titles present at that moment: their number
 * picks the layout and the underline's first frame. Taps and selectNum share one selection path,
 * told apart by isSelectNum, which updates selectIndexPath, reloads the cells so their colours
 * follow, and moves the underline to the item's frame. animFinish closes that path while the
 * underline slides. Item widths come from measuring text in segmentCell, a cell that is never
 * shown.
 */
#include "app/article/view/theory/SegmentCollectionViewController.h"

#include <algorithm>

#include "app/article/view/theory/SegmentFlowLayout.h"
#include "app/course/view/segment/SegmentFlowLayouts.h"
#include "platform/ui/Animation.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

double segmentScreenWidth() { return pf::ui::mainScreenBounds().size.width; }

const Color kRed = Color::rgb255(243, 48, 65);

}  // namespace

void SegmentCollectionViewController::set() {
    // viewDidLoad calls this as well, so the frame is final before the subviews take their sizes
    // from it.
    const double top = pf::ui::systemVersionAtLeast("7.0") ? 64 : 44;
    view()->setFrame(Rect(0, top, segmentScreenWidth(), kHeight));
}

void SegmentCollectionViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    animFinish = true;
    // Loading puts the choice back on the first title, so selectNum belongs after it.
    selectIndexPath = {0, 0};
    set();
    view()->setBackgroundColor(Color::whiteColor());
    line = pf::ui::make<pf::ui::View>(Rect(0, 44, view()->frame().size.width, 0.5));
    line->setBackgroundColor(Color::rgb255(219, 219, 219, 0.5));
    view()->addSubview(line);
    addCollectionView();
    segmentCell = pf::ui::make<SegmentCollectionViewCell>();
    addRedline();
}

void SegmentCollectionViewController::addCollectionView() {
    // Chosen only here: a later change from two titles to three followed by reloadData keeps the
    // old layout.
    if (dataArray.size() == 2) layout = std::make_shared<SegmentFlowLayoutTwo>();
    else if (dataArray.size() == 3) layout = std::make_shared<SegmentFlowLayoutThree>();
    else layout = std::make_shared<SegmentFlowLayout>();
    const auto& bounds = view()->frame().size;
    // The view is 44.5 high and the collection 44, which leaves the half point at the bottom
    // uncovered for the separator line.
    collectionView = pf::ui::make<pf::ui::CollectionView>(Rect(0, 0, bounds.width, bounds.height - 0.5), layout);
    collectionView->setBackgroundColor(Color::whiteColor());
    collectionView->pagingEnabled = true;
    collectionView->showsHorizontalScrollIndicator = false;
    collectionView->registerClass([] { return pf::ui::make<SegmentCollectionViewCell>(); },
                                  SegmentCollectionViewCell::kReuseIdentifier);
    auto self = std::dynamic_pointer_cast<SegmentCollectionViewController>(shared_from_this());
    // Weak pointers, because the controller already owns the collection view and strong ones would
    // close a cycle.
    collectionView->setDataSource(std::weak_ptr<pf::ui::CollectionViewDataSource>(self));
    collectionView->setDelegate(std::weak_ptr<pf::ui::CollectionViewDelegate>(self));
    view()->addSubview(collectionView);
}

void SegmentCollectionViewController::addRedline() {
    redline = pf::ui::make<pf::ui::View>();
    redline->setBackgroundColor(kRed);
    double width = 0;
    if (!dataArray.empty()) {
        auto measure = SegmentCollectionViewCell::makeTitleLabel();
        measure->setText(dataArray.front());
        SegmentCollectionViewCell::fitWidth(*measure);
        width = measure->frame().size.width;
    }
    if (dataArray.size() >= 3) {
        // From three titles on, the underline is as wide as the first item: a text of 42 gives 42
        // + 30 = 72, starting at 15. With fewer it takes the left half of the screen.
        redline->setFrame(Rect(kEdge, 42, width + kTitleRoom, 2));
    } else {
        redline->setFrame(Rect(0, 42, segmentScreenWidth() / 2, 2));
        redline->setCenter({segmentScreenWidth() / 4, redline->center().y});
    }
    // Placed inside the collection view, so it scrolls with the titles and can use item frames
    // without converting them.
    collectionView->addSubview(redline);
}

void SegmentCollectionViewController::reloadData() {
    if (collectionView) collectionView->reloadData();
}

int SegmentCollectionViewController::collectionView_numberOfItemsInSection(pf::ui::CollectionView*, int) {
    return static_cast<int>(dataArray.size());
}

double SegmentCollectionViewController::itemWidth(int index) const {
    if (dataArray.size() == 2) return segmentScreenWidth() / 2;
    // An index out of range, or a call before segmentCell exists, gets the bare 30 of room.
    // Otherwise the shared cell's text is overwritten on each call, so nothing may rely on what it
    // held before.
    if (index < 0 || index >= static_cast<int>(dataArray.size()) || !segmentCell) return kTitleRoom;
    segmentCell->mLabel->setText(dataArray[index]);
    SegmentCollectionViewCell::fitWidth(*segmentCell->mLabel);
    return segmentCell->mLabel->frame().size.width + kTitleRoom;
}

std::optional<pf::ui::Size> SegmentCollectionViewController::collectionView_layout_sizeForItemAtIndexPath(
    pf::ui::CollectionView*, pf::ui::CollectionViewFlowLayout*, const pf::ui::IndexPath& path) {
    return pf::ui::Size{itemWidth(path.row), kItemHeight};
}

std::shared_ptr<pf::ui::CollectionViewCell> SegmentCollectionViewController::collectionView_cellForItemAtIndexPath(
    pf::ui::CollectionView* view, const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<SegmentCollectionViewCell>(
        view->dequeueReusableCellWithReuseIdentifier_forIndexPath(SegmentCollectionViewCell::kReuseIdentifier, path));
    if (!cell) return nullptr;
    // The layout places the cell after this call; the title is centred in its final size.
    cell->setFrame(Rect(cell->frame().origin.x, cell->frame().origin.y, itemWidth(path.row), kItemHeight));
    const bool known = path.row >= 0 && path.row < static_cast<int>(dataArray.size());
    cell->labelTitle = known ? std::optional(dataArray[path.row]) : std::nullopt;
    // Set on every call because cells are reused and may still carry another title's state.
    cell->isSelect = path.row == selectIndexPath.row;
    cell->isMoreThanThree = dataArray.size() > 2;
    cell->reset();
    return cell;
}

void SegmentCollectionViewController::scrollToTitle(int index) {
    if (dataArray.size() <= 2 || !collectionView) return;
    const double content = collectionView->contentSize().width;
    const double shown = collectionView->frame().size.width;
    // Titles that fit need no scrolling; this also keeps the upper bound of the clamp below above
    // zero, as std::clamp requires.
    if (content <= shown) return;
    double x = 0;
    if (index == static_cast<int>(dataArray.size()) - 1) {
        x = content - segmentScreenWidth();
    } else if (index > 0) {
        // Adds up the items before the title, less the edge. With items 100 wide, index 2 gives
        // 200 - 15 = 185; if the content is 530 and 375 are shown, the clamp reduces that to 155.
        // Index 0 goes to the start.
        for (int i = 0; i < index; ++i) x += itemWidth(i);
        x -= kEdge;
    }
    collectionView->setContentOffset({std::clamp(x, 0.0, content - shown), 0}, true);
}

void SegmentCollectionViewController::collectionView_didSelectItemAtIndexPath(pf::ui::CollectionView*,
                                                                              const pf::ui::IndexPath& path) {
    if (!animFinish) return;
    // The delegate is told before selectIndexPath changes, so during the callback the bar still
    // holds the previous choice. Tapping the title already chosen is reported too.
    if (!isSelectNum)
        if (auto d = delegate.lock()) d->segmentCollectionViewController_selectNum(*this, path.row);
    selectIndexPath = path;
    if (!collectionView || !redline) return;
    collectionView->reloadData();
    const Rect item = layout->frameForItem(path);
    Rect target = redline->frame();
    target.size.width = item.size.width;
    // A choice made by the host moves the underline at once, without a slide, so it leaves
    // animFinish alone and can be followed directly by another.
    if (isSelectNum) {
        target.origin.x = item.origin.x;
        redline->setFrame(target);
        return;
    }
    scrollToTitle(path.row);
    // The new width applies immediately with the old x; only the position is animated.
    redline->setFrame(target);
    animFinish = false;
    std::weak_ptr<SegmentCollectionViewController> weak =
        std::dynamic_pointer_cast<SegmentCollectionViewController>(shared_from_this());
    pf::ui::animate(
        kSlideSeconds,
        [this, x = item.origin.x] {
            Rect moved = redline->frame();
            moved.origin.x = x;
            redline->setFrame(moved);
        },
        [weak](bool) {
            // Reopens the bar whether or not the slide ran to its end, so an interrupted one
            // cannot leave taps blocked. The weak pointer covers a bar released meanwhile.
            if (auto self = weak.lock()) self->animFinish = true;
        });
}

void SegmentCollectionViewController::selectNum(std::int32_t num) {
    // Raised only for this call, which keeps the delegate from hearing its own choice back. The
    // scrolling is done here because the shared path returns before its own scroll when the flag
    // is set.
    isSelectNum = true;
    scrollToTitle(num);
    collectionView_didSelectItemAtIndexPath(collectionView.get(), {0, num});
    isSelectNum = false;
}
