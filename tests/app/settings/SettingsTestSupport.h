#pragma once
// The ground of the settings tests: the start-up fixture (the shipped bundle, a 320 x 568 phone,
// the outside stand-ins fresh), the sample learner signed in on project 37, the download manager,
// the pasteboard and the share panel's state fresh, and helpers to show a screen on a navigation
// stack, store a learner's download as an earlier run left it, read alerts and tap texts as a
// learner does.
#include <cstdint>
#include <memory>
#include <string>

#include "app/download/model/QLDownloadManage.h"
#include "app/service/config/AppConfig.h"
#include "app/settings/share/CommonDataShare.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/support/startup/StartupFixture.h"

namespace settings_test {

using pf::Value;
using pf::net::StubAnswer;

class SettingsFixture : public startup_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        fresh();
        AppConfig::shareInstance().setProjectId("37");
        signInAs("learner");
        pf::UserDefaults::standard().set("userLogin", Value(true));
    }
    void TearDown() override {
        StartupFixture::TearDown();
        fresh();
    }
    static void fresh() {
        QLDownloadManage::resetForTests();
        pf::ui::Pasteboard::general().resetForTests();
        CommonDataShare::sharedInstance().isSelectedSocialShareSinaWeibo = 0;
    }

    // A download of a learner, as an earlier run left it.
    static void storedTask(const std::string& resource, std::int64_t userId, std::int64_t status) {
        QLDownloadInfo info;
        info.key = resource + "**" + std::to_string(userId);
        info.urls = {"http://server/downloads/file/" + resource + ".pdf"};
        info.status = status;
        info.script1 = "安全用电";
        info.script2 = resource;
        info.getCurUrl();
        info.saveRecord();
    }
    // The screen on top of a host screen, as the personal centre pushes it.
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        if (!navigation) navigation = show(pf::ui::make<pf::ui::ViewController>());
        navigation->pushViewController(screen, false);
        pass(0.1);
        window->layoutIfNeeded();  // tables make their cells in a layout pass
        return screen;
    }
    static std::shared_ptr<pf::ui::ShownAlert> alert() { return pf::ui::AlertCenter::shared().top(); }
    static std::string alertTitle() { return alert() ? alert()->alertTitle().value_or("") : std::string("(none)"); }
    static std::string alertMessage() { return alert() ? alert()->alertMessage().value_or("") : std::string("(none)"); }
    // Taps the first view showing the text in the window; false when none does.
    bool tapText(const std::string& text) {
        window->layoutIfNeeded();
        auto found = pf::ui::findViewsByText(*window, text);
        if (found.empty()) return false;
        pf::ui::tap(*found.front());
        return true;
    }
    // A tip fades from the moment it is added, so its model alpha is already 0: found in any state.
    bool tipShows(const std::string& text) { return !pf::ui::findViewsByText(*window, text, pf::ui::Visibility::Any).empty(); }
    bool shows(const std::string& text) {
        window->layoutIfNeeded();
        return !pf::ui::findViewsByText(*window, text).empty();
    }

    std::shared_ptr<pf::ui::NavigationController> navigation;
};

}  // namespace settings_test
