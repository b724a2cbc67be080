#include "app/settings/view/AboutBoard.h"

#include <algorithm>

#include "app/service/config/AppConfig.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Label> centredLabel(Rect frame, double fontSize, const pf::ui::Color& color,
                                            const std::optional<std::string>& text) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setBackgroundColor(pf::ui::Color::clear());
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setFont(pf::ui::Font::systemFont(fontSize));
    label->textColor = color;
    label->setText(text.value_or(""));
    return label;
}

}  // namespace

std::string AboutBoard::versionText() {
    return pf::format("Version %@ for iPhone", pf::format("v%@", pf::Bundle::main().version()));
}

void AboutBoard::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
}

void AboutBoard::createViews() {
    setLeftPanPopCtrlEnabled(true);
    navigationView()->setTitle(std::string("关于"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(" "), std::string("nav_back"), std::string("nav_back_hover"), 1);
    const bool modern = pf::ui::systemVersionAtLeast("7.0");
    const double top = navigationBarHeight();
    // The application frame: the screen below the status bar.
    const auto screen = pf::ui::mainScreenBounds().size;
    const double appHeight = screen.height - 20;
    // Inside a 568-point screen with a bar ending at 64, the older height is 548 - 64 = 484; from
    // 7.0 on 20 more give 504, and the container reaches 568, the screen's bottom.
    container = pf::ui::make<pf::ui::View>(Rect(0, top, screen.width, appHeight - top + (modern ? 20 : 0)));
    container->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    view()->addSubview(container);
    const double width = container->frame().size.width;
    const double middle = width / 2;

    auto& config = AppConfig::shareInstance();
    const std::string projectId = getProjectIdFromIdentifier();
    _logo1 = pf::ui::make<pf::ui::ImageView>(Rect(15, 74, 0, 0));
    _logo1->setImage(pf::ui::Image::named(pf::format("set_about_logo%@", projectId)));
    // The frame starts without a size: the picture has to give it one before the centre is set, or
    // the growth would shift the logo off the middle.
    _logo1->sizeToFit();
    _logo1->setCenter({middle, _logo1->center().y});
    container->addSubview(_logo1);

    const double factor = modern ? 15.0 / 504 : 15.0 / 524;
    const double viewWidth = view()->bounds().size.width;
    // The logo's fitted height plus its top of 74 is its lower edge; a logo 100 high in a
    // 504-point container on 7.0 puts the name at 100 + 74 + 15 = 189.
    nameLabel = centredLabel(Rect(15, _logo1->frame().size.height + 74 + container->frame().size.height * factor, viewWidth - 30, 17),
                             17, pf::ui::Color::hex(0x333333), config.ProjectTitle);
    nameLabel->setCenter({middle, nameLabel->center().y});
    container->addSubview(nameLabel);
    versionLabel = centredLabel(Rect(15, nameLabel->frame().maxY() + 10, 250, 17), 14, ColorScheme::sharedInstance().TabWordColor,
                                versionText());
    versionLabel->setCenter({middle, versionLabel->center().y});
    container->addSubview(versionLabel);

    urlLabel = pf::ui::make<pf::ui::RichTextLabel>(Rect(15, view()->bounds().size.height - 150, viewWidth - 30, 14));
    urlLabel->delegate = std::dynamic_pointer_cast<pf::ui::RichTextLabelDelegate>(shared_from_this());
    urlLabel->userInteractionEnabled = true;  // the link line answers taps
    urlLabel->setBackgroundColor(pf::ui::Color::clear());
    urlLabel->setTextAlignment(pf::ui::TextAlignment::Center);
    urlLabel->setFont(pf::ui::Font::systemFont(12));
    urlLabel->setTextColor(pf::ui::Color::hex(0x999999));
    urlLabel->setText(config.mainApartment.value_or(""));
    // The label draws only the lines that fit: it grows to its line when 14 points are too few.
    pf::ui::Rect line = urlLabel->frame();
    // Font and text must be set before this, since the measured height depends on them.
    line.size.height = std::max(14.0, urlLabel->optimumSize().height);
    urlLabel->setFrame(line);
    urlLabel->setCenter({middle, urlLabel->center().y});
    urlLabel->setHidden(!projectId.empty());
    container->addSubview(urlLabel);

    // The full width from 15 would run past the right edge; centring afterwards brings it back to
    // the middle.
    copyrightLabel = centredLabel(Rect(15, urlLabel->frame().maxY() + 10, viewWidth, 14), 12, pf::ui::Color::hex(0x999999),
                                  config.CopyRight);
    copyrightLabel->setCenter({middle, copyrightLabel->center().y});
    container->addSubview(copyrightLabel);
}

void AboutBoard::defaultMsgCenter(int command) {
    // Command 1 is the back button's, given in createViews; other commands end here and do not
    // reach the base class.
    if (command != 1) return;
    if (textViewComment) textViewComment->resignFirstResponder();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void AboutBoard::richTextLabel_didSelectLinkWithURL(pf::ui::RichTextLabel&, const std::string& address) {
    pf::ui::Application::shared().openURL(address);
}
