// The course page's tabs, the header folding with the lists, its two layouts and the panel's
// orientation.
#include <cmath>
#include <numbers>

#include "app/course/view/CourseMainViewController.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/service/util/PubFunction.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

// Button ids are the tab tag plus kItemOffset. Tags start at 1 and pages at 0, so tag 3 on pages
// 320 wide scrolls to x 640. Pressing the current tab changes nothing.
void CourseMainViewController::qlSegmentSelectBtn(std::int64_t bankId) {
    if (bankId == curListTag + kItemOffset) return;
    curListTag = bankId - kItemOffset;
    // Being offline brings up a tip, but the tab is still switched and updated.
    if ((curListTag == kDiscussion || curListTag == kNotes) && !PubFunction::isConnectNetWork())
        presentMessageTips(kNoNetworkTip);
    scrollView->setContentOffset({scrollView->frame().size.width * static_cast<double>(curListTag - 1), 0}, true);
    updateData();
}

void CourseMainViewController::scrollViewDidEndDecelerating(pf::ui::ScrollView* scrolled) {
    if (scrolled != scrollView.get()) return;
    const double ws = scrolled->frame().size.width;
    // Rounds to the nearest page. With a width of 320, x 330 gives floor(0.53) + 1 = 1, and x 150
    // gives floor(-0.03) + 1 = 0. The accepted pages 0 to 3 become tags 1 to 4.
    const double index = std::floor((scrolled->contentOffset().x - ws / 2) / ws) + 1;
    if (index < 0 || index > 3) return;
    curListTag = static_cast<std::int64_t>(index) + 1;
    // curListTag is already updated, so a qlSegmentSelectBtn call for this tab would return at its
    // first check.
    segmentView->setBtnSelect(curListTag + kItemOffset);
    updateData();
}

// Loads the tab in curListTag, then applies the current layout again. With kPanelOpen neither
// layout is applied. The continue button is refreshed first because showExpandView reads whether
// continueStudyView is hidden.
void CourseMainViewController::updateData() {
    reloadContinueBtn();
    switch (curListTag) {
    case kNotes: noteView->loadData(); break;
    case kCatalogue: reloadData(); break;
    case kBrief: courseBriefView->loadBriefView(entity ? entity->Summary : std::nullopt); break;
    default: break;
    }
    if (displayType == kExpanded) showExpandView();
    else if (displayType == kNormal) showNormalView();
}

// Each state has its own threshold, and an offset exactly on it changes nothing. While the panel
// is open, displayType matches neither state and the header stays as it is.
void CourseMainViewController::scrollHeaderView(pf::ui::ScrollView* list) {
    if (!list) return;
    const double y = list->contentOffset().y;
    if (displayType == kExpanded && y < kRestoreOffset) animateHeader(list, true);
    else if (displayType == kNormal && y > kCollapseOffset) animateHeader(list, false);
}

// The list cannot scroll while the header moves, so one pull gives one change.
void CourseMainViewController::animateHeader(pf::ui::ScrollView* list, bool restore) {
    const std::int64_t after = restore ? kNormal : kExpanded;
    // Before system version 8.0 the layout changes at once, so displayType can follow directly. On
    // the animated path it changes on completion, and scrolling is locked until then.
    if (!pf::ui::systemVersionAtLeast("8.0")) {
        restore ? showNormalView() : showExpandView();
        displayType = after;
        return;
    }
    list->scrollEnabled = false;
    std::weak_ptr<pf::ui::View> weakList = list->shared();
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    pf::ui::animate(
        kHeaderSlideSeconds, [this, restore] { restore ? showNormalView() : showExpandView(); },
        [weak, weakList, this, after](bool) {
            // The list and the page are checked separately: a list that outlives the page still
            // gets its scrolling back.
            if (auto scrolled = std::dynamic_pointer_cast<pf::ui::ScrollView>(weakList.lock())) scrolled->scrollEnabled = true;
            if (weak.lock()) displayType = after;
        });
}

// The navigation bar and the header are opposites: when one has alpha 1 the other has 0. The
// animation captures the two views rather than this.
void CourseMainViewController::fadeHeader(bool shown) {
    auto bar = navigationView();
    auto header = headerView;
    const double barAlpha = shown ? 0 : 1;
    const double headerAlpha = shown ? 1 : 0;
    pf::ui::animate(kFadeSeconds, [bar, header, barAlpha, headerAlpha] {
        bar->setAlpha(barAlpha);
        header->setAlpha(headerAlpha);
    });
    bar->setAlpha(barAlpha);
    header->setAlpha(headerAlpha);
}

// Stacks tabs and pages under the full header. With a page 568 high, a header of 200 and a tab bar
// of 40, the tabs sit at 200, the pages at 240, and 328 is left for the lists.
void CourseMainViewController::showNormalView() {
    // Unhidden before the fade, since a hidden view would not show it.
    headerView->setHidden(false);
    fadeHeader(true);
    const double hh = headerHeight();
    ViewFrameUtil::setTop(segmentView.get(), hh);
    ViewFrameUtil::setTop(segmentSeparator.get(), hh + segmentView->frame().size.height);
    ViewFrameUtil::setTop(scrollView.get(), hh + kTabBarHeight);
    layOutPages(view()->bounds().size.height - hh - kTabBarHeight);
}

void CourseMainViewController::showExpandView() {
    fadeHeader(false);
    const double n = barHeight();
    ViewFrameUtil::setTop(segmentView.get(), n);
    ViewFrameUtil::setTop(segmentSeparator.get(), n + segmentView->frame().size.height);
    double h = view()->bounds().size.height - n - kTabBarHeight;
    // A visible continue bar takes its height from the lists. With a page of 568, a bar of 64 and
    // tabs of 40, h is 464; a continue bar of 44 leaves 420.
    if (!continueStudyView->hidden()) h -= continueStudyView->frame().size.height;
    ViewFrameUtil::setTop(scrollView.get(), n + kTabBarHeight);
    layOutPages(h);
}

// Gives the pages one common height and reloads the brief and the catalogue for it. The content
// height equals the scroller's own, so the outer view has no vertical distance to scroll; its
// content width is kept for paging.
void CourseMainViewController::layOutPages(double h) {
    ViewFrameUtil::setHeight(scrollView.get(), h);
    scrollView->setContentSize({scrollView->contentSize().width, h});
    ViewFrameUtil::setHeight(courseBriefView.get(), h);
    courseBriefView->loadBriefView(entity ? entity->Summary : std::nullopt);
    ViewFrameUtil::setHeight(tableViewCourseMain.get(), h);
    tableViewCourseMain->reloadView();

    auto discussion = questionctrl->view();
    ViewFrameUtil::setHeight(discussion.get(), h);
    const Rect frame = discussion->frame();
    questionctrl->mTableView->setFrame({0, frame.origin.y, frame.size.width, frame.size.height});
    // Keeps the button 15 above the lower edge: h 328 and a button 50 high give a top of 263. The
    // ask button may be absent.
    if (auto& ask = questionctrl->askButton) ViewFrameUtil::setTop(ask.get(), h - ask->frame().size.height - 15);

    ViewFrameUtil::setHeight(noteView.get(), h);
    ViewFrameUtil::setHeight(noteView->tableView.get(), h);
    ViewFrameUtil::setTop(noteView->recordButton.get(), h - noteView->recordButton->frame().size.height - 15);
}

// Flips the mode without reading the device's orientation, so it must be called once per change.
// The flag and the two overlay views change even when the panel is empty.
void CourseMainViewController::refreshOrientation() {
    isMiniShowMode = !isMiniShowMode;
    auto panel = getCurrentStudyResource();
    closeBtn->setHidden(!isMiniShowMode);
    statusBgView->setHidden(!isMiniShowMode);
    if (!panel) return;
    const Rect bounds = view()->bounds();
    // From system version 7.0 the panel leaves 20 free at the top. Its lower edge stays at
    // headerHeight() either way: for 220, y 20 with height 200, or y 0 with height 220.
    const double s = pf::ui::systemVersionAtLeast("7.0") ? 20 : 0;
    panel->setFrame(isMiniShowMode ? Rect{0, s, bounds.size.width, headerHeight() - s} : bounds);
}

pf::ui::AffineTransform CourseMainViewController::getTransfrom(pf::ui::InterfaceOrientation orientation) {
    switch (orientation) {
    case pf::ui::InterfaceOrientation::PortraitUpsideDown: return pf::ui::AffineTransform::rotation(-std::numbers::pi);
    case pf::ui::InterfaceOrientation::LandscapeRight: return pf::ui::AffineTransform::rotation(std::numbers::pi / 2);
    // Three quarters of a turn, which ends in the same position as a quarter turn the other way.
    case pf::ui::InterfaceOrientation::LandscapeLeft: return pf::ui::AffineTransform::rotation(3 * std::numbers::pi / 2);
    default: return pf::ui::AffineTransform::identity();
    }
}

void CourseMainViewController::screenTransfrom() {
    const Rect screen = pf::ui::mainScreenBounds();
    const Rect application{0, 20, screen.size.width, screen.size.height - 20};
    // The centre of the area below the top 20, rounded up to whole units. A 320 by 568 screen
    // gives (160, 294); a width of 375 gives 188 rather than 187.5.
    view()->setCenter({std::ceil(application.origin.x + application.size.width / 2),
                       std::ceil(application.origin.y + application.size.height / 2)});
    pf::ui::Application::shared().setStatusBarOrientation(pf::ui::InterfaceOrientation::LandscapeRight, true);
    auto root = view();
    pf::ui::animate(0, [root] { root->setTransform(getTransfrom(pf::ui::InterfaceOrientation::LandscapeRight)); });
}
