/*
 * Shows the pages as table rows and reports the one tapped. The layout builder creates the view
 * and its table, awakeFromNib makes the view the table's delegate and data source, and the caller
 * then supplies page and count through setSelectIndex_count. The table reads selectIndex and
 * pageCount whenever it asks for rows, so a change to either shows after a reload. A tap updates
 * the selection first and then tells the delegate.
 */
#include "app/player/overlay/VMLectureIndexSelectView.h"

#include "platform/foundation/Format.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/TableViewCell.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

const char* const kCellIdentifier = "CellIdentifier";
constexpr int kLineTag = 10;

// Registered below under kLayout, which is the name loadFromLayout asks for. The table fills the
// picker and follows its size.
void buildPicker(pf::ui::LayoutLoad& load) {
    auto picker = load.make<VMLectureIndexSelectView>(Rect(0, 0, 142, 320));
    auto table = load.make<pf::ui::TableView>(Rect(0, 0, 142, 320));
    table->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    picker->addSubview(table);
    // The outlet has to be locked before use, so the methods here return early when there is no
    // table; the picker holds the table as its subview.
    picker->tableView = table;
    load.addTopLevel(picker);
}

PF_REGISTER_LAYOUT(VMLectureIndexSelectView::kLayout, buildPicker);

}  // namespace

std::shared_ptr<VMLectureIndexSelectView> VMLectureIndexSelectView::loadFromLayout() {
    auto objects = pf::ui::LayoutRegistry::shared().load(kLayout);
    // Gives null when the layout yields no object or its first one is of another class.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<VMLectureIndexSelectView>(objects.front());
}

void VMLectureIndexSelectView::awakeFromNib() {
    setBackgroundColor(Color::hex(0x111111, 0.8));
    auto table = tableView.lock();
    if (!table) return;
    table->setBackgroundColor(Color::clear());
    // Both protocol pointers share ownership with the view itself and are handed over as weak
    // ones, so the table does not keep its own picker alive.
    table->setDelegate(as<pf::ui::TableViewDelegate>());
    table->setDataSource(as<pf::ui::TableViewDataSource>());
    table->separatorStyle = pf::ui::TableViewCellSeparatorStyle::None;
}

void VMLectureIndexSelectView::setSelectIndex_count(std::int64_t index, std::int64_t count) {
    selectIndex = index;
    pageCount = count;
    auto table = tableView.lock();
    if (!table) return;
    table->reloadData();
    // The rows are reloaded even when the index is out of range, but there is no row to scroll to.
    // This also covers an empty list: with count 0, index 0 stops here.
    if (index < 0 || index >= count) return;
    table->selectRowAtIndexPath(pf::ui::IndexPath{0, static_cast<int>(index)}, false, pf::ui::TableViewScrollPosition::Middle);
}

void VMLectureIndexSelectView::keepRowsBelow(double top) {
    auto table = tableView.lock();
    if (!table) return;
    table->setContentInset({top, 0, 0, 0});
    // The inset leaves room above the first row, and the negative offset scrolls that room into
    // view: with top 64, the first page starts 64 points down.
    table->setContentOffset({0, -top});
    // Reloads and brings the selected page back to the middle, since the offset just set has moved
    // the list to its start.
    setSelectIndex_count(selectIndex, pageCount);
}

int VMLectureIndexSelectView::tableView_numberOfRowsInSection(pf::ui::TableView*, int) {
    return static_cast<int>(pageCount);
}

std::optional<double> VMLectureIndexSelectView::tableView_heightForRowAtIndexPath(pf::ui::TableView*,
                                                                                 const pf::ui::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<pf::ui::TableViewCell> VMLectureIndexSelectView::tableView_cellForRowAtIndexPath(
    pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    auto cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    // What is the same for each row is set once, when the cell is created; the text and colour
    // below are set again on every use, because a reused cell still carries those of its former
    // row.
    if (!cell) {
        cell = std::make_shared<pf::ui::TableViewCell>(pf::ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->setBackgroundColor(Color::clear());
        // The table draws no highlight of its own; the text colour alone marks the chosen page.
        cell->selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
        // A hairline near the bottom of the 44-point row, from 10 points in to the table's right
        // edge: 132 wide in a table of 142. The width is taken when the cell is made.
        auto line = pf::ui::make<pf::ui::View>(Rect(10, 43, table->frame().width() - 10, 0.5));
        line->tag = kLineTag;
        line->setBackgroundColor(Color::hex(0x27292D));
        cell->contentView()->addSubview(line);
    }
    auto label = cell->textLabel();
    // Rows count from 0 and pages from 1, so row 0 reads as page 1.
    label->setText(pf::format("第 %d 页", path.row + 1));
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setFont(pf::ui::Font::systemFont(14));
    label->textColor = path.row == selectIndex ? Color::hex(0xFF8D14) : Color::whiteColor();
    return cell;
}

void VMLectureIndexSelectView::tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) {
    selectIndex = path.row;
    // Repaints the old and the new row, as the colour is decided when a cell is filled.
    if (table) table->reloadData();
    auto to = delegate.lock();
    // The delegate gets the row from 0, not the page number shown, and is called only if it says
    // that it answers.
    if (to && to->answersIndexSelectView()) to->indexSelectView_selectIndex(*this, path.row);
}

std::shared_ptr<pf::ui::View> VMLectureIndexSelectView::tableView_viewForFooterInSection(pf::ui::TableView*, int) {
    return pf::ui::make<pf::ui::View>(Rect{});
}
