/*
 * Sets up the two views a paged topic screen shows in turn, its table and its empty view, and
 * leaves both wired to the screen passed in. The screen's own view and, for the second function,
 * its empty view must already exist.
 */
#include "app/discuss/view/DiscussListTable.h"

#include "app/screen/controller/QLBackgroundView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace discuss {

std::shared_ptr<QLTableView> addListTable(NewRefreshViewController& screen) {
    const double top = navigationBarHeight();
    const pf::ui::Rect bounds = screen.view()->bounds();
    // The height loses what the bar takes: in a view 667 high under a bar of 64, the table starts
    // at 64 and is 603 high.
    auto table = pf::ui::make<QLTableView>(pf::ui::Rect{0, top, bounds.size.width, bounds.size.height - top},
                                           pf::ui::TableViewStyle::Plain);
    auto self = screen.refreshCtrlRef();
    table->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    table->setAutoRefreshHeader_footer(true, false);
    table->separatorColor = pf::ui::Color::clear();
    table->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    screen.view()->addSubview(table);
    screen.setRefreshTableView(table);
    // The table was added last and would cover the loading view, so that view is raised again.
    if (screen.loadingView()) screen.view()->bringSubviewToFront(screen.loadingView().get());
    return table;
}

void prepareEmptyView(NewRefreshViewController& screen, const char* image, std::function<void()> onTap) {
    auto empty = screen.emptyView();
    if (!empty) return;
    empty->setEmptyImg(std::string(image), std::string("暂无帖子"), std::nullopt);
    empty->textLab()->setFont(pf::ui::Font::systemFont(15));
    empty->textLab()->textColor = pf::ui::Color::hex(0x555555);
    // The tap handler may hold a bare pointer to the screen, so it runs only while the screen is
    // still alive.
    std::weak_ptr<pf::ui::ViewController> weak = screen.weak_from_this();
    empty->addGestureRecognizer(
        std::make_shared<pf::ui::TapGestureRecognizer>(&screen, [weak, tap = std::move(onTap)](pf::ui::GestureRecognizer&) {
            if (weak.lock()) tap();
        }));
    empty->setHidden(true);
}

}  // namespace discuss
