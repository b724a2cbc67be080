// The theory article requests as the server receives them (paths, fields, paging present or not),
// the special topic's pages gathered once each, the favourites' cancel address and headers, the
// recommended list stored once for every account, and the hometown article detail request.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>

#include "app/article/model/GetDetailModel.h"
#include "app/article/model/GetrecommendarticlelistModel.h"
#include "app/article/model/theory/ArticleFavorModel.h"
#include "app/article/model/theory/ThemeArticleListModel.h"
#include "app/article/model/theory/ThemeTopicModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Digest.h"
#include "tests/app/discuss/DiscussTestSupport.h"

using namespace discuss_test;

namespace {

template <class Model>
std::shared_ptr<Model> make(const std::shared_ptr<pf::fw::Responder>& observer) {
    return ZTDataModel::modelWithObserver<Model>(observer);
}

// One row of the table below: `send` makes a model, sends its request and returns the model so the
// test can hold on to it, and `what` becomes the test's name.
struct Sent {
    const char* what;
    std::function<std::shared_ptr<pf::fw::Model>(std::shared_ptr<pf::fw::Responder>)> send;
    const char* path;
    const char* fields;  // before accessToken and version
};

class TheoryRequests : public QAFixture, public ::testing::WithParamInterface<Sent> {
protected:
    std::shared_ptr<RecordingObserver> listener = std::make_shared<RecordingObserver>();
};

// Only the last request is compared, so a row may send others first. Fields are joined with single
// spaces in the order sent, and the token and version are added to the expected text here: "Id=31"
// becomes "Id=31 accessToken=tok version=" and the bundle's version.
TEST_P(TheoryRequests, ReachTheServerWithTheirFields) {
    stub->setFallback(page(0, {}));
    // Holds the model until its answer has been handled.
    auto held = GetParam().send(listener);
    settle();
    std::string sent;
    for (const auto& field : fields(stub->last().path)) sent += (sent.empty() ? "" : " ") + field;
    EXPECT_EQ(stub->last().path, path(GetParam().path));
    const std::string expected = GetParam().fields;
    EXPECT_EQ(sent, (expected.empty() ? "" : expected + " ") + "accessToken=tok version=" + pf::Bundle::main().version());
}

// Each row gives the path and its own fields in order. A row without page fields thus also proves
// that its request sends none, since the whole text is compared.
INSTANTIATE_TEST_SUITE_P(
    , TheoryRequests,
    ::testing::Values(
        Sent{"recommended without a catalogue",
             [](auto o) { auto m = make<GetrecommendarticlelistModel>(o); m->getDataFromUrl(); return std::shared_ptr<pf::fw::Model>(m); },
             "cms/getrecommendarticlelist", "catalogId=0"},
        Sent{"recommended of a catalogue",
             [](auto o) {
                 auto m = make<GetrecommendarticlelistModel>(o);
                 m->setCatalogId(std::string("12"));
                 m->getDataFromUrl();
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "cms/getrecommendarticlelist", "catalogId=12"},
        Sent{"a special topic",
             [](auto o) { auto m = make<GetSpecialTopicModel>(o); m->getSpecialTopic(801); return std::shared_ptr<pf::fw::Model>(m); },
             "cms/getSpecialTopic", "specialTopicId=801"},
        Sent{"a topic's articles whatever the page asked",
             [](auto o) {
                 auto m = make<GetSpecailArticleListModel>(o);
                 // Page 3 with 50 rows is asked for, yet index 0 and size 20 go out: this call
                 // opens the list at its first page whatever it is given.
                 m->getSpecialAticleList(801, 3, 50);
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "cms/getSpecialTopicArticleList", "specialTopicId=801 pageIndex=0 pageSize=20"},
        Sent{"a topic's next articles",
             [](auto o) {
                 auto m = make<GetSpecailArticleListModel>(o);
                 m->getSpecialAticleList(801, 0, 20);
                 // Lets the first page be answered before the next is asked for. The request
                 // compared is then the second one, with index 1.
                 pf::RunLoop::main().advance(0.1);
                 m->getData_NextPage_WithIsKeepOldData(true);
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "cms/getSpecialTopicArticleList", "specialTopicId=801 pageIndex=1 pageSize=20"},
        Sent{"the favourites",
             [](auto o) {
                 auto m = make<ArticleFavorModel>(o);
                 m->getData_FirstPage_WithRowsPerPage(10);
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "userfavorite/list", "pageIndex=0 pageSize=10"},
        Sent{"a new favourite",
             [](auto o) { auto m = make<AddFavorModel>(o); m->addFavor(5101, 2); return std::shared_ptr<pf::fw::Model>(m); },
             "userfavorite/create", "objectId=5101 objectType=2"},
        Sent{"one favourite cancelled",
             [](auto o) { auto m = make<RemoveFavorModel>(o); m->removeFavorId(5101, 2); return std::shared_ptr<pf::fw::Model>(m); },
             "userfavorite/cancel", "objectIds=5101 objectType=2"},
        Sent{"a hometown article",
             [](auto o) {
                 auto m = make<GetDetailModel>(o);
                 m->setId(31);
                 m->getData();
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "hometown/detail", "Id=31"}),
    [](const auto& info) {
        // Test names in GoogleTest may not hold spaces or punctuation, so each such character
        // becomes an underscore: "a topic's next articles" turns into a_topic_s_next_articles. Two
        // rows must not end up with the same name. The cast is there because isalnum is undefined
        // for negative char values.
        std::string name;
        for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// Articles `from`..`to` of a topic page, as the server lists them.
StubAnswer topicPage(std::int64_t total, std::int64_t from, std::int64_t to) {
    // Both ends are included, so topicPage(45, 41, 45) holds five articles.
    pf::ValueList items;
    for (std::int64_t id = from; id <= to; ++id)
        items.push_back(Value::object({{"Id", id}, {"Title", "文章" + std::to_string(id)}, {"CommentCount", 2}, {"PubDate", "2026-12-17 08:00:00"}}));
    return page(total, std::move(items));
}

class SpecialArticles : public QAFixture {
protected:
    // A missing id comes out as 0, so the list keeps its length and a gap shows up in the
    // comparison.
    std::vector<std::int64_t> ids() const {
        std::vector<std::int64_t> out;
        for (const auto& article : model->specialArticleArray) out.push_back(article->Id.value_or(0));
        return out;
    }
    std::shared_ptr<RecordingObserver> listener = std::make_shared<RecordingObserver>();
    // Must stay below `listener`: members are initialised in the order they are declared, and the
    // model takes the listener as its observer.
    std::shared_ptr<GetSpecailArticleListModel> model = make<GetSpecailArticleListModel>(listener);
};

// Pages of 20, 20 and 5 add up to 45. The fourth answer claims 44 instead, so the last check can
// tell a total taken from the new first page from one left over.
TEST_F(SpecialArticles, GatherEachPageOnceAndStartAfreshOnAFirstPage) {
    const std::string at = path("cms/getSpecialTopicArticleList");
    stub->onSequence("POST", at, {topicPage(45, 1, 20), topicPage(45, 21, 40), topicPage(45, 41, 45), topicPage(44, 1, 20)});
    model->getSpecialAticleList(801, 0, 20);
    settle();
    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    const auto all = ids();
    ASSERT_EQ(all.size(), 45u);
    // A set drops repeats, so 45 distinct ids out of 45 show that no page was added twice.
    EXPECT_EQ(std::set<std::int64_t>(all.begin(), all.end()).size(), 45u);
    EXPECT_EQ(all.front(), 1);
    EXPECT_EQ(all.back(), 45);
    EXPECT_EQ(model->totalCount, 45);

    model->getSpecialAticleList(801, 0, 20);
    // Checked before the loop runs again: the list is emptied by the call itself, not when the
    // answer arrives.
    EXPECT_TRUE(model->specialArticleArray.empty()) << "a first page starts from nothing";
    settle();
    EXPECT_EQ(ids().size(), 20u);
    EXPECT_EQ(model->totalCount, 44);
}

// The first page brings 20 articles and the total 45. The failed second page must leave both as
// they were, so the list still shows that more is to come.
TEST_F(SpecialArticles, AFailedPageLeavesListAndTotal) {
    const std::string at = path("cms/getSpecialTopicArticleList");
    stub->onSequence("POST", at, {topicPage(45, 1, 20), StubAnswer::failure()});
    model->getSpecialAticleList(801, 0, 20);
    settle();
    model->getData_NextPage_WithIsKeepOldData(true);
    settle(11);
    EXPECT_EQ(ids().size(), 20u);
    EXPECT_EQ(model->totalCount, 45);
}

TEST_F(SpecialArticles, APageWithoutArticlesStillSetsTheTotal) {
    // The answer has a total but no list field at all, which differs from an empty list.
    stub->on("POST", path("cms/getSpecialTopicArticleList"), StubAnswer::envelope(Value::object({{"TotalCount", 0}})));
    model->getSpecialAticleList(802, 0, 20);
    settle();
    EXPECT_TRUE(model->specialArticleArray.empty());
    EXPECT_EQ(model->totalCount, 0);
}

using FavouritesCancel = QAFixture;

// The token holds & and =, which would split the query if sent raw; they go out as %26 and %3D.
// The ids are sent as one objectIds field each, in the order given, after the token and type.
TEST_F(FavouritesCancel, SeveralIdsGoInTheAddressWithJsonHeaders) {
    stub->setFallback(written());
    signIn("li", "t&k=1");
    auto model = make<RemoveFavorModel>(std::make_shared<RecordingObserver>());
    model->removeFavor({7, 9}, 2);
    settle();
    const auto& sent = stub->last();
    EXPECT_EQ(sent.path, path("userfavorite/cancel"));
    // Compares from the question mark on, leaving the host out. An address without one would make
    // substr throw instead of failing the comparison.
    EXPECT_EQ(sent.url.substr(sent.url.find('?')), "?accessToken=t%26k%3D1&objectType=2&objectIds=7&objectIds=9");
    EXPECT_EQ(sent.header("Content-Type"), "application/json;encoding=utf-8");
    EXPECT_EQ(sent.header("Accept"), "application/json");

    // With no ids the request is still sent, and its address simply ends after the type.
    model->removeFavor({}, 2);
    settle();
    EXPECT_TRUE(stub->last().url.ends_with("&objectType=2")) << stub->last().url;
}

using RecommendedStore = QAFixture;

// The key holds the class name and the catalogue, with 0 for an unset one, and ends in an & with
// nothing after it. As no account is part of it, the list fetched under the first account is found
// again after signing in as another.
TEST_F(RecommendedStore, OneStoredListPerCatalogueServesEveryAccount) {
    stub->setFallback(StubAnswer::envelope(pf::Value(pf::ValueList{Value::object({{"Id", 5101}, {"Title", "推荐"}})})));
    auto listener = std::make_shared<RecordingObserver>();
    auto plain = make<GetrecommendarticlelistModel>(listener);
    EXPECT_EQ(plain->getCacheKey(), pf::md5Upper("GetrecommendarticlelistModel&0&"));
    plain->getDataFromUrl();
    settle();
    auto twelve = make<GetrecommendarticlelistModel>(listener);
    twelve->setCatalogId(std::string("12"));
    EXPECT_EQ(twelve->getCacheKey(), pf::md5Upper("GetrecommendarticlelistModel&12&"));

    signIn("zhang", "tok2");
    // A new model that never sends a request, so its item can only come from the store.
    auto again = make<GetrecommendarticlelistModel>(listener);
    again->loadCache();
    settle();
    ASSERT_EQ(again->items().size(), 1u);
    EXPECT_EQ(again->items().front()->Id, 5101);
}

using HometownDetail = QAFixture;

// The two unset values are treated differently: the token goes out as an empty field when signed
// out, while the id is left out altogether. HasPraise arrives as text here, and the article must
// still be read.
TEST_F(HometownDetail, SendsAnEmptyTokenAndNoIdWhenUnset) {
    stub->setFallback(StubAnswer::envelope(Value::object({{"Id", 31}, {"Title", "古镇"}, {"HasPraise", "true"}})));
    signOut();
    auto model = make<GetDetailModel>(std::make_shared<RecordingObserver>());
    model->getData();
    settle();
    EXPECT_EQ(fields(path("hometown/detail")),
              (std::vector<std::string>{"accessToken=", "version=" + pf::Bundle::main().version()}));
    ASSERT_TRUE(model->detailInfo());
    EXPECT_EQ(model->detailInfo()->Title, "古镇");
}

// The account is looked up each time the key is asked for, not when the model is made: the same
// model gives another key for article 31 after the sign-in. A model kept across a change of
// account therefore moves to the new account's copy.
TEST_F(HometownDetail, StoresPerAccountAndArticle) {
    auto model = make<GetDetailModel>(std::make_shared<RecordingObserver>());
    model->setId(31);
    const std::string li = model->getCacheKey();
    EXPECT_EQ(li, pf::md5Upper("GetDetailModel&li&31"));
    model->setId(32);
    EXPECT_NE(model->getCacheKey(), li);
    signIn("zhang", "tok2");
    model->setId(31);
    EXPECT_EQ(model->getCacheKey(), pf::md5Upper("GetDetailModel&zhang&31"));
}

}  // namespace
