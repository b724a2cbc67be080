/*
 * Sets up a pushed screen's white page, title and back button through its navigation view; no
 * image name is passed for the title's background.
 */
#include "app/screen/controller/ScreenBar.h"

#include "app/screen/controller/BaseViewController.h"

namespace ScreenBar {

void showTitleWithBack(BaseViewController& screen, const std::string& title) {
    screen.view()->setBackgroundColor(pf::ui::Color::whiteColor());
    screen.navigationView()->setTitle(title, std::nullopt);
    screen.navigationView()->setLeftBtnTitle(std::string(), std::string("nav_back"), std::string("nav_back_hover"), 1);
}

}  // namespace ScreenBar
