/*
 * Applies the common styling of the sign-in screens in two steps. dressSignInScreen sets the
 * background, bar and global text field tint, and dressSignInForm then styles the loaded views and
 * wires both fields to the caller's delegate and edit callback. The tint travels between them
 * through the shared text field appearance, so the screen step has to run first.
 */
#include "app/account/view/SignInForm.h"

#include "app/screen/controller/BaseViewController.h"
#include "app/screen/extension/ImageExtensions.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

void dressSignInScreen(BaseViewController& screen, const std::string& title) {
    screen.view()->setBackgroundColor(pf::ui::Color::whiteColor());
    // Changes the appearance shared by text fields, not one field; dressSignInForm copies it into
    // each of the two fields.
    pf::ui::TextField::appearance().tintColor = pf::ui::Color::rgb255(204, 46, 28, 0.8);
    screen.navigationView()->setLeftBtnTitle(std::string("取消"), std::nullopt, 1);
    screen.navigationView()->setTitle(title, std::nullopt);
    if (auto* navigation = screen.navigationController()) navigation->setNavigationBarHidden(true);
}

void dressSignInForm(const SignInForm& form, const std::string& accountPlaceholder,
                     const std::weak_ptr<pf::ui::TextFieldDelegate>& delegate,
                     std::function<void(pf::ui::TextField&)> edited) {
    form.container.setBackgroundColor(pf::ui::Color::clear());
    auto separator = ImageZTImage::stretchAtCenter(pf::ui::Image::named(CommonData::chgResourceName("separator")));
    form.separator.setImage(separator);
    form.separator2.setImage(separator);
    form.separator2.setHidden(true);
    // The loop points at the caller's own views. The handlers capture only a copy of `edited`, so
    // the SignInForm itself need not outlive this call.
    for (auto* field : {&form.account, &form.password}) {
        if (auto tint = pf::ui::TextField::appearance().tintColor) field->tintColor = *tint;
        field->setDelegate(delegate);
        field->clearButtonImage = pf::ui::Image::named("login_clearBtn.png");
        field->clearButtonPressedImage = pf::ui::Image::named("login_clearBtnClick.png");
        field->addTarget(field, [edited](pf::ui::Control& sender, pf::ui::ControlEvent) {
            // The handler is added to text fields alone, which is what makes this downcast valid.
            edited(static_cast<pf::ui::TextField&>(sender));
        }, pf::ui::ControlEventEditingChanged);
    }
    form.account.placeholder = accountPlaceholder;
    form.account.returnKeyType = pf::ui::ReturnKeyType::Next;
    form.password.placeholder = "密码";
    form.password.returnKeyType = pf::ui::ReturnKeyType::Go;
    form.loginButton.setTitle(std::string("登录"));
    for (unsigned state : {pf::ui::ControlStateNormal, pf::ui::ControlStateHighlighted, pf::ui::ControlStateDisabled})
        form.loginButton.setTitleColor(pf::ui::Color::whiteColor(), state);
    form.loginButton.setBackgroundImage(
        ImageZTImage::stretchAtCenter(pf::ui::Image::named(CommonData::chgResourceName("login_btn_green_normal"))));
    // The separate disabled image makes the button change its look through setEnabled alone, with
    // no restyling by the screen.
    form.loginButton.setBackgroundImage(ImageZTImage::stretchAtCenter(pf::ui::Image::named("login_notlogin")),
                                        pf::ui::ControlStateDisabled);
}
