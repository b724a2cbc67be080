// End to end on the loopback devserver: a fresh data root walks from the launch screen to the
// main screen, a relaunch on it goes straight on, a wrong password then the picture code signs in,
// the project choice switches between the two sample projects (the second brings the carousel and
// the slogans), the real client's headless walk ends with success, and the walk's steps past the
// main screen draw what they reach and come back to it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/account/view/LoginController.h"
#include "app/account/view/LoginRegViewController.h"
#include "app/plan/view/ProjectViewController.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/wheel/WheelCollectionViewCell.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/support/TestEnv.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

// A part of the name is enough, so tests need not know the number in front, as in "10-main.png".
// It also lets the single word "introduction" stand for all the introduction pages at once.
bool contains(const std::vector<std::string>& shots, const std::string& part) {
    for (const auto& shot : shots)
        if (shot.find(part) != std::string::npos) return true;
    return false;
}

using StartupRoad = e2e_test::LaunchedClient;

TEST_F(StartupRoad, AFreshRootWalksToTheMainScreenAndARelaunchGoesStraightOn) {
    launch();
    // The first walk is asked for pictures because its list of shots is what shows which screens
    // it passed.
    options.pictures = true;
    HeadlessWalkResult first = walk();
    ASSERT_TRUE(first.reachedMain) << first.failure;
    for (const char* name : {"launch", "introduction-1", "introduction-3", "entry", "sign-in", "project-choice", "main-agreement",
                             "main-guide", "main"})
        EXPECT_TRUE(contains(first.shots, name)) << name;
    auto* main = top<MainViewController>();
    ASSERT_NE(main, nullptr);
    // The plans arrive after the main screen is already on top, so reaching it is not enough and
    // the count is awaited.
    EXPECT_TRUE(waitFor([main] { return main->headScrollView->headViewArray.size() == 2; })) << "the learner's two plans";

    // The relaunch keeps the data root, so the token and the project chosen in the first walk are
    // found again.
    relaunch();
    HeadlessWalkResult second = walk();
    ASSERT_TRUE(second.reachedMain) << second.failure;
    EXPECT_FALSE(contains(second.shots, "entry")) << "a valid token and a chosen project go straight on";
    EXPECT_FALSE(contains(second.shots, "introduction"));
}

TEST_F(StartupRoad, AWrongPasswordThenThePictureCodeSignsIn) {
    // Stored before the launch, since the start-up decides between the introduction and the entry
    // screen.
    pf::UserDefaults::standard().set("isNeedIntroduction", pf::Value("3.2.0"));
    launch();
    ASSERT_TRUE(waitFor([this] { return top<LoginRegViewController>() != nullptr; }));
    pf::ui::tap(*top<LoginRegViewController>()->loginBtn);
    ASSERT_TRUE(waitFor([this] { return top<LoginController>() != nullptr; }));
    auto* login = top<LoginController>();
    auto type = [](pf::ui::TextField& field, const std::string& text) {
        pf::ui::tap(field);
        field.clear();
        pf::ui::typeText(field, text);
    };
    type(*login->accountTextField, "learner");
    type(*login->passwordTextField, "wrong");
    pf::ui::tap(*login->loginButton);
    ASSERT_TRUE(waitFor([] { return pf::ui::AlertCenter::shared().top() != nullptr; })) << "the refusal";
    pf::ui::AlertCenter::shared().pressButton("确定");
    // The closed alert has to be gone before the next step, because the later wait and button
    // press also go through the alert center and use the same label.
    waitFor([] { return pf::ui::AlertCenter::shared().top() == nullptr; });
    type(*login->passwordTextField, "pw");
    pf::ui::tap(*login->loginButton);
    // After one wrong password even the right one is not enough: the form asks for the picture
    // code before it signs in.
    ASSERT_TRUE(waitFor([login] { return login->isAuthVerify && login->authTextField; })) << "the picture dialog";
    pf::ui::tap(*login->authTextField);
    pf::ui::typeText(*login->authTextField, "2468");
    pf::ui::AlertCenter::shared().pressButton("确定");
    EXPECT_TRUE(waitFor([this] { return top<ProjectViewController>() != nullptr; })) << "signed in: the project choice";
}

TEST_F(StartupRoad, TheWalkStopsWithTheServersWordsWhenTheSignInIsRefused) {
    launch();
    // Set after the launch and before the walk, which takes its sign-in data from these options.
    options.password = "wrong";
    HeadlessWalkResult walked = walk();
    EXPECT_FALSE(walked.reachedMain);
    // The walk does not throw or hang on a refusal. It stops and returns its own prefix followed
    // by the message from the server.
    EXPECT_EQ(walked.failure, "the sign-in was refused: 用户名或密码错误");
}

TEST_F(StartupRoad, TheProjectChoiceSwitchesToTheOtherProject) {
    launch();
    ASSERT_TRUE(walk().reachedMain);
    auto choice = pf::fw::makeBoard<ProjectViewController>();
    // Tells the choice that it was opened from the settings and not during a sign-in; set before
    // the push, so the screen knows it when it appears.
    choice->setFromSetting(true);
    delegate->navigationController->pushViewController(choice, false);
    ASSERT_TRUE(waitFor([&] { return choice->mTableView && choice->mTableView->numberOfRowsInSection(0) == 2; }));
    // Row 1 is the second project, the one the walk did not leave active.
    pf::ui::tap(*choice->mTableView->cellForRowAtIndexPath({0, 1}));
    pf::ui::tap(*choice->navigationView()->m_rightBtn());
    if (pf::ui::AlertCenter::shared().top()) pf::ui::AlertCenter::shared().pressButton("确 定");
    // Three things together prove the switch: the main screen is on top, it is the only controller
    // left, and its title is the new project's. The title is filled in late, so it is part of the
    // wait.
    ASSERT_TRUE(waitFor([this] {
        auto* main = top<MainViewController>();
        return main && delegate->navigationController->viewControllers().size() == 1 &&
               main->navigationView()->m_titleLabel()->text() == "管理能力提升";
    }));
    EXPECT_EQ(AppConfig::shareInstance().projectId, "52");

    // That project asks for the carousel of recommended articles and shows its slogans.
    auto* main = top<MainViewController>();
    ASSERT_TRUE(waitFor([main] { return !main->wheelCollectionViewController->dataArray.empty(); }));
    auto& carousel = *main->wheelCollectionViewController;
    EXPECT_FALSE(carousel.view()->hidden());
    // Four articles plus one extra copy in front make five entries. Index 0 is therefore the copy,
    // and the first real article is item 1, the one looked at below.
    EXPECT_EQ(carousel.dataArray.size(), 5u) << "four articles and the leading copy";
    EXPECT_TRUE(waitFor([&] {
        auto cell = std::dynamic_pointer_cast<WheelCollectionViewCell>(
            carousel.collectionView->cellForItemAtIndexPath(pf::ui::IndexPath::indexPathForItem(1, 0)));
        // A picture alone would prove nothing, as the placeholder is one too; the cell must show
        // something other than that. The cell is asked for anew on each poll.
        return cell && cell->imgView->image() != cell->imgView->placeHolder();
    })) << "the first article's cover from the server";
    ASSERT_NE(main->centerConfig->centerView, nullptr);
    EXPECT_EQ(main->centerConfig->centerView->array[0]->text(), "全面从严治党");
}

// The real client, as scripts/run starts it, walking headless against the devserver.
TEST_F(StartupRoad, TheRealClientsHeadlessWalkEndsWithSuccess) {
    // The build tree: TC_BUILD_DIR, else the folder above this test program's.
    const char* env = std::getenv("TC_BUILD_DIR");
    // An empty variable counts as unset. Otherwise the program's own path is cut twice:
    // /b/tests/prog gives /b/tests and then /b.
    const std::filesystem::path build =
        env && *env ? std::filesystem::path(env) : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    const auto shots = root.path() / "client-shots";
    // The client gets its own data root and shares no state with the fixture's application. The
    // 90-second limit ends a client that hangs, and error output is dropped, so only normal output
    // is checked below.
    const std::string command = "TC_BUNDLE_DIR=" + (tc::test::sourceDir() / "bundle").string() + " timeout 90 " +
                                (build / "app" / "training_client").string() +
                                " --headless --server " + server.baseUrl() + " --data-root " +
                                (root.path() / "client").string() + " --shots " + shots.string() + " 2>/dev/null";
    std::string output;
    // If the pipe cannot be opened the output stays empty, and the check for the success message
    // fails.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
        // pclose gives the wait status of the command, which is 0 only for a normal exit with code
        // 0. A client stopped by the time limit therefore fails here.
        EXPECT_EQ(pclose(pipe), 0) << output;
    }
    EXPECT_NE(output.find("main screen reached"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::exists(shots / "10-main.png")) << output;
}

}  // namespace
