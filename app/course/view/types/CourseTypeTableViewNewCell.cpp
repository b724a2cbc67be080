/*
 * Shows course types as headings with their children as buttons, three to a row, in a table nested
 * inside this cell. setTypeList makes that table, sizes it with getHeightOfCellWithInfo and loads
 * it; the data source methods then read mTypeList, one section a type, and typeButton makes each
 * button. A press goes to report, which finds the inner row of the button and passes its index
 * path and column to the delegate.
 */
#include "app/course/view/types/CourseTypeTableViewNewCell.h"

#include "app/screen/util/StyledImage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Font;
using pf::ui::Rect;

namespace {

constexpr double kButtonGap = 15;
constexpr double kButtonHeight = 21;
constexpr double kDotSize = 5;

double screenWidth() { return pf::ui::mainScreenBounds().size.width; }

// Rounds up to whole rows: 0 children give 0, 3 give 1, and 4 give (4 + 2) / 3 = 2.
int rowsOf(std::size_t children) { return static_cast<int>((children + 2) / 3); }

}  // namespace

std::vector<std::shared_ptr<CourseTypeNewEntity>> CourseTypeTableViewNewCell::childrenOf(const CourseNewTypeEntity& type) {
    std::vector<std::shared_ptr<CourseTypeNewEntity>> children;
    // Missing Children count as none, and entries that are no CourseTypeNewEntity are left out, so
    // row and column positions count only the records kept.
    for (const auto& child : type.Children.value_or(pf::fw::ObjectList{}))
        if (auto record = child.as<CourseTypeNewEntity>()) children.push_back(record);
    return children;
}

// Adds a heading and its rows for each type: one with 4 children and one with none need two
// headings and two rows. Null types add nothing.
double CourseTypeTableViewNewCell::getHeightOfCellWithInfo(const Types& types) {
    double height = 0;
    for (const auto& type : types)
        if (type) height += kHeadingHeight + kRowHeight * rowsOf(childrenOf(*type).size());
    return height;
}

void CourseTypeTableViewNewCell::setTypeList(const Types& types) {
    // Without this a second call would leave the earlier table lying under the new one.
    if (typeTableView) typeTableView->removeFromSuperview();
    typeTableView = pf::ui::make<pf::ui::TableView>(Rect(), pf::ui::TableViewStyle::Plain);
    auto self = std::dynamic_pointer_cast<CourseTypeTableViewNewCell>(shared());
    typeTableView->setDataSource(std::weak_ptr<pf::ui::TableViewDataSource>(self));
    typeTableView->setDelegate(std::weak_ptr<pf::ui::TableViewDelegate>(self));
    // The inner table does not scroll, so its frame below takes the full height worked out from
    // the types.
    typeTableView->scrollEnabled = false;
    typeTableView->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
    addSubview(typeTableView);
    typeTableView->setFrame(Rect(0, 0, screenWidth(), getHeightOfCellWithInfo(types)));
    // Must come before reloadData, since the data source methods answer from mTypeList.
    mTypeList = types;
    typeTableView->reloadData();
}

int CourseTypeTableViewNewCell::numberOfSectionsInTableView(pf::ui::TableView*) {
    return static_cast<int>(mTypeList.size());
}

int CourseTypeTableViewNewCell::tableView_numberOfRowsInSection(pf::ui::TableView*, int s) {
    if (s < 0 || s >= static_cast<int>(mTypeList.size()) || !mTypeList[s]) return 0;
    return rowsOf(childrenOf(*mTypeList[s]).size());
}

std::shared_ptr<pf::ui::View> CourseTypeTableViewNewCell::tableView_viewForHeaderInSection(pf::ui::TableView*, int s) {
    const double width = bounds().size.width;
    auto heading = pf::ui::make<pf::ui::View>(Rect(0, 0, width, kHeadingHeight));
    heading->setBackgroundColor(Color::whiteColor());
    auto title = pf::ui::make<pf::ui::Label>(Rect(15, 0, width - 15, kHeadingHeight));
    title->setText(s < static_cast<int>(mTypeList.size()) && mTypeList[s] ? mTypeList[s]->Title.value_or("") : "");
    title->textColor = Color::black();
    title->setFont(Font::systemFont(18));
    heading->addSubview(title);
    auto rule = pf::ui::make<pf::ui::View>(Rect(15, 35, width - 15, 1));
    rule->setBackgroundColor(Color::hex(0xEDEDED));
    heading->addSubview(rule);
    return heading;
}

std::shared_ptr<pf::ui::Button> CourseTypeTableViewNewCell::typeButton(const CourseTypeNewEntity& type, int column) {
    // 60 is four gaps of 15, one at each end and two between: at 375 wide a button gets (375 - 60)
    // / 3 = 105, and the columns start at 15, 135 and 255.
    const double width = (bounds().size.width - 60) / 3;
    auto button = pf::ui::make<pf::ui::Button>(Rect(kButtonGap + column * (width + kButtonGap), 4, width, kButtonHeight));
    button->tag = column;
    button->setTitle(type.Title);
    button->setTitleColor(Color::hex(0x777777));
    button->setTitleColor(Color::hex(0xF33041), pf::ui::ControlStateHighlighted);
    // Screens up to 320 wide get the smaller font, as their columns are narrower.
    button->titleLabel().setFont(Font::systemFont(screenWidth() > 320 ? 15 : 12));
    button->contentHorizontalAlignment = pf::ui::ContentHorizontalAlignment::Left;
    // The title starts at 15 to clear the dot, which takes up 5 to 10.
    button->setContentEdgeInsets({0, 15, 0, 0});
    auto dot = pf::ui::make<pf::ui::ImageView>(Rect(5, (kButtonHeight - kDotSize) / 2, kDotSize, kDotSize));
    dot->setImage(pf::ui::Image::named("course_type_dot"));
    dot->contentMode = pf::ui::ContentMode::ScaleAspectFit;
    // Touches on the dot have to reach the button under it.
    dot->userInteractionEnabled = false;
    button->addSubview(dot);
    using Action = void (CourseTypeTableViewNewCell::*)(pf::ui::Control&);
    // Indexed by column, which must therefore be 0, 1 or 2.
    const Action actions[] = {&CourseTypeTableViewNewCell::onleftButtonPressed,
                              &CourseTypeTableViewNewCell::onMidButtonPressed,
                              &CourseTypeTableViewNewCell::onRightButtonPressed};
    // The action holds the cell weakly, so a button does not keep alive the cell that contains it.
    std::weak_ptr<CourseTypeTableViewNewCell> weak = std::dynamic_pointer_cast<CourseTypeTableViewNewCell>(shared());
    button->addTarget(this, [weak, action = actions[column]](pf::ui::Control& sender, pf::ui::ControlEvent) {
        if (auto self = weak.lock()) ((*self).*action)(sender);
    }, pf::ui::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<pf::ui::TableViewCell> CourseTypeTableViewNewCell::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    // A new cell for each request instead of a reused one, so buttons of an earlier row cannot
    // pile up in it.
    auto cell = pf::ui::make<pf::ui::TableViewCell>(pf::ui::TableViewCellStyle::Default, std::string(kDetailIdentifier));
    cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    cell->setFrame(Rect(0, 0, table->bounds().size.width, kRowHeight));
    if (path.section < 0 || path.section >= static_cast<int>(mTypeList.size()) || !mTypeList[path.section]) return cell;
    const auto children = childrenOf(*mTypeList[path.section]);
    for (int column = 0; column < 3; ++column) {
        // Row 1, column 2 is child 5; with only five children, 0 to 4, that place stays empty.
        const std::size_t index = static_cast<std::size_t>(path.row) * 3 + static_cast<std::size_t>(column);
        if (index < children.size() && children[index]) cell->contentView()->addSubview(typeButton(*children[index], column));
    }
    return cell;
}

void CourseTypeTableViewNewCell::report(pf::ui::Control& sender, int tag) {
    // Climbs from the button to the nearest table cell, which is the row of the inner table and
    // not this outer cell.
    pf::ui::View* view = sender.superview();
    while (view && !dynamic_cast<pf::ui::TableViewCell*>(view)) view = view->superview();
    auto* row = dynamic_cast<pf::ui::TableViewCell*>(view);
    auto path = row && typeTableView ? typeTableView->indexPathForCell(row) : std::nullopt;
    // Without an inner row there is no position to report, so the press is dropped.
    if (!path) return;
    // A section other than 0 set on this cell replaces the inner one; with 0 the inner section
    // stays. Row and tag still give the child as row * 3 + tag, so row 1 with tag 2 is child 5.
    if (section != 0) path->section = static_cast<int>(section);
    if (auto d = delegate.lock()) d->onButtonPress(*path, tag);
}
