/*
 * Shows one article as a cover image with a title strip. The constructor builds the views from the
 * given frame. setItem only stores the article, so reset has to follow it to request the cover,
 * set the title and place the strip and label. Without an item, reset gives an empty title and no
 * image address.
 */
#include "app/shell/view/wheel/WheelCollectionViewCell.h"

#include "platform/ui/MainScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

WheelCollectionViewCell::WheelCollectionViewCell(Rect frame) : CollectionViewCell(frame), collectionFrame(frame) {
    const double w = frame.size.width, h = frame.size.height;
    imgView = pf::ui::make<pf::fw::CachingImageView>(Rect(0, 0, w, h));
    imgView->contentMode = pf::ui::ContentMode::ScaleAspectFill;
    imgView->setClipsToBounds(true);
    contentView()->addSubview(imgView);

    bgView = pf::ui::make<pf::ui::View>(Rect(0, h - 44, w, 44));
    bgView->setBackgroundColor(Color::black().withAlpha(0.5));
    contentView()->addSubview(bgView);
    // Its frame stays empty until reset places it inside the strip.
    mLabel = pf::ui::make<pf::ui::Label>(Rect());
    mLabel->setBackgroundColor(Color::clear());
    mLabel->setFont(pf::ui::Font::systemFont(17));
    mLabel->textColor = Color::whiteColor();
    mLabel->numberOfLines = 1;
    bgView->addSubview(mLabel);

    // Added after the strip, so it is drawn over the strip's bottom edge.
    line = pf::ui::make<pf::ui::View>(Rect(0, h - 0.5, w, 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.5));
    contentView()->addSubview(line);
}

void WheelCollectionViewCell::reset() {
    imageName = item ? item->ConverImgUrl : std::nullopt;
    // Without an address the placeholder stays and nothing is fetched.
    imgView->GET(imageName, true, pf::ui::Image::named(kPlaceholder));
    mLabel->setText(item ? item->Title.value_or("") : std::string());
    bgView->setFrame(Rect(0, collectionFrame.size.height - 44, frame().size.width, 44));
    // The label stops short of the right edge, where the dots lie.
    mLabel->setFrame(Rect(15, 0, pf::ui::mainScreenBounds().size.width - 110, 44));
    mLabel->setCenter({mLabel->center().x, 22});
}
