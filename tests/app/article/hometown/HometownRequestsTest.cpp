// The hometown list, area, type and praise requests as the server receives them, the stored
// answers they share or keep apart, and the tips of the self-reporting praise.
#include <gtest/gtest.h>

#include "app/article/model/hometown/HometownListModels.h"
#include "app/article/model/hometown/PraiseModels.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/framework/TipCenter.h"
#include "tests/app/article/hometown/HometownTestSupport.h"

using namespace hometown_test;

namespace {

// Sends requests through models against a stubbed server, then compares the form the server
// received, the decoded items or the reported state. A test makes a model with the listener as
// observer, sets its filters, sends and settles before it reads anything. Stored answers are
// checked by a second model that sends nothing and loads from the store, so its items can have
// come from nowhere else. The praise tests run the same fixture over tables of cases.
class Listener : public pf::fw::Responder {
public:
    Listener() {
        // The handler captures this, so the listener must stay in place while models can still
        // report to it; the fixture holds it by shared pointer.
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { states.push_back(m.state()); });
    }
    std::vector<pf::fw::MessageState> states;
};

using Fields = std::map<std::string, std::string>;

class HometownRequests : public HometownFixture {
protected:
    // The learner stays the same account, without a token.
    static void dropToken() { pf::SecureStore::standard().remove("tokenObject"); }
    // Each call builds a new model without pages of its own, reporting to the same listener, so
    // the states of several models in one test end up in one list.
    template <class Model>
    std::shared_ptr<Model> make() {
        return ZTDataModel::modelWithObserver<Model>(listener);
    }
    static std::string version() { return pf::Bundle::main().version(); }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

constexpr const char* kHometownRequestsList = "hometown/getarticlelist";

TEST_F(HometownRequests, AnArticleListWithoutFiltersCarriesOnlyPagingTokenAndVersion) {
    stub->setFallback(articlePage(0, {}));
    auto model = make<GetArticleListModel>();
    model->getData_FirstPage_WithRowsPerPage(5);
    settle();
    // The whole form is compared, so a filter sent as an empty field would fail here too.
    EXPECT_EQ(form(kHometownRequestsList), (Fields{{"pageNo", "0"}, {"pageIndex", "0"}, {"pageSize", "5"}, {"accessToken", "tok"},
                                   {"version", version()}}));
    // With neither type nor area the key ends in 0; type 4 with area 9 ends in 4&9 in a later
    // test.
    EXPECT_EQ(model->getCacheKey(), pf::md5Upper("GetArticleListModel&li&0"));
}

TEST_F(HometownRequests, EveryPageAsksForFiveRowsWhateverTheCallerAsked) {
    stub->setFallback(articlePage(12, {articleJson(1, "甲")}));
    auto model = make<GetArticleListModel>();
    model->setRecommendFilter(1);
    model->getData_FirstPage_WithRowsPerPage(10);
    settle();
    EXPECT_EQ(field(kHometownRequestsList, "pageSize"), "5");
    EXPECT_EQ(field(kHometownRequestsList, "recommendFilter"), "1");
    // The fallback repeats the same article, and keeping the old data adds its page to the first:
    // two pages and two items, since items() does not merge equal ids. The total of 12 leaves room
    // for a second page.
    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(field(kHometownRequestsList, "pageNo"), "1");
    EXPECT_EQ(field(kHometownRequestsList, "pageIndex"), "1");
    EXPECT_EQ(field(kHometownRequestsList, "pageSize"), "5");
    EXPECT_EQ(model->resultArray.size(), 2u);
    EXPECT_EQ(model->items().size(), 2u);
}

TEST_F(HometownRequests, FiltersAreRemovedWhenClearedWhileTheTypeStays) {
    stub->setFallback(articlePage(0, {}));
    auto model = make<GetArticleListModel>();
    model->setTypeId(4);
    model->setAreaIds(9);
    model->setKey(std::string("古镇"));
    model->getData_FirstPage_WithRowsPerPage(5);
    settle();
    EXPECT_EQ(field(kHometownRequestsList, "typeId"), "4");
    EXPECT_EQ(field(kHometownRequestsList, "areaIds"), "9");
    EXPECT_EQ(field(kHometownRequestsList, "key"), "古镇");
    // The same model is used again, since the point is what clearing does to values already set:
    // area and key leave the form, while type 4 stays in it.
    model->setTypeId(std::nullopt);
    model->setAreaIds(std::nullopt);
    model->setKey(std::nullopt);
    model->getData_FirstPage_WithRowsPerPage(5);
    settle();
    EXPECT_EQ(field(kHometownRequestsList, "typeId"), "4");
    EXPECT_EQ(field(kHometownRequestsList, "areaIds"), std::nullopt);
    EXPECT_EQ(field(kHometownRequestsList, "key"), std::nullopt);
}

TEST_F(HometownRequests, StoredPagesAreKeptByTypeAndAreaAndSearchesAreNotStored) {
    // Replies are handed out in order, so the five sends below must keep their order for the
    // titles to match: the first answers type 4 with 全部, the fourth the recommended list with 推荐.
    stub->onSequence("POST", path(kHometownRequestsList),
                     {articlePage(1, {articleJson(1, "全部")}), articlePage(1, {articleJson(2, "一区")}),
                      articlePage(1, {articleJson(3, "美食")}), articlePage(1, {articleJson(4, "推荐")}),
                      articlePage(1, {articleJson(5, "搜到的")})});
    auto send = [this](std::optional<std::int64_t> type, std::optional<std::int64_t> area,
                       std::optional<std::int64_t> filter, std::optional<std::string> text) {
        auto model = make<GetArticleListModel>();
        model->setTypeId(type);
        model->setAreaIds(area);
        model->setRecommendFilter(filter);
        model->setKey(std::move(text));
        model->getData_FirstPage_WithRowsPerPage(5);
        settle();
        return model;
    };
    send(4, std::nullopt, std::nullopt, std::nullopt);
    send(4, 9, std::nullopt, std::nullopt);
    send(6, std::nullopt, std::nullopt, std::nullopt);
    send(std::nullopt, std::nullopt, 1, std::nullopt);
    // The search has no type or area, just like the recommended list before it. Had it been
    // stored, it would have taken that place, and the replay below would find 搜到的 instead of 推荐.
    auto search = send(std::nullopt, std::nullopt, std::nullopt, std::string("古镇"));
    EXPECT_EQ(search->items().size(), 1u);

    struct Case {
        std::optional<std::int64_t> type, area;
        const char* title;
    };
    // The last case sets no filter yet finds the recommended page, so the filter plays no part in
    // where a page is stored.
    for (const auto& c : {Case{4, std::nullopt, "全部"}, Case{4, 9, "一区"}, Case{6, std::nullopt, "美食"},
                          Case{std::nullopt, std::nullopt, "推荐"}}) {
        auto replay = make<GetArticleListModel>();
        replay->setTypeId(c.type);
        replay->setAreaIds(c.area);
        replay->loadCache();
        ASSERT_EQ(replay->items().size(), 1u) << c.title;
        EXPECT_EQ(replay->items()[0]->Title, c.title);
    }
    auto area = make<GetArticleListModel>();
    area->setTypeId(4);
    area->setAreaIds(9);
    EXPECT_EQ(area->getCacheKey(), pf::md5Upper("GetArticleListModel&li&4&9"));
    // Type 4 is stored for the first learner; another account must not see it.
    signIn("wang", "tok2");
    auto other = make<GetArticleListModel>();
    other->setTypeId(4);
    other->loadCache();
    EXPECT_TRUE(other->items().empty());
}

TEST_F(HometownRequests, APageWithoutItemsIsAnEmptyPageThatStillKnowsItsTotal) {
    // The answer has a total but no item list: the page exists, counts 7 and yields no items.
    stub->setFallback(StubAnswer::envelope(Value::object({{"TotalCount", 7}})));
    auto model = make<GetArticleListModel>();
    model->getData_FirstPage_WithRowsPerPage(5);
    settle();
    ASSERT_TRUE(model->firstPage());
    EXPECT_EQ(model->firstPage()->TotalCount, 7);
    EXPECT_TRUE(model->items().empty());
}

TEST_F(HometownRequests, AnArticleDecodesItsFieldsAndTheSeasonFlagAsABoolean) {
    stub->setFallback(articlePage(2, {articleJson(1, "当季", true), articleJson(2, "过季", false)}));
    auto model = make<GetArticleListModel>();
    model->getData_FirstPage_WithRowsPerPage(5);
    settle();
    auto items = model->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->isCurrentSeason());
    EXPECT_FALSE(items[1]->isCurrentSeason());
    EXPECT_EQ(items[0]->AreaTitle, "青山村");
    EXPECT_EQ(items[0]->PraiseCount, 3);
    ASSERT_TRUE(items[0]->TravelMonths);
    EXPECT_EQ(items[0]->TravelMonths->size(), 2u);
}

TEST_F(HometownRequests, TheAreaListSendsNoPagingAndDecodesItsAreas) {
    stub->setFallback(StubAnswer::envelope(Value(pf::ValueList{Value::object({{"Id", 9}, {"Title", "一区"}})})));
    auto model = make<GetAreaListModel>();
    model->getData();
    settle();
    // Equality of the whole form shows that pageNo, pageIndex and pageSize are absent.
    EXPECT_EQ(form("hometown/getarealist"), (Fields{{"accessToken", "tok"}, {"version", version()}}));
    ASSERT_EQ(model->areas().size(), 1u);
    EXPECT_EQ(model->areas()[0]->Title, "一区");
}

TEST_F(HometownRequests, TheTypeListSendsNoTokenWithoutOneAndStoresAnEmptyList) {
    stub->onSequence("POST", path("hometown/gettypelist"),
                     {StubAnswer::envelope(Value(pf::ValueList{typeJson(1, "美食"), typeJson(2, "美景")})),
                      StubAnswer::envelope(Value(pf::ValueList{}))});
    auto model = make<GetTypeListModel>();
    model->getData();
    settle();
    EXPECT_EQ(model->types().size(), 2u);
    // Without a token the field is missing altogether, unlike the praise request, which sends it
    // empty. The account stays the same, so the second, empty answer replaces the two stored types
    // and the replay finds none.
    dropToken();
    auto signedOut = make<GetTypeListModel>();
    signedOut->getData();
    settle();
    EXPECT_EQ(form("hometown/gettypelist"), (Fields{{"version", version()}}));
    auto replay = make<GetTypeListModel>();
    replay->loadCache();
    EXPECT_TRUE(replay->types().empty());
    EXPECT_EQ(listener->states.back(), pf::fw::MessageState::Succeeded);
}

struct HometownRequestsPraiseCase {
    const char* what;
    std::optional<std::int64_t> id;
    // An empty string makes the test drop the token; any other value is not applied, as the
    // fixture's own token is then in use.
    const char* token;
    // Leaves out the version, which the test adds before comparing.
    Fields sent;
};

class PraiseRequests : public HometownRequests, public ::testing::WithParamInterface<HometownRequestsPraiseCase> {};

TEST_P(PraiseRequests, CarryTheTokenAlwaysAndTheIdWhenSet) {
    stub->setFallback(written());
    if (std::string(GetParam().token).empty()) dropToken();
    auto model = make<PraiseModel>();
    model->setId(GetParam().id);
    model->getDataFromUrl();
    settle();
    Fields expected = GetParam().sent;
    expected["version"] = version();
    EXPECT_EQ(form("hometown/praise"), expected);
}

// The name function turns what into the test's name, so it may hold no spaces. A missing id drops
// its field, while a missing token is sent as an empty one.
INSTANTIATE_TEST_SUITE_P(, PraiseRequests,
                         ::testing::Values(HometownRequestsPraiseCase{"IdAndToken", 31, "tok", {{"id", "31"}, {"accessToken", "tok"}}},
                                           HometownRequestsPraiseCase{"NoId", std::nullopt, "tok", {{"accessToken", "tok"}}},
                                           HometownRequestsPraiseCase{"NoToken", 31, "", {{"id", "31"}, {"accessToken", ""}}}),
                         [](const auto& info) { return std::string(info.param.what); });

struct TipCase {
    const char* what;
    StubAnswer answer;
    const char* tip;
    pf::fw::TipKind kind;
};

class SelfReportingPraise : public HometownRequests, public ::testing::WithParamInterface<TipCase> {};

TEST_P(SelfReportingPraise, TellsItsOutcomeWithoutAHost) {
    stub->setFallback(GetParam().answer);
    auto model = make<ALLPraiseModel>();
    // No id is given, yet the field is sent empty, where PraiseModel leaves it out.
    model->requestPraise(std::nullopt);
    settle();
    EXPECT_EQ(field("hometown/praise", "id"), "");
    const auto& records = pf::fw::TipCenter::shared().records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().text, GetParam().tip);
    EXPECT_EQ(records.back().kind, GetParam().kind);
    EXPECT_EQ(records.back().host, nullptr);
}

// A praise given before, code 50002, shows the same failure tip as a failed request; the message
// in the server's answer is not the text shown.
INSTANTIATE_TEST_SUITE_P(
    , SelfReportingPraise,
    ::testing::Values(TipCase{"Recorded", written(0), "点赞成功", pf::fw::TipKind::Success},
                      TipCase{"PraisedBefore", written(50002, "已赞"), "点赞失败", pf::fw::TipKind::Failure},
                      TipCase{"Failed", StubAnswer::failure(), "点赞失败", pf::fw::TipKind::Failure}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
