/*
 * Lays out a panel with three labels and a button that leaves the screen. The constructor builds
 * the subviews, copies the middle and right labels from the left one and fixes the horizontal
 * places of those two. It ends with reset, which places the panel, the left label and the button
 * and lines the copies up with the left label.
 */
#include "app/shell/view/visit/MainVisitHeadView.h"

#include "app/screen/extension/ControllerExtensions.h"
#include "app/screen/extension/ImageExtensions.h"
#include "app/screen/extension/ViewCopying.h"
#include "app/screen/extension/ViewViewController.h"
#include "app/shell/CommonData.h"
#include "app/shell/view/ShortScreen.h"
#include "platform/ui/ViewController.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Image> stretched(const char* name) {
    return ImageZTImage::stretchAtCenter(pf::ui::Image::named(CommonData::chgResourceName(name)));
}

}  // namespace

MainVisitHeadView::MainVisitHeadView(Rect frame) : View(frame) {
    setBackgroundColor(Color::rgb255(226, 62, 43));
    bgView = pf::ui::make<pf::ui::View>(Rect(22, 15, frame.size.width - 44, 165));
    bgView->setBackgroundColor(Color::rgb255(228, 74, 56));
    bgView->layer().cornerRadius = 5;
    bgView->setClipsToBounds(true);
    bgView->layer().borderWidth = 1;
    bgView->layer().borderColor = Color::rgb255(232, 101, 85);
    addSubview(bgView);

    // Text colour and background are set before the copies are made, so that the copies take them
    // over. The font is left to reset, which gives all three the same one.
    leftLabel = pf::ui::make<pf::ui::Label>(Rect());
    leftLabel->setText("寓乐于学");
    leftLabel->setBackgroundColor(Color::clear());
    leftLabel->textColor = Color::whiteColor();
    leftLabel->textAlignment = pf::ui::TextAlignment::Left;
    bgView->addSubview(leftLabel);

    const double panelWidth = bgView->frame().size.width;
    middleLabel = ViewCopying::copyOf(leftLabel.get());
    // In a panel 331 wide this label spans 137.5 to 201.5 and the right one starts at 227.5. The y
    // read here is still 0; reset sets the final one.
    middleLabel->setFrame(Rect((panelWidth - 56) / 2, leftLabel->frame().origin.y, 64, 17));
    middleLabel->setText("寓管于学");
    middleLabel->textAlignment = pf::ui::TextAlignment::Center;
    bgView->addSubview(middleLabel);

    rightLabel = ViewCopying::copyOf(leftLabel.get());
    rightLabel->setFrame(Rect(middleLabel->frame().maxX() + 26, leftLabel->frame().origin.y, 64, 14));
    rightLabel->setText("寓益于学");
    bgView->addSubview(rightLabel);

    loginBtn = pf::ui::make<pf::ui::Button>(Rect());
    loginBtn->setTitle(std::string("登录"));
    loginBtn->titleLabel().setFont(pf::ui::Font::systemFont(17));
    loginBtn->setTitleColor(Color::whiteColor());
    loginBtn->setBackgroundImage(stretched("login_btn_green_normal"));
    loginBtn->setBackgroundImage(stretched("login_btn_green_click"), pf::ui::ControlStateHighlighted);
    loginBtn->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { loginPress(); },
                        pf::ui::ControlEventTouchUpInside);
    bgView->addSubview(loginBtn);
    reset();
}

void MainVisitHeadView::reset() {
    // The height is held as a double, so half of 165 is 82.5, which puts the label at y 46.5 and
    // the button at 92.5. A height of 215 gives 71.5 and 117.5.
    const double panelWidth = frame().size.width - 44, panelHeight = isShortScreen() ? 165 : 215;
    bgView->setFrame(Rect(22, 15, panelWidth, panelHeight));
    leftLabel->setFrame(Rect((panelWidth - 56) / 2 - 26 - 56, panelHeight / 2 - 36, 64, 14));
    leftLabel->setFont(pf::ui::Font::systemFont(15));
    loginBtn->setFrame(Rect((panelWidth - 190) / 2, panelHeight / 2 + 10, 190, 40));
    // Only y and font follow the left label; x and size stay as the constructor set them.
    for (auto* label : {middleLabel.get(), rightLabel.get()}) {
        Rect place = label->frame();
        place.origin.y = leftLabel->frame().origin.y;
        label->setFrame(place);
        label->setFont(leftLabel->font());
    }
}

void MainVisitHeadView::loginPress() {
    // The header keeps no link to its screen and looks it up at each press. When none is found, a
    // null navigation controller is passed on.
    auto* screen = ViewViewController::viewController(this);
    ViewControllerExtension::addPopAnimation(screen ? screen->navigationController() : nullptr);
}
