/*
 * Builds a thin strip with a status icon, a progress slider and a time text. The builder places
 * the parts and fills the outlets, and awakeFromNib gives them their images and turns the slider
 * into a plain display. Afterwards setPlayStatus changes the icon, while the slider's value and
 * the time text are left to whoever holds the strip and reaches them through its outlets.
 */
#include "app/player/overlay/VMMiniProgeressView.h"

#include "app/player/view/PlayerImage.h"
#include "app/screen/util/QLImgServer.h"
#include "platform/ui/LayoutRegistry.h"

using pf::ui::Rect;

namespace {

// The strip's parts: the icon at the left, the time text at the right, the slider between.
void buildStrip(pf::ui::LayoutLoad& load) {
    auto strip = load.make<VMMiniProgeressView>(Rect(0, 0, 320, 24));
    auto status = load.make<pf::ui::ImageView>(Rect(6, 4, 16, 16));
    auto slider = load.make<pf::ui::Slider>(Rect(30, 0, 200, 24));
    // On a wider strip the slider takes up the extra width and the label keeps its distance from
    // the right edge. At 400 points the slider grows from 200 to 280 and the label moves from 236
    // to 316.
    slider->autoresizingMask = pf::ui::FlexibleWidth;
    auto label = load.make<pf::ui::Label>(Rect(236, 0, 80, 24));
    label->autoresizingMask = pf::ui::FlexibleLeftMargin;
    label->textColor = pf::ui::Color::hex(0xE9E9E9);
    label->setFont(pf::ui::Font::systemFont(11));
    label->textAlignment = pf::ui::TextAlignment::Right;
    label->setBackgroundColor(pf::ui::Color::clear());
    for (const std::shared_ptr<pf::ui::View>& part : std::initializer_list<std::shared_ptr<pf::ui::View>>{status, slider, label})
        strip->addSubview(part);
    // The parts are locked through these outlets before each use; the strip keeps them alive as
    // its subviews.
    strip->imageViewStatus = status;
    strip->sliderProgress = slider;
    strip->labelProgress = label;
    load.addTopLevel(strip);
}

PF_REGISTER_LAYOUT(VMMiniProgeressView::kLayout, buildStrip);

}  // namespace

std::shared_ptr<VMMiniProgeressView> VMMiniProgeressView::loadFromLayout() {
    auto objects = pf::ui::LayoutRegistry::shared().load(kLayout);
    // Null when the layout gives no object or one of another class.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<VMMiniProgeressView>(objects.front());
}

void VMMiniProgeressView::awakeFromNib() {
    setBackgroundColor(pf::ui::Color::hex(0x151515));
    // The play icon stands until the first setPlayStatus, matching status 0.
    if (auto status = imageViewStatus.lock()) status->setImage(player::image("video_miniProgress_play"));
    auto slider = sliderProgress.lock();
    if (!slider) return;
    // The bar shows progress but takes no drags or taps.
    slider->userInteractionEnabled = false;
    slider->autoresizingMask = pf::ui::FlexibleWidth;
    auto track = [](const char* name) {
        auto image = player::image(name);
        // The first 2 points at the left keep their shape and the image stretches sideways after
        // them, so the end of the bar is not distorted. An image that cannot be found stays null.
        return image ? image->stretchable(2, 0) : nullptr;
    };
    slider->minimumTrackImage = track("video_min.png");
    slider->maximumTrackImage = track("video_max.png");
    // A transparent thumb image hides the knob; with no image set, the slider would draw its own.
    slider->setThumbImage(QLImgServer::shareInstance().createImageWithColor(pf::ui::Color::clear()));
}

void VMMiniProgeressView::setPlayStatus(std::int64_t status) {
    // The position in the list is the status: 0 play, 1 pause, 2 stop. A new icon also needs the
    // upper bound below raised.
    static const char* const kIcons[] = {"video_miniProgress_play", "video_miniProgress_pause", "video_miniProgress_stop"};
    auto icon = imageViewStatus.lock();
    // An unknown status, such as -1 or 3, leaves the present icon in place and keeps the index
    // inside the list.
    if (!icon || status < 0 || status > 2) return;
    icon->setImage(player::image(kIcons[status]));
}
