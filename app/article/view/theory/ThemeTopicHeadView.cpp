/*
 * Builds a topic header once and then refills and resizes it on demand. The constructor creates
 * the picture, the brief box and the separator line, with the brief parts at height 0. Setters
 * only store values; reset pushes them into the views and works the heights out from the innermost
 * label to the whole header. The frame height therefore means something only after reset has run.
 */
#include "app/article/view/theory/ThemeTopicHeadView.h"

#include "app/service/util/StringExtension.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Text.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

SpecialTopicHeadView::SpecialTopicHeadView(const Rect& frame) : View(frame) {
    configer = std::make_shared<TheoryTableViewCellConfig>();
    // reset puts this prefix in front of every introduction it shows.
    emptyStr = configer->str;
    addImage();
    addBrief();
    addSeparatorLine();
}

void SpecialTopicHeadView::setHeight(pf::ui::View& view, double height) {
    // Works on a copy of the frame, so origin and width stay as they are and only the height
    // changes.
    Rect frame = view.frame();
    frame.size.height = height;
    view.setFrame(frame);
}

std::optional<std::string> SpecialTopicHeadView::imageAddress() const {
    // The casts drop fractions: a frame 375 wide asks for a 375 by 115 picture.
    const auto size = imageView->frame().size;
    return StringExtension::convertUrl(headImage, kImageKind, static_cast<int>(size.width), static_cast<int>(size.height));
}

void SpecialTopicHeadView::loadImage() {
    imageView->GET(imageAddress(), true, pf::ui::Image::named(CommonData::chgResourceName("common_defaultImg")));
}

void SpecialTopicHeadView::addImage() {
    const double width = frame().size.width;
    imageView = pf::ui::make<pf::fw::CachingImageView>(Rect(0, 0, width, kImageHeight));
    imageView->setClipsToBounds(true);
    // headImage is still unset during construction; reset loads again once an address has been
    // stored.
    loadImage();
    addSubview(imageView);
    // The strip starts at 115 - 30 = 85, flush with the picture's lower edge, and as a child of
    // the picture it is clipped with it.
    auto strip = pf::ui::make<pf::ui::View>(Rect(0, kImageHeight - kStripHeight, width, kStripHeight));
    strip->setBackgroundColor(Color::black().withAlpha(0.6));
    imageView->addSubview(strip);
    titleLabel = pf::ui::make<pf::ui::Label>(Rect(kMargin, 0, pf::ui::mainScreenBounds().size.width - 30, kStripHeight));
    titleLabel->textColor = Color::whiteColor();
    titleLabel->setFont(pf::ui::Font::named("Helvetica-Bold", 15));
    titleLabel->numberOfLines = 1;
    titleLabel->lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    titleLabel->setBackgroundColor(Color::clear());
    strip->addSubview(titleLabel);
}

void SpecialTopicHeadView::addBrief() {
    const double width = frame().size.width;
    briefView = pf::ui::make<pf::ui::View>(Rect(0, kImageHeight, width, 0));
    briefView->setBackgroundColor(Color::whiteColor());
    addSubview(briefView);
    // On a 320-point frame the box is 290 wide and its label 270. Both heights stay 0 until reset
    // measures the text.
    briefLabelBackgroud = pf::ui::make<pf::ui::View>(Rect(kMargin, kMargin, width - 30, 0));
    briefLabelBackgroud->setBackgroundColor(Color::rgb255(246, 246, 246));
    briefView->addSubview(briefLabelBackgroud);
    stickImageView = pf::ui::make<pf::ui::ImageView>(Rect(10, 8, 35, 15));
    stickImageView->setImage(pf::ui::Image::named(CommonData::chgResourceName("theory_summary_icon")));
    briefLabelBackgroud->addSubview(stickImageView);
    briefLabel = pf::ui::make<pf::ui::Label>(Rect(10, 10, briefLabelBackgroud->frame().size.width - 20, 0));
    briefLabel->textColor = Color::rgb255(119, 119, 119);
    briefLabel->setFont(pf::ui::Font::systemFont(14));
    // Zero means no line limit, which lets sizeThatFits in reset return the full wrapped height.
    briefLabel->numberOfLines = 0;
    briefLabel->setBackgroundColor(Color::clear());
    briefLabelBackgroud->addSubview(briefLabel);
}

void SpecialTopicHeadView::addSeparatorLine() {
    line = pf::ui::make<pf::ui::View>(Rect(0, 0, frame().size.width, 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.14));
    addSubview(line);
}

void SpecialTopicHeadView::reset() {
    loadImage();
    titleLabel->setText(title.value_or(""));
    if (brief && !brief->empty()) {
        briefView->setHidden(false);
        // A plain label would show the entity as literal characters, so it becomes a space before
        // measuring.
        briefLabel->setText(emptyStr + pf::replaceAll(*brief, "&nbsp;", " "));
        const double textWidth = briefLabel->frame().size.width;
        // Each height builds on the one before, so the order matters: a text 51 high gives a box
        // of 71 and a brief view of 71 + 30 = 101, and the header ends at 115 + 101 = 216.
        setHeight(*briefLabel, briefLabel->sizeThatFits({textWidth, 0}).height);
        setHeight(*briefLabelBackgroud, briefLabel->frame().size.height + 20);
        setHeight(*briefView, briefLabelBackgroud->frame().size.height + 2 * kMargin);
    } else {
        briefView->setHidden(true);
        setHeight(*briefView, briefLabelBackgroud->frame().size.height + kMargin);
    }
    const double bottom = briefView->frame().origin.y + briefView->frame().size.height;
    Rect lineFrame = line->frame();
    lineFrame.origin.y = bottom;
    line->setFrame(lineFrame);
    setHeight(*this, bottom);
}
