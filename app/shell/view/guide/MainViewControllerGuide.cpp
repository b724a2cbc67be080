/*
 * An overlay is laid over the live screen: a blurred picture of that screen at the back, then two
 * icons with a line of text each, then a button that hides it all. configGuideView computes the
 * positions once from the size of the screen's view, so that view must be laid out before. The
 * guide keeps the overlay so that guideBtnPress can reach it later.
 */
#include "app/shell/view/guide/MainViewControllerGuide.h"

#include "app/screen/extension/ImageExtensions.h"
#include "app/screen/extension/ViewCopying.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using pf::ui::Color;
using pf::ui::Rect;

void MainViewControllerGuide::configGuideView() {
    auto screen = viewCtrl.lock();
    if (!screen) return;
    auto& host = *screen->view();
    const double W = host.bounds().size.width, H = host.bounds().size.height;
    // Taken before the overlay is added, or the picture would contain the overlay as well.
    auto snapshot = ImageZTImage::createImageFromView(&host);

    guideView = pf::ui::make<pf::ui::View>(Rect(0, 0, W, H));
    guideView->setBackgroundColor(Color::clear());
    host.addSubview(guideView);
    auto backdrop = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, W, H));
    if (snapshot) backdrop->setImage(snapshot->blurred(pf::ui::BlurEffect::dark(0.6)));
    guideView->addSubview(backdrop);

    auto sign = pf::ui::make<pf::ui::ImageView>(pf::ui::Image::named("main_guide_sign"));
    sign->setFrame(Rect({W - 46 - 31, 28}, sign->frame().size));
    guideView->addSubview(sign);
    auto setting = pf::ui::make<pf::ui::ImageView>(pf::ui::Image::named("main_guide_setting"));
    // Placed from the right edge of the sign-in picture, which therefore needs its frame first.
    setting->setFrame(Rect({sign->frame().maxX() + 15, 28}, setting->frame().size));
    guideView->addSubview(setting);

    auto signText = pf::ui::make<pf::ui::Label>(Rect(0, 96, W - setting->frame().size.width - 15, 15));
    signText->textAlignment = pf::ui::TextAlignment::Right;
    signText->textColor = Color::whiteColor();
    signText->setFont(pf::ui::Font::systemFont(15));
    signText->setText("这里是签到功能，记得常来！");
    guideView->addSubview(signText);
    // Alignment, colour and font are left to the copy; only place and words are set anew.
    auto settingText = ViewCopying::copyOf(signText.get());
    settingText->setFrame(Rect(0, 160, W - 25, 15));
    settingText->setText("我的设置转移到这里了。");
    guideView->addSubview(settingText);

    auto button = closeButton();
    button->setCenter({W / 2, H / 2 + 44});
    guideView->addSubview(button);
}

std::shared_ptr<pf::ui::Button> MainViewControllerGuide::closeButton() {
    auto button = pf::ui::make<pf::ui::Button>(Rect(0, 0, 200, 44));
    button->setBackgroundColor(Color::clear());
    button->layer().cornerRadius = 5;
    button->layer().borderWidth = 1;
    button->layer().borderColor = Color::whiteColor();
    button->setTitle(std::string("我知道了"));
    button->setTitleColor(Color::hex(0xFFFFFF));
    button->titleLabel().setFont(pf::ui::Font::systemFont(17));
    // The guide owns the overlay, which holds the button and its handler, so a strong pointer here
    // would close a cycle and keep them all alive. The weak one works only while the guide itself
    // is held by a shared pointer; otherwise the tap does nothing.
    std::weak_ptr<MainViewControllerGuide> weak = weak_from_this();
    button->addTarget(this, [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto self = weak.lock()) self->guideBtnPress();
    }, pf::ui::ControlEventTouchUpInside);
    return button;
}

void MainViewControllerGuide::guideBtnPress() {
    // There is no overlay until configGuideView has run with a live screen.
    if (guideView) guideView->setHidden(true);
}
