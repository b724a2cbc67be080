#include "app/discuss/view/DiscussListViewController.h"

#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"

using pf::ui::Rect;

std::shared_ptr<DiscussListViewController> DiscussListViewController::initWithFromCourseId_andCatalogId(
    std::int64_t course, std::int64_t catalog) {
    auto list = pf::fw::makeBoard<DiscussListViewController>();
    list->courseId = course;
    list->catalogId = catalog;
    return list;
}

void DiscussListViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) buildViews();
}

void DiscussListViewController::buildViews() {
    if (navigationView()) navigationView()->setHidden(true);
    const Rect bounds = view()->bounds();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    mTableView = pf::ui::make<QLTableView>(bounds, pf::ui::TableViewStyle::Plain);
    mTableView->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    std::shared_ptr<QLTableView_Delegate> self(shared_from_this(), static_cast<QLTableView_Delegate*>(this));
    mTableView->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    view()->addSubview(mTableView);
    if (emptyView()) view()->bringSubviewToFront(emptyView().get());
    if (loadingView()) view()->bringSubviewToFront(loadingView().get());

    askButton = pf::ui::make<pf::ui::Button>(
        Rect{bounds.size.width - kAskButtonSize - 15, bounds.size.height - kAskButtonSize - 15, kAskButtonSize,
             kAskButtonSize});
    askButton->setBackgroundImage(pf::ui::Image::named(CommonData::chgResourceName("course_note_add")));
    askButton->setBackgroundImage(pf::ui::Image::named(CommonData::chgResourceName("course_note_add_h")),
                                  pf::ui::ControlStateHighlighted);
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    askButton->addTarget(
        this,
        [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
            if (!weak.lock()) return;
            if (auto owner = delegate.lock()) owner->askQuestion();
        },
        pf::ui::ControlEventTouchUpInside);
    view()->addSubview(askButton);
}

void DiscussListViewController::deSelectAnimation() {
    if (!mTableView) return;
    if (auto selected = mTableView->indexPathForSelectedRow()) mTableView->deselectRowAtIndexPath(*selected, true);
}

void DiscussListViewController::myscrollViewDidScroll(pf::ui::ScrollView* scrollView) {
    if (auto owner = delegate.lock()) owner->scrollHeaderView(scrollView);
}
