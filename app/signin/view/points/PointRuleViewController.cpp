/*
 * Builds the rules address from the configuration for the web page screen it extends, and keeps a
 * second pointer to that screen's web view.
 */
#include "app/signin/view/points/PointRuleViewController.h"

#include "app/service/config/AppConfig.h"

std::shared_ptr<PointRuleViewController> PointRuleViewController::initWithNibName(const std::string& layout) {
    auto screen = pf::fw::makeBoard<PointRuleViewController>();
    screen->layoutName = layout;
    return screen;
}

std::optional<std::string> PointRuleViewController::rulesPageAddress() {
    const auto& config = AppConfig::shareInstance();
    if (!config.PointRuleUrl || config.PointRuleUrl->empty()) return std::nullopt;
    return *config.PointRuleUrl + config.projectId.value_or("");
}

void PointRuleViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    // The base handles the signal first, so webPage is read only after its part of CreateViews has
    // run.
    WebPageViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) pointRuleWebViewNoXib = webPage;
}
