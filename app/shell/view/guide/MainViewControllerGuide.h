#pragma once
// The main screen's one-time guide: the screen blurred and darkened, with pictures and texts that
// point at the sign-in and settings buttons, and "我知道了" to close it.
#include <memory>
#include <string>

#include "app/shell/guide/FirstViewGuide.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class MainViewControllerGuide : public FirstViewGuide, public std::enable_shared_from_this<MainViewControllerGuide> {
public:
    static constexpr const char* kKey = "main";

    using FirstViewGuide::FirstViewGuide;

    std::shared_ptr<pf::ui::View> guideView;

    // Hides the overlay; it stays in the view tree until the screen goes away.
    void guideBtnPress();

protected:
    void configGuideView() override;

private:
    std::shared_ptr<pf::ui::Button> closeButton();
};
