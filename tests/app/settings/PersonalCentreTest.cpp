// The personal centre as a learner uses it: its rows with and without the video conference, the
// learner row from the cache and then the server, each tap with its analytics event and its
// screen, the study-history row by the cached projects, the red dots of the messages and of the
// offline cache, the failure tip, scrolling on the short screen, and the rows rebuilt on leaving.
#include <gtest/gtest.h>

#include "app/account/YOAUserObject.h"
#include "app/download/model/QLDownloadInfo.h"
#include "app/download/screen/DownloadViewController.h"
#include "app/plan/view/ProjectViewController.h"
#include "app/profile/model/PageInfoShare.h"
#include "app/profile/model/UserInfoModel.h"
#include "app/profile/view/PersonalInfoViewController.h"
#include "app/rank/view/RankViewController.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/settings/view/SetCtrl.h"
#include "app/settings/view/SettingViewController.h"
#include "app/shell/ShellScreens.h"
#include "app/signin/view/points/MyPointsViewController.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/framework/ObjectStore.h"
#include "platform/net/FakeDownloads.h"
#include "platform/outside/AnalyticsClient.h"
#include "tests/app/settings/SettingsTestSupport.h"

using namespace settings_test;

namespace {

// Opens the personal centre over a stubbed server and checks its rows, dots and pushes. A case
// first fills the caches and sets the answers, then calls open(), which keeps the screen that the
// other helpers read; rows are fetched and tapped through the table's data source and delegate
// methods instead of by touch. The two server answers are kept in fields, and the whole rule table
// is rebuilt from them at each change. Configuration, user defaults, downloads and analytics are
// shared by the process, so SetUp puts them in a known state.
constexpr std::int64_t kLearnerId = 1001;
const char* const kUserPath = "/v1/37/user/getuserinfo";
const char* const kUnreadPath = "/v1/37/notice/getunreadcount";

// The screen the messages row opens, with the flag it was made with.
class MessagesStandIn : public pf::ui::ViewController {
public:
    bool fromSetting = false;
};

// Signs in learner 1001 and gives both requests an answer before a case begins, so a case replaces
// only the answer it is about.
class PersonalCentre : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // Stands in for real transfers and must be in place before a case opens the offline cache
        // screen or stores tasks.
        pf::net::FakeDownloads::install(std::make_shared<pf::net::FakeDownloads>());
        signInUser(kLearnerId);
        AppConfig::shareInstance().httpUrlBase = "http://server";
        // The source bundle's configuration may switch the video conference on, which shifts the
        // feature rows; the cases below count on it being off unless they switch it on.
        AppConfig::shareInstance().showVideoEnter = false;
        // The factory is replaced so that the messages row opens a screen that does nothing but
        // keep the flag it was called with.
        ShellScreens::messageNotices() = [](bool fromSetting) {
            auto screen = std::make_shared<MessagesStandIn>();
            screen->fromSetting = fromSetting;
            return std::shared_ptr<pf::ui::ViewController>(screen);
        };
        // At this call the unread answer is still a default one; answerUnread right after it
        // rebuilds the table with both answers set.
        answerUser(learner());
        answerUnread(0);
        pf::outside::AnalyticsClient::shared().clearCalls();
    }
    // The message factory and the faked downloads are process-wide, so both are taken back before
    // the base fixture is torn down.
    void TearDown() override {
        ShellScreens::messageNotices() = nullptr;
        pf::net::FakeDownloads::install(nullptr);
        SettingsFixture::TearDown();
    }

    // Only the id is filled in. It is stored in archived form under "userObject", and it is the id
    // by which the offline dot later tells the learner's own downloads from another's.
    static void signInUser(std::int64_t id) {
        YOAUserObject user;
        user.userID = id;
        pf::UserDefaults::standard().set("userObject", Value(pf::archivedData(user)));
    }
    static Value learner() {
        return Value::object({{"UserId", kLearnerId}, {"UserLogo", "http://server/static/me.png"}, {"RealName", "李学员"}, {"Account", "learner"}});
    }
    // The stub's first matching rule answers, so a new answer replaces the whole table.
    void answerUser(StubAnswer answer) {
        // The field has to be set before reanswer(), which registers whatever the two fields hold
        // at that moment.
        userAnswer = std::move(answer);
        reanswer();
    }
    // Wraps a bare record as a successful answer; cases that need a failure or a delay use the
    // other overload.
    void answerUser(const Value& record) { answerUser(StubAnswer::envelope(record)); }
    void answerUnread(std::int64_t count) {
        unreadAnswer = StubAnswer::envelope(Value::object({{"UnReadCount", count}}));
        reanswer();
    }
    // Clearing drops every rule, including those a case has added by itself, so such rules have to
    // be added after the last change of an answer.
    void reanswer() {
        http->clearRules();
        http->on("POST", kUserPath, userAnswer);
        http->on("POST", kUnreadPath, unreadAnswer);
    }
    // Goes through the model's own saveCache, so the screen finds the record just as an earlier
    // visit would have left it.
    static void cacheUser(const Value& record) {
        auto model = pf::fw::Model::modelWithObserver<UserInfoModel>(nullptr);
        model->userInfo = pf::fw::fromJson<CUser>(record);
        model->saveCache();
    }
    // Ids run from 1 in the order of the titles, and the last title is also saved as the current
    // project. With two titles the second one, id 2, is therefore the one the study-history row
    // shows.
    static void cacheProjects(std::initializer_list<const char*> titles) {
        auto model = ZTDataModel::modelWithObserver<GetProjectListModel>(nullptr);
        model->resultArray.clear();
        std::int64_t id = 1;
        for (const char* title : titles) model->resultArray.push_back(pf::fw::fromJson<ProjectListEntity>(Value::object({{"Id", id++}, {"Title", title}})));
        model->saveCache();
        // An empty list writes an empty cache and no current project, since back() must not be
        // called on an empty vector.
        if (titles.size()) model->saveProjectEntity(std::dynamic_pointer_cast<ProjectListEntity>(model->resultArray.back()));
    }

    // Replaces the kept screen at each call. The half second lets answers without a delay of their
    // own arrive before the case looks.
    std::shared_ptr<SettingViewController> open() {
        screen = push(pf::fw::makeBoard<SettingViewController>());
        pass(0.5);
        return screen;
    }
    // Asks the data source directly, so the row need not be scrolled into view. The result is null
    // when the row is not a MyTableViewCell.
    std::shared_ptr<MyTableViewCell> cell(int section, int row) {
        return std::dynamic_pointer_cast<MyTableViewCell>(screen->tableView_cellForRowAtIndexPath(screen->tableView.get(), {section, row}));
    }
    std::string title(int section, int row) { return cell(section, row)->titleLabel->text(); }
    // Calls the delegate method a touch would lead to, then waits for the push to finish.
    void tapRow(int section, int row) { screen->tableView_didSelectRowAtIndexPath(screen->tableView.get(), {section, row}); pass(0.5); }
    pf::ui::ViewController* topScreen() const { return navigation->topViewController().get(); }
    std::vector<std::string> events() const { return pf::outside::AnalyticsClient::shared().eventIds(); }
    bool downloadDot() { return !cell(2, 1)->tishiImage->hidden(); }

    std::shared_ptr<SettingViewController> screen;
    StubAnswer userAnswer;
    StubAnswer unreadAnswer;
};

// The state of the switch and the titles expected in section 1, from top to bottom.
struct FeatureRowsCase {
    bool videoConference;
    std::vector<std::string> titles;
};

class PersonalCentreFeatureRows : public PersonalCentre, public ::testing::WithParamInterface<FeatureRowsCase> {};

TEST_P(PersonalCentreFeatureRows, FollowTheVideoConferenceSwitchAndTheFirstRowOpensItsOwnScreen) {
    // Set before open(), because the rows are read from the screen built after it.
    AppConfig::shareInstance().showVideoEnter = GetParam().videoConference;
    open();
    EXPECT_TRUE(shows("我的设置"));
    ASSERT_EQ(screen->tableView_numberOfRowsInSection(nullptr, 1), static_cast<int>(GetParam().titles.size()));
    for (std::size_t row = 0; row < GetParam().titles.size(); ++row) EXPECT_EQ(title(1, static_cast<int>(row)), GetParam().titles[row]);
    EXPECT_EQ(title(2, 0), "学习历程");
    EXPECT_EQ(title(2, 1), "离线缓存");
    EXPECT_EQ(title(3, 0), "设置");
    // The same index reaches different rows: with the switch on, the video conference takes row 0
    // and moves the ranking to row 1. Its tap shows only a message and leaves the personal centre
    // on top.
    tapRow(1, 0);
    if (GetParam().videoConference) {
        EXPECT_EQ(alertMessage(), "功能正在开发中");
        EXPECT_EQ(alert()->buttonTitles(), std::vector<std::string>{"确 认"});
        EXPECT_EQ(topScreen(), screen.get());
    } else {
        EXPECT_TRUE(dynamic_cast<RankViewController*>(topScreen()));
    }
    AppConfig::shareInstance().showVideoEnter = false;
}

INSTANTIATE_TEST_SUITE_P(Cases, PersonalCentreFeatureRows,
                         ::testing::Values(FeatureRowsCase{false, {"学习排行", "积分", "消息公告"}},
                                           FeatureRowsCase{true, {"视频会议", "学习排行", "积分", "消息公告"}}));

TEST_F(PersonalCentre, LearnerRowShowsTheCachedRecordThenTheServersAndHandsOverTheUserId) {
    cacheUser(Value::object({{"UserId", kLearnerId}, {"RealName", "旧名字"}, {"Account", "learner"}}));
    // The answer comes after 5 seconds and open() waits half a second, so the first checks see the
    // cached name. The later pass(6) brings the time to 6.5 seconds, when the server's record has
    // replaced it.
    answerUser(StubAnswer::envelope(learner()).after(5));
    open();
    EXPECT_EQ(screen->userName->text(), "旧名字");
    EXPECT_EQ(screen->userId->text(), "帐号:learner");
    pass(6);
    EXPECT_EQ(screen->userName->text(), "李学员");
    EXPECT_EQ(screen->originalUrl, "http://server/static/me.png");
    EXPECT_EQ(PageInfoShare::sharedInstance().myUserId, kLearnerId);
}

// The first record has no account and the second an empty name, so each label is once the only one
// filled, and both must then have the same centre. The second record is loaded into the same
// screen, so the positions are also tested when they change after the first showing.
TEST_F(PersonalCentre, NameOrAccountAloneIsCentredInTheLearnerRow) {
    answerUser(Value::object({{"UserId", kLearnerId}, {"RealName", "李学员"}}));
    open();
    EXPECT_EQ(screen->userName->center().y, 33);
    answerUser(Value::object({{"UserId", kLearnerId}, {"RealName", ""}, {"Account", "learner"}}));
    screen->loadData();
    pass();
    EXPECT_EQ(screen->userId->center().y, 33);
    EXPECT_EQ(screen->userId->text(), "帐号:learner");
}

// The server gives no record at all, so both the image address and the name can only come from the
// cache.
TEST_F(PersonalCentre, FailedRecordShowsTheTipAndAsksForTheCachedHeadImageAgain) {
    cacheUser(learner());
    answerUser(StubAnswer::failure());
    open();
    EXPECT_TRUE(tipShows("获取用户信息失败"));
    EXPECT_EQ(screen->originalUrl, "http://server/static/me.png");
    EXPECT_EQ(screen->userName->text(), "李学员");
}

TEST_F(PersonalCentre, EveryTapSendsItsEventAndOpensItsScreenWithTheArgumentsHandedOver) {
    // Two projects are needed for the study-history row to open its choice; with one or none its
    // tap opens nothing.
    cacheProjects({"安全培训", "新员工培训"});
    open();
    struct TapCase {
        int section, row;
        std::vector<std::string> events;
        // Checks the class of the opened screen and, where the row hands something over, the value
        // that arrived.
        std::function<bool(pf::ui::ViewController*)> opened;
    };
    const std::vector<TapCase> cases = {
        {0, 0, {"8001"}, [&](pf::ui::ViewController* top) {
             auto* info = dynamic_cast<PersonalInfoViewController*>(top);
             // The delegate is held weakly, hence the lock() before it is compared with the
             // personal centre.
             return info && info->userInfo && info->userInfo->UserId == kLearnerId && info->myDelegate.lock().get() == screen.get();
         }},
        {1, 1, {"8003"}, [](pf::ui::ViewController* top) {
             auto* points = dynamic_cast<MyPointsViewController*>(top);
             return points && points->queryUserId == kLearnerId;
         }},
        {1, 2, {}, [](pf::ui::ViewController* top) {
             auto* messages = dynamic_cast<MessagesStandIn*>(top);
             return messages && messages->fromSetting;
         }},
        {2, 0, {"8002"}, [](pf::ui::ViewController* top) {
             auto* choice = dynamic_cast<ProjectViewController*>(top);
             return choice && choice->fromSetting;
         }},
        {2, 1, {"8004"}, [](pf::ui::ViewController* top) { return dynamic_cast<DownloadViewController*>(top) != nullptr; }},
        {3, 0, {"8007"}, [&](pf::ui::ViewController* top) {
             auto* settings = dynamic_cast<SetCtrl*>(top);
             // The settings row must show the very screen the personal centre keeps in mySetView,
             // not just one of the same class.
             return settings && settings == screen->mySetView.get();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.section << "." << c.row);
        // The row's events are compared as a whole list, so those of the row before must go first.
        // The messages row expects an empty one.
        pf::outside::AnalyticsClient::shared().clearCalls();
        tapRow(c.section, c.row);
        EXPECT_EQ(events(), c.events);
        EXPECT_TRUE(c.opened(topScreen()));
        // Goes back without animation, so that the next tap starts from the personal centre again.
        navigation->popToViewController(screen.get(), false);
        pass();
    }
}

TEST_F(PersonalCentre, WithoutAUserModelTheLearnerRowOpensNothing) {
    open();
    // Takes the model away after loading. The tap must then give the tip and push nothing, since
    // there is no record to hand over.
    screen->userInfoModel.reset();
    tapRow(0, 0);
    EXPECT_TRUE(tipShows("未获得用户数据"));
    EXPECT_EQ(topScreen(), screen.get());
}

// The cached titles, the title the row then shows, whether its arrow is visible and whether a tap
// opens the choice.
struct HistoryCase {
    std::vector<const char*> projects;
    std::string shown;
    bool arrow;
    bool opens;
};

class PersonalCentreHistory : public PersonalCentre, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(PersonalCentreHistory, FollowsTheNumberOfCachedProjects) {
    const auto& projects = GetParam().projects;
    // cacheProjects takes an initializer list, which cannot be built from a vector of run-time
    // length, so each size has its own line. With no projects nothing is written to the cache.
    if (projects.size() == 1) cacheProjects({projects[0]});
    if (projects.size() == 2) cacheProjects({projects[0], projects[1]});
    open();
    auto row = cell(2, 0);
    auto texts = pf::ui::visibleTexts(*row);
    // The row's own label comes first, so a project title is present only when there are at least
    // two texts. With one cached project they are "学习历程" and "安全培训", and the last is taken.
    EXPECT_EQ(texts.size() > 1 ? texts.back() : std::string(), GetParam().shown);
    // Arrows are recognised by their width of 8 among the images directly in the content view.
    // Counting them, instead of looking at one, also catches a second arrow laid over the first.
    int arrowsShown = 0;
    for (const auto& view : row->contentView()->subviews())
        if (auto image = std::dynamic_pointer_cast<pf::ui::ImageView>(view); image && image->frame().width() == 8 && !image->hidden())
            ++arrowsShown;
    EXPECT_EQ(arrowsShown, GetParam().arrow ? 1 : 0) << "the row's own arrow, and no other";
    tapRow(2, 0);
    EXPECT_EQ(dynamic_cast<ProjectViewController*>(topScreen()) != nullptr, GetParam().opens);
}

// One project is shown but leaves no choice, so the arrow and the opening begin with two.
INSTANTIATE_TEST_SUITE_P(Cases, PersonalCentreHistory,
                         ::testing::Values(HistoryCase{{}, "", false, false}, HistoryCase{{"安全培训"}, "安全培训", false, false},
                                           HistoryCase{{"安全培训", "新员工培训"}, "新员工培训", true, true}));

TEST_F(PersonalCentre, EveryRowsArrowStandsInTheMiddleOfItsRow) {
    open();
    for (auto [section, row] : {std::pair{0, 0}, {1, 0}, {1, 3}, {2, 1}, {3, 0}}) {
        auto shown = cell(section, row);
        SCOPED_TRACE(std::to_string(section) + "." + std::to_string(row));
        ASSERT_FALSE(shown->directImage->hidden());
        // Measured against each row's own height, so the check also holds for rows that differ in
        // height.
        EXPECT_DOUBLE_EQ(shown->directImage->center().y, shown->frame().height() / 2);
    }
}

TEST_F(PersonalCentre, MessagesDotFollowsTheUnreadCount) {
    answerUnread(3);
    open();
    EXPECT_FALSE(cell(1, 2)->tishiImage->hidden());
    answerUnread(0);
    // Asks again on the open screen, so the dot has to change in the row that is already there.
    screen->getUnreadNotice();
    pass();
    EXPECT_TRUE(screen->noticeCellImage->hidden());
}

// Of the three tasks only 7101 counts, as it is finished and belongs to learner 1001. The count of
// 1 differs from the 0 assumed when nothing is stored, so the dot shows; opening the offline cache
// stores the 1 and the dot goes.
TEST_F(PersonalCentre, OfflineDotComparesTheStoredCountWithTheLearnersOwnDownloads) {
    storedTask("7101", kLearnerId, 2);
    storedTask("7102", kLearnerId, 3);  // paused: not counted
    storedTask("7103", 2002, 2);        // another learner's
    open();
    EXPECT_TRUE(downloadDot()) << "nothing stored yet counts as 0";
    tapRow(2, 1);
    navigation->popToViewController(screen.get(), false);
    pass();
    EXPECT_FALSE(downloadDot());
    EXPECT_EQ(pf::UserDefaults::standard().object(screen->getCacheKey())->toInt(), 1);
    EXPECT_EQ(screen->getCacheKey(), pf::md5Upper("SettingViewController&learner&AppInfo"));
    // The count falls to 0 while 1 is stored. The two differ again, yet the dot must stay hidden,
    // so a plain test for inequality would not do.
    QLDownloadManage::sharedInstance().deleteDownloadTask_Key("7101**1001");
    EXPECT_FALSE(downloadDot()) << "a deletion never brings the dot back";
    // Another account on the device keeps a count of its own.
    pf::UserDefaults::standard().set("lastLoginAccount", Value("张三"));
    EXPECT_NE(screen->getCacheKey(), pf::md5Upper("SettingViewController&learner&AppInfo"));
}

TEST_F(PersonalCentre, ListScrollsOnlyOnTheShortScreen) {
    open();
    EXPECT_FALSE(screen->tableView->scrollEnabled);
    // The first screen is popped before the height changes, so that the second is built for the
    // short screen from the start.
    navigation->popViewControllerAnimated(false);
    setScreen(320, 480);
    open();
    EXPECT_TRUE(screen->tableView->scrollEnabled);
}

TEST_F(PersonalCentre, LeavingRebuildsTheRowsWithTheLearnerViewsMovedToTheNewRow) {
    open();
    // The table makes its visible cells during layout, so without this there may be no cell to
    // fetch.
    window->layoutIfNeeded();
    // Keeping this pointer also keeps the old cell alive, so a new cell cannot get the same
    // address and the comparison below stays meaningful.
    auto before = screen->tableView->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(before);
    tapRow(3, 0);
    window->layoutIfNeeded();
    navigation->popToViewController(screen.get(), false);
    pass();
    window->layoutIfNeeded();
    auto after = screen->tableView->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(after);
    EXPECT_NE(before, after);
    // The head image is one view used across rebuilds, so it must have been moved out of the old
    // cell and into the new one.
    EXPECT_EQ(screen->headLogo->superview(), after.get());
}

}  // namespace
