/*
 * Shows the result of a finished registration and hands the new account over to the rest of the
 * app. The CreateViews signal builds everything once: a blurred backdrop, a title, a panel with
 * three centred lines, and the start button. The account and password must be set before that
 * signal or the press, since the lines and the stored values are read straight from them. The
 * press stores both values, ends visitor mode, dismisses the screen and only then calls the
 * presenter.
 */
#include "app/account/view/RegSuccessViewController.h"

#include "app/account/view/LoginRegViewController.h"
#include "app/account/view/VisitConfig.h"
#include "app/screen/extension/ImageExtensions.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

namespace {

bool screenHeightIs(double height) { return pf::ui::mainScreenBounds().size.height == height; }

std::shared_ptr<pf::ui::Label> centredLine(Rect frame, const std::string& text, double size) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setText(text);
    label->setFont(pf::ui::Font::systemFont(size));
    label->textColor = pf::ui::Color::hex(0x999999);
    label->textAlignment = pf::ui::TextAlignment::Center;
    return label;
}

// The y of "欢迎您" in the panel, by screen size.
double welcomeY(double width) {
    // These values are relative to the panel, though the choice goes by the size of the whole
    // screen; a screen matching no case gets 215.
    if (screenHeightIs(568)) return 253;
    if (width == 375) return 320;
    if (width == 414) return 370;
    return 215;
}

}  // namespace

std::shared_ptr<RegSuccessViewController> RegSuccessViewController::create() {
    return pf::fw::makeBoard<RegSuccessViewController>();
}

void RegSuccessViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    loadUI();
}

void RegSuccessViewController::loadUI() {
    const Rect screen = pf::ui::mainScreenBounds();
    const double w = screen.size.width, h = screen.size.height;
    const bool tall = screenHeightIs(568);
    const bool newBar = pf::ui::systemVersionAtLeast("7.0");
    const double gap = tall ? 15 : 20, bar = newBar ? 64 : 44;
    // The shot is taken before any subview is added, so this screen's own labels and button are
    // not in it. Without a shot the backdrop simply has no image.
    auto shot = PubFunction::screenShot(view().get());
    backImage = shot ? shot->blurred(pf::ui::BlurEffect::light()) : nullptr;
    backImageView = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, w, h));
    backImageView->setImage(backImage);
    view()->addSubview(backImageView);

    titleLab = pf::ui::make<pf::ui::Label>(Rect(0, 20, w, newBar ? 44 : 24));
    titleLab->setText("注册成功");
    titleLab->setFont(pf::ui::Font::systemFont(18));
    titleLab->textColor = pf::ui::Color::whiteColor();
    titleLab->textAlignment = pf::ui::TextAlignment::Center;
    backImageView->addSubview(titleLab);

    startBtn = pf::ui::make<pf::ui::Button>(Rect(gap, h - 69, w - 2 * gap, 44));
    startBtn->setTitle(std::string("开始使用"));
    startBtn->setTitleColor(pf::ui::Color::whiteColor());
    startBtn->setBackgroundColor(pf::ui::Color::hex(0xE23E2B));
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    startBtn->addTarget(startBtn.get(), [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto screen = std::dynamic_pointer_cast<RegSuccessViewController>(weak.lock())) screen->startBtnPress();
    }, pf::ui::ControlEventTouchUpInside);
    view()->addSubview(startBtn);

    // The 114 leaves room for the button below. On a 568-point screen the panel ends at h - 104,
    // 35 points above the button at h - 69; on others it ends at h - 94, 25 points above it.
    const double panelHeight = h - bar - 114 - (tall ? 25 : 0);
    panelView = pf::ui::make<pf::ui::ImageView>(Rect(gap, bar + (tall ? 35 : 20), w - 2 * gap, panelHeight));
    panelView->setImage(ImageZTImage::stretchAtCenter(pf::ui::Image::named(CommonData::chgResourceName("login_bg_input"))));
    backImageView->addSubview(panelView);
    pictureView = pf::ui::make<pf::ui::ImageView>(panelView->bounds());
    pictureView->setImage(pf::ui::Image::named(
        CommonData::chgResourceName(screenHeightIs(480) ? "Rreg_success_new_4s" : "reg_success_new")));
    panelView->addSubview(pictureView);
    addLines();
}

void RegSuccessViewController::addLines() {
    const bool tall = screenHeightIs(568);
    const double width = panelView->bounds().size.width;
    // Each line hangs from the bottom of the one before, so the order matters. At height 568 they
    // start at 253, 281 (253 + 20 + 8) and 310 (281 + 20 + 9).
    welcomeLab = centredLine(Rect(0, welcomeY(pf::ui::mainScreenBounds().size.width), width, 20), "欢迎您", 18);
    accountLab = centredLine(Rect(0, welcomeLab->frame().maxY() + (tall ? 8 : 6), width, 20), account.value_or(""), 18);
    hintLab = centredLine(Rect(0, accountLab->frame().maxY() + (tall ? 9 : 7), width, 13), "您现在可以开始使用这个帐号了", 12);
    for (const auto& line : {welcomeLab, accountLab, hintLab}) panelView->addSubview(line);
}

// Everything is stored before the dismissal, so the presenter finds the account already in place
// when loginStart runs. An unset account or password is stored as an empty string.
void RegSuccessViewController::startBtnPress() {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(LoginRegViewController::kRegAccountKey, pf::Value(account.value_or("")));
    defaults.synchronize();
    pf::Keychain::standard().setPassword(LoginRegViewController::kRegPasswordItem, password.value_or(""));
    VisitConfig::sharedInstance().setIsVisit(false);
    // The completion holds its own weak copy of the delegate, so it needs nothing from this screen
    // after it has gone and does nothing if the presenter is gone too.
    auto target = delegate;
    dismissViewControllerAnimated(false, [target] {
        if (auto presenter = target.lock()) presenter->loginStart();
    });
}
