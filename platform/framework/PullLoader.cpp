/*
 * Builds the loader's subviews and drives its state from the scroll view's offset. attachTo()
 * registers follow() as the offset observer, and follow() passes each change through setState().
 * Superview changes separately pair load() with unload() through loaded_.
 */
#include "platform/framework/PullLoader.h"

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace pf::fw {

PullLoader::PullLoader(ui::Rect frame) : ui::View(frame) {
    // Positions count up from the bottom edge: at height 200 the arrow spans y 150 to 190, with
    // the spinner centred on it.
    const double w = frame.size.width, h = frame.size.height;
    arrow_ = std::make_shared<ui::ImageView>(ui::Rect{20, h - 50, 30, 40});
    addSubview(arrow_);
    logoImage_ = std::make_shared<ui::ImageView>(ui::Rect{20, h - 50, 40, 40});
    addSubview(logoImage_);
    indicator_ = std::make_shared<ui::ActivityIndicator>();
    indicator_->setFrame({25, h - 40, 20, 20});
    addSubview(indicator_);
    status_ = std::make_shared<ui::Label>(ui::Rect{0, h - 40, w, 20});
    status_->textAlignment = ui::TextAlignment::Center;
    addSubview(status_);
}

PullLoader::~PullLoader() {
    // The observer's closure holds a raw this, so it must be gone before the loader is.
    if (auto scrollView = scrollView_.lock()) scrollView->removeObserver(this);
}

void PullLoader::attachTo(const std::shared_ptr<ui::ScrollView>& scrollView) {
    if (auto previous = scrollView_.lock()) previous->removeObserver(this);
    scrollView_ = scrollView;
    if (!scrollView) return;
    scrollView->addObserver(this, "contentOffset", [this](ui::ScrollView& s, const std::string&) { follow(s); });
}

void PullLoader::follow(const ui::ScrollView& scrollView) {
    if (state_ == PullLoaderState::Loading) return;
    // The comparison is strict: an offset of -60 is still Normal, -61 is Pulling. Dragging back to
    // -30 returns to Normal, so letting go there starts nothing.
    const bool beyond = scrollView.contentOffset().y < -kTriggerHeight;
    if (scrollView.isDragging()) {
        setState(beyond ? PullLoaderState::Pulling : PullLoaderState::Normal);
        return;
    }
    // The first offset change after the finger lifted tells where it let go.
    if (state_ == PullLoaderState::Pulling) setState(PullLoaderState::Loading);
}

void PullLoader::setState(PullLoaderState state) {
    if (state == state_) return;
    // Stored before the call, so an override of stateChanged() reads the new state.
    state_ = state;
    stateChanged();
}

void PullLoader::didMoveToSuperview() {
    if (superview() && !loaded_) {
        loaded_ = true;
        load();
    }
}

void PullLoader::willMoveToSuperview(ui::View* newSuperview) {
    if (!newSuperview && loaded_) {
        loaded_ = false;
        unload();
    }
}

}  // namespace pf::fw
