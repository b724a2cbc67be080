/*
 * Builds the entry screen and keeps its buttons in step with the shared project information. The
 * views are first laid out from whatever the shared entity already holds; each appearance then
 * asks the server again, and a successful answer updates the entity and places the buttons anew.
 * An appearance also decides whether to go on to the main screen, either by signing in an account
 * left in the user defaults or because `fromLoginReg` was raised. Button actions and delayed
 * pushes hold the screen weakly.
 */
#include "app/account/view/LoginRegViewController.h"

#include "app/account/view/LoginController.h"
#include "app/account/view/RegViewController.h"
#include "app/screen/extension/ControllerExtensions.h"
#include "app/screen/extension/ImageExtensions.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/ServerTimeModel.h"
#include "app/service/config/UrlConfig.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/shell/ColorScheme.h"
#include "app/shell/CommonData.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "app/shell/ImageLaunch.h"
#include "app/shell/ShellScreens.h"
#include "app/account/view/VisitConfig.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

// One way to register: the server's code and the label shown for it. A row's position is the type
// number given to the registration form as `regType`, so reordering the rows changes it:
// "UserName" is 2.
struct RegKind {
    const char* code;
    const char* label;
};
constexpr RegKind kRegKinds[] = {
    {"CustomerMobile", "手机号码注册"},
    {"CustomerEmail", "邮箱注册"},
    {"UserName", "用户名注册"},
    {"CustomerIDCard", "身份证件注册"},
};

bool screenIs(double height) { return pf::ui::mainScreenBounds().size.height == height; }

// Both layouts hold the same views; the "_4S" one is the 480-point screen's.
void buildEntryLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    auto background = load.make<pf::ui::ImageView>(root->bounds());
    background->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    root->addSubview(background);
    auto logo = load.make<pf::ui::ImageView>(Rect(0, 0, 80, 80));
    root->addSubview(logo);
    // Without an owner of this class the views are still built but no outlet is filled, which is
    // why buildBackground checks both outlets.
    if (auto* owner = load.owner<LoginRegViewController>()) {
        owner->bgImageView = background;
        owner->logoImageView = logo;
    }
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(LoginRegViewController::kLayout, buildEntryLayout);
PF_REGISTER_LAYOUT(LoginRegViewController::kLayout4S, buildEntryLayout);

std::shared_ptr<pf::ui::Image> mappedImage(const std::string& name) {
    return pf::ui::Image::named(CommonData::chgResourceName(name));
}

}  // namespace

std::shared_ptr<LoginRegViewController> LoginRegViewController::create() {
    auto screen = pf::fw::makeBoard<LoginRegViewController>();
    screen->setNibName(std::string(screenIs(480) ? kLayout4S : kLayout));
    return screen;
}

LoginRegViewController::LoginRegViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void LoginRegViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews:
        view()->setBackgroundColor(pf::ui::Color::whiteColor());
        setLeftPanPopCtrlEnabled(false);
        navigationView()->setHidden(true);
        buildBackground();
        buildFooters();
        // Emptied before loadRegStatus, which ends in isHiddenRegisterBtn and fills the list again
        // from the shared entity.
        regInfoArray.clear();
        loadRegStatus();
        break;
    case ScreenSignal::WillAppear:
        requestProjectInfo();
        setLeftPanPopCtrlEnabled(false);
        // A waiting registration comes first; `fromLoginReg` is then left alone here, and the
        // callback of that sign-in deals with it.
        if (pf::UserDefaults::standard().object(kRegAccountKey)) signInAfterRegistration();
        else if (fromLoginReg) {
            // Lowered before the push, so coming back to this screen later does not open the main
            // screen again.
            fromLoginReg = false;
            openMainScreenSoon();
        }
        break;
    case ScreenSignal::DidAppear:
        if (!modelTime) modelTime = ZTDataModel::modelWithObserver<ServerTimeModel>(responderRef().lock());
        modelTime->getDataFromUrl();
        break;
    case ScreenSignal::FreeData: getProjectInfoModel.reset(); break;
    default: break;
    }
}

void LoginRegViewController::buildBackground() {
    const std::string projectId = getProjectIdFromIdentifier();
    const bool hasId = !projectId.empty();
    std::shared_ptr<pf::ui::Image> picture;
    if (screenIs(568)) picture = hasId ? pf::ui::Image::named("login_bg-568h_new.png") : mappedImage("login_bg-568h");
    else if (screenIs(480)) picture = hasId ? pf::ui::Image::named("login_bg_new.png") : mappedImage("login_bg");
    else picture = ImageLaunch::launchImage();
    if (bgImageView) bgImageView->setImage(picture);
    if (!logoImageView) return;
    auto logo = hasId ? pf::ui::Image::named("login_logo" + projectId + ".png") : pf::ui::Image::named("login_logo");
    logoImageView->setImage(logo);
    const auto size = logo ? logo->size() : pf::ui::Size{0, 0};
    logoImageView->setFrame(Rect(0, screenIs(568) ? 80 : 40, size.width, size.height));
    // Only x changes: the frame above has fixed the top, and the resulting y centre is read back.
    // In a 320-point view a logo 200 points wide moves from x 0 to 60.
    logoImageView->setCenter({view()->bounds().size.width / 2, logoImageView->center().y});
    // Elsewhere the launch picture is the background and carries the mark itself.
    logoImageView->setHidden(!hasId || !(screenIs(480) || screenIs(568)));
}

// Tops are measured from the bottom edge: in a 568-point view the three rows start at 488, 513 and
// 533. Each row gets a label even when hidden, so `footerLabels` keeps the order of the table. The
// first row shows without a project id or for "1041", which has its own text; "1074" shows the
// second row instead.
void LoginRegViewController::buildFooters() {
    const auto bounds = view()->bounds();
    const std::string projectId = getProjectIdFromIdentifier();
    const auto& config = AppConfig::shareInstance();
    struct Footer {
        double fromBottom;
        std::string text;
        double size;
        bool shown;
    };
    const Footer footers[] = {
        {80, projectId == "1041" ? "理论前沿    高端智库" : "遵守党纪        严守秘密        文明上网", 11,
         projectId.empty() || projectId == "1041"},
        {55, config.mainApartment.value_or(""), 11, projectId == "1074"},
        {35, config.CopyRight.value_or(""), 10, !config.loginWebsiteHidden},
    };
    footerLabels.clear();
    for (const auto& footer : footers) {
        auto label = pf::ui::make<pf::ui::Label>(Rect(0, bounds.size.height - footer.fromBottom, bounds.size.width, 20));
        label->textAlignment = pf::ui::TextAlignment::Center;
        label->textColor = pf::ui::Color::whiteColor();
        label->setFont(pf::ui::Font::systemFont(footer.size));
        label->setText(footer.text);
        label->setHidden(!footer.shown);
        view()->addSubview(label);
        footerLabels.push_back(label);
    }
}

std::shared_ptr<pf::ui::Button> LoginRegViewController::makeButton(const std::string& title, double fontSize) {
    auto button = pf::ui::make<pf::ui::Button>();
    button->setTitle(title);
    button->setTitleColor(pf::ui::Color::whiteColor());
    button->titleLabel().setFont(pf::ui::Font::systemFont(fontSize));
    view()->addSubview(button);
    return button;
}

// Order matters: the sign-in button copies the frame of the registration button, and
// isHiddenRegisterBtn uses the buttons without null checks, so it comes last. In a 568-point view
// the tops set here are 348 for sign-in, 403 for registration and 448 for the visitor button.
void LoginRegViewController::loadRegStatus() {
    const auto bounds = view()->bounds();
    const double w = bounds.size.width, h = bounds.size.height, scale = w / 320;
    const bool small = screenIs(480);
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // The screen owns the buttons and each button holds its action, so the action keeps a weak
    // reference; a strong one would close a cycle.
    auto on = [weak](pf::ui::Button& button, auto action) {
        button.addTarget(&button, [weak, action](pf::ui::Control&, pf::ui::ControlEvent) {
            if (auto self = std::dynamic_pointer_cast<LoginRegViewController>(weak.lock())) action(*self);
        }, pf::ui::ControlEventTouchUpInside);
    };

    registeredBtn = makeButton("注册", 17);
    registeredBtn->setBackgroundImage(ImageZTImage::stretchAtCenter(pf::ui::Image::named("login_vistNormal.png")));
    registeredBtn->setBackgroundImage(ImageZTImage::stretchAtCenter(pf::ui::Image::named("login_vistClick.png")),
                                      pf::ui::ControlStateHighlighted);
    registeredBtn->setFrame(Rect(15 * scale, h - 165, 290 * scale, 44));
    if (small) registeredBtn->setCenter({registeredBtn->center().x, h - 170});
    on(*registeredBtn, [](LoginRegViewController& self) { self.registeredBtnPress(); });

    otherBtn = makeButton("游客进入", 14);
    otherBtn->setTitleColor(pf::ui::Color::white(1, 0.5));
    otherBtn->setFrame(Rect(0, h - 120, 120, 44));
    otherBtn->setCenter({w / 2, small ? h - 135 : otherBtn->center().y});
    on(*otherBtn, [](LoginRegViewController& self) { self.otherBtnPress(); });

    loginBtn = makeButton("登录", 17);
    loginBtn->setBackgroundImage(ImageZTImage::stretchAtCenter(mappedImage("login_btn_green_normal")));
    loginBtn->setBackgroundImage(ImageZTImage::stretchAtCenter(mappedImage("login_btn_green_click")), pf::ui::ControlStateHighlighted);
    Rect loginFrame = registeredBtn->frame();
    loginFrame.origin.y -= 55;
    loginBtn->setFrame(loginFrame);
    if (small) loginBtn->setCenter({loginBtn->center().x, h - 220});
    on(*loginBtn, [](LoginRegViewController& self) { self.loginBtnPress(); });

    isHiddenRegisterBtn();
}

// Runs while the views are built and again after each successful answer, so repeating it must not
// shift anything. On taller screens the registration button's frame is the fixed reference and
// only the visitor button moves: just below it when registration is open (447 in a 568-point
// view), or into its place (403) when it is closed.
void LoginRegViewController::isHiddenRegisterBtn() {
    const auto& info = *GetProjectInfoEntity::sharedInstance();
    getRegList(info.RegAccountType.value_or(""));
    const bool small = screenIs(480);
    auto place = [](pf::ui::Button& button, double top) {
        Rect frame = button.frame();
        frame.origin.y = top;
        button.setFrame(frame);
    };
    if (info.canReg()) {
        registeredBtn->setTitle(std::string("注册"));
        registeredBtn->setHidden(false);
        place(*otherBtn, registeredBtn->frame().maxY() - (small ? 5 : 0));
    } else {
        place(*otherBtn, registeredBtn->frame().origin.y);
        registeredBtn->setHidden(true);
    }
    // On a 480-point screen fixed tops replace the positions found above, whether or not the
    // registration button is shown.
    if (!small) return;
    ZTLOG("Loginbtn :%f %f %f", loginBtn->frame().origin.y, otherBtn->frame().origin.y, registeredBtn->frame().origin.y);
    place(*loginBtn, 278);
    place(*otherBtn, 367);
    place(*registeredBtn, 328);
}

// The match is exact; an unknown or empty code gives -1. The bound 4 is the number of rows in
// `kRegKinds`, so a new row needs it raised here and in regKindForLabel.
int LoginRegViewController::getRegType(const std::string& code) {
    for (int i = 0; i < 4; ++i)
        if (code == kRegKinds[i].code) return i;
    return -1;
}

// Adds to what the list already holds, in order of first appearance. Unknown codes and repeats are
// skipped: "UserName,Other,UserName" adds one label.
void LoginRegViewController::getRegList(const std::string& codes) {
    for (const auto& part : pf::split(codes, ",")) {
        const int type = getRegType(part);
        if (type < 0) continue;
        const std::string label = kRegKinds[type].label;
        if (std::find(regInfoArray.begin(), regInfoArray.end(), label) == regInfoArray.end()) regInfoArray.push_back(label);
    }
}

// The reverse lookup for the chooser, which reports a title: "邮箱注册" gives {1, "CustomerEmail"},
// and an unknown title gives {-1, ""}.
std::pair<int, std::string> LoginRegViewController::regKindForLabel(const std::string& label) {
    for (int i = 0; i < 4; ++i)
        if (label == kRegKinds[i].label) return {i, kRegKinds[i].code};
    return {-1, ""};
}

void LoginRegViewController::regBtnPress() {
    if (regInfoArray.empty()) {
        // The project information answer, either way, takes this tip away again.
        presentLoadingTips("");
        return;
    }
    auto self = std::dynamic_pointer_cast<LoginRegViewController>(shared_from_this());
    auto sheet = pf::ui::make<pf::ui::ActionSheet>(std::string("选择一种方式注册澜川通行证"),
                                                   std::weak_ptr<pf::ui::ActionSheetDelegate>(self), std::string("取消"),
                                                   std::nullopt, regInfoArray);
    if (pf::ui::systemVersionAtLeast("7.0")) sheet->tintColor = ColorScheme::sharedInstance().TabWordColor;
    sheet->showInView(*view());
}

void LoginRegViewController::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) {
    if (index == sheet.cancelButtonIndex()) return;
    // Looked up by title because a place in the list is not the type number: when a project offers
    // only email and user name, user name is second in the list but its type is 2.
    const auto [type, key] = regKindForLabel(sheet.buttonTitleAtIndex(index).value_or(""));
    if (type < 0) return;
    auto form = RegViewController::create();
    form->regType = type;
    form->regTypeString = key;
    if (auto* navigation = navigationController()) navigation->pushViewController(form, true);
}

void LoginRegViewController::registeredBtnPress() {
    const auto& info = *GetProjectInfoEntity::sharedInstance();
    if (!info.CanReg) return;
    auto form = RegViewController::create();
    // With a missing or unknown default kind the type is -1, while `regTypeString` still takes the
    // server's value unchanged.
    form->regType = getRegType(info.DefaultRegAccountType.value_or(""));
    form->regTypeString = info.DefaultRegAccountType;
    form->userProtocolUrl = info.UserProtocolUrl;
    form->regInfoArray = regInfoArray;
    ViewControllerExtension::addPushAnimation(form, navigationController());
}

void LoginRegViewController::popBackToEntry(pf::ui::NavigationController* navigation) {
    if (!navigation) return;
    for (const auto& screen : navigation->viewControllers())
        if (dynamic_cast<LoginRegViewController*>(screen.get())) {
            navigation->popToViewController(screen.get(), true);
            return;
        }
}

void LoginRegViewController::requestProjectInfo() {
    // Each appearance gets a new model, and onPrjApiRoutine compares answers with this newest one.
    // It is stored before the request starts, so even an immediate answer finds it.
    getProjectInfoModel = ZTDataModel::modelWithObserver<GetProjectInfoModel>(responderRef().lock());
    getProjectInfoModel->getData();
}

// Both final states take the loading tip away. A failure leaves the entity and the buttons as they
// were; a success without a result still lays the buttons out from the stored values.
void LoginRegViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (!getProjectInfoModel || !getProjectInfoModel->isSelfApi(routine)) return;
    if (routine.state() == pf::fw::MessageState::Failed) dismissTips();
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    dismissTips();
    if (auto answer = getProjectInfoModel->firstResult())
        GetProjectInfoEntity::sharedInstance()->copyRegistrationFieldsFrom(*answer);
    isHiddenRegisterBtn();
}

// Signs in through a login controller that is not pushed here, so `loginCtrl` keeps it alive while
// the request runs. `loginReg` is linked first, since through it the controller can raise
// `fromLoginReg`, without which the callback opens nothing.
void LoginRegViewController::signInAfterRegistration() {
    auto& defaults = pf::UserDefaults::standard();
    auto& keychain = pf::Keychain::standard();
    const auto account = defaults.string(kRegAccountKey);
    const auto password = LoginController::storedPassword(kRegPasswordItem);
    loginCtrl = LoginController::create();
    loginCtrl->loginReg = std::dynamic_pointer_cast<LoginRegViewController>(shared_from_this());
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    loginCtrl->userLogin(account, password, [weak] {
        auto self = std::dynamic_pointer_cast<LoginRegViewController>(weak.lock());
        if (!self || !self->fromLoginReg) return;
        self->fromLoginReg = false;
        self->openMainScreenSoon();
    }, nullptr);
    // The stored account is what triggers this method on an appearance, so removing it keeps the
    // next one from signing in again. Both values have been read and passed on by now.
    defaults.remove(kRegAccountKey);
    keychain.deletePassword(kRegPasswordItem);
}

// This screen is still appearing (the navigation is mid-way), so the push waits for the next turn.
void LoginRegViewController::openMainScreenSoon() {
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    pf::dispatchAsyncMain([weak] {
        auto self = weak.lock();
        if (auto* navigation = self ? self->navigationController() : nullptr)
            if (auto main = ShellScreens::make(ShellScreens::mainScreen(), false)) navigation->pushViewController(main, false);
    });
}

void LoginRegViewController::loginBtnPress() {
    VisitConfig::sharedInstance().setIsVisit(false);
    UrlConfig::loadUrlConfig();
    auto login = LoginController::create();
    login->loginReg = std::dynamic_pointer_cast<LoginRegViewController>(shared_from_this());
    ViewControllerExtension::addPushAnimation(login, navigationController());
}

// The visitor flag is set before the main screen is made, so that screen is created with it in
// place. A tap starts this, not an appearance, so the push need not wait as in openMainScreenSoon.
void LoginRegViewController::pushMainVctl() {
    VisitConfig::sharedInstance().setIsVisit(true);
    ViewControllerExtension::addPushAnimation(ShellScreens::make(ShellScreens::mainScreen(), false), navigationController());
}
