/*
 * Builds a switch from two image buttons in one container and moves both by a single horizontal
 * translation. The factory creates the views, the first drawRect lays them out and computes the
 * travel, and taps and drags then end in setStatus or in a slide back to rest. The resting
 * translation is 0 for status 1 and minusTranslate for status 0; setStatus also exchanges the
 * stacking order of the buttons.
 */
#include "app/screen/widget/QLUISwitch.h"

#include <algorithm>

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanGestureRecognizer.h"

std::shared_ptr<QLUISwitch> QLUISwitch::initWithFrame(pf::ui::Rect frame, const std::optional<std::string>& onImageName,
                                                      const std::optional<std::string>& offImageName) {
    auto onImage = pf::ui::Image::named(onImageName.value_or("switchOne_on"));
    auto offImage = pf::ui::Image::named(offImageName.value_or("switchOne_off"));
    const pf::ui::Size imageSize = onImage ? onImage->size() : pf::ui::Size{};
    if (frame.size.width == 0) frame.size.width = imageSize.width;
    if (frame.size.height == 0) frame.size.height = imageSize.height;
    auto control = std::make_shared<QLUISwitch>(frame);
    control->onImage = std::move(onImage);
    control->offImage = std::move(offImage);
    // build needs shared_from_this, so it runs after make_shared owns the control, not in the
    // constructor. The images are stored first because the buttons take them there.
    control->build();
    return control;
}

void QLUISwitch::build() {
    setBackgroundColor(pf::ui::Color::clear());
    const pf::ui::Rect whole{0, 0, bounds().size.width, bounds().size.height};
    qluiSwitch_ = std::make_shared<pf::ui::View>(whole);
    // The switch owns the container, which owns the buttons and their handlers; a strong pointer
    // in a handler would close that circle and keep the switch alive for good.
    std::weak_ptr<QLUISwitch> weak = std::static_pointer_cast<QLUISwitch>(shared_from_this());
    auto makeButton = [&](const std::shared_ptr<pf::ui::Image>& image) {
        auto button = std::make_shared<pf::ui::Button>(whole, pf::ui::ButtonType::Custom);
        button->setImage(image, pf::ui::ControlStateNormal);
        button->addTarget(
            this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
                if (auto control = weak.lock()) control->switchBtnClicked();
            },
            pf::ui::ControlEventTouchUpInside);
        auto pan = std::make_shared<pf::ui::PanGestureRecognizer>();
        pan->addTarget(this, [weak](pf::ui::GestureRecognizer& g) {
            if (auto control = weak.lock()) control->switchBtnDragged(static_cast<pf::ui::PanGestureRecognizer&>(g));
        });
        button->addGestureRecognizer(pan);
        return button;
    };
    onButton_ = makeButton(onImage);
    offButton_ = makeButton(offImage);
    qluiSwitch_->addSubview(onButton_);
    qluiSwitch_->addSubview(offButton_);
    addSubview(qluiSwitch_);
    currentTranslationX = 0;
}

void QLUISwitch::drawRect(const pf::ui::Rect&) {
    if (first || !qluiSwitch_) return;
    const pf::ui::Size imageSize = onImage ? onImage->size() : pf::ui::Size{};
    qluiSwitch_->setBackgroundColor(pf::ui::Color::clear());
    qluiSwitch_->setFrame({qluiSwitch_->frame().origin, imageSize});
    // A 60 by 30 image gives a travel of 30: the on button lies at x = -30, the off button at 0,
    // and a translation between 0 and 30 shifts both.
    minusTranslate = imageSize.width - imageSize.height;
    leftRect = {-minusTranslate, 0, imageSize.width, imageSize.height};
    middleRect = {0, 0, imageSize.width, imageSize.height};
    // The capsule window: a rounded mask of the container's bounds.
    pf::ui::Layer& layer = qluiSwitch_->layer();
    layer.cornerRadius = imageSize.height / 2;
    layer.masksToBounds = true;
    onButton_->setFrame(leftRect);
    offButton_->setFrame(middleRect);
    if (status_ == 1) {
        moveButtonTranslation(0);
        swapImages();
    } else {
        moveButtonTranslation(minusTranslate);
    }
    first = true;
}

void QLUISwitch::swapImages() {
    if (qluiSwitch_ && qluiSwitch_->subviews().size() >= 2) qluiSwitch_->exchangeSubviews(0, 1);
}

// The two tests compare the old status with the new one, so status_ is written after them. The
// delegate comes last and can already read the new value from status().
void QLUISwitch::setStatus(std::uint64_t status) {
    if (status_ == 1 && status == 0) moveButtonTranslation(minusTranslate);
    if (status_ == 0 && status == 1) moveButtonTranslation(0);
    swapImages();
    status_ = status;
    if (delegate_) delegate_->QLUISwitchSetStatus(status);
}

void QLUISwitch::switchBtnClicked() { setStatus(status_ == 0 ? 1 : 0); }

void QLUISwitch::moveButtonTranslation(double translation) {
    auto onButton = onButton_;
    auto offButton = offButton_;
    pf::ui::animate(kMoveDuration, [onButton, offButton, translation] {
        // The translation is absolute and replaces the previous one, so repeated drag events do
        // not add up.
        const auto moved = pf::ui::AffineTransform::translation(translation, 0);
        if (onButton) onButton->setTransform(moved);
        if (offButton) offButton->setTransform(moved);
    });
}

void QLUISwitch::switchBtnDragged(pf::ui::PanGestureRecognizer& pan) {
    const double dx = pan.translationInView(this).x;
    switch (pan.state()) {
    case pf::ui::GestureState::Changed: dragMoved(dx); break;
    case pf::ui::GestureState::Ended:
    case pf::ui::GestureState::Cancelled: dragEnded(dx); break;
    default: break;
    }
}

// Here dx counts from the start of the drag. With a travel of 30, an on switch dragged by 45 stops
// at 30, and an off switch dragged by -12 goes to 30 - 12 = 18; pulling beyond the resting side
// has no effect.
void QLUISwitch::dragMoved(double dx) {
    if (status_ == 1) {
        moveButtonTranslation(dx < 0 ? 0 : std::min(dx, minusTranslate));
    } else if (dx < 0) {
        moveButtonTranslation(std::max(minusTranslate + dx, 0.0));
    }
}

// Turning on takes a third of the travel, turning off takes half: with a travel of 30, dx must
// reach -10 or 15. A shorter drag slides back without telling the delegate.
void QLUISwitch::dragEnded(double dx) {
    if (onButton_) currentTranslationX = onButton_->transform().tx;
    if (status_ == 0) {
        if (dx <= -minusTranslate / 3)
            setStatus(1);
        else
            moveButtonTranslation(minusTranslate);
        return;
    }
    if (dx >= minusTranslate / 2)
        setStatus(0);
    else
        moveButtonTranslation(0);
}
