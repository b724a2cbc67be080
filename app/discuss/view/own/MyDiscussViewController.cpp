/*
 * Builds the switch and the two paged lists when the views are created, the band first because the
 * pages start at its bottom edge. A tap on the switch scrolls to the matching page, and a finished
 * swipe selects the matching segment.
 */
#include "app/discuss/view/own/MyDiscussViewController.h"

#include <cmath>

#include "app/screen/controller/QLBackgroundView.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

void MyDiscussViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
        case pf::fw::ScreenSignal::CreateViews: createViews(); break;
        case pf::fw::ScreenSignal::WillAppear:
            // The lists' views are placed by hand in the scroll view, so this screen passes
            // appearing and deleting on to them. Both pointers are empty until the views are
            // created.
            if (myPublishVctrl) myPublishVctrl->viewWillAppear(true);
            if (myParticiptateVctrl) myParticiptateVctrl->viewWillAppear(true);
            break;
        case pf::fw::ScreenSignal::DeleteViews:
            if (myPublishVctrl) myPublishVctrl->deleteViews();
            if (myParticiptateVctrl) myParticiptateVctrl->deleteViews();
            break;
        default: break;
    }
}

void MyDiscussViewController::createViews() {
    auto& bar = *navigationView();
    bar.setTitle(std::string("我的讨论"), std::nullopt);
    bar.setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    view()->setBackgroundColor(Color::whiteColor());
    buildBand();
    buildPages();
}

void MyDiscussViewController::buildBand() {
    const double width = pf::ui::mainScreenBounds().size.width;
    band = pf::ui::make<pf::ui::View>(Rect{0, navigationBarHeight(), width, kBandHeight});
    band->setBackgroundColor(Color::hex(0xE23E2B));
    view()->addSubview(band);
    mSegmentedControl = pf::ui::make<pf::ui::SegmentedControl>(std::vector<std::string>{"我发布的", "我参与的"},
                                                               Rect{10, 15, width - 20, 28});
    mSegmentedControl->setBackgroundColor(Color::clear());
    mSegmentedControl->setSelectedSegmentIndex(0);
    mSegmentedControl->tintColor = Color::whiteColor();
    const auto font = pf::ui::Font::systemFont(14);
    mSegmentedControl->setTitleTextAttributes({font, Color::whiteColor()}, pf::ui::ControlStateNormal);
    mSegmentedControl->setTitleTextAttributes({font, Color::hex(0xF33041)}, pf::ui::ControlStateSelected);
    // The handler captures a bare `this` and uses it only if the weak pointer still finds the
    // screen. This needs a screen already owned by a shared pointer, so it cannot run in the
    // constructor.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    mSegmentedControl->addTarget(
        this,
        [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock()) segmentAction();
        },
        pf::ui::ControlEventValueChanged);
    band->addSubview(mSegmentedControl);
}

void MyDiscussViewController::buildPages() {
    const double width = pf::ui::mainScreenBounds().size.width;
    const double top = band->frame().maxY();
    const double height = view()->bounds().size.height - top;
    mScrollView = pf::ui::make<pf::ui::ScrollView>(Rect{0, top, width, height});
    // The pointer shares this screen's ownership but points at its delegate base, which is a
    // separate base class.
    mScrollView->setDelegate(std::shared_ptr<pf::ui::ScrollViewDelegate>(shared_from_this(), this));
    mScrollView->pagingEnabled = true;
    mScrollView->bounces = false;
    mScrollView->showsHorizontalScrollIndicator = false;
    // Two pages wide and exactly one page high, so there is nothing to scroll vertically.
    mScrollView->setContentSize({width * 2, height});
    view()->addSubview(mScrollView);
    myPublishVctrl = pf::fw::makeBoard<MyPublishViewController>();
    addList(*myPublishVctrl);
    myParticiptateVctrl = pf::fw::makeBoard<MyParticipateViewController>();
    addList(*myParticiptateVctrl);
}

void MyDiscussViewController::addList(MyTopicListViewController& list) {
    // Height and navigation controller are handed over before the list's view is asked for.
    // Without a navigation controller here, the list gets none.
    list.myHeight = mScrollView->frame().size.height;
    if (auto* navigation = navigationController())
        list.setMyNavigationController(
            std::static_pointer_cast<pf::ui::NavigationController>(navigation->shared_from_this()));
    mScrollView->addSubview(list.view());
}

void MyDiscussViewController::segmentAction() {
    const int index = mSegmentedControl->selectedSegmentIndex();
    // With pages 320 wide, segment 0 goes to x = 0 and segment 1 to x = 320.
    mScrollView->setContentOffset({index * mScrollView->frame().size.width, 0}, true);
}

void MyDiscussViewController::scrollViewDidEndDecelerating(pf::ui::ScrollView* scrollView) {
    if (scrollView != mScrollView.get()) return;
    const double width = scrollView->frame().size.width;
    // A width of zero would make the division below meaningless.
    if (width <= 0) return;
    // An offset of 320 with a width of 320 selects segment 1; anything below it selects segment 0.
    mSegmentedControl->setSelectedSegmentIndex(static_cast<int>(std::floor(scrollView->contentOffset().x / width)));
}
