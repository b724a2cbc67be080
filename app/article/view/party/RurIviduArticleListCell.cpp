/*
 * Lays out one article row from top to bottom with frames worked out by hand. Rebuilding a cell
 * empties its content view and then runs the add steps in order, each taking the y where the one
 * before ended and returning the y for the next. A separate class-level height repeats the sums
 * without a cell, so a gap or font changed in an add step has to be changed there too. The cell is
 * laid out for the width of the main screen, the height for fixed widths.
 */
#include "app/article/view/party/RurIviduArticleListCell.h"

#include "app/screen/extension/ImageExtensions.h"
#include "app/service/util/StringExtension.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Rect;

namespace {

constexpr double kMargin = 15;
constexpr double kTitleFont = 16;
constexpr double kSummaryFont = 15;
constexpr double kSummaryLineSpacing = 10;
// The widths the class-level height is measured for.
constexpr double kHeightTextWidth = 290;
// The text width of 290 above is this line less a margin of 15 on each side; tags wrap against the
// full 320.
constexpr double kHeightLineWidth = 320;
constexpr double kPictureSide = 75;
// The side of 75 plus a gap of 5, so three pictures start at x 15, 95 and 175.
constexpr double kPictureStep = 80;
const pf::ui::Color kRed = pf::ui::Color::rgb255(226, 62, 43);
const pf::ui::Color kGrey = pf::ui::Color::hex(0x999999);

// Used both for the drawn title and for the class-level height, so the two measure with one font;
// a missing title is measured as empty text.
double titleHeight(const RurIviduArticleUnit& info, double width) {
    return pf::ui::TextMetrics::sizeOf(info.Title.value_or(""), pf::ui::Font::systemFont(kTitleFont), {width, 0}).height;
}

// The font and line spacing have to stay the same as in summaryHeight, which measures the plain
// string; otherwise the text drawn no longer fits the height reserved for it.
pf::ui::AttributedString summaryText(const std::string& summary) {
    pf::ui::TextAttributes attributes;
    attributes.font = pf::ui::Font::systemFont(kSummaryFont);
    attributes.color = kGrey;
    pf::ui::AttributedString text(summary, attributes);
    pf::ui::ParagraphStyle style;
    style.lineSpacing = kSummaryLineSpacing;
    text.setParagraphStyle(style);
    return text;
}

double summaryHeight(const std::string& summary, double width) {
    pf::ui::ParagraphStyle style;
    style.lineSpacing = kSummaryLineSpacing;
    return pf::ui::TextMetrics::boundingRect(summary, {width, 0}, pf::ui::Font::systemFont(kSummaryFont), style).size.height;
}

std::shared_ptr<pf::ui::Label> label(Rect frame, double size, pf::ui::Color colour) {
    auto view = pf::ui::make<pf::ui::Label>(frame);
    view->setFont(pf::ui::Font::systemFont(size));
    view->textColor = colour;
    view->setBackgroundColor(pf::ui::Color::clear());
    return view;
}

std::shared_ptr<pf::ui::Image> centreStretched(const char* name) {
    return ImageZTImage::stretchAtCenter(pf::ui::Image::named(CommonData::chgResourceName(name)));
}

}  // namespace

RurIviduArticleListCell::RurIviduArticleListCell(pf::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {}

std::shared_ptr<RurIviduArticleListCell> RurIviduArticleListCell::cellIn(pf::ui::TableView& table,
                                                                      const std::shared_ptr<RurIviduArticleUnit>& info) {
    // The cast gives null when no cell is free and also when the cell is of another class; either
    // way a new one is made.
    auto cell = std::dynamic_pointer_cast<RurIviduArticleListCell>(table.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) cell = pf::ui::make<RurIviduArticleListCell>();
    if (info) cell->initUIWithInfo(*info);
    return cell;
}

int RurIviduArticleListCell::tagRows(std::size_t count, double width) {
    int rows = 1;
    int column = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The first tag of a row never wraps, so a very narrow line gives one tag a row and no
        // empty first row. On a width of 320 the fifth tag ends at 15 + 61 * 4 + 56 = 315 and
        // fits; the sixth would end at 376 and opens row two.
        if (column > 0 && kMargin + kTagStep * column + kTagWidth > width) {
            column = 0;
            ++rows;
        }
        ++column;
    }
    return rows;
}

void RurIviduArticleListCell::initUIWithInfo(const RurIviduArticleUnit& info) {
    // The list is copied first because removing a view changes the content view's own list during
    // the loop.
    const auto subviews = contentView()->subviews();
    for (const auto& view : subviews) view->removeFromSuperview();
    const double width = pf::ui::mainScreenBounds().size.width;
    double y = addTitle(info, width);
    y = addTags(info, y, width);
    // A missing summary and an empty one are treated alike: no label and no gap. The check also
    // makes the dereference valid.
    if (!info.MeetingSummary.value_or("").empty()) y = addSummary(*info.MeetingSummary, y, width);
    const auto urls = info.imageUrls();
    if (!urls.empty()) y = addPictures(urls, y);
    addFooter(info, y + kMargin, width);
}

double RurIviduArticleListCell::addTitle(const RurIviduArticleUnit& info, double width) {
    const double height = titleHeight(info, width - 2 * kMargin);
    auto title = label(Rect(kMargin, kMargin, width - 2 * kMargin, height), kTitleFont, pf::ui::Color::hex(0x333333));
    title->numberOfLines = 0;
    title->setText(info.Title.value_or(""));
    contentView()->addSubview(title);
    return kMargin + height + 10;
}

double RurIviduArticleListCell::addTags(const RurIviduArticleUnit& info, double y, double width) {
    int column = 0;
    int row = 0;
    for (const auto& type : info.types()) {
        // Has to stay the same test as in tagRows, which counts the rows for the height; here it
        // also decides where each tag goes.
        if (column > 0 && kMargin + kTagStep * column + kTagWidth > width) {
            column = 0;
            ++row;
        }
        auto tag = pf::ui::make<pf::ui::Button>(Rect(kMargin + kTagStep * column, y + kTagRowStep * row, kTagWidth, kTagHeight),
                                                pf::ui::ButtonType::Custom);
        // The tag is a button only for its title and background: it has no target and takes no
        // touches.
        tag->userInteractionEnabled = false;
        tag->setTitle(type->Title);
        tag->setTitleColor(kRed);
        tag->titleLabel().setFont(pf::ui::Font::systemFont(10));
        tag->titleLabel().textAlignment = pf::ui::TextAlignment::Center;
        tag->setBackgroundImage(centreStretched("rurividu_class_small"));
        tag->layer().cornerRadius = 7;
        tag->setClipsToBounds(true);
        contentView()->addSubview(tag);
        ++column;
    }
    // With no types the row is still 0, so 14 points stay reserved, which agrees with tagRows
    // returning at least 1.
    return y + kTagRowStep * row + kTagHeight;
}

double RurIviduArticleListCell::addSummary(const std::string& summary, double y, double width) {
    const double height = summaryHeight(summary, width - 2 * kMargin);
    // The label is 16 taller than the measured text and starts 7 lower, so its frame reaches 8
    // points past the y returned below.
    auto text = label(Rect(kMargin, y + 7, width - 2 * kMargin, height + 16), kSummaryFont, kGrey);
    text->userInteractionEnabled = false;
    text->numberOfLines = 0;
    text->setAttributedText(summaryText(summary));
    contentView()->addSubview(text);
    return y + height + 15;
}

double RurIviduArticleListCell::addPictures(const std::vector<std::string>& urls, double y) {
    y += 10;
    auto placeholder = pf::ui::Image::named(CommonData::chgResourceName("rurividu_default"));
    // Addresses past kMostPictures are ignored, and fewer addresses simply leave the rest of the
    // row free.
    for (std::size_t i = 0; i < urls.size() && i < kMostPictures; ++i) {
        auto picture = pf::ui::make<pf::fw::CachingImageView>(
            Rect(kMargin + kPictureStep * static_cast<double>(i), y, kPictureSide, kPictureSide));
        picture->GET(StringExtension::convertUrlWithImageView_withState(urls[i], picture.get(), 0), true, placeholder);
        contentView()->addSubview(picture);
    }
    return y + kPictureSide;
}

void RurIviduArticleListCell::addFooter(const RurIviduArticleUnit& info, double y, double width) {
    auto icon = pf::ui::make<pf::ui::ImageView>(Rect(kMargin, y, 12, 12));
    icon->setImage(pf::ui::Image::named(CommonData::chgResourceName("rurividu_readImg")));
    contentView()->addSubview(icon);
    // The labels are 10 high and the icon 12, so both labels are moved onto the icon's middle
    // line, keeping their own x.
    const double middle = icon->center().y;
    auto reads = label(Rect(32, y, 50, 10), 10, kGrey);
    reads->setText(pf::format("%lld", static_cast<long long>(info.ReadCount.value_or(0))));
    reads->setCenter({reads->center().x, middle});
    contentView()->addSubview(reads);
    // Starts 215 from the right edge and is 200 wide, which leaves the margin of 15; the right
    // alignment puts the end of the text there.
    auto time = label(Rect(width - 215, y, 200, 10), 10, kGrey);
    time->textAlignment = pf::ui::TextAlignment::Right;
    time->setText(info.MeetingTime.value_or(""));
    time->setCenter({time->center().x, middle});
    contentView()->addSubview(time);
}

double RurIviduArticleListCell::getHeightOfCellWithInfo(const RurIviduArticleUnit& info) {
    double height = kMargin + titleHeight(info, kHeightTextWidth) + 10;
    // The sum follows the order of the add steps. For a title 20 high, six tags and neither
    // summary nor pictures it is 15 + 20 + 10 = 45, then 19 + 14 more for two tag rows = 78, then
    // 15 + 12 + 15 for the footer = 120.
    height += kTagRowStep * (tagRows(info.types().size(), kHeightLineWidth) - 1) + kTagHeight;
    // The 7 and 8 together are the 15 that addSummary adds to the text height.
    if (!info.MeetingSummary.value_or("").empty()) height += 7 + summaryHeight(*info.MeetingSummary, kHeightTextWidth) + 8;
    if (!info.imageUrls().empty()) height += 10 + 70;
    return height + kMargin + 12 + kMargin;
}
