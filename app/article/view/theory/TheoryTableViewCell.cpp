/*
 * Draws one theory article row. The constructor builds the views once, taking the title and
 * summary labels from a config object of its own. `reset` then fills them from `item` and places
 * them from the top down: the title's fitted height sets the picture, one of two layouts sets the
 * summary, comment icon and dividing line, and `placeTexts` lines up the small labels last. Each
 * step reads frames set by the one before, so the order matters. The setters only store values;
 * nothing changes on screen until `reset` runs.
 */
#include "app/article/view/theory/TheoryTableViewCell.h"

#include "app/article/model/theory/GetTheoryArticlelistModel.h"
#include "app/service/util/StringExtension.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

const Color kGrey = Color::hex(0xA6A6A6);

double theoryCellScreenWidth() { return pf::ui::mainScreenBounds().size.width; }

std::shared_ptr<pf::ui::Label> smallLabel() {
    auto label = pf::ui::make<pf::ui::Label>(Rect(0, 0, 0, 20));
    label->setBackgroundColor(Color::clear());
    label->setFont(pf::ui::Font::systemFont(12));
    label->textColor = kGrey;
    return label;
}

// Keeps the origin and height and changes only the width, which `placeTexts` later subtracts to
// align the labels from the right.
void fitWidth(pf::ui::Label& label) {
    Rect frame = label.frame();
    frame.size.width = label.sizeThatFits({0, frame.size.height}).width;
    label.setFrame(frame);
}

// The size returned by `optimumSize` is dropped; the call is made ahead of `rejustHeight`, the
// same pair of calls the config uses when it measures a row. Callers then read the new height from
// the frame.
void fitHeight(pf::ui::RichTextLabel& label) {
    (void)label.optimumSize();
    label.rejustHeight();
}

void moveTo(pf::ui::View& view, double x, double y) {
    Rect frame = view.frame();
    frame.origin = {x, y};
    view.setFrame(frame);
}

double bottom(const pf::ui::View& view) { return view.frame().origin.y + view.frame().size.height; }

}  // namespace

TheoryTableViewCell::TheoryTableViewCell(std::string reuseIdentifier)
    : TableViewCell(pf::ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    const double width = theoryCellScreenWidth();
    // A config for each cell, because its two labels become this cell's own subviews and a view
    // can have only one parent.
    configer = std::make_shared<TheoryTableViewCellConfig>();
    setBackgroundColor(Color::clear());
    selectionStyle = pf::ui::TableViewCellSelectionStyle::Gray;
    auto& content = *contentView();
    titleLabel = configer->rtLabel;
    content.addSubview(titleLabel);
    // The height of 50 has to agree with `kPictureHeight` in the config, which counts it into the
    // row height.
    logoImage = pf::ui::make<pf::fw::CachingImageView>(Rect(15, 0, 75, 50));
    logoImage->layer().cornerRadius = 2;
    logoImage->contentMode = pf::ui::ContentMode::ScaleAspectFill;
    // Aspect fill lets a picture run past its frame; clipping cuts it to 75 by 50 and makes the
    // rounded corners show.
    logoImage->setClipsToBounds(true);
    content.addSubview(logoImage);
    str = configer->str;
    contentLabel = configer->contentLabel;
    const double pictureRight = 15 + 75;
    contentLabel->setFrame(Rect(pictureRight + 10, 0, width - pictureRight - 20, 0));
    content.addSubview(contentLabel);
    // The badge spans x 15 to 50. The title also starts at 15, and its blank prefix is asked to be
    // 40 wide, so the words begin near 55, clear of the badge.
    stickImgView = pf::ui::make<pf::ui::ImageView>(Rect(15, 15, 35, 15));
    stickImgView->setImage(pf::ui::Image::named(CommonData::chgResourceName("theory_special.png")));
    stickImgView->setHidden(true);
    content.addSubview(stickImgView);
    pubTimeLabel = smallLabel();
    content.addSubview(pubTimeLabel);
    replyImgView = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, 14, 12));
    replyImgView->setImage(pf::ui::Image::named(CommonData::chgResourceName("discuss_reply.png")));
    content.addSubview(replyImgView);
    replyLabel = smallLabel();
    content.addSubview(replyLabel);
    line = pf::ui::make<pf::ui::View>(Rect(15, 0, width - 15, 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.14));
    content.addSubview(line);
}

// Lengths count UTF-16 units, so a character outside the basic plane, as many emoji are, counts as
// two. A text of 40 units is returned unchanged; one of 41 is cut with a limit of 39.
std::string TheoryTableViewCell::shownSummary(const std::string& text) {
    return pf::utf16Length(text) > kSummaryLimit ? pf::utf16Cut(text, kSummaryCut) : text;
}

// Can be run again on the same cell, as the page does for visible rows when it reappears: texts,
// hidden flags and frames are set anew from `item`, so a reused cell carries over nothing from its
// last article. Without an item the cell stays as it was.
void TheoryTableViewCell::reset() {
    if (!item) return;
    const bool special = item->isSpecial();
    titleLabel->setText(special ? str + item->Title.value_or("") : item->Title.value_or(""));
    stickImgView->setHidden(!special);
    fitHeight(*titleLabel);
    const double titleBottom = bottom(*titleLabel);

    imageName = item->ImgUrl;
    logoImage->GET(imageName, true, pf::ui::Image::named(CommonData::chgResourceName("common_defaultImg")));
    // Moved before the layout is chosen, since `layOutWithPicture` works from this frame. With a
    // title 20 high starting at 12, the title ends at 32 and the picture spans 41 to 91.
    moveTo(*logoImage, 15, titleBottom + 9);
    contentLabel->setText(shownSummary(item->Content.value_or("")));

    pubTime = StringExtension::intervalSinceNow(item->PubDate);
    // A missing or empty time hides the label, and its text is emptied too so that a reused cell
    // keeps no old time.
    pubTimeLabel->setHidden(!pubTime || pubTime->empty());
    pubTimeLabel->setText(pubTime.value_or(""));
    fitWidth(*pubTimeLabel);
    replyLabel->setText(pf::format("%ld", item->CommentCount.value_or(0)));
    // Both widths must be fitted before `placeTexts`, which works leftwards from the right edge.
    fitWidth(*replyLabel);

    if (TheoryTableViewCellConfig::logoImgisNull(item->ImgUrl)) layOutWithoutPicture(titleBottom);
    else layOutWithPicture(titleBottom);
    placeTexts();
    titleLabel->setTextColor(GetTheoryArticlelistModel::isAlreadyClick(*item) ? kGrey : Color::black());
}

// Stacks the summary under the title over the full width. In the main variant, a title ending at
// 32 and a summary 30 high put the summary at 47 to 77 and the line at 87, ending at 87.5. Without
// a summary the line sits at 42, measured from the title, so the gap of 15 is not left empty.
void TheoryTableViewCell::layOutWithoutPicture(double titleBottom) {
    const double width = theoryCellScreenWidth();
    logoImage->setHidden(true);
    contentLabel->setFrame(Rect(15, titleBottom + 15, width - 30, 0));
    fitHeight(*contentLabel);
    const bool noSummary = contentLabel->text().empty();
    const double iconTop = noSummary ? titleBottom + (isMainTheoryCell ? 5 : 15)
                                     : bottom(*contentLabel) + (isMainTheoryCell ? 0 : 10);
    moveTo(*replyImgView, replyImgView->frame().origin.x, iconTop);
    const double lineTop = isMainTheoryCell ? (noSummary ? titleBottom : bottom(*contentLabel)) + 10 : bottom(*replyImgView) + 10;
    moveTo(*line, 15, lineTop);
}

void TheoryTableViewCell::layOutWithPicture(double) {
    const double width = theoryCellScreenWidth();
    logoImage->setHidden(false);
    const Rect picture = logoImage->frame();
    const double pictureRight = picture.origin.x + picture.size.width;
    // The y and height given here are provisional: `fitHeight` adjusts the height, and the summary
    // is then centred vertically on the picture.
    contentLabel->setFrame(Rect(pictureRight + 10, picture.origin.y - 3, width - pictureRight - 20, picture.size.height));
    fitHeight(*contentLabel);
    contentLabel->setCenter({contentLabel->center().x, logoImage->center().y});
    const double iconBottom = bottom(*logoImage) + (isMainTheoryCell ? 0 : 15);
    moveTo(*replyImgView, replyImgView->frame().origin.x, iconBottom - replyImgView->frame().size.height);
    // In the main variant a picture ending at 91 puts the line at 101 to 101.5, which is exactly
    // the row height the config computes for a title 20 high.
    moveTo(*line, 15, isMainTheoryCell ? bottom(*logoImage) + 10 : bottom(*replyImgView) + 10);
}

// Works from right to left, each view placed from the one before. On a width of 375 with a count
// 14 wide, the count starts at 346, the icon at 327, and a time 60 wide at 257. In the main
// variant count and icon are hidden but still placed.
void TheoryTableViewCell::placeTexts() {
    const double width = theoryCellScreenWidth();
    replyLabel->setHidden(isMainTheoryCell);
    replyImgView->setHidden(isMainTheoryCell);
    const double labelX = width - 15 - replyLabel->frame().size.width;
    moveTo(*replyLabel, labelX, bottom(*replyImgView) + 5 - replyLabel->frame().size.height);
    moveTo(*replyImgView, labelX - 5 - replyImgView->frame().size.width, replyImgView->frame().origin.y);
    // Where the comment count shows, the time would lie under it at the right edge: it stands left
    // of the comment icon instead, on the count's line.
    const double timeWidth = pubTimeLabel->frame().size.width;
    if (isMainTheoryCell) moveTo(*pubTimeLabel, width - 5 - timeWidth, bottom(*line) - 2 - pubTimeLabel->frame().size.height);
    else moveTo(*pubTimeLabel, replyImgView->frame().origin.x - 10 - timeWidth, replyLabel->frame().origin.y);
    // Raises the summary by 10 only after the line and icon were placed from its lower position.
    // The shift is relative, and does not add up over repeated calls because both layouts set the
    // summary's frame afresh first.
    moveTo(*contentLabel, contentLabel->frame().origin.x, contentLabel->frame().origin.y - 10);
}
