/*
 * Asks FirstGuide first and builds second, so the key is already used up when configGuideView
 * runs.
 */
#include "app/shell/guide/FirstViewGuide.h"

#include "app/shell/guide/FirstGuide.h"

FirstViewGuide::FirstViewGuide(std::weak_ptr<pf::ui::ViewController> screen, std::string key)
    : viewCtrl(std::move(screen)), myKey(std::move(key)) {}

bool FirstViewGuide::showGuide() {
    if (!FirstGuide::showGuide(myKey)) return false;
    configGuideView();
    return true;
}
