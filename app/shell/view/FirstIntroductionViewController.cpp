/*
 * Builds a horizontally paged scroll view with three full-size pictures, each with a title and a
 * line of text, and a page control that follows it. The CreateViews signal prepares the views and
 * texts and then calls setUpPage(), which adds the pages and the start button. Swiping updates the
 * page control and tapping the page control scrolls the view. The start button hands over to
 * LoadConfig, which pushes the next screen.
 */
#include "app/shell/view/FirstIntroductionViewController.h"

#include <cmath>

#include "app/shell/ImageLaunch.h"
#include "app/shell/view/LoadConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

void FirstIntroductionViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::WillAppear) {
        setLeftPanPopCtrlEnabled(false);
        if (auto* navigation = navigationController()) navigation->interactivePopGestureEnabled = false;
    }
    // Only CreateViews goes further; the views below are built once, and setUpPage() relies on the
    // scroll view, page control, pictures and texts all being there.
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    setLeftPanPopCtrlEnabled(false);
    navigationView()->setHidden(true);
    const Rect bounds = view()->bounds();
    scrollView = pf::ui::make<pf::ui::ScrollView>(Rect(0, 0, bounds.size.width, bounds.size.height));
    pageControl = pf::ui::make<pf::ui::PageControl>(Rect(0, bounds.size.height - 40, bounds.size.width, 10));
    // The number is added to the prefix, so the second page uses "login_introduction_2", or
    // "login_introduction_iphone4_2" on the small screen.
    const char* prefix = ImageLaunch::isDeviceiPhone4() ? "login_introduction_iphone4_" : "login_introduction_";
    images.clear();
    for (int i = 1; i <= 3; ++i) images.push_back(pf::ui::Image::named(prefix + std::to_string(i)));
    // One index picks the picture, title and text of a page, so all three lists need the same
    // length.
    guideTitles = {"权威学习资源", "离线观看", "轻松同步"};
    guideContents = {"学习多样化、课程微型化、过程游戏化", "课程下载本地、学习方便省流量", "学习记录云同步，多端数据轻松共享"};
    view()->addSubview(scrollView);
    view()->addSubview(pageControl);
    view()->setBackgroundColor(pf::ui::Color::clear());
    setUpPage();
}

void FirstIntroductionViewController::setUpPage() {
    // Needs the screen to be owned by a shared_ptr already, which is why this cannot run from the
    // constructor. The scroll view gets only a weak reference and does not keep the screen alive.
    auto self = std::dynamic_pointer_cast<FirstIntroductionViewController>(shared_from_this());
    scrollView->setDelegate(std::weak_ptr<pf::ui::ScrollViewDelegate>(self));
    scrollView->setBackgroundColor(pf::ui::Color::whiteColor());
    scrollView->canCancelContentTouches = false;
    scrollView->indicatorStyle = pf::ui::ScrollIndicatorStyle::White;
    scrollView->setClipsToBounds(true);
    scrollView->scrollEnabled = true;
    scrollView->pagingEnabled = true;
    scrollView->directionalLockEnabled = false;
    scrollView->bounces = false;
    scrollView->alwaysBounceHorizontal = scrollView->alwaysBounceVertical = false;
    scrollView->showsHorizontalScrollIndicator = scrollView->showsVerticalScrollIndicator = false;
    // x is the left edge of the next page and ends as the content width. With a width of 320 the
    // pages start at 0, 320 and 640, and the content is 960 wide.
    double x = 0;
    for (std::size_t i = 0; i < images.size(); ++i) {
        addPage(i, x);
        x += std::floor(scrollView->frame().size.width);
        // True only for the third page. A fourth page would add a second button in the same place,
        // so this test and the button's position change together with the page count.
        if (i >= 2) addBeginButton();
    }
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // The closure holds the screen weakly and checks it before using the raw pointer, so a late
    // event on a released screen does nothing.
    pageControl->addTarget(this, [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
        if (weak.lock()) changePage();
    }, pf::ui::ControlEventValueChanged);
    pageControl->setNumberOfPages(static_cast<int>(images.size()));
    pageControl->setCurrentPage(0);
    pageControl->tag = kPageControlTag;
    scrollView->setContentSize({x, scrollView->frame().size.height});
}

void FirstIntroductionViewController::addPage(std::size_t index, double x) {
    const Rect bounds = view()->bounds();
    const double w = bounds.size.width, h = bounds.size.height;
    auto page = pf::ui::make<pf::ui::ImageView>(Rect(x, 0, scrollView->frame().size.width, scrollView->frame().size.height));
    page->setImage(images[index]);
    page->contentMode = pf::ui::ContentMode::ScaleToFill;
    auto title = pf::ui::make<pf::ui::Label>(Rect(0, 0, w, 30));
    title->textAlignment = pf::ui::TextAlignment::Center;
    title->textColor = pf::ui::Color::whiteColor();
    title->setFont(pf::ui::Font::systemFont(30));
    title->setText(guideTitles[index]);
    // The centre is set before the text below is placed, because that text takes its top from the
    // title's final frame. With a height of 568 the title's centre is at 388 and its bottom at
    // 403, so the text starts at 414.
    title->setCenter({w / 2, ImageLaunch::isDeviceiPhone4() ? h - 157 : h - 180});
    auto content = pf::ui::make<pf::ui::Label>(Rect(0, title->frame().maxY() + 11, w, 15));
    content->textAlignment = pf::ui::TextAlignment::Center;
    content->textColor = pf::ui::Color::whiteColor();
    content->setFont(pf::ui::Font::systemFont(14));
    content->setText(guideContents[index]);
    content->setCenter({w / 2, content->center().y});
    scrollView->addSubview(page);
    // The labels belong to the page, not the scroll view, so their x counts from the page's left
    // edge and they move with it.
    page->addSubview(title);
    page->addSubview(content);
}

void FirstIntroductionViewController::addBeginButton() {
    const Rect bounds = view()->bounds();
    const bool small = ImageLaunch::isDeviceiPhone4();
    const double screenHeight = pf::ui::mainScreenBounds().size.height;
    auto button = pf::ui::make<pf::ui::Button>(small ? Rect(0, screenHeight - 95, 160, 40)
                                                     : Rect(0, bounds.size.height - 100, 180, 40));
    // The middle of the third page in scroll view coordinates: with a width of 320 this is 800,
    // halfway between 640 and 960.
    button->setCenter({bounds.size.width * 2.5, button->center().y});
    button->setBackgroundColor(pf::ui::Color::clear());
    button->layer().cornerRadius = 5;
    button->layer().borderWidth = 1;
    button->layer().borderColor = pf::ui::Color::whiteColor();
    button->setTitle(std::string("开始体验"));
    button->setTitleColor(pf::ui::Color::whiteColor());
    button->titleLabel().setFont(pf::ui::Font::systemFont(17));
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    button->addTarget(this, [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
        if (weak.lock()) beginBtnPress();
    }, pf::ui::ControlEventTouchUpInside);
    scrollView->addSubview(button);
}

void FirstIntroductionViewController::beginBtnPress() { LoadConfig::loadConfig(this); }

// Runs after a tap on the page control, which has already moved to its new page. Page 2 at a width
// of 320 scrolls to x 640, with animation.
void FirstIntroductionViewController::changePage() {
    const auto size = scrollView->frame().size;
    scrollView->scrollRectToVisible(Rect(pageControl->currentPage() * size.width, 0, size.width, size.height), true);
}

void FirstIntroductionViewController::scrollViewDidEndDecelerating(pf::ui::ScrollView*) {
    const double width = scrollView->frame().size.width;
    // Rounds the offset to the nearest page. With a width of 320, offset 0 gives floor(-0.5) + 1 =
    // 0, offset 320 gives floor(0.5) + 1 = 1, and 640 gives 2.
    pageControl->setCurrentPage(static_cast<int>(std::floor((scrollView->contentOffset().x - width / 2) / width) + 1));
}
