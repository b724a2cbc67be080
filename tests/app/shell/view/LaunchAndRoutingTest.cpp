// The launch screen and start-up routing: the introduction gate by leading version number, the
// restored project, the project information answer either way, the update alert, and where
// routing goes over the sign-in flag, the cached project list and the token.
#include <gtest/gtest.h>

#include "app/account/ZAVIRO.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/shell/CommonData.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "app/shell/view/FirstIntroductionViewController.h"
#include "app/shell/view/LoadConfig.h"
#include "app/shell/view/LoadingViewController.h"
#include "app/shell/view/MainViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "tests/support/Shots.h"
#include "tests/support/startup/StartupFixture.h"

using pf::net::StubAnswer;

namespace {

// Starts the loading screen in a navigation controller and looks at which screen ends up on top
// once the project request has been answered. Stored versions, accounts, projects and stub answers
// are prepared before launch(), because the screen acts on them as soon as it is shown. Stored
// records are written and read back through fresh model objects, so the checks see what was saved
// and not what a model still holds in memory.
class Launch : public startup_test::StartupFixture {
protected:
    // No time passes here, unlike in the main screen's fixtures, so a test can look at the loading
    // screen before the answer arrives. A second call replaces both screen and nav.
    std::shared_ptr<LoadingViewController> launch() {
        screen = pf::fw::makeBoard<LoadingViewController>();
        nav = show(screen);
        return screen;
    }
    template <class T>
    T* top() const {
        // Null when the top screen is of another type. The pointer is owned by the navigation
        // controller and must not outlive the screen's place there.
        return dynamic_cast<T*>(nav->topViewController().get());
    }
    // Writes a list with a single project to the cache, which is one of the three things routing
    // asks for. There is no observer, as nobody waits for a reply.
    static void cacheProjectList() {
        auto model = ZTDataModel::modelWithObserver<GetProjectListModel>(nullptr);
        auto project = std::make_shared<ProjectListEntity>();
        project->Id = 37;
        model->resultArray = {project};
        model->saveCache();
    }
    // Stores a choice that has an id and nothing else, so a title found later must have come from
    // the server's answer.
    static void chooseProject(std::int64_t id) {
        auto model = ZTDataModel::modelWithObserver<GetProjectListModel>(nullptr);
        auto project = std::make_shared<ProjectListEntity>();
        project->Id = id;
        model->saveProjectEntity(project);
    }
    std::shared_ptr<LoadingViewController> screen;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST(IntroductionGate, LeadingVersionNumbersDecide) {
    EXPECT_TRUE(LoadingViewController::introductionDue(std::nullopt, "3.2.0")) << "first start";
    EXPECT_FALSE(LoadingViewController::introductionDue(std::string("3.2.0"), "3.2.0"));
    // Compared as whole texts the two versions differ, but the leading numbers are 2 and 2, so
    // nothing is due. 2 against 3 is due, and 4 against 3 is not.
    EXPECT_FALSE(LoadingViewController::introductionDue(std::string("2.0.3"), "2.10.3")) << "both count as 2";
    EXPECT_TRUE(LoadingViewController::introductionDue(std::string("2.0.3"), "3.0"));
    EXPECT_FALSE(LoadingViewController::introductionDue(std::string("4.1"), "3.2.0")) << "smaller";
}

TEST_F(Launch, FirstStartShowsTheLaunchPictureThenTheIntroductionAndStoresTheVersion) {
    // The answer is held back for one second, which leaves time to see the launch picture. The 1.2
    // seconds passed below then carry the test beyond it.
    http->on("POST", "/v1/37/app/getnewprojectinfo", StubAnswer::envelope(*startupData().get("Projects")->get("37")).after(1.0));
    launch();
    tc::test::shot(*window, "launch");
    ASSERT_FALSE(screen->view()->subviews().empty());
    EXPECT_NE(top<LoadingViewController>(), nullptr) << "waits for the project information";
    pass(1.2);
    EXPECT_NE(top<FirstIntroductionViewController>(), nullptr);
    // The version is stored once the introduction has been shown, which is what keeps the next
    // start of the same version from showing it again.
    EXPECT_EQ(pf::UserDefaults::standard().string(LoadingViewController::kIntroductionVersionKey),
              pf::Bundle::main().shortVersion());
    EXPECT_TRUE(pf::UserDefaults::standard().object("URLConfigDiction")) << "installed from the bundle once";
    auto& shared = *GetProjectInfoEntity::sharedInstance();
    EXPECT_EQ(shared.Title, "新员工入职培训");
    EXPECT_EQ(shared.ShowCourseStudyCount, 0);
    EXPECT_TRUE(shared.canReg());
}

TEST_F(Launch, AFailedProjectRequestStillRoutesWithRegistrationCleared) {
    // A stored version keeps the introduction out of the way, so the entry screen can be reached
    // directly.
    pf::UserDefaults::standard().set(LoadingViewController::kIntroductionVersionKey, pf::Value("3.0"));
    // Set beforehand so that the clearing can be seen. After the failure the field holds no value
    // at all, which is different from holding 0.
    GetProjectInfoEntity::sharedInstance()->CanReg = 1;
    http->on("POST", "/v1/37/app/getnewprojectinfo", StubAnswer::failure());
    launch();
    pass(0.3);
    EXPECT_FALSE(GetProjectInfoEntity::sharedInstance()->CanReg.has_value());
    EXPECT_NE(top<LoginRegViewController>(), nullptr);
    EXPECT_EQ(top<LoginRegViewController>()->nibName(), std::optional<std::string>("LoginRegViewController"));
}

TEST_F(Launch, RoutingNeedsTheFlagTheCachedListAndALiveToken) {
    // flag, list and token are what is stored before the check, and main is whether the learner
    // may go on to the main screen.
    struct Case {
        const char* name;
        bool flag, list, token;
        bool main;
    };
    // Each refused row lacks exactly one of the three, so every condition is proved by itself.
    const Case cases[] = {
        // A stored token stays in the data root, so the case without one goes first.
        {"no token", true, true, false, false},
        {"everything", true, true, true, true},
        {"no flag", false, true, true, false},
        {"no cached list", true, false, true, false},
    };
    for (const auto& c : cases) {
        // Anything an earlier row stored has to go, such as the cached list: the last row expects
        // a refusal for want of it.
        pf::UserDefaults::resetForTests();
        pf::SecureStore::resetForTests();
        ZAVIRO::resetForTests();
        pf::UserDefaults::standard().set("lastLoginAccount", pf::Value("learner"));
        if (c.token) signInAs("learner");
        // Written after signInAs(), so the row's own value has the last word whatever signing in
        // stored.
        pf::UserDefaults::standard().set("userLogin", pf::Value(c.flag));
        if (c.list) cacheProjectList();
        EXPECT_EQ(LoadConfig::learnerMayGoOn(), c.main) << c.name;
    }
}

TEST_F(Launch, ASmallScreenGetsTheEntryLayoutForIt) {
    setScreen(320, 480);
    EXPECT_EQ(LoginRegViewController::create()->nibName(), std::optional<std::string>("LoginRegViewController_4S"));
}

TEST_F(Launch, TheRestoredProjectBecomesTheConfigurationsUnlessItsIdIsZero) {
    signInAs("learner");
    chooseProject(52);
    answerProject("52");
    launch();
    pass(0.3);
    EXPECT_EQ(AppConfig::shareInstance().projectId, "52");
    // A new model reads the record from storage. The stored choice had an id alone, so the title
    // shows that the answer was saved over it.
    auto model = ZTDataModel::modelWithObserver<GetProjectListModel>(nullptr);
    model->loadProjectEntity();
    ASSERT_TRUE(model->projectEntity);
    EXPECT_EQ(model->projectEntity->Title, "管理能力提升") << "the refreshed record";

    chooseProject(0);
    // Drops the 52 left by the first launch. Otherwise a launch that ignored the zero id would
    // still show 52 and not the default 37.
    AppConfig::resetForTests();
    launch();
    EXPECT_EQ(AppConfig::shareInstance().projectId, "37");
}

TEST_F(Launch, NoStoredChoiceSavesNoIdlessRecord) {
    signInAs("learner");
    // The answer arrives although nothing was chosen, which is the moment when a record could be
    // saved by mistake.
    answerProject("37");
    launch();
    pass(0.3);
    auto model = ZTDataModel::modelWithObserver<GetProjectListModel>(nullptr);
    model->loadProjectEntity();
    EXPECT_FALSE(model->projectEntity) << "an id-less record would pass for a chosen project";
}

TEST_F(Launch, ADoubleUpdateAnswerShowsOneAlertAndUpdateOpensOnlyASafeAddress) {
    launch();
    const pf::Value answer = pf::Value::object({{"update", true}, {"version", "4.0"}, {"update_log", "新功能"},
                                                {"path", "https://apps.example/client"}});
    // The second answer comes before any time has passed, so it meets the alert of the first one
    // still pending or shown.
    screen->appUpdate(answer);
    screen->appUpdate(answer);
    pass(0.1);
    ASSERT_EQ(pf::ui::AlertCenter::shared().shown().size(), 1u);
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertTitle(), "发现新版本 v4.0");
    EXPECT_TRUE(CommonData::sharedInstance().m_HaveNewVersion);
    pf::ui::AlertCenter::shared().pressButton("更新");
    pass(0.5);
    ASSERT_EQ(pf::ui::Application::shared().openedURLs().size(), 1u);

    // The update button is pressed for each address, but the count of opened addresses must stay
    // at the one from the https answer above.
    for (const char* path : {"", "http://plain.example/client", "javascript:alert(1)"}) {
        screen->appUpdate(pf::Value::object({{"update", true}, {"version", "4.0"}, {"path", path}}));
        pass(0.1);
        pf::ui::AlertCenter::shared().pressButton("更新");
        pass(0.5);
    }
    EXPECT_EQ(pf::ui::Application::shared().openedURLs().size(), 1u) << "only https or the store's scheme";
    // The flag was set by the earlier answers, so this shows that an answer without an update
    // takes it back.
    screen->appUpdate(pf::Value::object({{"update", false}}));
    EXPECT_FALSE(CommonData::sharedInstance().m_HaveNewVersion);
}

}  // namespace
