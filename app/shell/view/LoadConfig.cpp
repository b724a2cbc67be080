/*
 * Chooses between the advertisement page and the sign-in entry from locally stored state, and
 * pushes the choice on the given screen's navigation controller.
 */
#include "app/shell/view/LoadConfig.h"

#include "app/account/ZAVIRO.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/shell/view/advert/ProjectAdvertisementPageViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/ui/NavigationController.h"

bool LoadConfig::learnerMayGoOn() {
    const bool signedIn = pf::UserDefaults::standard().boolean("userLogin");
    // The model has no observer, as the cached list is read straight from resultArray after
    // loadCache(). An empty list sends even a signed-in learner back to sign-in.
    auto projects = pf::fw::Model::modelWithObserver<GetProjectListModel>(nullptr);
    projects->loadCache();
    return signedIn && !projects->resultArray.empty() && !ZAVIRO::accessTokenHasExpire();
}

void LoadConfig::loadConfig(pf::ui::ViewController* screen) {
    auto* navigation = screen ? screen->navigationController() : nullptr;
    // Without a screen or a navigation controller there is nowhere to push, so nothing happens.
    if (!navigation) return;
    std::shared_ptr<pf::ui::ViewController> next;
    if (learnerMayGoOn()) next = pf::fw::makeBoard<ProjectAdvertisementPageViewController>();
    else next = LoginRegViewController::create();
    navigation->pushViewController(next, false);
}
