#pragma once
// The keyword field of the article searches: in the screen's own bar, from the back button's right
// edge, 28 high and centred on the button, "请输入关键字", tinted with a pattern of the style's
// "nav_bg_blue". The caller gives the width and makes it first responder when it wants.
#include <memory>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/SearchBar.h"

namespace bar_search {

std::shared_ptr<pf::ui::SearchBar> addSearchField(BaseViewController& screen, double width,
                                                  std::shared_ptr<pf::ui::SearchBarDelegate> delegate);

}  // namespace bar_search
