/*
 * Creates the subviews once, then fills and places them from the topic record, working downwards:
 * each block's top comes from the bottom of the one above, and the closing line gives the header's
 * height. The order in initWithQuizItem matters, because reset needs the record, the blanks and
 * the views to be there already. Writing the likers' line also decides isExtend, which a tap on
 * that line uses up. Both taps reach the screen through a weak delegate.
 */
#include "app/discuss/view/detail/MyCourseDetailHeader.h"

#include <cmath>

#include "app/discuss/view/DiscussText.h"
#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/service/util/StringExtension.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

const Color kGrey = Color::rgb255(119, 119, 119);
const Color kSeparator = Color::rgba(0, 0, 0, 0.14);
const Color kPillGrey = Color::rgb255(153, 153, 153);
const Color kRed = Color::rgb255(226, 62, 43);
// One point more than the sticky mark's width of 35, as the mark lies over the start of the text's
// first line.
constexpr double kStickRoom = 36;

std::shared_ptr<pf::ui::Label> greyLabel(Rect frame, double size, Color colour = kGrey) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setBackgroundColor(Color::clear());
    label->setFont(pf::ui::Font::systemFont(size));
    label->textColor = colour;
    return label;
}

std::shared_ptr<pf::ui::ImageView> image(const char* name, Rect frame) {
    auto view = pf::ui::make<pf::ui::ImageView>(frame);
    view->setImage(pf::ui::Image::named(name));
    return view;
}

// Vertically centred on `on`.
void centreOn(pf::ui::View& view, const pf::ui::View& on) {
    ViewFrameUtil::setTop(&view, on.frame().midY() - view.frame().size.height / 2);
}

void fitWidth(pf::ui::Label& label) { LabelAutoHeightAndWidth::autoSizeWidth(&label); }

}  // namespace

MyCourseDetailHeader::MyCourseDetailHeader(Rect frame) : View(frame) { setBackgroundColor(Color::whiteColor()); }

std::shared_ptr<MyCourseDetailHeader> MyCourseDetailHeader::initWithQuizItem(std::shared_ptr<QuizgetItem> item) {
    // The height starts at 0 and is set at the end of reset; the width is final here, and all
    // later placing is reckoned from it.
    auto header = pf::ui::make<MyCourseDetailHeader>(Rect{0, 0, pf::ui::mainScreenBounds().size.width, 0});
    header->quizeItem = std::move(item);
    header->setNullStr();
    header->addAllView();
    header->reset();
    return header;
}

void MyCourseDetailHeader::setNullStr() {
    // Enough blanks in the text's font to leave the sticky mark its room.
    const auto font = pf::ui::Font::systemFont(15);
    // Starting from empty makes a repeated call give the same string. The loop stops at the first
    // width of 36 or more: if a blank were 4 points wide, that would be nine blanks.
    str.clear();
    while (pf::ui::TextMetrics::widthOf(str, font) < kStickRoom) str += ' ';
}

void MyCourseDetailHeader::addCourseStrip(double width) {
    courseView = pf::ui::make<pf::ui::View>(Rect{0, 0, width, kStripHeight});
    // The line's top of 35 and its height of 0.5 add up to kStripHeight.
    auto under = pf::ui::make<pf::ui::View>(Rect{15, 35, width, 0.5});
    under->setBackgroundColor(kSeparator);
    courseView->addSubview(under);
    courseLabel = greyLabel({15, 0, width - 30, 35}, 11);
    courseView->addSubview(courseLabel);
    addSubview(courseView);
}

void MyCourseDetailHeader::addDiggPill() {
    diggBgView = pf::ui::make<pf::ui::View>(Rect{15, 0, 70, 18});
    diggBgView->setBackgroundColor(Color::whiteColor());
    diggBgView->layer().cornerRadius = 2;
    diggBgView->layer().borderWidth = 0.5;
    diggBgView->layer().borderColor = Color::rgb255(204, 204, 204);
    addSubview(diggBgView);
    diggImageView = pf::ui::make<pf::ui::ImageView>(Rect{4, 3, 14, 12});
    diggBgView->addSubview(diggImageView);
    diggLabel = greyLabel({diggImageView->frame().maxX() + 3, 0, 0, 18}, 10, kPillGrey);
    diggLabel->setText(std::string("赞一下"));
    // The fitted width must be known before the count label is made, since that label starts 5
    // points after this one's right edge.
    fitWidth(*diggLabel);
    diggBgView->addSubview(diggLabel);
    diggCountLabel = greyLabel({diggLabel->frame().maxX() + 5, 0, 0, 18}, 10, kPillGrey);
    diggBgView->addSubview(diggCountLabel);
    // The button gets its frame in reset, because the pill's width depends on how many digits the
    // count has.
    diggBtn = pf::ui::make<pf::ui::Button>(Rect{}, pf::ui::ButtonType::Custom);
    diggBtn->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { diggBtnClick(); },
                       pf::ui::ControlEventTouchUpInside);
    diggBgView->addSubview(diggBtn);
}

// Only sets up what stays the same for any topic; heights, tops and texts follow in reset. The
// reply icon must exist before the reply label, whose x is read from it: 15 + 14 + 7 = 36.
void MyCourseDetailHeader::addAllView() {
    const double w = bounds().size.width;
    addCourseStrip(w);
    contentLabel = pf::ui::make<pf::ui::RichTextLabel>(Rect{15, 0, w - 30, 0});
    contentLabel->setBackgroundColor(Color::clear());
    // The same size as in setNullStr; with another one the blanks would no longer match the sticky
    // mark's room.
    contentLabel->setFont(pf::ui::Font::systemFont(15));
    contentLabel->setTextColor(Color::rgb255(68, 68, 68));
    addSubview(contentLabel);
    stickImgView = image("discuss_stick.png", {15, 0, 35, 15});
    stickImgView->setHidden(true);
    addSubview(stickImgView);
    addDiggPill();
    timeLabel = greyLabel({0, 0, 0, 20}, 11);
    addSubview(timeLabel);
    managerImgView = image("discuss_manage.png", {0, 0, 35, 15});
    managerImgView->setHidden(true);
    addSubview(managerImgView);
    logoImageView = pf::ui::make<pf::fw::CachingImageView>(Rect{0, 0, 20, 20});
    logoImageView->layer().cornerRadius = 10;
    logoImageView->setClipsToBounds(true);
    logoImageView->contentMode = pf::ui::ContentMode::ScaleToFill;
    addSubview(logoImageView);
    userNameLabel = greyLabel({0, 0, 0, 20}, 11);
    addSubview(userNameLabel);
    replyImgView = image("discuss_reply.png", {15, 0, 14, 12});
    addSubview(replyImgView);
    line = pf::ui::make<pf::ui::View>(Rect{15, 0, w - 15, 0.5});
    line->setBackgroundColor(kSeparator);
    addSubview(line);
    diggDetailImageView = pf::ui::make<pf::ui::ImageView>(Rect{15, 0, w - 30, 35});
    // Splitting the picture at its middle keeps the corners' shape while the box grows: a 40 by 30
    // picture gets caps of 20 and 15. Without the picture the box has no background but still
    // shows the names.
    if (auto box = pf::ui::Image::named("discuss_diggDetailBg.png")) {
        const auto size = box->size();
        diggDetailImageView->setImage(box->stretchable(static_cast<int>(size.width / 2), static_cast<int>(size.height / 2)));
    }
    diggDetailImageView->setHidden(true);
    // The box holds userBtn, so it has to let touches through to it.
    diggDetailImageView->userInteractionEnabled = true;
    addSubview(diggDetailImageView);
    // The box is w - 30 wide, so 10 points stay free on both sides of the text.
    diggDetailLabel = greyLabel({10, 15, w - 50, 0}, 12);
    diggDetailLabel->numberOfLines = 0;
    diggDetailImageView->addSubview(diggDetailLabel);
    showAllUsersImgView = image("discuss_bottom.png", {w - 50, 15, 10, 10});
    showAllUsersImgView->setHidden(true);
    diggDetailImageView->addSubview(showAllUsersImgView);
    replyLabel = greyLabel({replyImgView->frame().maxX() + 7, 0, 200, 20}, 11);
    addSubview(replyLabel);
    userBtn = pf::ui::make<pf::ui::Button>(Rect{}, pf::ui::ButtonType::Custom);
    userBtn->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { userBtnClick(); },
                       pf::ui::ControlEventTouchUpInside);
    diggDetailImageView->addSubview(userBtn);
}

// Entries that hold no text are skipped, so there can be fewer names than entries. A missing
// record or list gives no names, which hides the box.
std::vector<std::string> MyCourseDetailHeader::likers() const {
    std::vector<std::string> names;
    if (!quizeItem || !quizeItem->DiggUser) return names;
    for (const auto& entry : *quizeItem->DiggUser)
        if (const auto* value = entry.value(); value && value->isText()) names.push_back(value->toText());
    return names;
}

std::string MyCourseDetailHeader::replyCountText(std::int64_t count) {
    return (count < 1000 ? std::to_string(count) : std::string("999+")) + "条评论";
}

// Cuts to whole points, so 41.8 becomes 41, and everything below the text hangs from that value.
int MyCourseDetailHeader::getContentHeight() const { return static_cast<int>(std::trunc(contentLabel->optimumSize().height)); }

void MyCourseDetailHeader::reset() {
    const double w = bounds().size.width;
    const auto& item = *quizeItem;
    const auto* user = item.User.get();
    const auto logo = user ? user->UserLogo : std::nullopt;
    // A missing author, a missing logo and an empty one all end up as "1", so the request is never
    // made with an empty value.
    logoImageView->GET(logo && !logo->empty() ? logo : std::optional<std::string>("1"), true,
                       pf::ui::Image::named(CommonData::chgResourceName("common_userPic_defult")));
    const bool stick = item.IsStick.value_or(0) != 0;
    const std::string content = discuss::learnerMarkup(item.Content.value_or(""));
    contentLabel->setText(stick ? str + content : content);
    stickImgView->setHidden(!stick);
    // The height can be measured only once the text is set, blanks included, because they may push
    // words onto another line.
    ViewFrameUtil::setHeight(contentLabel.get(), getContentHeight());
    const bool course = item.CourseTitle && !item.CourseTitle->empty();
    courseView->setHidden(!course);
    if (course) courseLabel->setText("来自课程《" + *item.CourseTitle + "》");
    // With the strip the text starts at 35.5 + 10 = 45.5, without it at 10. The sticky mark takes
    // the same top, to stand in the blanks.
    const double top = course ? courseView->frame().maxY() + 10 : 10;
    ViewFrameUtil::setTop(contentLabel.get(), top);
    ViewFrameUtil::setTop(stickImgView.get(), top);

    // The pill is placed before the time, badge, name and picture, which are all centred on it.
    ViewFrameUtil::setTop(diggBgView.get(), contentLabel->frame().maxY() + 10);
    isDigg(item.IsDigg.value_or(0) != 0);
    diggCountLabel->setText(std::to_string(item.DiggCount.value_or(0)));
    fitWidth(*diggCountLabel);
    Rect pill = diggBgView->frame();
    // The count's right edge plus 5 closes the pill, so the count must be fitted first; the button
    // then covers the whole pill.
    pill.size.width = diggCountLabel->frame().maxX() + 5;
    diggBgView->setFrame(pill);
    diggBtn->setFrame({0, 0, pill.size.width, pill.size.height});

    timeLabel->setText(StringExtension::intervalSinceNow(item.UpdateTime).value_or(""));
    fitWidth(*timeLabel);
    Rect time = timeLabel->frame();
    // From here the row is laid out from right to left, each piece needing the x of the one
    // before. With w = 320, a time 40 wide and a name 60 wide, the time starts at 265, the badge
    // at 220, the name at 155 and the picture at 129. Without a badge the name starts at 195.
    time.origin.x = w - 15 - time.size.width;
    timeLabel->setFrame(time);
    centreOn(*timeLabel, *diggBgView);
    userNameLabel->setText(user ? user->UserName.value_or("") : std::string());
    fitWidth(*userNameLabel);
    Rect name = userNameLabel->frame();
    const bool manager = user && user->IsManager.value_or(0) != 0;
    managerImgView->setHidden(!manager);
    if (manager) {
        Rect badge = managerImgView->frame();
        badge.origin.x = time.origin.x - 10 - badge.size.width;
        managerImgView->setFrame(badge);
        centreOn(*managerImgView, *diggBgView);
        name.origin.x = badge.origin.x - 5 - name.size.width;
    } else {
        name.origin.x = time.origin.x - 10 - name.size.width;
    }
    userNameLabel->setFrame(name);
    centreOn(*userNameLabel, *diggBgView);
    Rect avatar = logoImageView->frame();
    avatar.origin.x = name.origin.x - 6 - avatar.size.width;
    logoImageView->setFrame(avatar);
    centreOn(*logoImageView, *diggBgView);

    const auto names = likers();
    diggDetailImageView->setHidden(names.empty());
    if (!names.empty()) {
        // This call also sets isExtend, so the arrow's visibility is decided after it.
        diggDetailLabel->setText(getStringWithArray(names));
        LabelAutoHeightAndWidth::autoSizeHeight(diggDetailLabel.get());
        // The 25 are the 15 points above the label and 10 below it.
        ViewFrameUtil::setHeight(diggDetailImageView.get(), diggDetailLabel->frame().size.height + 25);
        ViewFrameUtil::setTop(diggDetailImageView.get(), diggBgView->frame().maxY() + 10);
    }
    showAllUsersImgView->setHidden(!isExtend);
    placeBelowLikers();
}

// Shared by reset and unfolding, since both can change the box's height. The box's hidden flag and
// frame must be up to date. With no likers and a pill from 100 to 118, the 20-point time label
// ends at 119, the reply icon stands at 129 to 141, the line at 151, and the header is 151.5 high.
void MyCourseDetailHeader::placeBelowLikers() {
    const double above = diggDetailImageView->hidden() ? timeLabel->frame().maxY() : diggDetailImageView->frame().maxY();
    ViewFrameUtil::setTop(replyImgView.get(), above + 10);
    replyLabel->setText(replyCountText(quizeItem->ReplyCount.value_or(0)));
    centreOn(*replyLabel, *replyImgView);
    ViewFrameUtil::setTop(line.get(), replyImgView->frame().maxY() + 10);
    const Rect box = diggDetailImageView->frame();
    userBtn->setFrame({0, 0, box.size.width, box.size.height});
    Rect frame = this->frame();
    frame.size.height = line->frame().maxY();
    setFrame(frame);
}

// Changes only the look. The record's IsDigg, which diggBtnClick checks, stays as it was.
void MyCourseDetailHeader::isDigg(bool liked) {
    diggImageView->setImage(pf::ui::Image::named(liked ? "discuss_diggClick.png" : "discuss_digg.png"));
    diggLabel->textColor = liked ? kRed : kPillGrey;
    diggCountLabel->textColor = liked ? kRed : kPillGrey;
}

void MyCourseDetailHeader::diggBtnClick() {
    // A topic already liked ignores the tap, so a like cannot be taken back here.
    if (quizeItem->IsDigg.value_or(0) != 0) return;
    if (auto d = delegate.lock()) d->diggBtnClickWithMyCourseDetailHeader(*this);
}

std::string MyCourseDetailHeader::returnCompontString(const std::vector<std::string>& names, std::size_t totalCount) {
    std::string joined;
    // Asking for more names than there are gives all of them. The separator stands only between
    // names: two out of three give "A、B", and none give an empty string.
    const std::size_t count = std::min(totalCount, names.size());
    for (std::size_t i = 0; i < count; ++i) joined += i + 1 < count ? names[i] + "、" : names[i];
    return joined;
}

bool MyCourseDetailHeader::cutWidth(const std::string& text) const {
    const double screen = pf::ui::mainScreenBounds().size.width;
    const auto size = pf::ui::TextMetrics::sizeOf(text, diggDetailLabel->font(), {screen, 2000});
    // On a header 320 wide, text over 240 is too wide, although the label itself has 270. The
    // label's font is used, so the views must exist.
    return size.width > bounds().size.width - 80;
}

std::string MyCourseDetailHeader::getStringWithArray(const std::vector<std::string>& names) {
    // Tries four names, then fewer, until the line fits. Six names of which three fit give
    // "A、B、C等人点赞" and can unfold; two that fit leave n at 4 and are shown whole. Five names fold
    // even if all would fit.
    std::size_t n = 4;
    while (n > 0 && cutWidth(returnCompontString(names, n) + "点赞")) --n;
    // A lone name is shown in full whatever its width, as there is nobody left to unfold.
    if (names.size() == 1) {
        isExtend = false;
        return names.front() + " 点赞";
    }
    if (names.size() > n) {
        isExtend = true;
        return returnCompontString(names, n) + "等人点赞";
    }
    isExtend = false;
    return returnCompontString(names, names.size()) + "点赞";
}

void MyCourseDetailHeader::userBtnClick() {
    // Clearing the flag makes this work once; a later reset works out the folding anew.
    if (!isExtend) return;
    isExtend = false;
    showAllUsersImgView->setHidden(true);
    const auto names = likers();
    // 50 names are all listed; with 51 the first 50 are, followed by "等人点赞".
    diggDetailLabel->setText(names.size() <= kMaxShownLikers
                                 ? returnCompontString(names, names.size()) + "点赞"
                                 : returnCompontString(names, kMaxShownLikers) + "等人点赞");
    LabelAutoHeightAndWidth::autoSizeHeight(diggDetailLabel.get());
    ViewFrameUtil::setHeight(diggDetailImageView.get(), diggDetailLabel->frame().size.height + 25);
    // The new height is set before the delegate is told, so it can read the final frame.
    placeBelowLikers();
    if (auto d = delegate.lock()) d->usersBtnClickWithMyCourseDetailHeader(*this);
}
