/*
 * Builds a topic row once and refills it for each topic it shows. The constructor creates the
 * subviews, many without a final position; reset then fills them from `item`, stacks text, avatar
 * and bottom line downwards, and sets the row's height from the result. The counts and the author
 * are placed last, because both take their vertical position from the avatar. A tap on the like
 * only reaches the delegate and changes nothing in the row itself.
 */
#include "app/discuss/view/DiscussListTableViewCell.h"

#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/service/util/StringExtension.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;
using LabelAutoHeightAndWidth::autoSizeWidth;
using ViewFrameUtil::setCenterY;
using ViewFrameUtil::setRight;

namespace {

const Color kGreyText = Color::hex(0x777777);
const Color kLikedRed = Color::rgb255(226, 62, 43);

std::shared_ptr<pf::ui::Label> smallLabel(const Rect& frame) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setFont(pf::ui::Font::systemFont(11));
    label->textColor = kGreyText;
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<pf::ui::View> separator(const Rect& frame) {
    auto view = pf::ui::make<pf::ui::View>(frame);
    view->setBackgroundColor(Color::rgba(0, 0, 0, 0.14));
    return view;
}

std::shared_ptr<pf::ui::ImageView> picture(const Rect& frame, const char* name) {
    auto view = pf::ui::make<pf::ui::ImageView>(frame);
    if (name) view->setImage(pf::ui::Image::named(name));
    return view;
}

}  // namespace

// Frames at zero here are provisional: reset gives them their place once the texts are known.
// Sizes such as the 14 by 12 icons and the 20-high labels stay as set and are what the later
// layout measures from.
DiscussListTableViewCell::DiscussListTableViewCell()
    : TableViewCell(pf::ui::TableViewCellStyle::Default, kReuseIdentifier) {
    const double width = pf::ui::mainScreenBounds().size.width;
    setBackgroundColor(Color::whiteColor());
    str = cellConfig.str;
    auto& content = *contentView();
    contentLabel = DissListCellConfig::makeTextLabel(width - 45);
    content.addSubview(contentLabel);
    logoImage = pf::ui::make<pf::fw::CachingImageView>(Rect{15, 40, 20, 20});
    // Half the 20-point side makes the picture a circle, and clipping is needed for the image to
    // follow the rounded corner.
    logoImage->layer().cornerRadius = 10;
    logoImage->setClipsToBounds(true);
    content.addSubview(logoImage);
    replyImgView = picture(Rect{0, 0, 14, 12}, "discuss_reply.png");
    content.addSubview(replyImgView);
    rightImageView = picture(Rect{width - 29, 24, 14, 14}, "search_arrowRight.png");
    content.addSubview(rightImageView);
    // Starting at 15 with a width of the screen less 15, the line runs to the right edge. Its y is
    // replaced on each reset.
    line = separator(Rect{15, 96, width - 15, 0.5});
    content.addSubview(line);
    diggLabel = smallLabel(Rect{0, 0, 0, 20});
    content.addSubview(diggLabel);
    // No image yet, since isDigg picks one of two on each fill.
    diggImageView = picture(Rect{0, 0, 14, 12}, nullptr);
    content.addSubview(diggImageView);
    // The button starts empty and gets its area in placeCountsRow, when the width of the like
    // count is known.
    diggBtn = pf::ui::make<pf::ui::Button>(Rect{});
    diggBtn->addTarget(
        this,
        [this](pf::ui::Control&, pf::ui::ControlEvent) { diggBtnClick(); },
        pf::ui::ControlEventTouchUpInside);
    content.addSubview(diggBtn);
    rightLine = separator(Rect{0, 0, 0.5, 10});
    content.addSubview(rightLine);
    replyLabel = smallLabel(Rect{0, 0, 0, 20});
    content.addSubview(replyLabel);
    leftLine = separator(Rect{0, 0, 0.5, 10});
    content.addSubview(leftLine);
    timeLabel = smallLabel(Rect{0, 0, 0, 20});
    content.addSubview(timeLabel);
    userNameLabel = smallLabel(Rect{40, 0, 0, 20});
    content.addSubview(userNameLabel);
    managerImgView = picture(Rect{0, 0, 35, 15}, "discuss_manage.png");
    managerImgView->setHidden(true);
    content.addSubview(managerImgView);
    stickImgView = picture(Rect{15, 15, 35, 15}, "discuss_stick.png");
    stickImgView->setHidden(true);
    content.addSubview(stickImgView);
}

std::string DiscussListTableViewCell::replyCountText(std::int64_t count) {
    // 999 is written out in full; 1000 is the first count to be shortened.
    return count < 1000 ? std::to_string(count) : "999+";
}

std::string DiscussListTableViewCell::timeText(const QuizItem& topic) {
    const std::string last = topic.LastReplyTime.value_or("");
    // An empty reply time counts the same as a missing one. The reference is bound to a temporary
    // string, which the language keeps alive until the function returns.
    const std::string& shown = last.empty() ? topic.UpdateTime.value_or("") : last;
    return StringExtension::intervalSinceNow(std::string_view(shown)).value_or("");
}

// Must follow each change of the text, as the rest of the row is stacked below the fitted label.
void DiscussListTableViewCell::rejustLabelSize() { DissListCellConfig::fitHeight(*contentLabel); }

void DiscussListTableViewCell::isDigg(bool liked) {
    diggImageView->setImage(pf::ui::Image::named(liked ? "discuss_diggClick.png" : "discuss_digg.png"));
    diggLabel->textColor = liked ? kLikedRed : kGreyText;
}

void DiscussListTableViewCell::diggBtnClick() {
    if (auto owner = delegate.lock()) owner->discussListTableViewCell_diggBtnClick(*this);
}

void DiscussListTableViewCell::reset() {
    // Without a topic the row keeps whatever it showed before.
    if (!item) return;
    const auto& user = item->User;
    imageName = user ? user->UserLogo : std::nullopt;
    const bool noPicture = !imageName || imageName->empty();
    // A missing or empty picture name is replaced by "1", so the request still has a name, and the
    // default picture goes along with it. As rows are reused, this has to run for topics without a
    // picture too, or the previous author's would stay.
    logoImage->GET(noPicture ? std::optional<std::string>("1") : imageName, true,
                   pf::ui::Image::named(CommonData::chgResourceName("common_userPic_defult")));
    stickImgView->setHidden(item->IsStick.value_or(0) == 0);
    contentLabel->setText(cellConfig.contentText(*item));
    rejustLabelSize();
    replyLabel->setText(replyCountText(item->ReplyCount.value_or(0)));
    timeLabel->setText(timeText(*item));

    // Read only after the text is set and fitted. From here each part hangs on the one above: a
    // text ending at 55 puts the avatar at 70 to 90, the line at 105 and the row's height at
    // 105.5.
    const Rect text = contentLabel->frame();
    setCenterY(rightImageView.get(), text.origin.y + text.size.height / 2);
    Rect avatar = logoImage->frame();
    avatar.origin.y = text.maxY() + 15;
    logoImage->setFrame(avatar);
    Rect bottom = line->frame();
    bottom.origin.y = avatar.maxY() + 15;
    line->setFrame(bottom);
    Rect cell = frame();
    cell.size.height = bottom.maxY();
    setFrame(cell);
    // Both calls read the avatar's frame, so they come after it has moved.
    placeCountsRow();
    placeAuthor();
    // Only hidden, not removed: the time label is still placed from this line's position.
    leftLine->setHidden(fromMyPublic);
}

// Lays the row out from right to left, each part 5 points left of the one before, so a wider count
// pushes the rest along. The reply and time texts must already be set, because their widths are
// measured here. Unlike the replies, the like count is not shortened.
void DiscussListTableViewCell::placeCountsRow() {
    const double width = pf::ui::mainScreenBounds().size.width;
    const double top = logoImage->frame().origin.y;
    diggLabel->setText(std::to_string(item->DiggCount.value_or(0)));
    autoSizeWidth(diggLabel.get());
    Rect count = diggLabel->frame();
    // On a screen 375 wide, a count 12 wide starts at 348 and ends 15 short of the edge.
    count.origin = {width - 15 - count.size.width, top};
    diggLabel->setFrame(count);
    isDigg(item->IsDigg.value_or(0) != 0);
    const double middle = count.origin.y + count.size.height / 2;

    setRight(diggImageView.get(), count.origin.x - 5);
    setCenterY(diggImageView.get(), middle);
    const Rect icon = diggImageView->frame();
    // The button covers icon, gap and number together. With the count at 348 the icon starts at
    // 329, and the button is 14 + 5 + 12 = 31 wide, ending at 360 with the number.
    diggBtn->setFrame(Rect{icon.origin.x, icon.origin.y, icon.size.width + 5 + count.size.width, icon.size.height});
    setRight(rightLine.get(), icon.origin.x - 5);
    setCenterY(rightLine.get(), middle);
    autoSizeWidth(replyLabel.get());
    setRight(replyLabel.get(), rightLine->frame().origin.x - 5);
    setCenterY(replyLabel.get(), middle);
    setRight(replyImgView.get(), replyLabel->frame().origin.x - 5);
    setCenterY(replyImgView.get(), middle);
    setRight(leftLine.get(), replyImgView->frame().origin.x - 5);
    setCenterY(leftLine.get(), middle);
    autoSizeWidth(timeLabel.get());
    setRight(timeLabel.get(), leftLine->frame().origin.x - 5);
    setCenterY(timeLabel.get(), middle);
}

// Works from left to right, starting at the avatar's right edge. A topic without a user gets an
// empty name and no manager mark, which also clears what a reused row showed before.
void DiscussListTableViewCell::placeAuthor() {
    const auto& user = item->User;
    const Rect avatar = logoImage->frame();
    const double middle = avatar.origin.y + avatar.size.height / 2;
    userNameLabel->setText(user ? user->UserName.value_or("") : "");
    autoSizeWidth(userNameLabel.get());
    Rect name = userNameLabel->frame();
    name.origin.x = avatar.maxX() + 5;
    userNameLabel->setFrame(name);
    setCenterY(userNameLabel.get(), middle);
    const bool manager = user && user->IsManager.value_or(0) != 0;
    managerImgView->setHidden(!manager);
    // The mark is placed even when hidden, and after the name has been measured and moved, since
    // it follows the name's right edge.
    Rect mark = managerImgView->frame();
    mark.origin.x = userNameLabel->frame().maxX() + 5;
    managerImgView->setFrame(mark);
    setCenterY(managerImgView.get(), middle);
}
