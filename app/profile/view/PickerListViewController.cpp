/*
 * Turns a subclass's row count, texts and marks into a working list screen and sends its result
 * out as a notification. The subclass dresses the screen and then places the table, which asks
 * back through this object for its rows. Whatever rowCount() and rowText() read therefore has to
 * be filled before placeTable() runs.
 */
#include "app/profile/view/PickerListViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

std::shared_ptr<pf::ui::TableViewCell> PickerListViewController::tableView_cellForRowAtIndexPath(
    pf::ui::TableView*, const pf::ui::IndexPath& path) {
    auto cell = pf::ui::make<pf::ui::TableViewCell>();
    cell->setBackgroundColor(pf::ui::Color::clear());
    auto selected = pf::ui::make<pf::ui::View>();
    selected->setBackgroundColor(pf::ui::Color::hex(0xE4E4E4));
    cell->setSelectedBackgroundView(selected);
    auto label = pf::ui::make<pf::ui::Label>(pf::ui::Rect(15, 0, labelWidth(), kRowHeight));
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setText(rowText(path.row));
    label->textColor = pf::ui::Color::hex(0x333333);
    label->setFont(pf::ui::Font::systemFont(17));
    cell->contentView()->addSubview(label);
    if (rowDisclosure(path.row)) cell->accessoryType = pf::ui::TableViewCellAccessoryType::DisclosureIndicator;
    return cell;
}

void PickerListViewController::dressScreen(const std::optional<std::string>& title,
                                           const std::optional<std::string>& backTitle) {
    navigationView()->setTitle(title, std::nullopt);
    navigationView()->setLeftBtnTitle(backTitle, std::string("nav_back"), std::string("nav_back_hover"), 1);
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
}

double PickerListViewController::top() const { return navigationView()->frame().size.height; }

// The height is used as given, so the caller has to keep it within the view; the area levels cap
// it at the view's height less top().
void PickerListViewController::placeTable(std::shared_ptr<pf::ui::TableView> table, double height) {
    tableView = std::move(table);
    tableView->setFrame(pf::ui::Rect(0, top(), view()->bounds().size.width, height));
    // The cast recovers the type that carries both table interfaces. It needs the screen to be
    // owned by a shared_ptr already, so this can't be called from a constructor.
    auto self = std::dynamic_pointer_cast<PickerListViewController>(shared_from_this());
    tableView->setDataSource(self);
    tableView->setDelegate(self);
    view()->addSubview(tableView);
    tableView->reloadData();
}

void PickerListViewController::postResult(const std::string& name, pf::Value userInfo) {
    pf::NotificationCenter::defaultCenter().post(name, nullptr, std::move(userInfo));
}
