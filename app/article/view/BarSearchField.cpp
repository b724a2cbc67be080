/*
 * Adds a keyword field to a screen's bar and handles the two ways a keyword is settled, typed or
 * picked from the recent ones. The functions hold no state: screen, field and history table come
 * from the caller, which also runs the search with the keyword that submit returns.
 */
#include "app/article/view/BarSearchField.h"

#include "app/screen/util/StyledImage.h"
#include "platform/ui/Keyboard.h"

namespace bar_search {

std::shared_ptr<pf::ui::SearchBar> addSearchField(BaseViewController& screen, double width,
                                                  std::shared_ptr<pf::ui::SearchBarDelegate> delegate) {
    auto& bar = *screen.navigationView();
    const auto& back = *bar.m_leftBtn();
    const pf::ui::Rect button = back.frame();
    auto field = pf::ui::make<pf::ui::SearchBar>(pf::ui::Rect(button.origin.x + button.size.width, 0, width, 28));
    field->setBackgroundColor(pf::ui::Color::clear());
    // The frame above gives y as 0; this moves the field level with the back button and leaves its
    // x alone.
    field->setCenter({field->center().x, back.center().y});
    field->setPlaceholder("请输入关键字");
    const auto tint = pf::ui::Color::patternImage(styledBundleImage(std::string("nav_bg_blue")));
    field->tintColor = tint;
    field->barTintColor = tint;
    field->translucent = false;
    field->setDelegate(std::move(delegate));
    bar.addSubview(field);
    return field;
}

std::string submit(BaseViewController& screen, pf::ui::SearchBar& field, SearchHistoryTable& history,
                   const std::string& historyKey) {
    history.setHidden(true);
    pf::ui::endEditing(*screen.view());
    std::string keyword = field.text();
    history.fillSearchHistory(keyword, historyKey);
    // Hidden a second time after recording, so the table ends hidden whatever the fill did to it.
    history.setHidden(true);
    return keyword;
}

void pick(pf::ui::SearchBar& field, SearchHistoryTable& history, const std::string& keyword) {
    field.setText(keyword);
    history.setHidden(true);
}

}  // namespace bar_search
