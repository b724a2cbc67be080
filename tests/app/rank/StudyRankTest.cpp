// The one-screen study ranking as a learner sees it after a push notice: the title rules, the own
// position pane of each kind (texts, the place's font drops, a learner in no organisation, the
// failure texts), the section headers, the learner's own rows tinted, switches by segment and by
// swipe counted and asked again (only online), paging of the in-organisation list from the end of
// any scroll view, freed data, and the row itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/account/view/VisitConfig.h"
#include "app/rank/view/StudyRankViewController.h"
#include "app/rank/view/rules/RuleIntroductionViewController.h"
#include "app/rank/view/study/StudyRankCell.h"
#include "platform/net/Reachability.h"
#include "platform/outside/AnalyticsClient.h"
#include "tests/app/rank/RankEntryFixture.h"
#include "tests/support/Shots.h"

using namespace rank_test;

namespace {

// Goes through the row's JSON because rows are held as a base type. A null row, an absent name and
// a null value all give "", so a caller comparing values cannot tell these cases apart.
std::string field(const pf::fw::ActiveObjectPtr& row, const char* name) {
    const pf::Value json = row ? row->toJson() : pf::Value();
    const pf::Value* value = json.get(name);
    return value && !value->isNull() ? value->toText() : std::string();
}

// The tests script the stub through `answers` and `serve`, store the boards, then call `open`.
// Boards and answers must be in place before `open`, since the screen asks for the places of all
// three kinds while opening, including those whose panes are hidden.
class StudyRank : public RankEntryFixture {
protected:
    // The base set-up runs first because the boards and stub rules build on its state. Resetting
    // the analytics client before starting it gives each test an empty event list, which the event
    // counts rely on.
    void SetUp() override {
        RankEntryFixture::SetUp();
        pf::outside::AnalyticsClient::shared().resetForTests();
        pf::outside::AnalyticsClient::shared().startWithAppkey("key", 6, std::nullopt);
        // The stored order 2, 1, 3 decides the segments: 0 is the in-organisation ranking, 1 the
        // overall one and 2 the organisations. The tests tap by these positions, not by the board
        // numbers.
        storeBoards({board(2, "组织内排行"), board(1, "总排行"), board(3, "组织排行")});
        // The raw figures are picked to show the formatting: hours 12 become "12.0" in the pane
        // and 0.456 becomes "46%".
        answers["personalindeprank"] = place({{"UserId", 7}, {"UserName", "李学员"}, {"Index", 2}, {"UserHour", 12},
                                                         {"Exceed", 0.456}, {"DepartmentId", 31}});
        // Place 1234 lies above this pane's font threshold, and 36.46 hours must round up to
        // "36.5".
        answers["personalrank"] = place({{"UserId", 7}, {"UserName", "李学员"}, {"Index", 1234}, {"UserHour", 36.46},
                                                    {"Exceed", 0.9}});
        answers["departmentrank"] = place({{"DepartmentId", 31}, {"DepartmentName", "培训中心"}, {"Index", 2},
                                                      {"StudyCount", 12}, {"AvgUserHour", 8.5}, {"Exceed", 0.75}});
        // With 45 in total and 20 rows a page, the pages hold 20, 20 and 5 rows. So a next page
        // remains both after the first page and after the second.
        answers["personalindepranklist"] = page(45, learners(1, 20));
        // Three rows are the whole overall list, short enough that a small drag is already at its
        // end.
        answers["personalranklist"] = page(3, learners(5, 3));
        answers["departmentranklist"] =
                 page(2, {Value::object({{"DepartmentId", 30}, {"DepartmentName", "总部"}, {"Index", 1}, {"AvgUserHour", 9}}),
                          Value::object({{"DepartmentId", 31}, {"DepartmentName", "培训中心"}, {"Index", 2}, {"AvgUserHour", 8.5}})});
        serve();
        // A forced status keeps the outcome independent of the machine's own network; the offline
        // test replaces it with 0.
        pf::net::Reachability::shared().setStatusForTests(2);
    }
    // Reachability and the visitor flag are shared by the whole process, so both are put back
    // here, or a test that went offline or became a visitor would change the tests after it.
    void TearDown() override {
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        VisitConfig::resetForTests();
        RankEntryFixture::TearDown();
    }
    // Keyed by action and kept between `serve` calls, so replacing one answer leaves the other
    // five as they were.
    std::map<std::string, StubAnswer> answers;
    // The six actions answered as `answers` says.
    void serve() {
        // The old rules must go first: the stub holds to the first rule that matches, so a rule
        // added behind an old one for the same action would have no effect.
        stub->clearRules();
        for (const auto& [action, answer] : answers) stub->on("POST", at(action), answer);
    }
    // Changes one action and registers the whole map again. The change lasts for the rest of the
    // test, so screens opened later get it too.
    void serve(const std::string& action, StubAnswer answer) {
        answers[action] = std::move(answer);
        serve();
    }
    // Wraps a single object, where `page` wraps a total and a list. The result is a plain stub
    // answer, so a test can still delay it with `after`.
    static StubAnswer place(std::vector<std::pair<std::string, Value>> fields) {
        auto object = Value::object({});
        for (auto& [name, value] : fields) object.set(name, value);
        return StubAnswer::envelope(object);
    }
    // Writes a project record to the cache under id 37, the project the app is configured for,
    // where the screen finds its boards. A second call replaces the boards for screens opened
    // afterwards; screens already open are not rebuilt by it.
    static void storeBoards(const std::vector<std::shared_ptr<RankEntity>>& boards) {
        // No observer is needed, because the model serves only to save the record and sends no
        // request here.
        auto info = ZTDataModel::modelWithObserver<GetProjectInfoModel>(nullptr);
        info->setProId(std::string("37"));
        auto project = std::make_shared<GetProjectInfoEntity>();
        project->Ranks = pf::fw::ObjectList(boards.size());
        for (std::size_t i = 0; i < boards.size(); ++i) (*project->Ranks)[i] = pf::fw::Object(boards[i]);
        info->resultArray = {project};
        info->saveCache();
    }
    // The first call builds the navigation stack over an empty board; later calls push onto it, so
    // earlier screens stay alive underneath. `wait` is how far the run loop advances after the
    // push: 0.5 lets undelayed answers arrive, while a shorter wait can catch a request still
    // pending.
    std::shared_ptr<StudyRankViewController> open(std::optional<std::string> title = std::nullopt, double wait = 0.5) {
        if (!nav) {
            nav = pf::ui::make<pf::ui::NavigationController>(pf::fw::makeBoard<pf::fw::Board>());
            window->setRootViewController(nav);
        }
        auto screen = pf::fw::makeBoard<StudyRankViewController>();
        screen->setMyTitle(std::move(title));
        nav->pushViewController(screen, false);
        settle(wait);
        return screen;
    }
    static std::vector<std::string> texts(pf::ui::View& pane) { return pf::ui::visibleTexts(pane); }
    // Shown or not: a pane of a kind not chosen is hidden.
    static pf::ui::View* any(pf::ui::View& root, const std::string& text) {
        auto found = pf::ui::findViewsByText(root, text, pf::ui::Visibility::Any);
        return found.empty() ? nullptr : found.front();
    }
    static bool has(pf::ui::View& root, const std::string& text) { return any(root, text) != nullptr; }
    // Gives null both when the text is absent and when the first match is not a label, so callers
    // assert the pointer before reading its font.
    static pf::ui::Label* labelOf(pf::ui::View& root, const std::string& text) { return dynamic_cast<pf::ui::Label*>(any(root, text)); }
    std::vector<std::string> events() const { return pf::outside::AnalyticsClient::shared().eventIds(); }
    // Collects only cells on show, so rows scrolled out of sight are missing from the result.
    // Sorting by vertical position makes index 0 the top row, whatever order the table keeps its
    // subviews in.
    static std::vector<StudyRankCell*> cells(pf::ui::TableView& table) {
        std::vector<StudyRankCell*> out;
        for (auto* view : pf::ui::findViewsByClass(table, "StudyRankCell", pf::ui::Visibility::VisibleOnly))
            out.push_back(static_cast<StudyRankCell*>(view));
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->frame().origin.y < b->frame().origin.y; });
        return out;
    }
    // Layout comes first so that the content height includes rows just loaded. A content of 900 in
    // a frame of 400 scrolls to 500; a content of 200 would give -200 and is held at 0. The wait
    // then lets the page asked for arrive.
    static void scrollToEnd(pf::ui::TableView& table) {
        table.layoutIfNeeded();
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.frame().size.height)});
        settle(0.5);
    }
};

TEST_F(StudyRank, TheTitleFollowsTheOpenerUnlessAVisitorAndASingleBoardsAlias) {
    EXPECT_EQ(open()->navigationView()->m_titleLabel()->text(), "学习排行");
    EXPECT_EQ(open(std::string("学习之星"))->navigationView()->m_titleLabel()->text(), "学习之星");
    // The same title as just before is passed again, so the visitor flag alone explains the
    // different result.
    VisitConfig::sharedInstance().setIsVisit(true);
    EXPECT_EQ(open(std::string("学习之星"))->navigationView()->m_titleLabel()->text(), "学习排行");
    VisitConfig::sharedInstance().setIsVisit(false);
    // Two boards are stored but one is disabled, so a single usable board is left. The visitor
    // flag is off again by now, which shows the board's alias winning over the opener's title.
    storeBoards({board(1, "停用", false), board(2, "本组织排行")});
    auto single = open(std::string("学习之星"));
    EXPECT_EQ(single->navigationView()->m_titleLabel()->text(), "本组织排行");
    EXPECT_FALSE(pf::ui::isVisible(*single->rankSeg));
    // With no switch above it the pane sits near the top, and the paged area is just one 320-point
    // page wide.
    EXPECT_EQ(single->inDepartmentRankViewBg->frame().origin.y, 15);
    EXPECT_EQ(single->scrollView->contentSize().width, 320);
    tc::test::shot(*window, "rank_study_ranking_one_board");
}

TEST_F(StudyRank, EachPaneShowsItsFiguresWithThePlacesFontDrops) {
    auto screen = open();
    auto& inside = *screen->inDepartmentRankViewBg;
    EXPECT_TRUE(pf::ui::isVisible(inside)) << "the first board's pane";
    // `has` also finds hidden views, so finding the texts does not prove the pane is on show; that
    // is why visibility is checked separately.
    for (const char* text : {"李学员", "2", "当前排名", "12.0", "获得学时", "46%", "超过人数"}) EXPECT_TRUE(has(inside, text)) << text;
    tc::test::shot(*window, "rank_study_ranking_within");
    tapSegment(*screen->rankSeg, 1);
    auto& personal = *screen->personRankViewBg;
    EXPECT_TRUE(pf::ui::isVisible(personal));
    EXPECT_FALSE(pf::ui::isVisible(inside));
    ASSERT_TRUE(labelOf(personal, "1234"));
    EXPECT_EQ(labelOf(personal, "1234")->font().pointSize(), 16) << "from place 1000 on";
    EXPECT_TRUE(has(personal, "36.5"));
    EXPECT_TRUE(has(personal, "90%"));
    tc::test::shot(*window, "rank_study_ranking_overall");
    tapSegment(*screen->rankSeg, 2);
    auto& organisations = *screen->departmentRankViewBg;
    // The number of learners stays whole ("12"), while average hours keep one decimal and 0.75
    // reads "75%".
    for (const char* text : {"培训中心", "2", "12", "学习人数", "8.5", "人均学时", "75%", "超过组织数"}) EXPECT_TRUE(has(organisations, text)) << text;
    tc::test::shot(*window, "rank_study_ranking_organisations");
}

// Each pair of rows straddles one threshold: the in-organisation place goes from 18 to 12 points
// at 999, the overall place from 18 to 16 at 1000. The two panes differ in both the limit and the
// smaller size.
TEST_F(StudyRank, ThePlacesFontDropsAtTheirThresholds) {
    const struct {
        const char* action;
        std::int64_t index;
        double size;
    } table[] = {{"personalindeprank", 998, 18}, {"personalindeprank", 999, 12}, {"personalrank", 999, 18}, {"personalrank", 1000, 16}};
    for (const auto& row : table) {
        serve(row.action, place({{"UserName", "李学员"}, {"Index", row.index}, {"DepartmentId", 31}}));
        auto screen = open();
        // The overall pane is hidden here, as no segment is tapped; its label can still be read
        // because the lookup includes hidden views.
        auto& pane = std::string(row.action) == "personalrank" ? *screen->personRankViewBg : *screen->inDepartmentRankViewBg;
        auto* label = labelOf(pane, std::to_string(row.index));
        ASSERT_TRUE(label) << row.index;
        EXPECT_EQ(label->font().pointSize(), row.size) << row.action << " " << row.index;
    }
}

// Two cases are kept apart: an answer with organisation 0 means the learner belongs to none, while
// an answer without an object means the place could not be loaded.
TEST_F(StudyRank, ALearnerInNoOrganisationAndMissingPlacesShowTheirTexts) {
    serve("personalindeprank", place({{"UserName", "新学员"}, {"Index", 0}, {"DepartmentId", 0}}));
    serve("departmentrank", place({{"DepartmentId", 0}, {"Index", -1}}));
    // The envelope itself succeeds and only its data is null, so this covers an empty answer, not
    // a failed request.
    serve("personalrank", StubAnswer::envelope(Value()));
    auto screen = open();
    EXPECT_TRUE(has(*screen->inDepartmentRankViewBg, "系统暂无您的组织信息"));
    EXPECT_FALSE(has(*screen->inDepartmentRankViewBg, "获得学时"));
    EXPECT_TRUE(has(*screen->departmentRankViewBg, "系统暂无您的组织信息"));
    EXPECT_TRUE(has(*screen->personRankViewBg, "加载个人排行详情失败"));
    serve("personalindeprank", StubAnswer::envelope(Value()));
    auto again = open();
    EXPECT_TRUE(has(*again->inDepartmentRankViewBg, "加载组织内排行详情失败"));
    // The failed panes' texts, moved up over the switch, leave its segments to the finger.
    for (int kind : {1, 2, 0}) {
        // The order 1, 2, 0 makes each tap a real change, since segment 0 is the one selected on
        // opening.
        tapSegment(*again->rankSeg, kind);
        EXPECT_EQ(again->rankSeg->selectedSegmentIndex(), kind);
    }
}

TEST_F(StudyRank, TheListsHaveTheirHeadersAndTheLearnersOwnRowsAreTinted) {
    auto screen = open();
    EXPECT_TRUE(has(*screen->inDepartmentRankTable, "姓名"));
    EXPECT_TRUE(has(*screen->inDepartmentRankTable, "学时"));
    EXPECT_TRUE(has(*screen->departmentRankTable, "组织名称"));
    EXPECT_TRUE(has(*screen->departmentRankTable, "人均学时"));
    // The default rows carry user ids from 101 up, so none belongs to user 7. This page puts the
    // learner second, next to a row that must stay clear.
    serve("personalindepranklist",
             page(2, {Value::object({{"UserId", 8}, {"UserName", "王"}, {"Index", 1}, {"UserHour", 9}, {"UserLogo", "~/logo8.png"}}),
                      Value::object({{"UserId", 7}, {"UserName", "李学员"}, {"Index", 2}, {"UserHour", 8}})}));
    auto tinted = open();
    const auto rows = cells(*tinted->inDepartmentRankTable);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->backgroundColor(), pf::ui::Color::clear());
    EXPECT_EQ(rows[1]->backgroundColor(), pf::ui::Color::hex(0xFBE2DF)) << "the learner";
    EXPECT_FALSE(rows[0]->userInteractionEnabled);
    const auto organisations = cells(*tinted->departmentRankTable);
    ASSERT_EQ(organisations.size(), 2u);
    // Here the match is by organisation: the second row's id 31 equals the learner's stored
    // organisation.
    EXPECT_EQ(organisations[1]->backgroundColor(), pf::ui::Color::hex(0xFBE2DF)) << "the learner's organisation";
    EXPECT_EQ(organisations[0]->backgroundColor(), pf::ui::Color::clear());
}

TEST_F(StudyRank, SwitchesAreCountedAndAskAgainButTheFirstDisplayIsNot) {
    auto screen = open();
    EXPECT_TRUE(events().empty()) << "the first display is not counted";
    // Opening has already asked for every place, so the record is emptied to count only what the
    // taps send.
    stub->clearRecord();
    tapSegment(*screen->rankSeg, 1);
    tapSegment(*screen->rankSeg, 2);
    settle(0.5);
    EXPECT_EQ(stub->count(at("personalrank")), 1u);
    EXPECT_EQ(stub->count(at("departmentrank")), 1u);
    // The third pane starts at two page widths, 2 x 320.
    EXPECT_EQ(screen->scrollView->contentOffset().x, 640);
    // Dragging the finger to the right by a little more than a page brings the previous pane in,
    // from the organisations back to the overall ranking.
    pf::ui::drag(screen->scrollView, 330, 0);
    settle(1);
    EXPECT_EQ(screen->rankSeg->selectedSegmentIndex(), 1);
    // Two taps and one swipe give three events, with 7002 for the overall ranking both times; a
    // swipe must be counted once, the same as a tap.
    EXPECT_EQ(events(), (std::vector<std::string>{"7002", "7003", "7002"}));
    pf::ui::drag(screen->scrollView, 330, 0);
    settle(1);
    EXPECT_EQ(events().back(), "7001");
    EXPECT_EQ(screen->scrollView->contentOffset().x, 0);
}

TEST_F(StudyRank, OfflineShowsOnlyTheStoredAnswersAndSendsNothingOnSwitches) {
    // This first opening is online and only fills the store; the screen is then popped, so what
    // the offline one shows cannot come from a live request.
    open(std::nullopt, 1);
    nav->popToRootViewControllerAnimated(false);
    settle();
    pf::net::Reachability::shared().setStatusForTests(0);
    stub->clearRecord();
    auto screen = open();
    EXPECT_TRUE(has(*screen->inDepartmentRankViewBg, "46%")) << "stored";
    EXPECT_EQ(screen->inDepartmentRankData.size(), 20u);
    tapSegment(*screen->rankSeg, 1);
    tapSegment(*screen->rankSeg, 2);
    // Returning to the first segment makes the third switch, so each kind has been chosen once
    // while offline.
    tapSegment(*screen->rankSeg, 0);
    for (const char* action : {"personalindeprank", "personalindepranklist", "personalrank", "personalranklist", "departmentrank",
                               "departmentranklist"})
        EXPECT_EQ(stub->count(at(action)), 0u) << action;
    EXPECT_EQ(events().size(), 3u) << "still counted";
}

TEST_F(StudyRank, TheEndOfAnyScrollViewAsksForTheNextInOrganisationPageUntilAFailure) {
    auto screen = open();
    ASSERT_EQ(screen->inDepartmentRankData.size(), 20u);
    // The 0.6 delay keeps the request under way while the drag goes on reporting the end of the
    // list, which would otherwise allow a second request.
    serve("personalindepranklist", page(45, learners(21, 20)).after(0.6));
    stub->clearRecord();
    pf::ui::drag(std::static_pointer_cast<pf::ui::ScrollView>(screen->personRankTable), 0, -40);
    settle(1);
    ASSERT_EQ(stub->count(at("personalindepranklist")), 1u) << "one page while one is under way";
    // Pages count from 0, so after the first 20 rows the next page has index 1.
    EXPECT_EQ(stub->last(at("personalindepranklist")).formValue("pageIndex"), "1") << "from the end of the short overall list";
    EXPECT_EQ(screen->inDepartmentRankData.size(), 40u);
    serve("personalindepranklist", StubAnswer::failure());
    // With 40 of 45 rows loaded a page is still due, so the later silence comes from the failure
    // and not from a finished list.
    scrollToEnd(*screen->inDepartmentRankTable);
    EXPECT_EQ(stub->last(at("personalindepranklist")).formValue("pageIndex"), "2");
    stub->clearRecord();
    // Two more ends are tried after the failure, in the organisations' table and in the paged area
    // itself, and neither may repeat the request.
    pf::ui::drag(std::static_pointer_cast<pf::ui::ScrollView>(screen->departmentRankTable), 0, -40);
    settle(1);
    pf::ui::drag(screen->scrollView, -330, 0);
    settle(1);
    EXPECT_EQ(stub->count(at("personalindepranklist")), 0u) << "blocked after the failed page";
    EXPECT_EQ(screen->inDepartmentRankData.size(), 40u);
}

TEST_F(StudyRank, ChoosingTheInOrganisationKindAgainStartsItsListAtTheFirstPage) {
    auto screen = open();
    serve("personalindepranklist", page(45, learners(21, 20)));
    scrollToEnd(*screen->inDepartmentRankTable);
    ASSERT_EQ(screen->inDepartmentRankData.size(), 40u);
    // The first page is delayed so that the scroll back to the pane happens while it is on its
    // way, the moment when a next page could wrongly be asked for.
    serve("personalindepranklist", page(45, learners(1, 20)).after(0.6));
    // Leaving the kind first is what makes the later tap a new choice; the record is cleared only
    // after this switch has come to rest.
    tapSegment(*screen->rankSeg, 1);
    settle(1);
    stub->clearRecord();
    tapSegment(*screen->rankSeg, 0);
    settle(1.5);
    const auto asked = stub->requestsTo(at("personalindepranklist"));
    ASSERT_EQ(asked.size(), 1u) << "the paged area's scroll to the pane asks for no next page over the first";
    EXPECT_EQ(asked.front().formValue("pageIndex"), "0");
    EXPECT_EQ(asked.front().formValue("queryUserId"), "7");
    std::set<std::string> places;
    // Had the new first page been added to the 40 old rows, places 1 to 20 would occur twice and
    // the insert would fail. A row without a place reads as "", so a second such row would fail
    // too.
    for (const auto& row : screen->inDepartmentRankData) EXPECT_TRUE(places.insert(field(row, "Index")).second) << "no page shows twice";
    EXPECT_EQ(field(screen->inDepartmentRankData.front(), "Index"), "1");
}

// The ids 7 and 31 come from the user defaults written in the set-up, and the requests must carry
// them as well as the entity.
TEST_F(StudyRank, WithoutAStoredRecordTheStoredIdsStandIn) {
    auto screen = open();
    EXPECT_EQ(screen->userEntity->UserId, 7);
    EXPECT_EQ(screen->userEntity->DepartmentId, 31);
    EXPECT_EQ(screen->userEntity->UserLogo, "http://server/logo.png");
    EXPECT_EQ(stub->last(at("personalindeprank")).formValue("queryUserId"), "7");
    EXPECT_EQ(stub->last(at("departmentrank")).formValue("departmentId"), "31");
    EXPECT_FALSE(has(*screen->inDepartmentRankViewBg, "加载组织内排行详情失败"));
}

// The answer is due after 2 seconds and the data is freed after 0.1, so the request is still open.
// Waiting 3 more seconds passes the due time, and the pane must still lack its figures.
TEST_F(StudyRank, FreedDataLeavesNoAnswerToArrive) {
    serve("personalindeprank", place({{"UserName", "李学员"}, {"Index", 2}, {"DepartmentId", 31}}).after(2));
    auto screen = open(std::nullopt, 0.1);
    screen->freeData();
    EXPECT_FALSE(screen->inDepartmentRankModel);
    EXPECT_FALSE(screen->personalRankList);
    settle(3);
    EXPECT_FALSE(has(*screen->inDepartmentRankViewBg, "当前排名"));
}

TEST_F(StudyRank, TheRulesButtonOpensTheRulesWithTypeZero) {
    auto screen = open();
    pf::ui::tap(*screen->rankRightBtn);
    settle();
    auto rules = std::dynamic_pointer_cast<RuleIntroductionViewController>(nav->topViewController());
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->type, 0);
    EXPECT_TRUE(rules->rankRuleWebView->requestedURL().ends_with("&rankRuleType=0"));
}

// The row.
class StudyRankRow : public RankFixture {};

// A learner row holds its hours as text, while an organisation row holds them as a number, so the
// cell has to format both forms.
pf::fw::ActiveObjectPtr learner(std::int64_t index, const char* hours) {
    auto row = std::make_shared<PersonalRankListSet>();
    row->Index = index;
    row->UserName = std::string("李学员");
    row->UserHour = std::string(hours);
    return row;
}

// Places up to 3 are red with a medal, and place 0 falls on that side as well; from 4 on they are
// grey without one. Hours are rounded to one decimal only if they have a fraction: "12.34" gives
// "12.3" and "8.06" gives "8.1", but "12" stays "12", unlike the pane's "12.0".
TEST_F(StudyRankRow, PlacesColourAndMedalTheRowAndHoursKeepOneDecimal) {
    const struct {
        std::int64_t place;
        const char* hours;
        pf::ui::Color colour;
        bool medal;
        const char* shown;
    } table[] = {{1, "12.34", pf::ui::Color::hex(0xE23E2B), true, "12.3"}, {3, "12", pf::ui::Color::hex(0xE23E2B), true, "12"},
                 {4, "8.06", pf::ui::Color::hex(0x777777), false, "8.1"}, {0, "0", pf::ui::Color::hex(0xE23E2B), true, "0"}};
    for (const auto& row : table) {
        StudyRankCell cell;
        cell.initWithPersonalInfo(learner(row.place, row.hours));
        EXPECT_EQ(cell.indexLabel->textColor, row.colour) << row.place;
        EXPECT_TRUE(pf::ui::findView(cell, row.shown)) << row.hours;
        auto medals = pf::ui::findViewsByClass(*cell.contentView(), "ImageView");
        // The image view is there for every place and merely hidden without a medal, so the check
        // reads its hidden flag instead of its presence.
        ASSERT_EQ(medals.size(), 1u);
        EXPECT_EQ(!medals[0]->hidden(), row.medal) << row.place;
        if (row.place == 1) {
            EXPECT_TRUE(static_cast<pf::ui::ImageView*>(medals[0])->image()) << "rankTop1";
        }
    }
}

TEST_F(StudyRankRow, ALearnersNameShowsWholeUpToTheHours) {
    StudyRankCell cell;
    cell.initWithPersonalInfo(learner(3, "36.5"));
    auto* name = static_cast<pf::ui::Label*>(pf::ui::findView(cell, "李学员"));
    auto* hours = static_cast<pf::ui::Label*>(pf::ui::findView(cell, "36.5"));
    ASSERT_TRUE(name && hours);
    EXPECT_EQ(name->frame().origin.x, 146);
    // A zero size asks the label for its natural width, so the frame must be wide enough to show
    // the name uncut.
    EXPECT_GE(name->frame().width(), name->sizeThatFits({0, 0}).width);
    EXPECT_LT(name->frame().maxX(), hours->frame().minX());
}

// One cell is filled three times, as a table reuses it: a short organisation name, a long one,
// then a learner. The start moves from 27 to 17 once the name needs more than one line.
TEST_F(StudyRankRow, AnOrganisationsNameStartsHigherWhenItWrapsAndARefillLeavesNothingBehind) {
    auto organisation = [](const char* name) {
        auto row = std::make_shared<DepartmentRankListSet>();
        row->Index = 2;
        row->DepartmentName = std::string(name);
        row->AvgUserHour = 8.46;
        return row;
    };
    StudyRankCell cell;
    cell.initWithDepartmentInfo(organisation("培训中心"));
    EXPECT_EQ(cell.departmentLabel->frame().origin.y, 27);
    EXPECT_TRUE(pf::ui::findView(cell, "8.5"));
    cell.initWithDepartmentInfo(organisation("集团公司华东区域人力资源与培训发展中心第二分部"));
    EXPECT_EQ(cell.departmentLabel->frame().origin.y, 17);
    EXPECT_FALSE(pf::ui::findView(cell, "培训中心"));
    cell.initWithPersonalInfo(learner(5, "3"));
    EXPECT_FALSE(pf::ui::findView(cell, "8.5")) << "nothing of the organisation row";
    // Three labels in all show that refilling replaces the old ones instead of piling new ones on
    // top.
    EXPECT_EQ(pf::ui::findViewsByClass(*cell.contentView(), "Label").size(), 3u);
    EXPECT_FALSE(cell.departmentLabel);
}

}  // namespace
