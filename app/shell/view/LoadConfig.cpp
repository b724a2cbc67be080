#include "app/shell/view/LoadConfig.h"

#include "app/account/ZAVIRO.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/shell/view/MainViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/ui/NavigationController.h"

bool LoadConfig::learnerMayGoOn() {
    const bool signedIn = pf::UserDefaults::standard().boolean("userLogin");
    auto projects = pf::fw::Model::modelWithObserver<GetProjectListModel>(nullptr);
    projects->loadCache();
    return signedIn && !projects->resultArray.empty() && !ZAVIRO::accessTokenHasExpire();
}

void LoadConfig::loadConfig(pf::ui::ViewController* screen) {
    auto* navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation) return;
    // The launch advertisement stands here once it is built; with no picture cached it hands over
    // to a new main screen at once, without animation, which is what happens now.
    std::shared_ptr<pf::ui::ViewController> next;
    if (learnerMayGoOn()) next = pf::fw::makeBoard<MainViewController>();
    else next = LoginRegViewController::create();
    navigation->pushViewController(next, false);
}
