/*
 * Builds the row in code and registers it as a layout, which cellWithReuseIdentifier loads and
 * then styles through initUI. The content sits in a container beside a selection mark that starts
 * hidden; setSelectMode slides the container aside to uncover the mark, and setSelectStatus swaps
 * the mark's image.
 */
#include "app/download/view/DownloadFinishCell.h"

#include "app/download/view/DownloadImages.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRegistry.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr double kWidth = 320;

using download_images::mapped;

// Every view must be assigned to its cell field here, because initUI uses those fields without
// null checks.
void buildLayout(pf::ui::LayoutLoad& load) {
    auto cell = load.make<DownloadFinishCell>();
    double height = DownloadFinishCell::heightOfCell();
    cell->setFrame({0, 0, kWidth, height});
    auto select = load.make<pf::ui::ImageView>(Rect{12, 20, 20, 20});
    auto container = load.make<pf::ui::View>(Rect{0, 0, kWidth, height});
    auto title = load.make<pf::ui::Label>(Rect{15, 12, kWidth - 56, 20});
    auto subtitle = load.make<pf::ui::Label>(Rect{15, 34, 200, 16});
    // Leaves 10 points to the right of the 21-point icon (320 - 31 + 21 = 310); the flexible left
    // margin keeps that gap when the container's width changes.
    auto type = load.make<pf::ui::ImageView>(Rect{kWidth - 31, (height - 21) / 2, 21, 21});
    type->autoresizingMask = pf::ui::FlexibleLeftMargin;
    auto separator = load.make<pf::ui::ImageView>(Rect{0, height - 1, kWidth, 1});
    separator->autoresizingMask = pf::ui::FlexibleWidth;
    for (const auto& v : std::initializer_list<std::shared_ptr<pf::ui::View>>{title, subtitle, type, separator})
        container->addSubview(v);
    cell->contentView()->addSubview(select);
    cell->contentView()->addSubview(container);
    cell->containerView = container;
    cell->selectImageView = select;
    cell->titleLab = title;
    cell->subTitleLabel = subtitle;
    cell->resourceTypeImageView = type;
    cell->separatorImageView = separator;
    load.addTopLevel(cell);
}

PF_REGISTER_LAYOUT(DownloadFinishCell::kLayout, buildLayout);

}  // namespace

// The identifier is not used: each call loads a new cell. Returns null when the layout yields
// nothing or its last object is of another type.
std::shared_ptr<DownloadFinishCell> DownloadFinishCell::cellWithReuseIdentifier(const std::string&) {
    auto objects = pf::ui::LayoutRegistry::shared().load(kLayout);
    auto cell = objects.empty() ? nullptr : std::dynamic_pointer_cast<DownloadFinishCell>(objects.back());
    if (cell) cell->initUI();
    return cell;
}

void DownloadFinishCell::initUI() {
    containerView->setBackgroundColor(Color::clear());
    setBackgroundColor(Color::clear());
    titleLab->setFont(pf::ui::Font::systemFont(14));
    titleLab->setBackgroundColor(Color::clear());
    titleLab->textColor = Color::black();
    subTitleLabel->setFont(pf::ui::Font::systemFont(11));
    subTitleLabel->setBackgroundColor(Color::clear());
    subTitleLabel->textColor = Color::hex(0x999999);
    selectImageView->setImage(mapped("download_select"));
    selectImageView->setHidden(true);
    separatorImageView->setImage(download_images::stretched(mapped("separator")));
    Rect f = separatorImageView->frame();
    separatorImageView->setFrame({f.x(), f.y(), f.width(), 1});
    auto selected = pf::ui::make<pf::ui::View>(Rect{0, 0, bounds().width(), bounds().height()});
    selected->setBackgroundColor(Color::hex(0xE4E4E4));
    setSelectedBackgroundView(selected);
}

// The mark spans 12 to 32, so a shift of 40 clears it. The width shrinks by the same amount to
// hold the right edge still: in a 320-wide cell the container goes from 0 and 320 to 40 and 280.
void DownloadFinishCell::setSelectMode(bool selectMode) {
    selectImageView->setHidden(!selectMode);
    double x = selectMode ? 40 : 0;
    Rect f = containerView->frame();
    containerView->setFrame({x, f.y(), bounds().width() - x, f.height()});
}

// 2 is selected and 1 is not; any other value keeps the current image. Whether the mark is visible
// is left to setSelectMode.
void DownloadFinishCell::setSelectStatus(int selectStatus) {
    if (selectStatus == 2)
        selectImageView->setImage(mapped("download_select_hover.png"));
    else if (selectStatus == 1)
        selectImageView->setImage(mapped("download_select.png"));
}
