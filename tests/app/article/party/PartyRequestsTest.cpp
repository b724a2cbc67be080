// The party-affairs requests as the server receives them: no filter, no request; the type filter
// and keyword; the pages stored per account, types and keyword; a next page after the first; a
// detail asked while signed out; the monthly counts.
#include <gtest/gtest.h>

#include "app/article/model/party/RurIviduArticleListModel.h"
#include "app/article/model/party/RurIviduModels.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Digest.h"
#include "tests/app/article/party/PartyTestSupport.h"

using namespace party_test;

namespace {

// Stands in for a screen: it keeps the states the models report, in order, so a test can also
// prove that nothing was reported.
class Listener : public pf::fw::Responder {
public:
    Listener() {
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { states.push_back(m.state()); });
    }
    std::vector<pf::fw::MessageState> states;
};

using Fields = std::map<std::string, std::string>;
constexpr const char* kPartyRequestsList = "rurividu/getarticlelist";
constexpr const char* kPartyRequestsDetail = "rurividu/detail";

// The models run here without a screen. A test sets one up, starts it, lets the stub answer with
// settle(), and then compares the recorded form fields with the model's parsed result. Where a
// whole form is compared, a surplus field fails as well as a missing one.
class PartyRequests : public PartyFixture {
protected:
    template <class Model>
    std::shared_ptr<Model> make() {
        return ZTDataModel::modelWithObserver<Model>(listener);
    }
    // Gives the model a filter even when types and keyword are both absent. That matters because a
    // model without any filter object sends nothing, while an empty filter asks for all articles.
    std::shared_ptr<RurIviduArticleListModel> listModel(std::vector<std::int64_t> types,
                                                        std::optional<std::string> key = std::nullopt) {
        auto model = make<RurIviduArticleListModel>();
        auto filter = std::make_shared<RurIviduArticlFilterParams>();
        filter->typeIds = std::move(types);
        filter->key = std::move(key);
        model->setFilterPara(filter);
        return model;
    }
    // Read from the bundle, so the expected forms stay right when the version changes.
    static std::string version() { return pf::Bundle::main().version(); }
    // The fixture owns the listener, so it lives as long as the test that reads its states.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(PartyRequests, WithoutAFilterNothingIsSentAndNothingReported) {
    // Made directly and not through listModel(), which would set a filter.
    auto model = make<RurIviduArticleListModel>();
    model->getData_FirstPage_WithRowsPerPage(10);
    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(sent(kPartyRequestsList), 0u);
    // The calls end silently: not even a loading or failed state reaches the observer.
    EXPECT_TRUE(listener->states.empty());
}

TEST_F(PartyRequests, TheFilterDecidesTypeAndKeyAndTheStoredPages) {
    struct Case {
        std::vector<std::int64_t> types;
        std::optional<std::string> key;
        std::optional<std::string> sentType;
        std::optional<std::string> sentKey;
        std::string keyText;
    };
    // Each row gives the filter, the two fields expected in the form, and the text behind the
    // cache key: the model's name, the account "li", "typeId" with the id for each type, then the
    // keyword. For {3, 9} the two differ: the request carries only the last type, "9", while the
    // key names both, so its pages are stored apart from those of 9 alone.
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt, std::nullopt, "RurIviduArticleListModel&li&"},
        {{7}, std::string("支部"), "7", "支部", "RurIviduArticleListModel&li&typeId7支部"},
        {{3, 9}, std::nullopt, "9", std::nullopt, "RurIviduArticleListModel&li&typeId3typeId9"},
    };
    stub->setFallback(articlePage(0, {}));
    for (const auto& c : cases) {
        auto model = listModel(c.types, c.key);
        model->getData_FirstPage_WithRowsPerPage(10);
        settle();
        EXPECT_EQ(field(kPartyRequestsList, "typeIds"), c.sentType) << c.keyText;
        EXPECT_EQ(field(kPartyRequestsList, "key"), c.sentKey) << c.keyText;
        EXPECT_EQ(field(kPartyRequestsList, "pageIndex"), "0");
        EXPECT_EQ(field(kPartyRequestsList, "pageSize"), "10");
        EXPECT_EQ(model->getCacheKey(), pf::md5Upper(c.keyText));
    }
}

TEST_F(PartyRequests, AClearedKeyAndTypeLeaveTheNextRequest) {
    stub->setFallback(articlePage(0, {}));
    auto model = listModel({7}, std::string("党课"));
    model->getData_FirstPage_WithRowsPerPage(10);
    settle();
    // The filter is changed in place on the same model, so a value left over from the first
    // request would show in the second form.
    model->filterPara->typeIds.clear();
    model->filterPara->key.reset();
    model->getData_FirstPage_WithRowsPerPage(10);
    settle();
    EXPECT_EQ(form(kPartyRequestsList), (Fields{{"pageIndex", "0"}, {"pageSize", "10"}, {"accessToken", "tok"}, {"version", version()}}));
}

TEST_F(PartyRequests, StoredPagesBelongToOneAccountTypeAndKeyword) {
    stub->setFallback(articlePage(1, {articleJson(5, "甲", "2026-12-01")}));
    auto first = listModel({7}, std::string("会"));
    first->getData_FirstPage_WithRowsPerPage(10);
    settle();
    // A fresh model with the given filter reads the store and makes no request for pages. One page
    // means the store had an entry under that key, zero means it had none.
    const auto replayed = [&](std::vector<std::int64_t> types, std::optional<std::string> key) {
        auto model = listModel(std::move(types), std::move(key));
        model->loadCache();
        settle();
        return model->pages().size();
    };
    // The control case: the same account, type and keyword find the page. Without it the zeros
    // below would prove nothing, since an empty store gives them too.
    EXPECT_EQ(replayed({7}, std::string("会")), 1u);
    EXPECT_EQ(replayed({7}, std::nullopt), 0u);
    EXPECT_EQ(replayed({8}, std::string("会")), 0u);
    // Type and keyword are the same as in the control case, so only the account can make the
    // difference.
    signIn("wang", "tok2");
    EXPECT_EQ(replayed({7}, std::string("会")), 0u);
}

TEST_F(PartyRequests, TheNextPageIsAppendedToTheFirst) {
    stub->onSequence("POST", path(kPartyRequestsList),
                     {articlePage(12, {articleJson(1, "甲", "2026-12-01"), articleJson(2, "乙", "2026-12-02")}),
                      articlePage(12, {articleJson(3, "丙", "2026-11-01")})});
    auto model = listModel({});
    model->getData_FirstPage_WithRowsPerPage(10);
    settle();
    // With true the first page stays, and the answer is added behind it as a page of its own, not
    // merged into the first one's items.
    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(field(kPartyRequestsList, "pageIndex"), "1");
    const auto pages = model->pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->items().size(), 2u);
    ASSERT_EQ(pages[1]->items().size(), 1u);
    EXPECT_EQ(pages[1]->items()[0]->Title, "丙");
    EXPECT_EQ(pages[1]->SearchCount, 12);
}

TEST_F(PartyRequests, ADetailCarriesTheIdAndAlwaysAToken) {
    stub->setFallback(StubAnswer::envelope(detailJson(31, "会议", 2)));
    auto model = make<RurIviduDetailModel>();
    model->setMeetingId(31);
    model->getDataFromUrl();
    settle();
    EXPECT_EQ(form(kPartyRequestsDetail), (Fields{{"id", "31"}, {"accessToken", "tok"}, {"version", version()}}));
    // The id takes the place of the filter in the key, so each article's detail is stored by
    // itself.
    EXPECT_EQ(model->getCacheKey(), pf::md5Upper("RurIviduDetailModel&li&31"));
    auto detail = model->detail();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->CommentCount, 2);
    ASSERT_EQ(detail->users().size(), 1u);
    EXPECT_EQ(detail->users()[0]->Title, "张三");
    EXPECT_EQ(detail->types()[0]->Title, "支部会议");
    EXPECT_EQ(detail->imageUrls(), (std::vector<std::string>{"http://img/a.png"}));

    signOut();
    model->getDataFromUrl();
    settle();
    // Signed out, the field is still sent, with an empty value. A field left out would compare as
    // absent and not as "".
    EXPECT_EQ(field(kPartyRequestsDetail, "accessToken"), "");
}

TEST_F(PartyRequests, TypesAndMonthlyCountsComeFromTheirPaths) {
    stub->on("POST", path("rurividu/gettypelist"), StubAnswer::envelope(Value::list({typeJson(1, "支部会议"), typeJson(12, "党课")})));
    stub->on("POST", path("rurividu/getarticlecount"),
             StubAnswer::envelope(Value::object(
                 {{"TotalCount", 25}, {"MonthCount", Value::list({Value::object({{"Count", 7}, {"Month", "2026-12"}})})}})));
    auto types = make<RurIviduTypeListModel>();
    // Both requests are started before the one settle(). The stub answers by path, so the order in
    // which they arrive does not matter.
    types->getRurIviduTypeList();
    auto counts = make<RurIviduArticleCountModel>();
    counts->getDataFromUrl();
    settle();
    EXPECT_EQ(form("rurividu/gettypelist"), (Fields{{"accessToken", "tok"}, {"version", version()}}));
    ASSERT_EQ(types->types().size(), 2u);
    EXPECT_EQ(types->types()[1]->Id, 12);
    EXPECT_EQ(field("rurividu/getarticlecount", "projectId"), "37");
    ASSERT_TRUE(counts->counts());
    EXPECT_EQ(counts->counts()->TotalCount, 25);
    // The "MonthCount" of this answer is a list of months with their counts, read through
    // months(); in an article the same name holds a single number.
    ASSERT_EQ(counts->counts()->months().size(), 1u);
    EXPECT_EQ(counts->counts()->months()[0]->Month, "2026-12");
}

}  // namespace
