/*
 * Builds the segment bar and a paged scroll view whose three slots hold the plans, courses and
 * notes pages. A chosen tab comes in through the bar's delegate call and sets the scroll offset; a
 * drag comes in through scrollViewDidScroll and sets the tab. Both directions rely on page number
 * times page width being the offset. The pages are child controllers that open their screens on
 * this screen's navigation stack.
 */
#include "app/course/view/list/MyCourseCenterViewController.h"

#include "app/course/view/list/CourseCentrePages.h"
#include "app/screen/controller/ScreenBar.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

void MyCourseCenterViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    // Appearances are passed on by hand: the courses page lays out its empty view again in
    // viewWillAppear, and the plans page is told through viewDidAppear.
    case pf::fw::ScreenSignal::WillAppear:
        if (myCourseVctrl) myCourseVctrl->viewWillAppear(true);
        break;
    case pf::fw::ScreenSignal::DidAppear:
        if (myPlanVctrl) myPlanVctrl->viewDidAppear(true);
        break;
    default: break;
    }
}

void MyCourseCenterViewController::createViews() {
    ScreenBar::showTitleWithBack(*this, kTitle);
    segmentViewCtrl = pf::ui::make<CourseSegmentCollectionViewController>();
    segmentViewCtrl->setDataArray({"我的计划", "我的课程", "我的笔记"});
    segmentViewCtrl->setDelegate(std::dynamic_pointer_cast<MyCourseCenterViewController>(shared_from_this()));
    segmentViewCtrl->set();
    view()->addSubview(segmentViewCtrl->view());

    // The bar is set up before its frame is read, because the pages start at its lower edge and
    // take the height that is left.
    const double top = segmentViewCtrl->view()->frame().maxY();
    const double width = pf::ui::mainScreenBounds().size.width;
    mScrollView = pf::ui::make<pf::ui::ScrollView>(Rect(0, top, width, view()->bounds().size.height - top));
    mScrollView->setBackgroundColor(pf::ui::Color::whiteColor());
    mScrollView->pagingEnabled = true;
    mScrollView->showsHorizontalScrollIndicator = false;
    mScrollView->setDelegate(std::dynamic_pointer_cast<MyCourseCenterViewController>(shared_from_this()));
    view()->addSubview(mScrollView);
    addPages();
}

void MyCourseCenterViewController::addPages() {
    const auto page = mScrollView->bounds().size;
    auto navigation = navigationController()
                          ? std::static_pointer_cast<pf::ui::NavigationController>(navigationController()->shared_from_this())
                          : nullptr;
    const auto& makePlans = CourseCentrePages::planPage();
    // Calling an empty std::function throws, so without an installed maker there is simply no
    // plans page.
    myPlanVctrl = makePlans ? makePlans(Rect(0, 0, page.width, page.height), navigation) : nullptr;
    myCourseVctrl = pf::fw::makeBoard<MyCourseViewController>(Rect(page.width, 0, page.width, page.height));
    // Must come before the page creates its views, when it copies the stack into the embedded
    // list.
    myCourseVctrl->setNavCtrl(navigation);
    myNoteVctrl = MyNoteViewController::initWithFrame(Rect(page.width * 2, 0, page.width, page.height));
    myNoteVctrl->navCtrl = navigation;
    for (const std::shared_ptr<pf::ui::ViewController>& child :
         {myPlanVctrl, std::shared_ptr<pf::ui::ViewController>(myCourseVctrl), std::shared_ptr<pf::ui::ViewController>(myNoteVctrl)}) {
        // Without a plans page its slot stays blank and the others keep their places. With pages
        // 320 wide they start at 0, 320 and 640 in a content 960 wide, so tab numbers still match.
        if (!child) continue;
        addChildViewController(child);
        mScrollView->addSubview(child->view());
    }
    mScrollView->setContentSize({page.width * 3, page.height});
}

void MyCourseCenterViewController::courseSegmentCollectionViewController_selectNum(CourseSegmentCollectionViewController&,
                                                                                  int num) {
    mScrollView->setContentOffset({num * mScrollView->bounds().size.width, 0}, true);
}

void MyCourseCenterViewController::scrollViewDidScroll(pf::ui::ScrollView* scrollView) {
    // Other scroll views may report to this delegate; only the one holding the pages says which
    // tab is current.
    if (scrollView != mScrollView.get()) return;
    // A width of 0, before layout, gives tab 0 instead of a division by zero. With 320-point pages
    // an offset of 500 gives tab 1: dragging right, the tab changes once the next page is fully
    // reached; dragging left, as soon as the current page is left.
    const double width = scrollView->bounds().size.width;
    // The integer part: the first page dragged past its left edge is still the first page.
    const int num = width > 0 ? static_cast<int>(scrollView->contentOffset().x / width) : 0;
    ZTLOG("num:%d", num);
    if (scrollView->isDragging()) segmentViewCtrl->selectNum(num);
}
