#pragma once
// The end of a registration: "注册成功" over a blurred picture of the screen, a welcome for the new
// account and "开始使用", which leaves the account for the entry screen (the password in the
// keychain only), ends visitor mode, goes away and asks the presenting screen to go back.
#include <memory>
#include <optional>
#include <string>

#include "app/account/view/RegSuccessStartUseDelegate.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class RegSuccessViewController : public BaseViewController {
public:
    static std::shared_ptr<RegSuccessViewController> create();
    std::string className() const override { return "RegSuccessViewController"; }

    std::weak_ptr<RegSuccessStartUseDelegate> delegate;
    std::optional<std::string> account;
    // The plain password, held in memory until it goes to the keychain.
    std::optional<std::string> password;
    std::shared_ptr<pf::ui::Image> backImage;

    std::shared_ptr<pf::ui::ImageView> backImageView, panelView, pictureView;
    std::shared_ptr<pf::ui::Label> titleLab, welcomeLab, accountLab, hintLab;
    std::shared_ptr<pf::ui::Button> startBtn;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void startBtnPress();

private:
    void loadUI();
    void addLines();
};
