/*
 * Links a scroll view's movement to the paging hooks and looks after the footer label. The handler
 * only detects the bottom and can call loadingNextPage on many scroll events in a row, so an
 * override has to hold back repeated requests itself.
 */
#include "app/screen/refresh/ObjectNewRefresh.h"

void ObjectNewRefresh::scrollViewDidScroll(pf::ui::ScrollView* scrollView) {
    myscrollViewDidScroll(scrollView);
    if (!scrollView) return;
    double height = scrollView->frame().size.height;
    double offset = scrollView->contentOffset().y;
    double content = scrollView->contentSize().height;
    if (height + offset < content) return;
    // Content shorter than the view is at its end from offset 0, so it can ask for a page too,
    // only without a footer update.
    if (content > height) settingRefresh();
    loadingNextPage();
}

std::shared_ptr<pf::ui::Label> ObjectNewRefresh::settingFootView(pf::ui::TableView* tableView) {
    if (!tableView) return nullptr;
    auto label = pf::ui::make<pf::ui::Label>(pf::ui::Rect(0, 0, tableView->bounds().size.width, kFootViewHeight));
    label->setText(kNoMoreText);
    label->textColor = pf::ui::Color::rgb255(178, 178, 178);
    label->setFont(pf::ui::Font::systemFont(15));
    label->setBackgroundColor(pf::ui::Color::clear());
    label->textAlignment = pf::ui::TextAlignment::Center;
    tableView->setTableFooterView(label);
    return label;
}

void ObjectNewRefresh::setUITableView_footView(pf::ui::TableView* tableView, const std::shared_ptr<pf::ui::Label>&) {
    if (!tableView) return;
    auto label = std::dynamic_pointer_cast<pf::ui::Label>(tableView->tableFooterView());
    if (!label) return;
    label->setHidden(false);
    label->setText(isLoadingFinish() ? kNoMoreText : kLoadingText);
    // No value counts as visible, so a label hidden earlier, by pageFailed for one, shows again
    // unless hiddenFoot is set.
    label->setHidden(newRefreshHiddenFoot().value_or(false));
}
