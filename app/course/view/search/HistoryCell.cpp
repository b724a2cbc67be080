/*
 * Builds the row of a recent keyword once, in the constructor; fillCellData later changes only the
 * text. Positions come from the screen width at that moment and the fixed row height, so a reused
 * cell needs no new layout.
 */
#include "app/course/view/search/HistoryCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

namespace {

constexpr double kInset = 15;

// A missing image counts as size zero: the view is still made, empty, and the label placed after
// the clock starts further left.
std::shared_ptr<pf::ui::ImageView> centredImage(const char* name, double x) {
    auto image = pf::ui::Image::named(name);
    const auto size = image ? image->size() : pf::ui::Size{};
    auto view = pf::ui::make<pf::ui::ImageView>(Rect(x, (HistoryCell::kHeight - size.height) / 2, size.width, size.height));
    view->setImage(image);
    return view;
}

}  // namespace

HistoryCell::HistoryCell() : TableViewCell(pf::ui::TableViewCellStyle::Default, kReuseIdentifier) {
    const double width = pf::ui::mainScreenBounds().size.width;
    setFrame(Rect(0, 0, width, kHeight));
    auto clock = centredImage("search_currentTime", kInset);
    contentView()->addSubview(clock);
    keyLab = pf::ui::make<pf::ui::Label>(Rect(clock->frame().maxX() + 6, 0, 250, kHeight));
    keyLab->textAlignment = pf::ui::TextAlignment::Left;
    keyLab->setFont(pf::ui::Font::systemFont(15));
    keyLab->textColor = pf::ui::Color::hex(0xB2B2B2);
    contentView()->addSubview(keyLab);
    auto arrow = centredImage("search_arrowRight", 0);
    // The arrow is made at x 0 first, because its width comes from the image; one 8 wide on a 375
    // wide screen then moves to 375 - 15 - 8 = 352.
    Rect frame = arrow->frame();
    frame.origin.x = width - kInset - frame.size.width;
    arrow->setFrame(frame);
    contentView()->addSubview(arrow);
    auto rule = pf::ui::make<pf::ui::View>(Rect(kInset, kHeight - 1, width - 2 * kInset, 1));
    rule->setBackgroundColor(pf::ui::Color::rgba(0, 0, 0, 0.14));
    contentView()->addSubview(rule);
}

void HistoryCell::fillCellData(const std::optional<std::string>& keyword) {
    if (keyword) keyLab->setText(*keyword);
}
