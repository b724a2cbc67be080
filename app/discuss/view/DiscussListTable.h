#pragma once
// The paged list of the discussion screens: under the bar to the bottom of the screen's view, the
// screen as its data source, delegate and refresh controller, a pull-down header and no load-more
// footer, no separators; added to the view and made the screen's paging table. And their empty
// view: the image over "暂无帖子" in system 15, #555555, hidden, a tap asking the first page again.
#include <functional>
#include <memory>

#include "app/screen/refresh/NewRefreshViewController.h"
#include "app/screen/refresh/QLTableView.h"

namespace discuss {

std::shared_ptr<QLTableView> addListTable(NewRefreshViewController& screen);
void prepareEmptyView(NewRefreshViewController& screen, const char* image, std::function<void()> onTap);

}  // namespace discuss
