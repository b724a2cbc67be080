// The party-affairs home driven as a person does: the title rules, the organisation from the
// opener, the stored user record or nowhere, the articles grouped by month as one table over two
// pages, paging against "SearchCount", a type chosen from the panel and "全部" again (the request,
// the right button and the search button), the dimmed area closing the panel, the empty state
// under an open panel, the search with the types and its event, a row opening its article, and an
// offline start from the stored answer.
#include <gtest/gtest.h>

#include "app/account/view/VisitConfig.h"
#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/RurIviduMainViewController.h"
#include "app/article/view/party/RurIviduSearchViewController.h"
#include "app/profile/model/GetUserInfoModel.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/article/party/PartyTestSupport.h"
#include "tests/support/Shots.h"

using namespace party_test;
using Screen = RurIviduMainViewController;
using Words = std::vector<std::string>;

namespace {

// Endpoint names without their prefix: stub rules take them through path(), while sent() and
// field() take them as they stand.
constexpr const char* kList = "rurividu/getarticlelist";
constexpr const char* kTypes = "rurividu/gettypelist";

// Starts from the shared article JSON and overrides its month and month count. An empty month or
// an absent count removes the key altogether instead of sending "" or 0, so the screen meets a
// field that is really missing, as in the grouping test.
Value monthArticle(std::int64_t id, const std::string& month, const std::string& time, std::optional<std::int64_t> count) {
    Value article = articleJson(id, "会议" + std::to_string(id), time);
    if (month.empty()) article.objectValue()->remove("CreateMonth");
    else article.set("CreateMonth", Value(month));
    if (count) article.set("MonthCount", Value(*count));
    else article.objectValue()->remove("MonthCount");
    return article;
}

// The ids run on from `first`, so a second page made with plainArticles(11, 1) does not repeat the
// first page's ids. The articles share one month and therefore form one section. The day cycles
// through 01 to 09 (i = 9 gives 01 again), which keeps it a single digit behind the literal "0".
pf::ValueList plainArticles(int first, int count) {
    pf::ValueList out;
    for (int i = 0; i < count; ++i) out.push_back(monthArticle(first + i, "2026-12", "2026-12-0" + std::to_string(i % 9 + 1), 30));
    return out;
}

// Three types, which with the "全部" button make the four buttons the offline test counts and the
// single row the panel's height is checked against.
StubAnswer typeList() {
    return StubAnswer::envelope(Value::list({typeJson(1, "支部会议"), typeJson(2, "党课学习"), typeJson(3, "主题党日")}));
}

// Each test puts a real screen up against the stubbed server, drives it with taps and drags, and
// then checks both sides: what the screen shows or holds, and what the stub recorded. The static
// helpers read the screen's own members, so a renamed member or a header built in another order
// has to be followed here.
class PartyMainTest : public PartyFixture {
protected:
    // The base SetUp() runs first because the stub is used right after it. The analytics client is
    // shared by the whole process, so it is reset here: the search test compares the complete list
    // of event ids and would otherwise also see those of earlier tests. The type list is answered
    // by a rule, so a test that calls clearRules() has to register one again.
    void SetUp() override {
        PartyFixture::SetUp();
        pf::outside::AnalyticsClient::shared().resetForTests();
        pf::outside::AnalyticsClient::shared().startWithAppkey("key", 6, std::nullopt);
        stub->on("POST", path(kTypes), typeList());
    }
    // Title and organisation are set before show(), as an opener would do it. Passing std::nullopt
    // stands for an opener that gives nothing, which is different from giving an empty text.
    std::shared_ptr<Screen> open(std::optional<std::string> title = std::string("党务公开"),
                                 std::optional<std::string> department = std::nullopt) {
        auto screen = pf::fw::makeBoard<Screen>();
        screen->setMyTitle(std::move(title));
        screen->setDepartMent(std::move(department));
        return show(screen, 0.6);
    }
    static QLBackgroundView& bar(Screen& screen) { return *screen.navigationView(); }
    static std::vector<std::string> months(const Screen& screen) { return screen.arryOfMonths; }
    // Lists the article ids of one month in row order. A month that was not grouped makes at()
    // throw, so ask only for keys that months() returns; an article without an id is listed as 0.
    static std::vector<std::int64_t> ids(const Screen& screen, const std::string& month) {
        std::vector<std::int64_t> out;
        for (const auto& article : screen.dictOfArticleList.at(month)) out.push_back(article->Id.value_or(0));
        return out;
    }
    // Asks the screen for the header directly instead of searching the window, so a section
    // scrolled out of sight can be checked too. It depends on the count label being the header's
    // last subview: with another view added after it, the cast would read the wrong label or yield
    // null.
    static std::string sectionCount(Screen& screen, int section) {
        auto header = screen.tableView_viewForHeaderInSection(screen.articleListView.get(), section);
        auto labels = header->subviews();
        return std::dynamic_pointer_cast<pf::ui::Label>(labels.back())->text();
    }
    // The learner opens the panel from the bar and taps a type.
    void choose(Screen& screen, std::int64_t id) {
        pf::ui::tap(*bar(screen).m_rightBtn());
        // The panel slides for 0.5 seconds, so 0.6 lets it arrive before a button in it is tapped.
        // The same wait after the tap covers the closing slide and the stubbed answer.
        settle(0.6);
        auto button = screen.chooseView->buttonWithId(id);
        // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not
        // the calling test. Id 0 finds "全部", the other ids come from the type list.
        ASSERT_TRUE(button);
        pf::ui::tap(*button);
        settle(0.6);
    }
    // A tips view that was never created counts as not shown.
    static bool tipShown(const Screen& screen) { return screen.loadingTipsView() && !screen.loadingTipsView()->hidden(); }
};

TEST_F(PartyMainTest, TheTitleIsTheModulesOnlyForASignedInLearner) {
    struct Case {
        bool visitor;
        std::optional<std::string> title;
        std::string shown;
    };
    stub->setFallback(articlePage(0, {}));
    // Three cases for two conditions: a signed-in learner gets the module's title, the same
    // learner without one gets the default "阳光党务", and a visitor gets the default even though a
    // title was given.
    for (const auto& c : {Case{false, "党务公开", "党务公开"}, Case{false, std::nullopt, "阳光党务"}, Case{true, "党务公开", "阳光党务"}}) {
        // The visitor flag lives in a shared object, so each case sets it anew, and before the
        // screen opens.
        VisitConfig::sharedInstance().setIsVisit(c.visitor);
        auto screen = open(c.title);
        EXPECT_EQ(bar(*screen).m_titleLabel()->text(), c.shown) << c.visitor;
    }
}

TEST_F(PartyMainTest, TheOrganisationComesFromTheOpenerElseTheStoredUserRecord) {
    stub->setFallback(articlePage(0, {}));
    auto screen = open(std::string("党务"), std::string("第一支部"));
    EXPECT_EQ(screen->partmentNameLabel->text(), "第一支部");
    // Neither the opener nor a stored record names an organisation yet, so the label stays empty.
    // This must come before the record is saved below, since the later open() has the same
    // arguments and differs only in that record.
    screen = open(std::string("党务"));
    EXPECT_EQ(screen->partmentNameLabel->text(), "");

    // The record is written through the model's own saveCache(), so it lands where the screen will
    // look for it. No observer is needed because nothing is requested.
    auto model = pf::fw::Model::modelWithObserver<GetUserInfoModel>(nullptr);
    model->userInfoEntity = std::make_shared<GetUserInfoEntity>();
    model->userInfoEntity->DepartmentTitle = std::string("培训中心");
    model->saveCache();
    screen = open(std::string("党务"));
    EXPECT_EQ(screen->departMent, "培训中心");
    EXPECT_EQ(screen->partmentNameLabel->text(), "培训中心");
    EXPECT_TRUE(shows("本年度发布"));
    // Only the stored record is read: the organisation is never asked for.
    for (const auto& request : stub->requests()) EXPECT_EQ(request.path.find("user"), std::string::npos) << request.path;
}

TEST_F(PartyMainTest, MonthsGroupAsTextOverTwoPagesWithTheFirstCountSeen) {
    // The first page brings 5 of 12 articles, so the list is unfinished and a push past the end
    // asks for more. The two answers mix the months on purpose: November and October occur on both
    // pages, one article has no month, and the organisation's total changes from 30 to 31 in
    // between.
    stub->onSequence("POST", path(kList),
                     {articlePage(12,
                                  {monthArticle(1, "2026-09", "2026-09-03", 4), monthArticle(2, "2026-11", "2026-11-02", 5),
                                   monthArticle(3, "2026-11", "2026-11-20", 9), monthArticle(4, "", "2026-01-01", 1),
                                   monthArticle(5, "2026-10", "2026-10-05", std::nullopt)},
                                  30),
                      articlePage(12,
                                  {monthArticle(6, "2026-11", "2026-11-30", 2), monthArticle(7, "2026-10", "2026-10-07", 8),
                                   monthArticle(8, "2026-1", "2026-01-09", 1)},
                                  31)});
    auto screen = open();
    // Articles received are counted, not those of some month: the one without a month is among the
    // five.
    EXPECT_EQ(screen->showCount, 5);
    EXPECT_EQ(screen->totalCountLabel->text(), "30");
    pushPastEnd(screen->articleListView);
    // field() reads the latest request, here the second one. Pages count from 0, so "1" is the
    // second page.
    EXPECT_EQ(field(kList, "pageIndex"), "1");
    // 5 from the first page and 3 from the second, still short of the 12 in "SearchCount".
    EXPECT_EQ(screen->showCount, 8);
    EXPECT_EQ(screen->searchCount, 12);
    // The total follows the latest answer, unlike a month's count, which keeps its first value.
    EXPECT_EQ(screen->totalCountLabel->text(), "31");
    // As text: "2026-1" comes before "2026-09" ('1' above '0'); the article without a month comes last.
    EXPECT_EQ(months(*screen), (Words{"2026-11", "2026-10", "2026-1", "2026-09", ""}));
    // Article 6 arrives with the second page yet leads its month: 6, 3, 2 runs from 11-30 over
    // 11-20 to 11-02, so a later page is merged into an existing section and not hung below it.
    EXPECT_EQ(ids(*screen, "2026-11"), (std::vector<std::int64_t>{6, 3, 2}));
    EXPECT_EQ(screen->articleListView->numberOfSections(), 5);
    EXPECT_EQ(screen->articleListView->numberOfRowsInSection(0), 3);
    EXPECT_EQ(sectionCount(*screen, 0), "5篇");  // the first count seen, not the later 9 or 2
    // Article 7 does bring a count of 8 with the second page, but the first October article had
    // none, and the heading stays with the two rows, 5 and 7.
    EXPECT_EQ(sectionCount(*screen, 1), "2篇");  // no count from the server: the articles listed
    auto header = screen->tableView_viewForHeaderInSection(screen->articleListView.get(), 0);
    EXPECT_EQ(header->frame().size.height, 32);
    tc::test::shot(*window, "party_main_months");
}

TEST_F(PartyMainTest, PagingStopsAtTheSearchCount) {
    struct Case {
        std::int64_t searchCount;
        bool finished;
        std::size_t pages;
    };
    // The values lie around one full page of 10. With 9 or 10 the ten articles received already
    // reach the count, so the list is finished and the push sends nothing; with 11 one article is
    // outstanding, and a second page fetches it.
    for (const auto& c : {Case{9, true, 1}, Case{10, true, 1}, Case{11, false, 2}}) {
        // clearRules() also drops the type list from SetUp(), hence the new rule below.
        // clearRecord() lets sent() count this case alone; otherwise the requests of the earlier
        // cases would be added to it.
        stub->clearRules();
        stub->clearRecord();
        stub->on("POST", path(kTypes), typeList());
        stub->onSequence("POST", path(kList), {articlePage(c.searchCount, plainArticles(1, 10)), articlePage(c.searchCount, plainArticles(11, 1))});
        auto screen = open();
        EXPECT_EQ(screen->isLoadingFinish(), c.finished) << c.searchCount;
        pushPastEnd(screen->articleListView);
        EXPECT_EQ(sent(kList), c.pages) << c.searchCount;
        if (c.pages == 2) {
            EXPECT_EQ(field(kList, "pageIndex"), "1");
            EXPECT_EQ(field(kList, "pageSize"), "10");
            // 10 + 1 articles reach the count of 11, so the list turns finished only after the
            // second page.
            EXPECT_EQ(screen->showCount, 11);
            EXPECT_TRUE(screen->isLoadingFinish());
        }
    }
}

TEST_F(PartyMainTest, ATypeChosenFiltersAndMovesTheBarButtons) {
    stub->setFallback(articlePage(10, plainArticles(1, 10)));
    auto screen = open();
    // The reference is held across the whole test: choosing a type changes this button's title and
    // frame and does not replace the button.
    auto& right = *bar(*screen).m_rightBtn();
    EXPECT_EQ(right.currentTitle(), "全部");
    EXPECT_EQ(right.frame().size.width, 32);
    // The right edge is the fixed point at 305. With "全部" the button is 32 wide and starts at 273,
    // which puts the magnifier at 251; with the four characters of "党课学习" it is 64 wide, starts at
    // 241 and pushes the magnifier to 219.
    EXPECT_EQ(right.frame().maxX(), 320 - 15);
    EXPECT_EQ(screen->searchBtn->frame().origin.x, right.frame().origin.x - 22);
    EXPECT_EQ(screen->searchBtn->frame().midY(), right.frame().midY());

    pf::ui::tap(right);
    settle(0.6);
    tc::test::shot(*window, "party_main_panel");
    // Open, the panel hangs directly from the lower edge of the bar.
    EXPECT_EQ(screen->chooseView->frame().origin.y, navigationBarHeight());
    EXPECT_TRUE(pf::ui::isVisible(*screen->forbiddenView));
    auto button = screen->chooseView->buttonWithId(2);
    ASSERT_TRUE(button);
    pf::ui::tap(*button);
    // Checked before settle(), because the tip is gone again once the answer has arrived.
    EXPECT_TRUE(tipShown(*screen));  // articles are listed, so the tip tells the wait
    settle(0.6);
    EXPECT_FALSE(tipShown(*screen));
    EXPECT_EQ(field(kList, "typeIds"), "2");
    // A new type starts again from the first page instead of paging on in the old list.
    EXPECT_EQ(field(kList, "pageIndex"), "0");
    EXPECT_EQ(right.currentTitle(), "党课学习");
    EXPECT_EQ(right.frame().size.width, 64);
    EXPECT_EQ(right.frame().maxX(), 320 - 15);
    EXPECT_EQ(right.contentHorizontalAlignment, pf::ui::ContentHorizontalAlignment::Right);
    EXPECT_EQ(screen->searchBtn->frame().origin.x, right.frame().origin.x - 22);
    EXPECT_FALSE(pf::ui::isVisible(*screen->forbiddenView));
    EXPECT_LT(screen->chooseView->frame().origin.y, navigationBarHeight());
    tc::test::shot(*window, "party_main_type");

    choose(*screen, 0);
    // "全部" has id 0 in the panel, but no "typeIds" field is sent for it, not even "0".
    EXPECT_FALSE(field(kList, "typeIds"));
    EXPECT_EQ(right.currentTitle(), "全部");
    EXPECT_FALSE(tipShown(*screen));
}

// The bar's title never lies under the magnifier, which a long type name pushes towards the
// centre; a short one gives the title back its centred place.
TEST_F(PartyMainTest, TheTitleStaysClearOfTheMagnifier) {
    stub->setFallback(articlePage(10, plainArticles(1, 10)));
    // The rule from SetUp() has to go so that the list below, with its twelve-character name,
    // answers the type request.
    stub->clearRules();
    stub->on("POST", path(kTypes), StubAnswer::envelope(Value::list({typeJson(2, "党课学习"), typeJson(4, "不忘初心牢记使命主题教育")})));
    auto screen = open(std::string("党建动态"));
    auto& title = *bar(*screen).m_titleLabel();
    // A copy of the frame taken while the bar still shows "全部"; the last check compares against it
    // after the title has been moved about.
    const auto centred = title.frame();
    // Measures where the letters end, not where the label does: the label may be wider than its
    // text, so half the text width is added to the middle of the frame. The frame is first
    // converted from the title's superview to the bar.
    const auto textRight = [&] {
        const double width = pf::ui::TextMetrics::widthOf(title.text(), title.font());
        const auto frame = title.superview()->convertRectTo(title.frame(), &bar(*screen));
        return frame.midX() + width / 2;
    };
    // A name of four characters, then one of twelve, then "全部". The long one forces the title
    // aside, and the order makes the last step a way back from the worst case.
    for (const std::int64_t type : {2, 4, 0}) {
        choose(*screen, type);
        EXPECT_LE(textRight(), screen->searchBtn->frame().origin.x) << type;
        // Moving left has a limit as well: the title must not run into the space of the button on
        // the left of the bar.
        EXPECT_GE(title.frame().origin.x, QLBackgroundView::kButtonWidth) << type;
    }
    EXPECT_EQ(title.frame(), centred) << "back to the centre with 全部";
}

TEST_F(PartyMainTest, ThePanelSlidesHalfASecondAndTheDimmedAreaClosesIt) {
    stub->setFallback(articlePage(10, plainArticles(1, 10)));
    auto screen = open();
    // Closed, the panel sits exactly its own height above its open place, so its lower edge meets
    // the bar's.
    const double closed = navigationBarHeight() - screen->chooseView->frame().size.height;
    EXPECT_EQ(screen->chooseView->frame().origin.y, closed);
    EXPECT_EQ(screen->chooseView->frame().size.height, 37 + 15);  // one row of types
    // Earlier animations are dropped so that the records read below begin with this tap.
    pf::ui::AnimationRecorder::shared().clear();
    pf::ui::tap(*bar(*screen).m_rightBtn());
    const auto records = pf::ui::AnimationRecorder::shared().records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()->duration, 0.5);
    EXPECT_EQ(records.back()->curve, pf::ui::AnimationCurve::EaseInOut);
    settle(0.6);
    // Taken after the panel is open, so the comparison at the end shows that closing by the dimmed
    // area requests no list.
    const auto sentBefore = sent(kList);
    pf::ui::tap(*screen->forbiddenView);
    settle(0.6);
    EXPECT_EQ(screen->chooseView->frame().origin.y, closed);
    EXPECT_FALSE(pf::ui::isVisible(*screen->forbiddenView));
    EXPECT_EQ(sent(kList), sentBefore);
    EXPECT_EQ(bar(*screen).m_rightBtn()->currentTitle(), "全部");
    // Closed, the panel lies behind the bar.
    const auto& order = screen->view()->subviews();
    // Finds a view's place among its siblings. Subviews are kept from back to front, so a smaller
    // position means lying further behind.
    const auto at = [&](const pf::ui::View* v) { return std::find_if(order.begin(), order.end(), [&](auto& s) { return s.get() == v; }); };
    EXPECT_LT(at(screen->chooseView.get()), at(screen->navigationView().get()));
}

TEST_F(PartyMainTest, AnEmptyAnswerShowsTheEmptyStateUnderAnOpenPanel) {
    stub->setFallback(articlePage(10, plainArticles(1, 10)));
    auto screen = open();
    pf::ui::tap(*bar(*screen).m_rightBtn());
    settle(0.6);
    // The answer changes only after the panel is open, so the pull down empties a list that had
    // ten rows and the empty view appears while the panel is showing.
    stub->setFallback(articlePage(0, {}));
    pullDown(screen->articleListView);
    EXPECT_TRUE(pf::ui::isVisible(*screen->nullListView));
    EXPECT_TRUE(shows(Screen::kEmptyText));
    const auto& order = screen->view()->subviews();
    const auto at = [&](const pf::ui::View* v) { return std::find_if(order.begin(), order.end(), [&](auto& s) { return s.get() == v; }); };
    // Back to front: empty state, dimmed area, panel. An empty view put on top would cover the
    // open panel.
    EXPECT_LT(at(screen->nullListView.get()), at(screen->forbiddenView.get()));
    EXPECT_LT(at(screen->forbiddenView.get()), at(screen->chooseView.get()));
    tc::test::shot(*window, "party_main_empty");
}

TEST_F(PartyMainTest, SearchTakesTheTypesAndARowOpensItsArticle) {
    stub->setFallback(articlePage(10, plainArticles(1, 10)));
    auto screen = open();
    choose(*screen, 3);
    pf::ui::tap(*screen->searchBtn);
    settle(0.6);
    auto search = top<RurIviduSearchViewController>();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->typeIds, (std::vector<std::int64_t>{3}));
    // The whole list is compared, so a second event or one from choosing the type would fail here
    // as well.
    EXPECT_EQ(pf::outside::AnalyticsClient::shared().eventIds(), (Words{"3002"}));
    // Back to the list without an animation, since the row tapped next belongs to the main screen.
    nav->popViewControllerAnimated(false);
    settle(0.6);

    screen->articleListView->tapRow({0, 1});
    settle(0.6);
    auto detail = top<RurIviduDetailViewController>();
    ASSERT_TRUE(detail);
    // The expected id is looked up by the same section and row, so the check holds whatever order
    // the screen sorts the articles into.
    EXPECT_EQ(detail->articleId, screen->articleAt({0, 1})->Id.value_or(-1));
}

TEST_F(PartyMainTest, OfflineOnlyTheStoredAnswerShowsAndNothingIsSent) {
    stub->setFallback(articlePage(10, plainArticles(1, 4)));
    // This first, online visit only fills the store with the articles and the types.
    open();
    // The first visit is taken down before the network goes, and its requests are cleared from the
    // record, so what follows belongs to the offline start alone.
    nav.reset();
    settle();
    stub->clearRecord();
    offline();
    auto screen = open();
    EXPECT_EQ(screen->showCount, 4);
    EXPECT_EQ(screen->chooseView->buttonsArray.size(), 4u);  // "全部" and the stored types
    EXPECT_TRUE(stub->requests().empty());
    // Stored articles count as content: neither the loading view nor the empty state may lie over
    // them.
    EXPECT_FALSE(pf::ui::isVisible(*screen->loadingView()));
    EXPECT_FALSE(pf::ui::isVisible(*screen->nullListView));
}

}  // namespace
