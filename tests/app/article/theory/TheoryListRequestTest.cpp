// The theory list request as the server receives it (the six parameters in order, unset ones
// empty, the pages), its stored answers (shared by accounts, apart by catalogue, type and the
// recommend filter, searches not stored), the read marks (once per id, in first-opened order,
// seen under every account), and the article detail request with its per-account copies.
#include <gtest/gtest.h>

#include "app/article/model/theory/GetArticleDetailModel.h"
#include "app/article/model/theory/GetTheoryArticlelistModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Digest.h"
#include "tests/app/discuss/DiscussTestSupport.h"

using namespace discuss_test;

namespace {

// Keeps the state of every message in order of arrival, so one listener can serve several models
// and a test can look at the latest.
class PrjListener : public pf::fw::Responder {
public:
    PrjListener() {
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { states.push_back(m.state()); });
    }
    std::vector<pf::fw::MessageState> states;
};

// Ids run from `from` for `count` entries, and `total` is passed on as given, whether or not it
// agrees with them.
StubAnswer theoryListRequestEntries(std::int64_t total, std::int64_t from, std::int64_t count) {
    pf::ValueList items;
    for (std::int64_t id = from; id < from + count; ++id) items.push_back(Value::object({{"Id", id}, {"Title", "文章" + std::to_string(id)}}));
    return page(total, std::move(items));
}

class TheoryList : public QAFixture {
protected:
    // Sets the catalogue and type before the model is used, since both the request's fields and
    // the key of the stored answer are made from them.
    std::shared_ptr<GetTheoryArticlelistModel> model(std::optional<std::int64_t> catalogue, std::optional<std::int64_t> type) {
        auto made = ZTDataModel::modelWithObserver<GetTheoryArticlelistModel>(listener);
        made->catalogId = catalogue;
        made->typeId = type;
        return made;
    }
    std::shared_ptr<RecordingObserver> listener = std::make_shared<RecordingObserver>();
};

// The same answer, ids 1 to 10, comes back for all three pages. The model therefore ends with 30
// items against a total of 23: it appends what arrives and neither drops repeated ids nor cuts the
// list at the total.
TEST_F(TheoryList, SendsItsSixParametersInOrderWithUnsetOnesEmpty) {
    stub->setFallback(theoryListRequestEntries(23, 1, 10));
    auto list = model(5, std::nullopt);
    list->getData_FirstPage_WithRowsPerPage(10);
    settle();
    EXPECT_EQ(fields(path("cms/getarticlelist")),
              (std::vector<std::string>{"catalogId=5", "typeId=", "key=", "filterRecommendToHome=", "pageIndex=0", "pageSize=10",
                                        "accessToken=tok", "version=" + pf::Bundle::main().version()}));
    list->getData_NextPage_WithIsKeepOldData(true);
    settle();
    list->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(stub->last().formValue("pageIndex"), "2");
    EXPECT_EQ(stub->last().formValue("pageSize"), "10");
    EXPECT_EQ(list->items().size(), 30u);
    EXPECT_EQ(list->totalCount(), 23);
}

// Each answer carries its own id, 7 for the plain list, 8 for the recommend filter and 9 for the
// search, so whatever is loaded later shows which request stored it.
TEST_F(TheoryList, StoredAnswersAreSharedByAccountsAndKeptApartByTabAndSearch) {
    stub->setFallback(theoryListRequestEntries(1, 7, 1));
    auto plain = model(5, 0);
    // The key is built from the class name, catalogue and type, with no account in it, which is
    // what lets another account read the same answer.
    EXPECT_EQ(plain->getCacheKey(), pf::md5Upper("GetTheoryArticlelistModel&5&0"));
    plain->getData_FirstPage_WithRowsPerPage(10);
    settle();

    auto recommend = model(5, 0);
    recommend->filterRecommendToHome = 1;
    EXPECT_NE(recommend->getCacheKey(), plain->getCacheKey());
    stub->setFallback(theoryListRequestEntries(1, 8, 1));
    recommend->getData_FirstPage_WithRowsPerPage(10);
    settle();
    auto search = model(5, 0);
    // Same catalogue and type as the plain list, so a stored search would overwrite that list and
    // id 9 would turn up below.
    search->key = std::string("学习");
    stub->setFallback(theoryListRequestEntries(1, 9, 1));
    search->getData_FirstPage_WithRowsPerPage(5);
    settle();
    EXPECT_EQ(search->items().front()->Id, 9);

    signIn("zhang", "tok2");
    auto again = model(5, 0);
    again->loadCache();
    ASSERT_EQ(again->items().size(), 1u);
    EXPECT_EQ(again->items().front()->Id, 7) << "neither the recommend tab nor the search took its place";
    auto recommendAgain = model(5, 0);
    recommendAgain->filterRecommendToHome = 1;
    recommendAgain->loadCache();
    ASSERT_EQ(recommendAgain->items().size(), 1u);
    EXPECT_EQ(recommendAgain->items().front()->Id, 8);
    // Nothing was ever fetched for type 3, so an item here would mean the type is missing from the
    // key.
    auto otherType = model(5, 3);
    otherType->loadCache();
    EXPECT_TRUE(otherType->items().empty());
}

using ReadMarks = QAFixture;

// Marks are saved under one account and read under another. Opening 7, 3 and then 7 again must
// leave 7, 3: the repeat neither adds an entry nor moves the first one.
TEST_F(ReadMarks, OncePerIdInFirstOpenedOrderUnderEveryAccount) {
    auto entry = [](std::optional<std::int64_t> id) {
        GetTheoryArticlelistItem item;
        item.Id = id;
        return item;
    };
    // Before anything is opened there is no list at all, as opposed to an empty one, so callers
    // have to test the result before using it.
    EXPECT_FALSE(GetTheoryArticlelistModel::getClickItems());
    EXPECT_FALSE(GetTheoryArticlelistModel::isAlreadyClick(entry(7)));
    GetTheoryArticlelistModel::saveClickItem(entry(7));
    GetTheoryArticlelistModel::saveClickItem(entry(3));
    GetTheoryArticlelistModel::saveClickItem(entry(7));
    signIn("zhang", "tok2");
    EXPECT_TRUE(GetTheoryArticlelistModel::isAlreadyClick(entry(7)));
    auto marks = GetTheoryArticlelistModel::getClickItems();
    ASSERT_TRUE(marks);
    ASSERT_EQ(marks->size(), 2u);
    EXPECT_EQ((*marks)[0]->Id, 7);
    EXPECT_EQ((*marks)[1]->Id, 3);
    // Checked while only 7 and 3 are marked. Saving the entry without an id then marks 0, which is
    // why this line must come before the save.
    EXPECT_FALSE(GetTheoryArticlelistModel::isAlreadyClick(entry(std::nullopt)));
    GetTheoryArticlelistModel::saveClickItem(entry(std::nullopt));
    EXPECT_TRUE(GetTheoryArticlelistModel::isAlreadyClick(entry(0))) << "a missing id is 0";
}

using ArticleDetailRequest = QAFixture;

// One listener serves all the models here, and a fresh model is made for each read, so an article
// it holds can only have come from the store.
TEST_F(ArticleDetailRequest, KeepsOneCopyPerAccountAndArticleAndTakesTheGoneCodeAsAnAnswer) {
    stub->on("POST", path("cms/getarticledetail"), StubAnswer::envelope(Value::object({{"Id", 31}, {"Title", "文章"}})));
    auto listener = std::make_shared<PrjListener>();
    auto first = ZTDataModel::modelWithObserver<GetArticleDetailModel>(listener);
    first->setArticleId(31);
    first->loadCache(31);
    EXPECT_FALSE(first->article()) << "nothing stored yet";
    first->getDataFromUrl();
    settle();
    EXPECT_EQ(fields(path("cms/getarticledetail")),
              (std::vector<std::string>{"articleId=31", "accessToken=tok", "version=" + pf::Bundle::main().version()}));

    auto replay = ZTDataModel::modelWithObserver<GetArticleDetailModel>(listener);
    replay->loadCache(31);
    ASSERT_TRUE(replay->article());
    EXPECT_EQ(replay->article()->Title, "文章");
    auto otherArticle = ZTDataModel::modelWithObserver<GetArticleDetailModel>(listener);
    otherArticle->loadCache(32);
    // Article 32 and the second account each miss, so both the article and the account are part of
    // where a copy is kept.
    EXPECT_FALSE(otherArticle->article());
    signIn("zhang", "tok2");
    auto otherAccount = ZTDataModel::modelWithObserver<GetArticleDetailModel>(listener);
    otherAccount->loadCache(31);
    EXPECT_FALSE(otherAccount->article());

    // The earlier rule answers the same path, so it is cleared before the new answer is set.
    stub->clearRules();
    stub->on("POST", path("cms/getarticledetail"), StubAnswer::envelope(Value(), GetArticleDetailModel::kGoneCode, "不存在"));
    auto gone = ZTDataModel::modelWithObserver<GetArticleDetailModel>(listener);
    gone->setArticleId(31);
    gone->getDataFromUrl();
    settle();
    // The list also holds states from the first request, so the last one is the one that counts.
    // The check before it matters because back() on an empty vector is undefined.
    ASSERT_FALSE(listener->states.empty());
    EXPECT_EQ(listener->states.back(), pf::fw::MessageState::Succeeded);
}

}  // namespace
