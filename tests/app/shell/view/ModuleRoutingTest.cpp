// The main screen's modules: item dictionaries from the project's module list, and where a tap on
// a tile leads for a learner and for a visitor, with the analytics events sent before the visitor
// check and what each feature screen is given.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/account/view/VisitConfig.h"
#include "app/article/view/hometown/HomePageViewCtrl.h"
#include "app/article/view/RurIviduMainViewController.h"
#include "app/article/view/TheoryViewController.h"
#include "app/course/view/CourseAllViewController.h"
#include "app/course/view/CourseCenterVCViewController.h"
#include "app/discuss/view/DiscussMainViewController.h"
#include "app/rank/view/RankViewController.h"
#include "app/service/config/AppConfig.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/shell/view/HomeFixture.h"

using namespace pf::ui;
using Item = ModuleItemDictionary;

namespace {

// An id or title of nullopt stands for a field the record lacks, while the type is always filled
// in because the key is derived from it.
std::shared_ptr<ModulesEntity> module(std::optional<std::int64_t> id, std::optional<std::string> title, std::int64_t type) {
    auto record = std::make_shared<ModulesEntity>();
    record->Id = id;
    record->Title = std::move(title);
    record->Type = type;
    return record;
}

// Each tap starts from a freshly opened main screen; the tests then read the top of the navigation
// stack, the events of that tap and any alert.
class ModuleRouting : public home_test::HomeFixture {
protected:
    // Searches the tiles of the current main screen by title and returns the first match, or null.
    // After another open the result belongs to the earlier screen.
    std::shared_ptr<MainBottomItem> tile(const std::string& title) const {
        for (const auto& item : main->scrollView->bottomView->btns)
            if (item->title == title) return item;
        return nullptr;
    }
    // Scrolls the tile into the window as a finger would, then taps it.
    void tapTile(const std::string& title) {
        auto item = tile(title);
        // A fatal assertion leaves just this helper; the calling test runs on and will report its
        // own failures too.
        ASSERT_NE(item, nullptr) << title;
        // The tile's lower edge is measured in window coordinates. If the window were 568 high and
        // the edge at 700, the drag would be 568 - 700 - 20 = -152, meant to leave the tile 20
        // above the window's lower edge.
        const double bottom = item->convertRectTo(item->bounds(), window.get()).maxY();
        if (bottom > window->bounds().size.height) {
            drag(main->mainScrollView, 0, window->bounds().size.height - bottom - 20);
            pass(1.0);
        }
        // The client is emptied and started again right before the tap, after opening and
        // scrolling, so that events() holds what this tap sent and nothing earlier.
        pf::outside::AnalyticsClient::shared().resetForTests();
        pf::outside::AnalyticsClient::shared().startWithAppkey("dev-push-key", 6, std::nullopt);
        tap(*item->btn);
        // Gives a pushed screen or a prompt time to appear before the test looks at the stack.
        pass(0.6);
    }
    std::vector<std::string> events() const { return pf::outside::AnalyticsClient::shared().eventIds(); }
    // Stays at the main screen's class name when a tap pushes nothing, which is how the tables
    // below express a tap that leads nowhere.
    std::string top() const { return nav->topViewController()->className(); }
};

TEST(ModuleDictionaries, KeysByTypeAndEntriesFromTheRecord) {
    const std::vector<std::pair<std::int64_t, std::string>> keys{
        {0, "MainViewControll_StudyCenter"}, {1, "MainViewControll_RurIvidu"}, {2, "MainViewControll_Hometown"},
        {3, "MainViewControll_Discuss"},     {5, "MainViewControll_StudyRank"}, {6, "MainViewControll_New"},
        {99, "MainViewControll_Notice"}};
    for (const auto& [type, key] : keys) EXPECT_EQ(MainViewController::getProjectKey(type), key) << type;
    // 4 is a gap between known types, 7 lies just past their run, -1 below it and 100 just past
    // 99. They give no key at all, not an empty one.
    for (std::int64_t type : {4, 7, -1, 100}) EXPECT_EQ(MainViewController::getProjectKey(type), std::nullopt) << type;

    auto full = module(7, "学习中心", 0);
    full->ImgUrl = "http://icons.example/study.png";
    full->IsOpenVisitor = 1;
    full->Child = pf::fw::ObjectList{pf::fw::Object(std::make_shared<ChildEntity>())};
    // The opposite of the full record: no id, no title, a type without a key and a child list that
    // is present but empty.
    auto bare = module(std::nullopt, std::nullopt, 4);
    bare->Child = pf::fw::ObjectList{};
    GetProjectInfoEntity project;
    project.Modules = pf::fw::ObjectList{pf::fw::Object(full), pf::fw::Object(bare)};

    // One dictionary comes back per module, in the order of the project's list, including the
    // module whose type is unknown.
    const auto items = MainViewController::getProjectDicArray(&project);
    ASSERT_EQ(items.size(), 2u);
    const auto& first = *items[0];
    EXPECT_EQ(first.text(Item::kKey), "MainViewControll_StudyCenter");
    EXPECT_EQ(first.text(Item::kTitle), "学习中心");
    EXPECT_EQ(first.text(Item::kImage), "http://icons.example/study.png");
    EXPECT_EQ(first.integer(Item::kFirstId), 7);
    EXPECT_EQ(first.integer(Item::kIsOpenVisitor), 1);
    // The entry must be there before the next line follows the result of find.
    ASSERT_TRUE(first.contains(Item::kSecId));
    EXPECT_EQ(first.find(Item::kSecId)->list()->size(), 1u) << "one child is enough";

    const auto& second = *items[1];
    EXPECT_EQ(second.text(Item::kKey), "") << "an unknown type keeps the empty key";
    EXPECT_EQ(second.text(Item::kImage), "");
    // These entries are left out altogether when the record has no value for them, and an empty
    // child list counts as none. Code reading them has to allow for a missing entry.
    for (const char* absent : {Item::kTitle, Item::kFirstId, Item::kSecId, Item::kIsOpenVisitor})
        EXPECT_FALSE(second.contains(absent)) << absent;

    EXPECT_TRUE(MainViewController::getProjectDicArray(nullptr).empty());
    // The assignment inside the call empties the project first, so this passes a project without a
    // module list; like a null project it gives an empty list.
    EXPECT_TRUE(MainViewController::getProjectDicArray(&(project = GetProjectInfoEntity())).empty());
}

TEST_F(ModuleRouting, ALearnersTapsOpenTheFeatureScreensWithTheirEvents) {
    struct Case {
        std::string title, screen;
        std::vector<std::string> events;
    };
    // Five of the eight modules send one event each. The topic module has no key and leaves the
    // main screen on top, with neither event nor alert; theory and notices open their screens
    // without an event.
    const std::vector<Case> cases{
        {"学习中心", "CourseCenterVCViewController", {"2004"}}, {"党建动态", "RurIviduMainViewController", {"2005"}},
        {"家乡新闻", "HomePageViewCtrl", {"2006"}},             {"讨论区", "DiscussMainViewController", {"2008"}},
        {"专题", "MainViewController", {}},                     {"学习排行", "RankViewController", {"2007"}},
        {"理论前沿", "TheoryViewController", {}},               {"通知公告", "MessageNocticeViewController", {}},
    };
    learner();
    for (const auto& c : cases) {
        // Opens the main screen anew for each case, so a screen pushed by the previous tap does
        // not count in this one.
        open();
        tapTile(c.title);
        EXPECT_EQ(top(), c.screen) << c.title;
        EXPECT_EQ(events(), c.events) << c.title;
        EXPECT_TRUE(AlertCenter::shared().shown().empty()) << c.title;
    }
}

TEST_F(ModuleRouting, EachScreenIsGivenWhatItsModuleHolds) {
    // Two organisation entries: the last one names the party department.
    http->on("POST", "/v1/37/user/getuserinfo",
             pf::net::StubAnswer::envelope(pf::Value::object(
                 {{"UserId", 1}, {"InfosJson", pf::Value(pf::ValueList{pf::Value::object({{"Name", "组织"}, {"Value", "总部"}}),
                                                                      pf::Value::object({{"Name", "岗位"}, {"Value", "讲师"}}),
                                                                      pf::Value::object({{"Name", "组织"}, {"Value", "培训中心"}})})}})));
    learner();
    open();
    tapTile("学习中心");
    auto centre = std::dynamic_pointer_cast<CourseCenterVCViewController>(nav->topViewController());
    ASSERT_NE(centre, nullptr);
    // The module's id and title reach the screen's fields, and the title also reaches its
    // navigation bar.
    EXPECT_EQ(centre->firstLevelId, 101);
    EXPECT_EQ(centre->titleName, "学习中心");
    EXPECT_EQ(centre->navigationView()->m_titleLabel()->text(), "学习中心");

    open();
    tapTile("党建动态");
    auto party = std::dynamic_pointer_cast<RurIviduMainViewController>(nav->topViewController());
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->departMent, "培训中心");
    EXPECT_EQ(party->myTitle, "党建动态");

    open();
    tapTile("家乡新闻");
    // The title is stored in the user defaults under the module's own key, so it can be read
    // without a reference to the screen.
    EXPECT_EQ(pf::UserDefaults::standard().string("MainViewControll_Hometown"), "家乡新闻") << "for the share sheet's tag";

    open();
    tapTile("学习排行");
    auto ranks = std::dynamic_pointer_cast<RankViewController>(nav->topViewController());
    ASSERT_NE(ranks, nullptr);
    ASSERT_EQ(ranks->ranks.size(), 3u);
    EXPECT_EQ(ranks->ranks[1]->Alias, "部门学时");
    EXPECT_FALSE(ranks->rankSegCtrl->hidden()) << "boards are enabled: the plan and hours switch";

    open();
    // Taken before the tap so that the dictionary can be compared by handle with the one the new
    // screen received.
    auto theoryTile = tile("理论前沿");
    tapTile("理论前沿");
    auto theory = std::dynamic_pointer_cast<TheoryViewController>(nav->topViewController());
    ASSERT_NE(theory, nullptr);
    EXPECT_EQ(theory->dic, theoryTile->dic) << "the very dictionary of the tile";
    EXPECT_EQ(theory->navigationView()->m_titleLabel()->text(), "理论前沿");
    EXPECT_EQ(theory->dic->find(Item::kSecId)->list()->size(), 2u);
}

TEST_F(ModuleRouting, ALearningCentreWithoutACategoryOpensTheWholeCentre) {
    // The project holds a single learning centre whose id is 0. The type is the same as for the
    // centre opened with id 101, so it is the id that leads to the screen with all courses. The
    // answer has to be set before open().
    answerProjectWith("37", pf::Value::object({{"Modules", pf::Value(pf::ValueList{pf::Value::object(
                                                                 {{"Id", 0}, {"Title", "全部课程"}, {"Type", 0}})})}}));
    learner();
    open();
    tapTile("全部课程");
    auto all = std::dynamic_pointer_cast<CourseAllViewController>(nav->topViewController());
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->firstLevelId, 0);
    EXPECT_EQ(all->titleName, "全部课程");
}

TEST_F(ModuleRouting, AVisitorIsStoppedAtMemberModulesAfterTheirEvents) {
    struct Case {
        std::string title, screen;
        std::vector<std::string> events;
        bool prompt;
    };
    // Discussion, party news and ranking send their event and then stop at the login prompt, with
    // the main screen still on top. Notices are stopped without an event. The topic module neither
    // opens a screen nor prompts, the same as for a learner.
    const std::vector<Case> cases{
        {"学习中心", "CourseCenterVCViewController", {"2004"}, false}, {"党建动态", "MainViewController", {"2005"}, true},
        {"家乡新闻", "HomePageViewCtrl", {"2006"}, false},              {"讨论区", "MainViewController", {"2008"}, true},
        {"专题", "MainViewController", {}, false},                      {"学习排行", "MainViewController", {"2007"}, true},
        {"理论前沿", "TheoryViewController", {}, false},                {"通知公告", "MainViewController", {}, true},
    };
    // The visitor's project and the visitor flag are set before the first open(), and learner() is
    // not called. The answer is for project 37, the same id as the visitor's project.
    AppConfig::shareInstance().vistProjectId = "37";
    VisitConfig::sharedInstance().setIsVisit(true);
    answerProject("37");
    for (const auto& c : cases) {
        open();
        tapTile(c.title);
        EXPECT_EQ(top(), c.screen) << c.title;
        EXPECT_EQ(events(), c.events) << c.title;
        auto alert = AlertCenter::shared().top();
        // Comparing both sides catches a missing prompt as well as an unexpected one.
        EXPECT_EQ(alert != nullptr, c.prompt) << c.title;
        if (alert) {
            EXPECT_EQ(alert->alertTitle(), "登录提示");
            // The prompt is closed and given time to go; otherwise the next round could find this
            // one on top and take it for its own.
            AlertCenter::shared().pressButton("取 消");
            pass(0.3);
        }
    }
}

TEST_F(ModuleRouting, AVisitorOpensTheTheoryModuleOnlyWhenItIsOpenToVisitors) {
    // A single theory module with the visitor flag at 0. In the table above the theory module of
    // the usual project opens for a visitor, so the flag makes the difference here.
    answerProjectWith("37", pf::Value::object({{"Modules", pf::Value(pf::ValueList{pf::Value::object(
                                                                 {{"Id", 107}, {"Title", "理论前沿"}, {"Type", 6}, {"IsOpenVisitor", 0}})})}}));
    AppConfig::shareInstance().vistProjectId = "37";
    VisitConfig::sharedInstance().setIsVisit(true);
    open();
    tapTile("理论前沿");
    EXPECT_EQ(top(), "MainViewController");
    ASSERT_NE(AlertCenter::shared().top(), nullptr);
    EXPECT_EQ(AlertCenter::shared().top()->alertTitle(), "登录提示");
}

}  // namespace
