/*
 * Watches a scroll view's content offset and turns arrival at the bottom into a single page
 * request. The owner takes part through two callbacks: beginRefreshingBlock starts the load and
 * isLoadingFinishBlock tells whether anything is left. After a load the owner calls endRefreshing,
 * or no further page is requested.
 */
#include "app/screen/refresh/NoMoreFooterView.h"

#include "platform/ui/MainScreen.h"
#include "platform/ui/TableView.h"

std::shared_ptr<NoMoreFooterView> NoMoreFooterView::createFooter() {
    return pf::ui::make<NoMoreFooterView>(pf::ui::Rect(0, 0, pf::ui::mainScreenBounds().width(), kHeight));
}

NoMoreFooterView::NoMoreFooterView(pf::ui::Rect frame) : Label(frame) {
    setText("正在加载");
    textColor = pf::ui::Color::rgb255(178, 178, 178);
    setFont(pf::ui::Font::systemFont(15));
    setBackgroundColor(pf::ui::Color::clear());
    textAlignment = pf::ui::TextAlignment::Center;
}

// The observer's callback captures this, so it has to be removed before the object goes.
NoMoreFooterView::~NoMoreFooterView() { stopObserving(); }

void NoMoreFooterView::stopObserving() {
    if (auto sv = scrollView()) sv->removeObserver(this);
}

void NoMoreFooterView::setScrollView(const std::shared_ptr<pf::ui::ScrollView>& scrollView) {
    stopObserving();
    scrollView_ = scrollView;
    if (!scrollView) return;
    scrollView->addObserver(this, "contentOffset",
                            [this](pf::ui::ScrollView&, const std::string&) { scrollViewContentOffsetDidChange(); });
}

void NoMoreFooterView::scrollViewContentOffsetDidChange() {
    auto sv = scrollView();
    if (!sv) return;
    double frameHeight = sv->frame().size.height;
    double content = sv->contentSize().height;
    // With content 1000 high in a frame of 600, offsets below 400 return here and 400 or more goes
    // on. Content that fits the frame never asks for a page.
    if (content <= frameHeight || frameHeight + sv->contentOffset().y < content) return;
    if (auto* table = dynamic_cast<pf::ui::TableView*>(sv.get())) {
        auto current = table->tableFooterView();
        // Only an absent footer or a plain View is replaced. Once installed, this label reports
        // its own class name and is not installed again.
        if (!current || current->className() == "View") table->setTableFooterView(std::static_pointer_cast<View>(shared()));
    }
    settingRefresh();
    loadingNextPage();
}

// Without a callback the list counts as unfinished.
bool NoMoreFooterView::isLoadingFinish() { return isLoadingFinishBlock && isLoadingFinishBlock(*this); }

void NoMoreFooterView::settingRefresh() { setText(isLoadingFinish() ? "没有更多了" : "正在加载"); }

void NoMoreFooterView::loadingNextPage() {
    if (isLoadingNextPage) return;
    // Set before the callback, so that an owner calling endRefreshing from inside it leaves the
    // guard free.
    isLoadingNextPage = true;
    if (beginRefreshingBlock) beginRefreshingBlock(*this);
}

void NoMoreFooterView::endRefreshing() {
    isLoadingNextPage = false;
    if (isLoadingFinish()) isLoadingNextPage = true;
}
