#include "app/plan/view/MyStudyViewController.h"

#include "platform/ui/Label.h"

void MyStudyViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal != pf::fw::ScreenSignal::CreateViews) return;
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setTitle(std::string("学习计划"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    const double top = navigationView()->frame().size.height;
    auto title = pf::ui::make<pf::ui::Label>(pf::ui::Rect(15, top + 15, view()->bounds().size.width - 30, 20));
    title->setText(planTitle.value_or(""));
    view()->addSubview(title);
}
