/*
 * Runs the tab bar: a collection view for the titles, a grey line below it and a red underline
 * inside it. viewDidLoad builds them from dataArray. A tap and selectNum both end in
 * collectionView_didSelectItemAtIndexPath, where isSelectNum tells them apart: a tap informs the
 * delegate and slides the underline, with animFinish false until the slide ends, while selectNum
 * moves it at once. selectIndexPath decides which tab is drawn as chosen.
 */
#include "app/course/view/segment/CourseSegmentCollectionViewController.h"

#include "app/course/view/segment/CourseSegmentCollectionViewCell.h"
#include "app/course/view/segment/SegmentFlowLayouts.h"
#include "platform/ui/Animation.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

double screenWidth() { return pf::ui::mainScreenBounds().size.width; }

}  // namespace

void CourseSegmentCollectionViewController::set() {
    const double top = pf::ui::systemVersionAtLeast("7.0") ? 64 : 44;
    // Asking for view() loads it on first use, so a host's first call also runs viewDidLoad.
    view()->setFrame(Rect(0, top, screenWidth(), kHeight));
}

// On a 375 wide screen a tab is 375 / 3 - 17 = 108 wide; 17 is also the gap that
// SegmentFlowLayoutThree puts between tabs.
pf::ui::Size CourseSegmentCollectionViewController::tabSize() const { return {screenWidth() / 3 - 17, 44}; }

void CourseSegmentCollectionViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    animFinish = true;
    // Loading starts at the first tab, so a selectNum call made before it has no lasting effect.
    selectIndexPath = {0, 0};
    set();
    view()->setBackgroundColor(Color::whiteColor());
    const double width = screenWidth();
    line = pf::ui::make<pf::ui::View>(Rect(0, 44, width, 0.5));
    line->setBackgroundColor(Color::hex(0xDBDBDB, 0.5));
    view()->addSubview(line);
    layout = std::make_shared<SegmentFlowLayoutThree>();
    // Needs the frame given by set above: 44.5 - 0.5 leaves 44 for the tabs, and the grey line
    // takes the rest.
    collectionView = pf::ui::make<pf::ui::CollectionView>(Rect(0, 0, width, view()->bounds().size.height - 0.5), layout);
    collectionView->registerClass([] { return pf::ui::make<CourseSegmentCollectionViewCell>(); },
                                  CourseSegmentCollectionViewCell::kReuseIdentifier);
    collectionView->setBackgroundColor(Color::whiteColor());
    collectionView->pagingEnabled = true;
    collectionView->showsHorizontalScrollIndicator = false;
    auto self = std::dynamic_pointer_cast<CourseSegmentCollectionViewController>(shared_from_this());
    collectionView->setDataSource(std::weak_ptr<pf::ui::CollectionViewDataSource>(self));
    collectionView->setDelegate(std::weak_ptr<pf::ui::CollectionViewDelegate>(self));
    view()->addSubview(collectionView);
    placeUnderline();
}

// Called from viewDidLoad, so the titles must be set by then: three or more give a tab-wide
// underline at the 15 point inset, two give half the screen, and fewer leave it without a size.
void CourseSegmentCollectionViewController::placeUnderline() {
    const double width = screenWidth();
    redline = pf::ui::make<pf::ui::View>();
    redline->setBackgroundColor(Color::hex(0xF33041));
    if (dataArray.size() >= 3) {
        redline->setFrame(Rect(15, 42, tabSize().width, 2));
    } else if (dataArray.size() == 2) {
        redline->setFrame(Rect(0, 42, width / 2, 2));
        redline->setCenter({width / 4, redline->center().y});
    }
    // As a subview of the collection view, the underline scrolls with the tabs and shares the
    // coordinates of the layout's item frames.
    collectionView->addSubview(redline);
}

void CourseSegmentCollectionViewController::reloadData() {
    if (collectionView) collectionView->reloadData();
}

int CourseSegmentCollectionViewController::collectionView_numberOfItemsInSection(pf::ui::CollectionView*, int) {
    return static_cast<int>(dataArray.size());
}

std::optional<pf::ui::Size> CourseSegmentCollectionViewController::collectionView_layout_sizeForItemAtIndexPath(
    pf::ui::CollectionView*, pf::ui::CollectionViewFlowLayout*, const pf::ui::IndexPath&) {
    return tabSize();
}

std::shared_ptr<pf::ui::CollectionViewCell> CourseSegmentCollectionViewController::collectionView_cellForItemAtIndexPath(
    pf::ui::CollectionView* view, const pf::ui::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<CourseSegmentCollectionViewCell>(
        view->dequeueReusableCellWithReuseIdentifier_forIndexPath(CourseSegmentCollectionViewCell::kReuseIdentifier, path));
    if (!cell) return nullptr;
    const auto size = tabSize();
    cell->setFrame(Rect(cell->frame().origin.x, cell->frame().origin.y, size.width, size.height));
    cell->labelTitle = path.row >= 0 && path.row < static_cast<int>(dataArray.size()) ? std::optional(dataArray[path.row])
                                                                                      : std::nullopt;
    cell->isSelect = path.row == selectIndexPath.row;
    cell->reset();
    return cell;
}

void CourseSegmentCollectionViewController::collectionView_didSelectItemAtIndexPath(pf::ui::CollectionView* view,
                                                                                   const pf::ui::IndexPath& path) {
    // While a slide runs, taps and selectNum calls alike end here.
    if (!animFinish) return;
    // The delegate is told before selectIndexPath changes, so during the call it still names the
    // previous tab.
    if (!isSelectNum)
        if (auto d = delegate.lock()) d->courseSegmentCollectionViewController_selectNum(*this, path.row);
    selectIndexPath = path;
    // The cells take their colour from selectIndexPath, so the reload has to follow its change.
    if (view) view->reloadData();
    if (!collectionView || !redline) return;
    const Rect tab = collectionView->collectionViewLayout()->frameForItem(path);
    Rect target = redline->frame();
    if (isSelectNum) {
        target.origin.x = tab.origin.x;
        target.size.width = tab.size.width;
        redline->setFrame(target);
        return;
    }
    // The width changes at once and only x is animated; with two tabs a tap leaves the width as it
    // is.
    if (dataArray.size() >= 3) {
        target.size.width = tab.size.width;
        redline->setFrame(target);
    }
    animFinish = false;
    std::weak_ptr<CourseSegmentCollectionViewController> weak =
        std::dynamic_pointer_cast<CourseSegmentCollectionViewController>(shared_from_this());
    pf::ui::animate(
        kAnimationSeconds, [this, x = tab.origin.x] {
            Rect moved = redline->frame();
            moved.origin.x = x;
            redline->setFrame(moved);
        },
        [weak](bool) {
            // The bar may be gone when the slide ends, hence the weak pointer; until this runs,
            // further choices are refused.
            if (auto self = weak.lock()) self->animFinish = true;
        });
}

void CourseSegmentCollectionViewController::selectNum(int num) {
    isSelectNum = true;
    collectionView_didSelectItemAtIndexPath(collectionView.get(), {0, num});
    isSelectNum = false;
}
