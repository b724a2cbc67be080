/*
 * The views of a tile are built once in the constructor; reset then takes the texts out of dic,
 * places everything for the current bounds and asks for the icon. Dictionary and frame therefore
 * have to be set before reset, which can run repeatedly because it adds no views. A tap goes from
 * the button through btnClick to the weakly held delegate and carries dic itself.
 */
#include "app/shell/view/bottom/MainBottomItem.h"

#include "app/screen/extension/ImageExtensions.h"
#include "app/shell/view/ShortScreen.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::View> hairline() {
    auto line = pf::ui::make<pf::ui::View>(Rect());
    line->setBackgroundColor(Color::rgb255(219, 219, 219));
    return line;
}

void centreHorizontally(pf::ui::View& view, double width) {
    Rect frame = view.frame();
    frame.origin.x = (width - frame.size.width) / 2;
    view.setFrame(frame);
}

}  // namespace

MainBottomItem::MainBottomItem(Rect frame) : View(frame) {
    topLine = hairline();
    bottomLine = hairline();
    leftLine = hairline();
    rightLine = hairline();
    for (const auto& line : {topLine, bottomLine, leftLine, rightLine}) addSubview(line);

    const Rect bounds = this->bounds();
    btn = pf::ui::make<pf::ui::Button>(bounds);
    btn->setBackgroundImage(ImageInitWithUIColor::imageWithColor(Color::rgb255(239, 239, 239), bounds.size),
                            pf::ui::ControlStateHighlighted);
    btn->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { btnClick(); }, pf::ui::ControlEventTouchUpInside);
    addSubview(btn);

    const bool small = isShortScreen();
    imageView = pf::ui::make<pf::fw::CachingImageView>(Rect(0, small ? 13 : 20, 60, 60));
    centreHorizontally(*imageView, bounds.size.width);
    // Half of the 60-point side makes the picture a circle, which shows only because the view
    // clips to its bounds.
    imageView->layer().cornerRadius = 30;
    imageView->setClipsToBounds(true);
    imageView->contentMode = pf::ui::ContentMode::ScaleToFill;
    // Picture and title lie above the button, so both refuse touches and leave them to it.
    imageView->userInteractionEnabled = false;
    addSubview(imageView);

    const double iconBottom = imageView->frame().maxY();
    // On a short screen the title runs from 13 + 60 + 11 = 84 to 99 in a row of 104 points,
    // otherwise from 90 to 110 in one of 120. The x of 15 is replaced by the centring, which
    // leaves 7.5 points on either side.
    label = pf::ui::make<pf::ui::Label>(Rect(15, iconBottom + (small ? 11 : 10), bounds.size.width - 15, small ? 15 : 20));
    centreHorizontally(*label, bounds.size.width);
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setFont(pf::ui::Font::systemFont(15));
    label->textColor = Color::rgb255(51, 51, 51);
    label->userInteractionEnabled = false;
    addSubview(label);
}

void MainBottomItem::reset() {
    const Rect bounds = this->bounds();
    const double w = bounds.size.width, h = bounds.size.height;
    centreHorizontally(*imageView, w);
    // Without a dictionary the three texts become empty, so the tile does not keep the words of an
    // earlier one.
    title = dic ? dic->text(ModuleItemDictionary::kTitle) : std::nullopt;
    key = dic ? dic->text(ModuleItemDictionary::kKey) : std::nullopt;
    imageName = dic ? dic->text(ModuleItemDictionary::kImage) : std::nullopt;
    centreHorizontally(*label, w);

    // Without an address the placeholder stays and nothing is fetched.
    imageView->GET(imageName, true, pf::ui::Image::named(kPlaceholder));

    btn->setFrame(bounds);
    label->setText(title.value_or(""));
    // The bottom and right lines lie just outside the tile, over the neighbour's edge.
    topLine->setFrame(Rect(0, 0, w, 0.5));
    bottomLine->setFrame(Rect(0, h, w, 0.5));
    leftLine->setFrame(Rect(0, 0, 0.5, h - 0.5));
    rightLine->setFrame(Rect(w, 0.5, 0.5, h - 0.5));
}

void MainBottomItem::btnClick() {
    if (auto target = delegate.lock()) target->btnClick(dic);
}
