// The image-group reader's chrome: the controls and their hide timer, the navigation bar's
// appearance across appear and disappear, and rotation.
#include "app/reader/view/imagegroup/ImageGroupReader.h"

#include "app/reader/view/ReaderCommon.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

// ---- controls ----

bool ImageGroupReader::areControlsHidden() const { return toolbar_ && toolbar_->alpha() == 0; }

// Showing this way is not permanent, so the hide countdown starts again. The toolbar's alpha is
// the state that decides which way the toggle goes.
void ImageGroupReader::toggleControls() { setControlsHidden(!areControlsHidden(), true, false); }

void ImageGroupReader::cancelControlHiding() {
    if (hideTimer_) pf::RunLoop::main().cancel(hideTimer_);
    // Zero stands for no pending timer, so a second call finds nothing to cancel.
    hideTimer_ = 0;
}

// Restarts the countdown rather than adding a second one. With the controls already hidden it
// schedules nothing, which ends the cycle after a hide.
void ImageGroupReader::hideControlsAfterDelay() {
    if (areControlsHidden()) return;
    cancelControlHiding();
    // The pending task holds a weak pointer, so the countdown does not keep a closed reader alive.
    std::weak_ptr<ViewController> weak = shared_from_this();
    hideTimer_ = pf::RunLoop::main().schedule(static_cast<double>(delayToHideElements), [weak] {
        auto self = std::static_pointer_cast<ImageGroupReader>(weak.lock());
        if (!self) return;
        // This timer has fired, so its id is dropped first; setControlsHidden calls
        // cancelControlHiding, which would otherwise cancel a spent id.
        self->hideTimer_ = 0;
        self->setControlsHidden(true, true, false);
    });
}

// The flag is the hidden state: true hides the bar, false shows it.
void ImageGroupReader::showStatusBar(bool hidden, bool animated) {
    auto& application = pf::ui::Application::shared();
    // With controller-based status bars the wish is stored and the system is asked to read it
    // again. Otherwise the application sets the bar directly, and only that branch uses the
    // animated flag.
    if (controllerBasedStatusBar_) {
        statusBarHidden_ = hidden;
        setNeedsStatusBarAppearanceUpdate();
    } else {
        application.setStatusBarHidden(hidden, animated ? pf::ui::StatusBarAnimation::Slide : pf::ui::StatusBarAnimation::None);
    }
}

// Moves the status bar, navigation bar and toolbar together. A permanent call leaves the controls
// as set, while any other call ends by asking for a new hide countdown.
void ImageGroupReader::setControlsHidden(bool hidden, bool animated, bool permanent) {
    // A hide request turns into a show request when there are no photos or the controls must stay,
    // so the user is not left without a way back.
    if (numberOfPhotos() == 0 || alwaysShowControls) hidden = false;
    cancelControlHiding();
    showStatusBar(hidden, animated);
    auto* navigation = navigationController();
    const Rect resting = frameForToolbar();
    const double alpha = hidden ? 0 : 1;
    // When showing, the toolbar first jumps kSlide below its resting place so that the change
    // below slides it up. With a resting y of 600 and a slide of 20, it goes from 620 to 600.
    if (!hidden) toolbar_->setFrame({resting.x(), resting.y() + kSlide, resting.width(), resting.height()});
    // The same changes serve both paths: run inside an animation or applied at once. The values
    // are captured by copy, so they do not depend on this call's locals.
    auto changes = [this, navigation, alpha, resting, hidden] {
        if (navigation) navigation->navigationBar().setAlpha(alpha);
        toolbar_->setAlpha(alpha);
        toolbar_->setFrame({resting.x(), resting.y() + (hidden ? kSlide : 0), resting.width(), resting.height()});
    };
    if (animated) pf::ui::animate(kFadeSeconds, changes);
    else changes();
    if (!permanent) hideControlsAfterDelay();
}

// ---- appearance ----

void ImageGroupReader::saveNavigationBar() {
    auto* navigation = navigationController();
    if (!navigation) return;
    auto& bar = navigation->navigationBar();
    // The copy must be taken before styleNavigationBar overwrites these values, since
    // restoreNavigationBar has no other source for them.
    savedBar_ = SavedBar{navigation->isNavigationBarHidden(), bar.translucent, bar.barStyle, bar.tintColor, bar.barTintColor,
                         bar.backgroundImage, bar.landscapePhoneBackgroundImage};
}

void ImageGroupReader::styleNavigationBar() {
    auto* navigation = navigationController();
    if (!navigation) return;
    // The bar is shown even if the previous screen had it hidden; the saved hidden flag brings
    // that state back on leaving.
    navigation->setNavigationBarHidden(false, false);
    auto& bar = navigation->navigationBar();
    bar.translucent = true;
    bar.barStyle = pf::ui::BarStyle::Black;
    bar.tintColor = pf::ui::Color::whiteColor();
    bar.barTintColor = pf::ui::Color::clear();
    bar.shadowImage.reset();
    bar.backgroundImage.reset();
    bar.landscapePhoneBackgroundImage.reset();
}

void ImageGroupReader::restoreNavigationBar() {
    auto* navigation = navigationController();
    // Without a snapshot nothing is touched, so the bar is never filled with default values.
    if (!navigation || !savedBar_) return;
    auto& bar = navigation->navigationBar();
    bar.translucent = savedBar_->translucent;
    bar.barStyle = savedBar_->style;
    bar.tintColor = savedBar_->tint;
    bar.barTintColor = savedBar_->barTint;
    bar.backgroundImage = savedBar_->background;
    bar.landscapePhoneBackgroundImage = savedBar_->landscapeBackground;
    // Fading the controls may have left the bar at alpha 0, which would make it invisible on the
    // screen below.
    bar.setAlpha(1);
    navigation->setNavigationBarHidden(savedBar_->hidden, false);
    if (auto* below = screenBelow(); below && belowBackItemSaved_) {
        below->navigationItem().backBarButtonItem = belowBackItem_;
        below->navigationItem().hidesBackButton = false;
    }
}

void ImageGroupReader::viewWillAppear(bool animated) {
    pf::ui::ViewController::viewWillAppear(animated);
    auto& application = pf::ui::Application::shared();
    if (!pf::ui::deviceIsTablet()) {
        // Taken again on every appearance and put back in viewWillDisappear; tablets skip both
        // halves.
        savedStatusBarStyle_ = application.statusBar().style;
        application.setStatusBarStyle(pf::ui::StatusBarStyle::Default, animated);
    }
    // The snapshot belongs to the first appearance alone. On a later one the bar may already carry
    // the reader's own style, and saving that would lose the original look.
    if (!viewIsActive_ && !viewHasAppearedInitially_ && screenBelow()) saveNavigationBar();
    // The view was made before the reader joined its navigation stack: the items and bars that
    // need the stack are laid out now.
    if (!viewHasAppearedInitially_) performLayout();
    styleNavigationBar();
    hideControlsAfterDelay();
}

void ImageGroupReader::viewWillDisappear(bool animated) {
    auto* navigation = navigationController();
    // The bar is given back only when the reader leaves its parent, not when another screen merely
    // covers it.
    if (isMovingFromParentViewController()) {
        restoreNavigationBar();
        if (headerView) headerView->removeFromSuperview();
    }
    // Running fades are dropped so that they do not compete with the alpha set just below.
    if (navigation) pf::ui::removeAllAnimations(navigation->navigationBar());
    cancelControlHiding();
    // Shown without animation and as permanent, so no new hide countdown starts for a screen that
    // is going away.
    setControlsHidden(false, false, true);
    if (!pf::ui::deviceIsTablet()) pf::ui::Application::shared().setStatusBarStyle(savedStatusBarStyle_, animated);
    pf::ui::ViewController::viewWillDisappear(animated);
}

void ImageGroupReader::viewDidAppear(bool animated) {
    pf::ui::ViewController::viewDidAppear(animated);
    // With btnClick set, this appearance just records the current orientation and clears the flag,
    // which also lifts the lock in supportedInterfaceOrientations. The idle timer is not started
    // on this path.
    if (btnClick) {
        orientation = interfaceOrientation();
        btnClick = false;
        return;
    }
    viewIsActive_ = true;
    viewHasAppearedInitially_ = true;
    updateNavigation();
    // A first reading's answer may come before the reader appears: its hold keeps the timer stopped.
    if (isImgGroup && !firstReadingHold_) resetIdleTimer();
}

// ---- rotation ----

unsigned ImageGroupReader::supportedInterfaceOrientations() const {
    ZTLOG("%d", static_cast<int>(orientation));
    // The reader turns freely until btnClick is set; then it is held to the recorded orientation,
    // with portrait for values not listed.
    if (!btnClick) return pf::ui::MaskAll;
    switch (orientation) {
    case pf::ui::InterfaceOrientation::PortraitUpsideDown: return pf::ui::MaskPortraitUpsideDown;
    case pf::ui::InterfaceOrientation::LandscapeRight: return pf::ui::MaskLandscapeRight;
    case pf::ui::InterfaceOrientation::LandscapeLeft: return pf::ui::MaskLandscapeLeft;
    default: return pf::ui::MaskPortrait;
    }
}

void ImageGroupReader::willRotateToInterfaceOrientation(pf::ui::InterfaceOrientation to, double) {
    orientation = to;
    // Kept because the page index may shift while the views resize;
    // willAnimateRotationToInterfaceOrientation puts it back before laying out.
    pageIndexBeforeRotation_ = currentPageIndex_;
    rotating_ = true;
    if (areControlsHidden())
        if (auto* navigation = navigationController()) navigation->navigationBar().setHidden(true);
}

void ImageGroupReader::willAnimateRotationToInterfaceOrientation(pf::ui::InterfaceOrientation to, double) {
    currentPageIndex_ = pageIndexBeforeRotation_;
    hideControlsAfterDelay();
    layoutVisiblePages();
    if (isImgGroup && headerView)
        document_reader::placeEditorButtons(*headerView, pf::ui::isLandscape(to), view()->bounds().width());
}

void ImageGroupReader::didRotateFromInterfaceOrientation(pf::ui::InterfaceOrientation) {
    rotating_ = false;
    if (areControlsHidden())
        if (auto* navigation = navigationController()) {
            // Alpha goes to 0 before the bar is unhidden, so it does not flash. The bar is then in
            // the state from which setControlsHidden can fade it in.
            navigation->navigationBar().setAlpha(0);
            navigation->navigationBar().setHidden(false);
        }
}

void ImageGroupReader::viewWillLayoutSubviews() {
    pf::ui::ViewController::viewWillLayoutSubviews();
    // A layout pass can come before the scroll view exists, and layoutVisiblePages uses it
    // unchecked.
    if (pagingScrollView_) layoutVisiblePages();
}

void ImageGroupReader::layoutVisiblePages() {
    performingLayout_ = true;
    // The index is read once and written back at the end, so scrolling caused by the new frames
    // cannot change the current page.
    const std::size_t index = currentPageIndex_;
    toolbar_->setFrame(frameForToolbar());
    pagingScrollView_->setFrame(frameForPagingScrollView());
    pagingScrollView_->setContentSize(contentSizeForPagingScrollView());
    const pf::ui::Size bounds = view()->bounds().size;
    // Zoom limits depend on the size, so a pass at an unchanged size moves the frames but leaves
    // the zoom scales alone.
    const bool boundsChanged = !(bounds == boundsAtLastZoomUpdate_);
    for (const auto& page : visiblePages_) {
        page->setFrame(frameForPageAtIndex(page->index));
        if (boundsChanged) page->setMaxMinZoomScalesForCurrentBounds();
    }
    boundsAtLastZoomUpdate_ = bounds;
    // The offset follows the new frame and content size, because it is measured in the new page
    // width.
    pagingScrollView_->setContentOffset(contentOffsetForPageAtIndex(index), false);
    didStartViewingPageAtIndex(index);
    currentPageIndex_ = index;
    performingLayout_ = false;
}
