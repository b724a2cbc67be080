/*
 * A whole new grid is swapped in on each reset, so tiles of an earlier list do not linger. The
 * list has to be set before reset, and the container must already be held by a shared pointer,
 * since shared() supplies the grid's delegate. Taps come back through btnClick and go on to
 * mdelegate.
 */
#include "app/shell/view/bottom/MainBottomScrollView.h"

#include <cmath>

using pf::ui::Rect;

namespace {

const pf::ui::Color kBackground = pf::ui::Color::rgb255(247, 247, 247);

}  // namespace

MainBottomScrollView::MainBottomScrollView(Rect frame) : ScrollView(frame) { setBackgroundColor(kBackground); }

void MainBottomScrollView::reset() {
    count = static_cast<int>(dicArray.size());
    if (bottomView) bottomView->removeFromSuperview();
    // Five modules need ceil(5 / 3) = 2 rows; four modules, though laid out in two columns, also
    // need 2. The grid's placeFooter later replaces this first height.
    const double rows = std::ceil(count / 3.0);
    bottomView = pf::ui::make<MainBottomView>(Rect(0, 0, frame().size.width, rows * MainBottomView::rowHeight()));
    bottomView->setBackgroundColor(kBackground);
    bottomView->setDicArray(dicArray);
    addSubview(bottomView);
    bottomView->delegate = std::dynamic_pointer_cast<MainBottomViewDelegate>(shared());
    bottomView->reset();
    // The tiles exist now: this pass only lays them and the footer out again.
    bottomView->isVisit = isVisit;
    bottomView->reset();

    Rect bar = bottomView->frame(), own = frame();
    if (bar.size.height < own.size.height) {
        bar.size.height = own.size.height;
        bottomView->setFrame(bar);
    } else if (bar.size.height > own.size.height) {
        own.size.height = bar.size.height;
        setFrame(own);
    }
}

void MainBottomScrollView::btnClick(const ModuleDic& dic) {
    if (auto target = mdelegate.lock()) target->btnClick_MainBottomScrollView(dic, this);
}
