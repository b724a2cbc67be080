/*
 * Shows the current page over the page count and passes taps on to a delegate. The builder
 * assembles button, label and arrow, fills the outlets and connects the button to selectBtnPress;
 * awakeFromNib then adds the button images. The text comes later through updateIndex_total, which
 * the owner calls at each page change. The counter opens no list itself: that is left to the
 * delegate.
 */
#include "app/player/overlay/VMLectureIndexView.h"

#include "app/player/view/PlayerImage.h"
#include "platform/foundation/Format.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/LayoutRegistry.h"

using pf::ui::Rect;

namespace {

// The button fills the counter; the text lies left of the small down arrow, both kept in the
// middle when the player gives the counter a larger square (over the video beside the slides, clear
// of the header above it).
void buildCounter(pf::ui::LayoutLoad& load) {
    constexpr unsigned centred = pf::ui::FlexibleLeftMargin | pf::ui::FlexibleRightMargin |
                                 pf::ui::FlexibleTopMargin | pf::ui::FlexibleBottomMargin;
    auto counter = load.make<VMLectureIndexView>(Rect(0, 0, 70, 30));
    auto button = load.make<pf::ui::Button>(Rect(0, 0, 70, 30));
    button->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    auto label = load.make<pf::ui::Label>(Rect(4, 0, 50, 30));
    label->setBackgroundColor(pf::ui::Color::clear());
    // The label lies over the button, so it must let touches through for a tap on the number to
    // count.
    label->userInteractionEnabled = false;
    label->autoresizingMask = centred;
    auto arrow = load.make<pf::ui::ImageView>(Rect(54, 11, 10, 8));
    arrow->autoresizingMask = centred;
    // The order is the stacking order: the button goes in first and lies beneath the text and the
    // arrow.
    for (const std::shared_ptr<pf::ui::View>& part : std::initializer_list<std::shared_ptr<pf::ui::View>>{button, label, arrow})
        counter->addSubview(part);
    counter->btnSelect = button;
    counter->labelIndex = label;
    counter->imageViewDown = arrow;
    // The touch counts when the finger is lifted inside the button, which fills the counter and
    // grows with it.
    load.connect(*button, pf::ui::ControlEventTouchUpInside, *counter, &VMLectureIndexView::selectBtnPress);
    load.addTopLevel(counter);
}

PF_REGISTER_LAYOUT(VMLectureIndexView::kLayout, buildCounter);

}  // namespace

std::shared_ptr<VMLectureIndexView> VMLectureIndexView::loadFromLayout() {
    auto objects = pf::ui::LayoutRegistry::shared().load(kLayout);
    // An empty layout, or a first object of another class, gives null, so the caller has to check.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<VMLectureIndexView>(objects.front());
}

void VMLectureIndexView::awakeFromNib() {
    auto button = btnSelect.lock();
    if (!button) return;
    button->setImage(player::image("video_mutilScreen_lectureIndex_btn_bg_normal"));
    // Shown while the button is held down; the image set above serves the normal state.
    button->setImage(player::image("video_mutilScreen_lectureIndex_btn_bg_click"), pf::ui::ControlStateHighlighted);
}

void VMLectureIndexView::updateIndex_total(std::int64_t index, std::int64_t total) {
    auto label = labelIndex.lock();
    if (!label) return;
    label->setFont(pf::ui::Font::systemFont(16));
    label->textColor = pf::ui::Color::whiteColor();
    label->textAlignment = pf::ui::TextAlignment::Center;
    // Kept apart from the full text because its length marks how many leading characters get the
    // larger style.
    const std::string page = std::to_string(index + 1);
    pf::ui::AttributedString text(pf::format("%d/%d", index + 1, total));
    // The whole text is styled first and the page number then overrides its own range. For index 9
    // of 12 the text is "10/12": the first two characters become 21 points and orange, while "/12"
    // stays 16 points and white.
    text.setFont(pf::ui::Font::systemFont(16), 0, text.length());
    text.setColor(pf::ui::Color::whiteColor(), 0, text.length());
    text.setFont(pf::ui::Font::systemFont(21), 0, page.size());
    text.setColor(pf::ui::Color::hex(0xFF8D14), 0, page.size());
    label->setAttributedText(text);
}

void VMLectureIndexView::selectBtnPress(pf::ui::Control& sender) {
    auto to = delegate.lock();
    // The cast relies on the sender being a button, which holds for the one control connected in
    // buildCounter. Without a living delegate, or with one that does not answer, the tap has no
    // effect.
    if (to && to->answersSelectBtnPress()) to->lectureIndexView_selectBtnPress(*this, static_cast<pf::ui::Button&>(sender));
}
