/*
 * Holds the visitor flag of the process and swaps the project id in AppConfig. useVisitorProject
 * saves the id it replaces, and setIsVisit(false) writes that id back and forgets it, so the two
 * calls form a pair. The flag and the swap are separate steps: setting the flag to true does not
 * change the project.
 */
#include "app/account/view/VisitConfig.h"

#include "app/account/view/LoginRegViewController.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/screen/extension/ControllerExtensions.h"
#include "app/service/config/AppConfig.h"
#include "platform/ui/NavigationController.h"

namespace {

std::unique_ptr<VisitConfig>& instance() {
    static std::unique_ptr<VisitConfig> shared;
    return shared;
}

}  // namespace

VisitConfig& VisitConfig::sharedInstance() {
    // Created on first use and again after resetForTests, which ends the life of references handed
    // out earlier.
    if (!instance()) instance().reset(new VisitConfig());
    return *instance();
}

void VisitConfig::resetForTests() { instance().reset(); }

void VisitConfig::setIsVisit(bool visit) {
    isVisit_ = visit;
    if (visit || !replacedProjectId_) return;
    AppConfig::shareInstance().setProjectId(*replacedProjectId_);
    replacedProjectId_.reset();
}

void VisitConfig::useVisitorProject() {
    auto& config = AppConfig::shareInstance();
    const std::string visitor = config.vistProjectId.value_or("");
    // Only the first replaced id is kept. With project "A" and visitor "V", the first call saves
    // "A"; a second one finds it saved and leaves it, so "V" never overwrites it.
    if (!replacedProjectId_ && config.projectId != visitor) replacedProjectId_ = config.projectId.value_or("");
    config.setProjectId(visitor);
}

void VisitConfig::showAlertView(const std::shared_ptr<pf::ui::AlertViewDelegate>& delegate) const {
    auto alert = pf::ui::make<ZTUIAlertView>(std::string("登录提示"), std::string("您需要登录才能使用"), delegate,
                                             std::string("取 消"),
                                             std::vector<std::optional<std::string>>{std::string("登 录")});
    alert->setTag(kAlertTag);
    alert->show();
}

void VisitConfig::pushLoginViewController(pf::ui::NavigationController* navigation) {
    if (!navigation) return;
    auto top = navigation->topViewController();
    // The entry screen goes to the bottom and the current top screen above it; the screens between
    // are dropped.
    std::vector<std::shared_ptr<pf::ui::ViewController>> stack{LoginRegViewController::create()};
    if (top) stack.push_back(top);
    navigation->setViewControllers(stack, false);
    ViewControllerExtension::addPopAnimation(navigation);
}
