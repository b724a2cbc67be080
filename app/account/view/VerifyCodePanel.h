#pragma once
// The content of the picture-code dialogs of the sign-in and registration screens: "请输入验证码",
// the picture with its spinner under a clear button that asks for a new picture, and the code
// field in a rounded box.
#include <functional>
#include <memory>

#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

struct VerifyCodePanel {
    std::shared_ptr<pf::ui::View> panel;
    std::shared_ptr<pf::ui::ImageView> imageView;
    std::shared_ptr<pf::ui::ActivityIndicator> indicator;
    std::shared_ptr<pf::ui::TextField> field;

    // `refresh` runs on a tap on the picture; the field reports to `delegate`.
    static VerifyCodePanel build(const pf::ui::Color& boxBorder, std::function<void()> refresh,
                                 const std::weak_ptr<pf::ui::TextFieldDelegate>& delegate);
    // Shows and starts the spinner, or stops and hides it.
    void spin(bool running) const;
};
