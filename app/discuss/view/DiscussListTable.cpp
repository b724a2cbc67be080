#include "app/discuss/view/DiscussListTable.h"

#include "app/screen/controller/QLBackgroundView.h"

namespace discuss {

std::shared_ptr<QLTableView> addListTable(NewRefreshViewController& screen) {
    const double top = navigationBarHeight();
    const pf::ui::Rect bounds = screen.view()->bounds();
    auto table = pf::ui::make<QLTableView>(pf::ui::Rect{0, top, bounds.size.width, bounds.size.height - top},
                                           pf::ui::TableViewStyle::Plain);
    auto self = screen.refreshCtrlRef();
    table->set_delegate_dataSourceDelegate_Delegate_RefreshCtrl(self, self, self);
    table->setAutoRefreshHeader_footer(true, false);
    table->separatorColor = pf::ui::Color::clear();
    table->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    screen.view()->addSubview(table);
    screen.setRefreshTableView(table);
    if (screen.loadingView()) screen.view()->bringSubviewToFront(screen.loadingView().get());
    return table;
}

}  // namespace discuss
