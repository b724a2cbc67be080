/*
 * Lays out one reply or comment row by hand, in two stages. initSet creates the views once, many
 * with no height or final position; reset then reads the record through shown() and places them
 * from top to bottom, each frame measured from the one before, so the order of its steps matters.
 * Taps on the like area and on the unfold control leave through the weak delegate.
 */
#include "app/discuss/view/detail/DiscussDetailReplyTableViewCell.h"

#include "app/discuss/view/DiscussText.h"
#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "app/service/util/StringExtension.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

double screenWidth() { return pf::ui::mainScreenBounds().size.width; }

std::shared_ptr<pf::ui::Label> label(Rect frame, double size, std::uint32_t colour) {
    auto view = pf::ui::make<pf::ui::Label>(frame);
    view->setFont(pf::ui::Font::systemFont(size));
    view->textColor = Color::hex(colour);
    view->setBackgroundColor(Color::clear());
    return view;
}

void setTop(pf::ui::View& view, double y) {
    Rect frame = view.frame();
    frame.origin.y = y;
    view.setFrame(frame);
}

}  // namespace

// No views exist after construction alone. initSet must run before reset, which dereferences them
// unchecked.
DiscussDetailReplyTableViewCell::DiscussDetailReplyTableViewCell(std::string reuseIdentifier)
    : TableViewCell(pf::ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    setBackgroundColor(Color::whiteColor());
}

std::shared_ptr<DiscussDetailReplyTableViewCell> DiscussDetailReplyTableViewCell::create() {
    auto cell = pf::ui::make<DiscussDetailReplyTableViewCell>();
    cell->initSet();
    return cell;
}

std::shared_ptr<pf::ui::RichTextLabel> DiscussDetailReplyTableViewCell::makeTextLabel() {
    // Width, font and line spacing decide where the text wraps, so changing one here changes the
    // measured row height too. On a 375-point screen the label is 335 wide, from 15 to 350. Its
    // height stays 0 until the text is known.
    auto text = pf::ui::make<pf::ui::RichTextLabel>(Rect{15, 45, screenWidth() - 40, 0});
    text->lineNum = kFoldLines;
    text->setLineSpacing(kLineSpacing);
    text->setFont(pf::ui::Font::systemFont(15));
    text->setTextColor(Color::hex(0x999999));
    text->setBackgroundColor(Color::clear());
    return text;
}

void DiscussDetailReplyTableViewCell::tapped(
    void (DiscussDetailReplyTableViewCellDelegate::*operation)(DiscussDetailReplyTableViewCell&)) {
    // The lock keeps the owner alive during the call; once the owner is gone, a tap does nothing.
    if (auto d = delegate.lock()) ((*d).*operation)(*this);
}

void DiscussDetailReplyTableViewCell::initSet() {
    const double w = screenWidth();
    auto& content = *contentView();
    logoImage = pf::ui::make<pf::fw::CachingImageView>(Rect{15, 10, 20, 20});
    // Half of the 20-point side, which makes the picture a circle; clipping is what cuts the image
    // to it.
    logoImage->layer().cornerRadius = 10;
    logoImage->setClipsToBounds(true);
    logoImage->contentMode = pf::ui::ContentMode::ScaleToFill;
    content.addSubview(logoImage);
    // Zero heights and tops here are placeholders that reset replaces after measuring the text.
    detailLabel = label({41, 0, 150, 0}, 9, 0x999999);
    content.addSubview(detailLabel);
    contentLabel = makeTextLabel();
    content.addSubview(contentLabel);
    line = pf::ui::make<pf::ui::View>(Rect{15, 0, w - 15, 0.5});
    line->setBackgroundColor(Color::rgba(0, 0, 0, 0.14));
    content.addSubview(line);
    userLabel = label({41, 10, 200, 0}, 11, 0x999999);
    content.addSubview(userLabel);
    managerImgView = pf::ui::make<pf::ui::ImageView>(Rect{0, 0, 35, 15});
    managerImgView->setImage(pf::ui::Image::named("discuss_manage.png"));
    managerImgView->setHidden(true);
    content.addSubview(managerImgView);
    buildWholeButton(w);
    diggImgView = pf::ui::make<pf::ui::ImageView>(Rect{0, 15, 14, 12});
    content.addSubview(diggImgView);
    diggLabel = label({0, 15, 200, 12}, 11, 0x777777);
    content.addSubview(diggLabel);
    // The frame is empty until placeLike stretches it over the icon and the count.
    diggBtn = pf::ui::make<pf::ui::Button>(Rect{}, pf::ui::ButtonType::Custom);
    diggBtn->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) {
        tapped(&DiscussDetailReplyTableViewCellDelegate::diggBtnClick);
    }, pf::ui::ControlEventTouchUpInside);
    content.addSubview(diggBtn);
}

void DiscussDetailReplyTableViewCell::buildWholeButton(double width) {
    wholeBtn = pf::ui::make<pf::ui::View>(Rect{width - 15 - 120, 0, 120, 20});
    auto text = label({0, 0, 108, 20}, 11, 0x999999);
    text->setText(std::string("显示全文"));
    text->textAlignment = pf::ui::TextAlignment::Right;
    wholeBtn->addSubview(text);
    auto arrow = pf::ui::make<pf::ui::ImageView>(Rect{108, 6, 10, 10});
    arrow->setImage(pf::ui::Image::named("discuss_bottom.png"));
    wholeBtn->addSubview(arrow);
    // Added last so that it lies above the text and the arrow and takes the taps for the whole 120
    // by 20 area.
    auto button = pf::ui::make<pf::ui::Button>(Rect{0, 0, 120, 20}, pf::ui::ButtonType::Custom);
    button->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) {
        tapped(&DiscussDetailReplyTableViewCellDelegate::btnClick);
    }, pf::ui::ControlEventTouchUpInside);
    wholeBtn->addSubview(button);
    contentView()->addSubview(wholeBtn);
}

DiscussDetailReplyTableViewCell::Shown DiscussDetailReplyTableViewCell::shown() const {
    Shown values;
    // A reply wins when both records are set, so a row that changes over to a comment needs `item`
    // cleared. Comments leave `manager` false and never show the badge. With neither record the
    // row shows empty texts and a count of 0.
    if (item) {
        values.time = item->UpdateTime;
        values.content = item->Content;
        if (item->User) {
            values.name = item->User->UserName;
            values.logo = item->User->UserLogo;
            values.manager = item->User->IsManager.value_or(0) != 0;
        }
        values.diggs = item->DiggCount.value_or(0);
        values.liked = item->IsDigg.value_or(0) != 0;
    } else if (commentItem) {
        values.time = commentItem->CreateTime;
        values.content = commentItem->Content;
        if (commentItem->User) {
            values.name = commentItem->User->UserName;
            values.logo = commentItem->User->UserLogo;
        }
        values.diggs = commentItem->DiggCount.value_or(0);
        values.liked = commentItem->IsDigg.value_or(0) != 0;
    }
    return values;
}

void DiscussDetailReplyTableViewCell::reset() {
    const Shown values = shown();
    imageName = values.logo;
    // A missing or empty address is replaced by "1" for the request alone; imageName keeps the
    // record's own value.
    const bool noAddress = !imageName || imageName->empty();
    logoImage->GET(noAddress ? std::optional<std::string>("1") : imageName, true,
                   pf::ui::Image::named(CommonData::chgResourceName("common_userPic_defult")));
    detailLabel->setText(StringExtension::intervalSinceNow(values.time).value_or(""));
    userLabel->setText(values.name.value_or(""));
    Rect name = userLabel->frame();
    // The previous reset fitted the width to another name. Going back to 300 first gives the new
    // name the same room to be measured in, whatever the row showed before.
    name.size.width = 300;
    userLabel->setFrame(name);
    LabelAutoHeightAndWidth::autoSizeHeight(userLabel.get());
    LabelAutoHeightAndWidth::autoSizeWidth(userLabel.get());
    managerImgView->setHidden(!values.manager);
    if (values.manager) {
        // Read after the name has been sized, as the badge follows its right edge: a name 60 wide
        // starting at 41 puts the badge at 106. Taking 7.5, half the badge's height, centres it on
        // the name.
        const Rect at = userLabel->frame();
        managerImgView->setFrame({at.maxX() + 5, at.midY() - 7.5, 35, 15});
    }
    LabelAutoHeightAndWidth::autoSizeHeight(detailLabel.get());
    setTop(*detailLabel, userLabel->frame().maxY() + 4);

    contentLabel->setText(discuss::learnerMarkup(values.content.value_or("")));
    // Folding needs both the owner's isShowBtn and a positive lineHeights(); otherwise the text
    // gets its full height. Both measurements depend on the text set just above.
    const bool folded = isShowBtn && contentLabel->lineHeights() > 0;
    Rect text = contentLabel->frame();
    text.size.height = folded ? contentLabel->lineHeights() : contentLabel->optimumSize().height;
    contentLabel->setFrame(text);
    wholeBtn->setHidden(!folded);
    // The separator closes the row. With the text's top at 45, a folded height of 120 ends at 165,
    // the unfold control takes 175 to 195 and the line sits at 205. Unfolded text 80 high ends at
    // 125 and puts the line at 135.
    if (folded) {
        setTop(*wholeBtn, text.maxY() + 10);
        setTop(*line, wholeBtn->frame().maxY() + 10);
    } else {
        setTop(*line, text.maxY() + 10);
    }
    placeLike(values);
}

void DiscussDetailReplyTableViewCell::placeLike(const Shown& values) {
    diggLabel->setText(std::to_string(values.diggs));
    // Placed from the right edge leftwards, so the count must be sized first. On a 375-point
    // screen a count 14 wide starts at 346, the icon at 327, and the button covers 327 to 360.
    LabelAutoHeightAndWidth::autoSizeWidth(diggLabel.get());
    Rect count = diggLabel->frame();
    count.origin.x = screenWidth() - 15 - count.size.width;
    diggLabel->setFrame(count);
    Rect image = diggImgView->frame();
    image.origin.x = count.origin.x - 5 - image.size.width;
    diggImgView->setFrame(image);
    diggBtn->setFrame({image.origin.x, image.midY() - 6, image.size.width + 5 + count.size.width, 12});
    diggImgView->setImage(pf::ui::Image::named(values.liked ? "discussDetail_diggClick.png" : "discussDetail_digg.png"));
    diggLabel->textColor = Color::hex(values.liked ? 0xE23E2B : 0x777777);
}
