#pragma once
// The keyword field of the article searches: in the screen's own bar, from the back button's right
// edge, 28 high and centred on the button, "请输入关键字", tinted with a pattern of the style's
// "nav_bg_blue". The caller gives the width and makes it first responder when it wants. Beside it,
// the two steps the article searches take with their recent keywords.
#include <memory>
#include <string>

#include "app/course/view/search/SearchHistoryTable.h"

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/SearchBar.h"

namespace bar_search {

std::shared_ptr<pf::ui::SearchBar> addSearchField(BaseViewController& screen, double width,
                                                  std::shared_ptr<pf::ui::SearchBarDelegate> delegate);

// The keyboard's search key: the recent keywords hidden, editing ended, the text taken as typed
// and recorded under `historyKey` (recorded first, so an offline search is kept too). Answers it.
std::string submit(BaseViewController& screen, pf::ui::SearchBar& field, SearchHistoryTable& history,
                   const std::string& historyKey);
// A recent keyword tapped: into the field, the recent keywords hidden.
void pick(pf::ui::SearchBar& field, SearchHistoryTable& history, const std::string& keyword);

}  // namespace bar_search
