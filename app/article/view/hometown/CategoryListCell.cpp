/*
 * Builds and fills one table row for an article: cover with a season badge, title, summary, area,
 * and a right-aligned group with the read and praise counts. initWithStyle creates the cell and
 * its subviews once, and fillCellData then writes an article into those same views each time the
 * row is used. Because the counts vary in width, each fill ends in layoutStatistics, which
 * measures the new texts and places the group again from the right edge. The touch handlers all go
 * through pressed, which switches the row's grey highlight on and off.
 */
#include "app/article/view/hometown/CategoryListCell.h"

#include <cmath>

#include "app/article/view/comment/ArticlePageParts.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/service/util/StringExtension.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Rect;
using ViewFrameUtil::setCenterY;

namespace {

const Color kCategoryDark = Color::hex(0x333333);
const Color kCategoryGrey = Color::hex(0x999999);
const Color kCategoryLine = Color::rgba(0, 0, 0, 0.14);
// Used twice: for the selected background made in initSet, and for the cell's own background while
// a finger is down.
const Color kPressed = Color::hex(0xE4E4E4);
constexpr double kStatsFont = 10;

// The view takes the size of its image, so a name without an image gives a zero-sized view, and
// whatever is placed from its edge moves up against it.
std::shared_ptr<pf::ui::ImageView> icon(double x, double y, const char* name) {
    auto image = pf::ui::Image::named(name);
    const auto size = image ? image->size() : pf::ui::Size{};
    auto view = pf::ui::make<pf::ui::ImageView>(Rect{x, y, size.width, size.height});
    view->setImage(image);
    view->setBackgroundColor(Color::clear());
    return view;
}

std::shared_ptr<pf::ui::View> categoryLine(const Rect& frame) {
    auto view = pf::ui::make<pf::ui::View>(frame);
    view->setBackgroundColor(kCategoryLine);
    return view;
}

// A missing number is shown as "0", so the label is never blank.
std::string count(const std::optional<std::int64_t>& value) { return pf::format("%d", static_cast<int>(value.value_or(0))); }

double measured(const std::string& text) {
    // One line at most 100 wide; the 10-point box holds the line whatever its exact height.
    return pf::ui::TextMetrics::sizeOf(text, pf::ui::Font::systemFont(kStatsFont), {100, 0}, pf::ui::LineBreakMode::TailTruncation).width;
}

}  // namespace

CategoryListCell::CategoryListCell(std::string reuseIdentifier)
    : TableViewCell(pf::ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}

// The constructor makes no subviews; initSet does. A cell must therefore come from here before
// fillCellData may touch its labels and images.
std::shared_ptr<CategoryListCell> CategoryListCell::initWithStyle(const std::string& reuseIdentifier) {
    auto cell = pf::ui::make<CategoryListCell>(reuseIdentifier);
    cell->initSet();
    return cell;
}

void CategoryListCell::initSet() {
    const double width = pf::ui::mainScreenBounds().size.width;
    auto& content = *contentView();
    contentCoverImg = pf::ui::make<pf::fw::CachingImageView>(Rect{15, 15, 110, kCoverHeight});
    contentCoverImg->setBackgroundColor(Color::clear());
    contentCoverImg->layer().cornerRadius = 4;
    contentCoverImg->setClipsToBounds(true);
    content.addSubview(contentCoverImg);
    // The badge sits inside the cover, so the cover's rounded corners clip it, and its label is
    // its child, so hiding the image hides the text too. It stays hidden until an article in
    // season is filled in.
    currentSeasonImg = icon(0, 0, "hometown_category_currentSeason");
    auto season = article_parts::plainLabel(Rect{{0, 0}, currentSeasonImg->frame().size}, 12, kCategoryDark, pf::ui::TextAlignment::Center);
    season->setText("当季");
    currentSeasonImg->addSubview(season);
    currentSeasonImg->setHidden(true);
    contentCoverImg->addSubview(currentSeasonImg);
    // The text column starts 10 points right of the cover (15 + 110 + 10 = 135) and keeps 15 free
    // at the right: on a 375-point screen it is 225 wide and ends at 360.
    title = article_parts::plainLabel(Rect{135, 15, width - 150, 18}, 15, kCategoryDark);
    content.addSubview(title);
    summary = article_parts::plainLabel(Rect{135, 43, width - 150, 54}, 12, kCategoryGrey);
    // Zero lifts the line limit, so the text wraps to as many lines as the 54-point height holds.
    summary->numberOfLines = 0;
    summary->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    content.addSubview(summary);
    auto address = icon(15, 103, "hometown_address");
    content.addSubview(address);
    areaTitle = article_parts::plainLabel(Rect{address->frame().maxX() + 4, 103, 50, 10}, kStatsFont, kCategoryGrey);
    content.addSubview(areaTitle);
    // The area label spans 103 to 113, so its middle, 108, is the line on which the whole
    // statistics row is centred.
    const double middle = areaTitle->frame().midY();
    // The x positions and widths of the five statistics views are only provisional;
    // layoutStatistics replaces them on the first fill. The icon sizes set here are kept.
    readCountImg = icon(250, 0, "hometown_readCount");
    readCountLab = article_parts::plainLabel(Rect{readCountImg->frame().maxX() + 4, 0, 10, 10}, kStatsFont, kCategoryGrey, pf::ui::TextAlignment::Right);
    verticalSepaImg = categoryLine(Rect{readCountLab->frame().maxX() + 10, 0, 0.5, 10});
    praiseImg = icon(verticalSepaImg->frame().maxX() + 10, 0, "hometown_praise_normal");
    praiseCount = article_parts::plainLabel(Rect{0, 0, 0, 10}, kStatsFont, kCategoryGrey, pf::ui::TextAlignment::Right);
    for (const auto& part : std::vector<std::shared_ptr<pf::ui::View>>{readCountImg, readCountLab, verticalSepaImg, praiseImg, praiseCount}) {
        setCenterY(part.get(), middle);
        content.addSubview(part);
    }
    content.addSubview(categoryLine(Rect{15, kHeight - 0.5, width - 15, 0.5}));
    auto selected = pf::ui::make<pf::ui::View>(bounds());
    selected->setBackgroundColor(kPressed);
    setSelectedBackgroundView(selected);
}

// A null item leaves the row as it was, including the content of an earlier article.
void CategoryListCell::fillCellData(const std::shared_ptr<ArticleItem>& item) {
    if (!item) return;
    auto placeholder = pf::ui::Image::named(CommonData::chgResourceName("hometown_cover"));
    // The image is requested by its height in pixels, the cover's height in points times the
    // screen scale.
    const int height = static_cast<int>(kCoverHeight * pf::Device::current().screenScale());
    contentCoverImg->GET(StringExtension::convertUrl(item->ContentCoverImg, 5, 0, height), true, placeholder);
    // An address that is present but empty gets the placeholder set directly.
    if (item->ContentCoverImg && item->ContentCoverImg->empty()) contentCoverImg->setImage(placeholder);
    title->setText(item->Title.value_or(""));
    summary->setText(item->Summary.value_or(""));
    areaTitle->setText(item->AreaTitle.value_or(""));
    readCountLab->setText(count(item->ReadCount));
    praiseCount->setText(count(item->PraiseCount));
    // Set on every fill, in both directions, so a reused row does not keep the badge of its
    // previous article.
    currentSeasonImg->setHidden(!item->isCurrentSeason());
    // Must follow the two count texts, since the widths are measured from what the labels hold
    // now.
    layoutStatistics();
}

// Works from right to left, each frame starting from the one just placed, so the order matters.
// With a 375-point screen, 10-point icons and texts 12 and 18 wide, the praise count starts at
// 348, its icon at 334, the line at 324, the read count at 296 and its icon at 282.
void CategoryListCell::layoutStatistics() {
    const double width = pf::ui::mainScreenBounds().size.width;
    const double praiseWidth = measured(praiseCount->text());
    praiseCount->setFrame(Rect{width - 15 - praiseWidth, 0, praiseWidth, 10});
    const auto praiseSize = praiseImg->frame().size;
    praiseImg->setFrame(Rect{praiseCount->frame().origin.x - 4 - praiseSize.width, 0, praiseSize.width, praiseSize.height});
    verticalSepaImg->setFrame(Rect{praiseImg->frame().origin.x - 10, 0, 0.5, 10});
    const double readWidth = measured(readCountLab->text());
    readCountLab->setFrame(Rect{verticalSepaImg->frame().origin.x - 10 - readWidth, 0, readWidth, 10});
    const auto readSize = readCountImg->frame().size;
    readCountImg->setFrame(Rect{readCountLab->frame().origin.x - 4 - readSize.width, 0, readSize.width, readSize.height});
    const double middle = areaTitle->frame().midY();
    // The frames above were written with y = 0, so the group is brought back to the area label's
    // middle last.
    for (pf::ui::View* part : std::vector<pf::ui::View*>{praiseCount.get(), praiseImg.get(), verticalSepaImg.get(),
                                                        readCountLab.get(), readCountImg.get()})
        setCenterY(part, middle);
}

// Replaces the selected background, so the grey one from initSet lasts only until the first touch.
void CategoryListCell::setSelectedBackgroundColor(bool white) {
    auto background = pf::ui::make<pf::ui::View>(frame());
    background->setBackgroundColor(white ? Color::whiteColor() : Color::clear());
    setSelectedBackgroundView(background);
}

// While down, the cell itself is grey and the selected background is clear, so it does not cover
// the grey. On release the cell turns clear and the selected background white.
void CategoryListCell::pressed(bool down) {
    setBackgroundColor(down ? kPressed : Color::clear());
    setSelectedBackgroundColor(!down);
}

void CategoryListCell::touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    TableViewCell::touchesBegan(touches, event);
    pressed(true);
}

// The first movement already ends the highlight, so a drag that scrolls the list does not leave
// the row grey.
void CategoryListCell::touchesMoved(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    TableViewCell::touchesMoved(touches, event);
    pressed(false);
}

void CategoryListCell::touchesEnded(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    TableViewCell::touchesEnded(touches, event);
    pressed(false);
}

// A touch taken over by the system gets no touchesEnded, so the highlight has to be removed here
// as well.
void CategoryListCell::touchesCancelled(const pf::ui::TouchSet& touches, const pf::ui::Event& event) {
    TableViewCell::touchesCancelled(touches, event);
    pressed(false);
}
