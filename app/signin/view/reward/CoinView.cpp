/*
 * Holds two faces of equal size and swaps them in one timed flip. Both faces and spinTime should
 * be set before the turn runs, since they are read only then.
 */
#include "app/signin/view/reward/CoinView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"

CoinView::CoinView(pf::ui::Rect frame) : View(frame) {}

void CoinView::place(const std::shared_ptr<pf::ui::View>& face) {
    face->setFrame(pf::ui::Rect(0, 0, frame().size.width, frame().size.height));
    face->userInteractionEnabled = true;
    addSubview(face);
}

void CoinView::setPrimaryView(std::shared_ptr<pf::ui::View> view) {
    primaryView_ = std::move(view);
    place(primaryView_);
}

void CoinView::setSecondaryView(std::shared_ptr<pf::ui::View> view) {
    secondaryView_ = std::move(view);
    place(secondaryView_);
    // Needed because place() adds the face last, which would put it over the first one.
    sendSubviewToBack(secondaryView_.get());
}

void CoinView::transitionWithFinish(std::function<void()> finished) {
    std::weak_ptr<pf::ui::View> weak = shared();
    // Held weakly during the wait: if the coin is gone after the second, there is no turn and
    // `finished` is not called.
    pf::dispatchAfter(1.0, [weak, finished = std::move(finished)] {
        auto coin = std::static_pointer_cast<CoinView>(weak.lock());
        if (!coin) return;
        pf::ui::transitionWithView(
            *coin, coin->spinTime, pf::ui::TransitionFlipFromLeft,
            [coin] {
                if (coin->primaryView_) coin->primaryView_->removeFromSuperview();
                if (coin->secondaryView_) coin->addSubview(coin->secondaryView_);
            },
            [finished](bool done) {
                if (done && finished) finished();
            });
    });
}
