#pragma once
// The look both sign-in forms share: a white screen under a hidden bar titled for the form, the
// account and password fields over stretched separators with the red tint and the clear buttons,
// and the green sign-in button (greyed while disabled). What differs stays with each screen: the
// title, the account field's placeholder and what an edit of either field changes.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class BaseViewController;

struct SignInForm {
    pf::ui::TextField& account;
    pf::ui::TextField& password;
    pf::ui::Button& loginButton;
    pf::ui::View& container;
    pf::ui::ImageView& separator;
    pf::ui::ImageView& separator2;
};

// The bar and the background of the screen; its fields come with dressSignInForm once loaded.
void dressSignInScreen(BaseViewController& screen, const std::string& title);

// `edited` hears every change of either field's text.
void dressSignInForm(const SignInForm& form, const std::string& accountPlaceholder,
                     const std::weak_ptr<pf::ui::TextFieldDelegate>& delegate,
                     std::function<void(pf::ui::TextField&)> edited);
