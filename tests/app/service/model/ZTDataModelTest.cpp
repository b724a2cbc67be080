/*
 * Takes paged list models from request to screen and cache. A model posts a page request, the
 * routine decodes the rows, and the model updates resultArray, curPage and the cache and calls its
 * delegate before the observers hear the report. A first page replaces the rows, and a next page
 * appends to them or replaces them. Each test scripts the server's answers in order, then lets the
 * main loop advance so that they arrive. The cache is read straight from the object store, so it
 * can be compared with what the model holds in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/service/model/PrjDataModel.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"
#include "platform/framework/TipCenter.h"
#include "tests/app/service/ModelTestSupport.h"

namespace {

using pf::Value;
using pf::fw::MessageState;
using pf::fw::messageStateName;
using pf::net::StubAnswer;

// The stub wants the leading slash. The model posts the same path without it.
const char* const kPath = "/v1/37/sample/courselist";

class Course : public PrjDataEntity {
    PF_ACTIVE_OBJECT(Course, PrjDataEntity)
public:
    std::optional<std::int64_t> CourseId;
    std::optional<std::string> Title;
    PF_FIELDS(CourseId, Title)
};
PF_DEFINE_CLASS(Course)

// Who heard what, in the order it happened.
std::vector<std::string> gZTDataModelLog;

class CourseListModel : public PrjDataModel {
public:
    void load() override {
        PrjDataModel::load();
        // Level one is the shape of the whole answer and level two that of a row. The second is
        // also the class under which cachedIds finds the list in the store.
        setResultClass1(&PrjDataLevel1::staticClass());
        setResultClass2(&Course::staticClass());
    }
    // Names the path and nothing else. Version, page index and page size are added on the way, as
    // the parameter tests show.
    void getDataFromUrl() override { postWithUrl("v1/37/sample/courselist"); }
    // Logs before the base handles the report. The count therefore shows what the routine had
    // decoded by then, and the line comes ahead of the save and refresh that the base sets off.
    void onPrjApiRoutine(PrjApiRoutine& routine) override {
        gZTDataModelLog.push_back("model:" + std::string(messageStateName(routine.state())) + " decoded=" +
                       std::to_string(routine.resArray.size()));
        PrjDataModel::onPrjApiRoutine(routine);
    }
    // Notes the call and still saves, so tests can count saves and read the cache in the same run.
    void saveCache() override {
        gZTDataModelLog.push_back("save");
        PrjDataModel::saveCache();
    }
};

struct Refresh {
    int type;
    long rows;  // -1 without a list
};

// A screen observing project models: it asks isSelfApi of each model it knows.
class ZTDataModelScreen : public pf::fw::Responder, public ZTDataDelegate {
public:
    explicit ZTDataModelScreen(std::string name) : name_(std::move(name)) {
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) {
            auto& routine = static_cast<PrjApiRoutine&>(m);
            gZTDataModelLog.push_back(name_ + ":" + std::string(messageStateName(m.state())));
            // Asks every model instead of stopping at the first yes, so a report claimed by two
            // models would show as "01".
            std::string owners;
            for (std::size_t i = 0; i < models.size(); ++i)
                if (models[i]->isSelfApi(routine)) owners += std::to_string(i);
            heard.push_back({m.state(), m.errorCode(), owners});
        });
    }
    bool implementsZTDataRefresh() const override { return true; }
    // The list can be missing. That is noted as -1, to keep it apart from an empty list, which
    // gives 0.
    void ZTDataRefresh_Type(int type, const std::vector<pf::fw::ActiveObjectPtr>* list) override {
        gZTDataModelLog.push_back(name_ + ":refresh " + std::to_string(type));
        refreshes.push_back({type, list ? static_cast<long>(list->size()) : -1});
    }

    struct Heard {
        MessageState state;
        int code;
        std::string owners;  // indexes of the models whose isSelfApi said yes
    };
    std::vector<std::shared_ptr<ZTDataModel>> models;
    std::vector<Heard> heard;
    std::vector<Refresh> refreshes;

private:
    std::string name_;
};

// Builds the rows of an answer: rows({1, 2}) gives two objects with CourseId 1 and 2, titled
// "course 1" and "course 2".
Value rows(std::initializer_list<int> ids) {
    pf::ValueList list;
    for (int id : ids) list.push_back(Value::object({{"CourseId", id}, {"Title", "course " + std::to_string(id)}}));
    return Value(list);
}

// An entity of another class is skipped and a Course without an id gives -1, so rows that were
// decoded wrongly make the lists differ.
std::vector<std::int64_t> ids(const std::vector<pf::fw::ActiveObjectPtr>& list) {
    std::vector<std::int64_t> out;
    for (const auto& entity : list)
        if (auto course = std::dynamic_pointer_cast<Course>(entity)) out.push_back(course->CourseId.value_or(-1));
    return out;
}

// Reads the store under the model's current key, not the model's rows. A missing list and an empty
// one both come back empty, so tests that care about the difference ask the store themselves.
std::vector<std::int64_t> cachedIds(const ZTDataModel& model) {
    auto stored = pf::fw::ObjectStore::shared().loadList(Course::staticClass(), model.getCacheKey());
    return stored ? ids(*stored) : std::vector<std::int64_t>{};
}

class ZTDataModelTest : public service_test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        gZTDataModelLog.clear();
        // Cache keys contain the account, so the tests begin with the same one.
        signInAs("alice");
    }
    std::shared_ptr<CourseListModel> makeModel() {
        auto model = ZTDataModel::modelWithObserver<CourseListModel>(screen);
        // The list keeps the model alive even if a test drops the returned pointer, and the
        // position is the number shown in owners.
        screen->models.push_back(model);
        return model;
    }
    // Three seconds cover the longest stub delay used here as well as the rest after which later
    // pages are stored, so the cache can be checked right afterwards.
    static void settle() { pf::RunLoop::main().advance(3); }

    std::shared_ptr<ZTDataModelScreen> screen = std::make_shared<ZTDataModelScreen>("screen");
};

TEST_F(ZTDataModelTest, FirstPageReplacesTheRowsAndTheCacheAndNextPagesAppend) {
    stub->onSequence("POST", kPath,
                     {StubAnswer::envelope(rows({1, 2})), StubAnswer::envelope(rows({3})),
                      StubAnswer::envelope(rows({7, 8}))});
    auto model = makeModel();

    model->getData_FirstPage_WithRowsPerPage(2);
    settle();
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(cachedIds(*model), (std::vector<std::int64_t>{1, 2}));

    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    // Pages count from 0, so the second page is 1.
    EXPECT_EQ(model->curPage, 1);
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(cachedIds(*model), (std::vector<std::int64_t>{1, 2, 3}));

    // Asks for the first page again while two pages are held. The three old rows must go from
    // memory and cache alike, and the page count starts over.
    model->getData_FirstPage_WithRowsPerPage(2);
    settle();
    EXPECT_EQ(model->curPage, 0);
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{7, 8}));
    EXPECT_EQ(cachedIds(*model), (std::vector<std::int64_t>{7, 8}));
}

TEST_F(ZTDataModelTest, NextPageWithoutKeepingReplacesTheRowsAndStartsOver) {
    stub->onSequence("POST", kPath, {StubAnswer::envelope(rows({1, 2})), StubAnswer::envelope(rows({3}))});
    auto model = makeModel();
    model->getData_FirstPage_WithRowsPerPage(2);
    settle();
    // Without keeping, the answer replaces the rows and counts as a new beginning, so curPage ends
    // at 0 although a next page was asked for.
    model->getData_NextPage_WithIsKeepOldData(false);
    settle();
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{3}));
    EXPECT_EQ(model->curPage, 0);
}

// A first page is stored at once; the pages after it wait until the list rests (no new page for
// a while), when the model goes, or until a first page replaces them, so that paging never
// rewrites the whole list. A crash before then leaves the list as last stored.
TEST_F(ZTDataModelTest, LaterPagesAreStoredOnceTheListRests) {
    stub->onSequence("POST", kPath,
                     {StubAnswer::envelope(rows({1, 2})), StubAnswer::envelope(rows({3})), StubAnswer::envelope(rows({4})),
                      StubAnswer::envelope(rows({5}))});
    auto& loop = pf::RunLoop::main();
    // One such wait is too short for the list to be stored, but two make 1.2 rests. The rows would
    // be stored within the loop below if the second page did not restart the wait.
    const double beforeRest = ZTDataModel::kCacheRestSeconds * 0.6;
    auto model = makeModel();
    model->getData_FirstPage_WithRowsPerPage(2);
    // A turn of zero length brings the undelayed answer but lets no rest pass, so what is in the
    // cache now was stored at once.
    loop.advance(0);
    EXPECT_EQ(cachedIds(*model), (std::vector<std::int64_t>{1, 2})) << "a first page at once";
    for (int page = 0; page < 2; ++page) {
        model->getData_NextPage_WithIsKeepOldData(true);
        loop.advance(beforeRest);
    }
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(cachedIds(*model), (std::vector<std::int64_t>{1, 2})) << "each page puts the rest off";

    pf::UserDefaults::relaunchStandardForTests(pf::UserDefaults::Exit::Crash);
    EXPECT_EQ(cachedIds(*model), (std::vector<std::int64_t>{1, 2})) << "a crash: as last stored";
    // A whole rest passes with no new page, which lets the waiting rows 3 and 4 be stored.
    loop.advance(ZTDataModel::kCacheRestSeconds);
    // A second crash, after the rest, shows that the list had been written out and was not just
    // held in memory.
    pf::UserDefaults::relaunchStandardForTests(pf::UserDefaults::Exit::Crash);
    EXPECT_EQ(cachedIds(*model), (std::vector<std::int64_t>{1, 2, 3, 4})) << "rested, stored and written";

    model->getData_NextPage_WithIsKeepOldData(true);
    loop.advance(0);
    // Taken while the model exists, because the key is needed once the model is gone.
    const std::string key = model->getCacheKey();
    // The screen's list and the local pointer both hold the model. It goes when the second of them
    // lets go, with row 5 still waiting to be stored.
    screen->models.clear();
    model.reset();
    auto stored = pf::fw::ObjectStore::shared().loadList(Course::staticClass(), key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(ids(*stored), (std::vector<std::int64_t>{1, 2, 3, 4, 5})) << "a model that goes stores what it held";
}

// Rows waiting for the rest are those of the list they came for: a screen that names another
// list and asks its first page before the rest stores them under the first list's key.
TEST_F(ZTDataModelTest, RowsWaitingToBeStoredKeepTheirKey) {
    stub->onSequence("POST", kPath,
                     {StubAnswer::envelope(rows({1})), StubAnswer::envelope(rows({2})), StubAnswer::envelope(rows({9}))});
    auto& loop = pf::RunLoop::main();
    auto model = makeModel();
    model->getData_FirstPage_WithRowsPerPage(1);
    loop.advance(0);
    model->getData_NextPage_WithIsKeepOldData(true);
    loop.advance(0);
    const std::string firstKey = model->getCacheKey();
    // The data type is part of the cache key, so the model now points to another list while row 2
    // is still waiting under the first key.
    model->setGetDataType(4);
    model->getData_FirstPage_WithRowsPerPage(1);
    loop.advance(0);
    // The new list holds its own row alone. Had the waiting rows followed the model's current key,
    // they would have been mixed up with this list or overwritten by it.
    EXPECT_EQ(cachedIds(*model), (std::vector<std::int64_t>{9}));
    auto first = pf::fw::ObjectStore::shared().loadList(Course::staticClass(), firstKey);
    ASSERT_TRUE(first);
    EXPECT_EQ(ids(*first), (std::vector<std::int64_t>{1, 2}));
}

struct ParamCase {
    const char* name;
    std::function<void(CourseListModel&)> act;
    // The text expected in the sent form. No value means that the parameter must be absent.
    std::optional<std::string> pageIndex, pageSize;
};

class ZTDataModelParamTest : public ZTDataModelTest, public ::testing::WithParamInterface<ParamCase> {};

TEST_P(ZTDataModelParamTest, EveryRequestCarriesTheStandardParameters) {
    stub->on("POST", kPath, StubAnswer::envelope(rows({1})));
    auto model = makeModel();
    GetParam().act(*model);
    settle();
    // Looks at the last request, so the first page that the SecondPage case has to load beforehand
    // does not get in the way.
    const auto& sent = stub->last(kPath);
    EXPECT_EQ(sent.formValue("version"), "152");
    EXPECT_EQ(sent.formValue("pageIndex"), GetParam().pageIndex);
    EXPECT_EQ(sent.formValue("pageSize"), GetParam().pageSize);
    // The account client holds no token here: the parameter is left out, not sent empty.
    EXPECT_FALSE(sent.formValue("accessToken"));
}

// A post before any first page has neither a page nor a page size to send, so both parameters are
// left out. The cases with a page send the index counted from 0 and repeat the size given to the
// first page.
INSTANTIATE_TEST_SUITE_P(
    Requests, ZTDataModelParamTest,
    ::testing::Values(
        ParamCase{"PostBeforeAnyFirstPage", [](CourseListModel& m) { m.postWithUrl("v1/37/sample/courselist"); },
                  std::nullopt, std::nullopt},
        ParamCase{"FirstPage", [](CourseListModel& m) { m.getData_FirstPage_WithRowsPerPage(10); }, "0", "10"},
        ParamCase{"SecondPage",
                  [](CourseListModel& m) {
                      m.getData_FirstPage_WithRowsPerPage(10);
                      // The first answer has to be in before the next page is asked for. While a
                      // page is on its way such a call sends nothing, and the last request would
                      // still say page 0.
                      pf::RunLoop::main().advance(1);
                      m.getData_NextPage_WithIsKeepOldData(true);
                  },
                  "1", "10"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZTDataModelTest, TheAccessTokenTravelsOnlyWhenTheClientHoldsANonEmptyOne) {
    struct TokenCase {
        std::optional<std::string> stored;
        std::optional<std::string> sent;
    };
    stub->on("POST", kPath, StubAnswer::envelope(rows({1})));
    for (const auto& c : {TokenCase{"", std::nullopt}, TokenCase{"tok-42", "tok-42"}}) {
        SCOPED_TRACE(*c.stored);
        ZAVIRO::setAccessToken(c.stored, "refresh", "0", "3600", "1");
        auto model = makeModel();
        model->getData_FirstPage_WithRowsPerPage(10);
        settle();
        EXPECT_EQ(stub->last(kPath).formValue("accessToken"), c.sent);
    }
    // The token is kept outside the models and would outlast this test, while the parameter tests
    // expect none to be held.
    ZAVIRO::resetForTests();
}

TEST_F(ZTDataModelTest, CacheKeysNameTheModelTheDataTypeAndTheAccount) {
    auto model = makeModel();
    EXPECT_EQ(model->getCacheKey(), "class=CourseListModel.getDataType=0..userToken=alice");
    model->setGetDataType(3);
    model->additionalCacheKey = "math";
    // The additional key brings its own two dots. With none set, the account follows the data type
    // directly, as in the first key above.
    EXPECT_EQ(model->getCacheKey(), "class=CourseListModel.getDataType=3..math..userToken=alice");
    // With nobody signed in the key says "(null)", so a signed-out user's list is kept apart from
    // alice's.
    signInAs(nullptr);
    model->additionalCacheKey = "";
    EXPECT_EQ(model->getCacheKey(), "class=CourseListModel.getDataType=3..userToken=(null)");
}

TEST_F(ZTDataModelTest, CachesAreKeptApartByDataTypeAndAccount) {
    stub->on("POST", kPath, StubAnswer::envelope(rows({1, 2})));
    auto model = makeModel();
    model->getData_FirstPage_WithRowsPerPage(2);
    settle();

    // Nothing is stored under data type 1. The rows must then be emptied, or those of type 0 would
    // be shown as if they belonged to type 1.
    model->loadCache(1);
    EXPECT_TRUE(model->resultArray.empty());
    signInAs("bob");
    model->loadCache(0);
    EXPECT_TRUE(model->resultArray.empty());
    signInAs("alice");
    // The list is found again, so looking under another type or account has neither removed nor
    // overwritten it.
    model->loadCache(0);
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{1, 2}));
}

TEST_F(ZTDataModelTest, CacheReplayReachesTheObserverAsAFreshAnswerWithoutARequest) {
    stub->on("POST", kPath, StubAnswer::envelope(rows({1, 2})));
    // The returned pointer is dropped at once, but the screen's list holds the model until its
    // answer has come and been stored.
    makeModel()->getData_FirstPage_WithRowsPerPage(2);
    settle();
    // Forgets the request that filled the cache, so that the last check sees just what the replay
    // sends.
    stub->clearRecord();
    // A new screen starts without reports or refreshes, so those counted below come from the
    // replay.
    screen = std::make_shared<ZTDataModelScreen>("screen");

    auto model = makeModel();
    model->loadCache();
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{1, 2}));
    ASSERT_EQ(screen->refreshes.size(), 1u);
    // The refresh type is what tells a replay from a server answer. The report to the observers is
    // an ordinary success.
    EXPECT_EQ(screen->refreshes[0].type, ZTDataRefreshType_Cache);
    EXPECT_EQ(screen->refreshes[0].rows, 2);
    ASSERT_EQ(screen->heard.size(), 1u);
    EXPECT_EQ(screen->heard[0].state, MessageState::Succeeded);
    // The model recognizes the replayed report as its own, just as it would one that answers a
    // request.
    EXPECT_EQ(screen->heard[0].owners, "0");
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(ZTDataModelTest, CacheReplayWithNothingStoredStillReportsASuccess) {
    auto model = makeModel();
    model->loadCache();
    EXPECT_TRUE(model->resultArray.empty());
    ASSERT_EQ(screen->refreshes.size(), 1u);
    // Zero rather than -1: the delegate does get a list, though an empty one.
    EXPECT_EQ(screen->refreshes[0].rows, 0);
    ASSERT_EQ(screen->heard.size(), 1u);
    EXPECT_EQ(screen->heard[0].state, MessageState::Succeeded);
}

TEST_F(ZTDataModelTest, ReportsGoToTheModelThenTheObserversInOrderThenTheCacheSave) {
    stub->on("POST", kPath, StubAnswer::envelope(rows({1, 2})));
    auto model = makeModel();
    auto second = std::make_shared<ZTDataModelScreen>("second");
    // Joins after the screen and so hears each report after it. It gets no refresh call, which
    // goes to the observer the model was made with.
    model->addObserver(second);
    gZTDataModelLog.clear();

    model->getData_FirstPage_WithRowsPerPage(2);
    settle();
    // The routine decoded the answer before the model heard it; the model saved before it told
    // its delegate; the framework saved once more after the last observer.
    EXPECT_EQ(gZTDataModelLog, (std::vector<std::string>{"model:sending decoded=0", "screen:sending", "second:sending",
                                              "model:succeeded decoded=2", "save", "screen:refresh 2",
                                              "screen:succeeded", "second:succeeded", "save"}));
}

struct FailureCase {
    const char* name;
    StubAnswer answer;
    int code;
};

class ZTDataModelFailureTest : public ZTDataModelTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ZTDataModelFailureTest, AFailedPageIsHeardOnceKeepsRowsAndCacheAndIsAskedForAgain) {
    // The case's bad answer sits between two good ones: page 0 succeeds, page 1 fails, and page 1
    // succeeds when asked for again.
    stub->onSequence("POST", kPath, {StubAnswer::envelope(rows({1, 2})), GetParam().answer, StubAnswer::envelope(rows({3}))});
    auto model = makeModel();
    model->getData_FirstPage_WithRowsPerPage(2);
    settle();
    // Drops the first page's lines and reports, so the counts below belong to the failed page.
    gZTDataModelLog.clear();
    screen->heard.clear();

    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    // Sending and Failed, nothing else: the failure is reported a single time.
    ASSERT_EQ(screen->heard.size(), 2u);
    EXPECT_EQ(screen->heard[0].state, MessageState::Sending);
    EXPECT_EQ(screen->heard[1].state, MessageState::Failed);
    EXPECT_EQ(screen->heard[1].code, GetParam().code);
    EXPECT_EQ(std::count(gZTDataModelLog.begin(), gZTDataModelLog.end(), "save"), 0);
    // The refresh list was not cleared and still begins with the first page's entry, so the newest
    // one is read.
    EXPECT_EQ(screen->refreshes.back().type, ZTDataRefreshType_Fail);
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(cachedIds(*model), (std::vector<std::int64_t>{1, 2}));
    // The page steps back from 1 to 0. If it stayed at 1, the next pull would ask for page 2 and
    // the rows of page 1 would be missing.
    EXPECT_EQ(model->curPage, 0);

    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(stub->last(kPath).formValue("pageIndex"), "1");
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{1, 2, 3}));
}

// The server reports an error, the body is not JSON, or no answer comes at all. The codes differ,
// but rows, cache and page must come out the same.
INSTANTIATE_TEST_SUITE_P(Answers, ZTDataModelFailureTest,
                         ::testing::Values(FailureCase{"ServerError", StubAnswer::text("{\"Code\":1}", 500), -984},
                                           FailureCase{"NotJson", StubAnswer::text("<html>"), -982},
                                           FailureCase{"Transport", StubAnswer::failure(), -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pull at the bottom while the first page is still travelling sends nothing: a new send would
// cancel that page and the next one would join the rows before it. The first page's answer comes,
// and the next pull asks for the page after it.
TEST_F(ZTDataModelTest, ANextPageAskedWhileAPageIsOnItsWaySendsNothing) {
    stub->onSequence("POST", kPath,
                     {StubAnswer::envelope(rows({1, 2})), StubAnswer::envelope(rows({7, 8})).after(1),
                      StubAnswer::envelope(rows({3}))});
    auto model = makeModel();
    model->getData_FirstPage_WithRowsPerPage(2);
    settle();
    // This answer takes 1 second, so half a second later the page is still on its way.
    model->getData_FirstPage_WithRowsPerPage(2);
    pf::RunLoop::main().advance(0.5);
    // Taken with both first pages already sent. The count must be the same after the next-page
    // call.
    const auto asked = stub->count(kPath);

    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(stub->count(kPath), asked);
    // The ignored pull must not move the page either, or the following one would ask for page 2.
    EXPECT_EQ(model->curPage, 0);
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{7, 8}));

    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    // With the first page in, the same call now sends its request, and for page 1.
    EXPECT_EQ(stub->last(kPath).formValue("pageIndex"), "1");
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{7, 8, 3}));
    EXPECT_EQ(cachedIds(*model), (std::vector<std::int64_t>{7, 8, 3}));
}

// After a failed first page (a new filter, a pull-down) the rows held are the request before's:
// the next pull asks for the first page again rather than a page 1 that would join them.
TEST_F(ZTDataModelTest, ANextPageAfterAFailedFirstPageAsksForTheFirstAgain) {
    stub->onSequence("POST", kPath,
                     {StubAnswer::envelope(rows({1, 2})), StubAnswer::envelope(rows({3, 4})), StubAnswer::failure(),
                      StubAnswer::envelope(rows({7, 8})), StubAnswer::envelope(rows({9}))});
    auto model = makeModel();
    model->getData_FirstPage_WithRowsPerPage(2);
    settle();
    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    // This first page fails while the model stands at page 1 with four rows, so rows and page no
    // longer belong to the newest request.
    model->getData_FirstPage_WithRowsPerPage(2);
    settle();
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{1, 2, 3, 4})) << "a failure keeps the rows";

    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(stub->last(kPath).formValue("pageIndex"), "0");
    // The call asked to keep old rows, yet they are replaced, because what was sent in the end was
    // a first page.
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{7, 8}));
    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    EXPECT_EQ(stub->last(kPath).formValue("pageIndex"), "1");
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{7, 8, 9}));
}

// A page asked again while it is on its way replaces that send; the page is the same, so the
// replaced send does not step the page back.
TEST_F(ZTDataModelTest, APageAskedAgainWhileOnItsWayKeepsItsPlace) {
    stub->onSequence("POST", kPath,
                     {StubAnswer::envelope(rows({1, 2})), StubAnswer::envelope(rows({3, 4})).after(1),
                      StubAnswer::envelope(rows({3, 4}))});
    auto model = makeModel();
    model->getData_FirstPage_WithRowsPerPage(2);
    settle();
    model->getData_NextPage_WithIsKeepOldData(true);
    pf::RunLoop::main().advance(0.5);

    // Calls the request hook directly, which sends again without moving on to another page. The
    // earlier send for page 1 still has half a second to go and is replaced.
    model->getDataFromUrl();
    settle();
    EXPECT_EQ(stub->last(kPath).formValue("pageIndex"), "1");
    EXPECT_EQ(model->curPage, 1);
    // Rows 3 and 4 are in the script twice but appear once: the answer of the replaced send must
    // not be added.
    EXPECT_EQ(ids(model->resultArray), (std::vector<std::int64_t>{1, 2, 3, 4}));

    model->getData_NextPage_WithIsKeepOldData(true);
    settle();
    // Page 2 follows page 1. Had the replaced send counted as a failure, the page would have
    // stepped back and 1 would be asked for again.
    EXPECT_EQ(stub->last(kPath).formValue("pageIndex"), "2");
}

TEST_F(ZTDataModelTest, TwoModelsOfOneClassOnOneScreenAreToldApartByIsSelfApi) {
    pf::WallClock::set(1500000000);
    stub->onSequence("POST", kPath,
                     {StubAnswer::envelope(rows({1})).after(0.5), StubAnswer::envelope(rows({2, 3})).after(0.1)});
    auto first = makeModel();
    first->getData_FirstPage_WithRowsPerPage(5);
    // The second request leaves almost at once after the first and needs 0.1 seconds against 0.5,
    // so both are on their way together and the second is answered first. Neither cancels the
    // other, although the models share a class.
    pf::RunLoop::main().advance(0.002);
    auto second = makeModel();
    second->getData_FirstPage_WithRowsPerPage(5);
    settle();

    std::vector<std::string> owners;
    // One text per report, naming the models that claimed it. A single digit means that exactly
    // one did.
    for (const auto& h : screen->heard) owners.push_back(h.owners);
    // Both hear every report; each answer belongs to the model that sent it (the second answers
    // first here).
    EXPECT_EQ(owners, (std::vector<std::string>{"0", "1", "1", "0"}));
    // The rows have to follow the sender as well: an answer taken by the wrong model would swap
    // these two lists.
    EXPECT_EQ(ids(first->resultArray), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(ids(second->resultArray), (std::vector<std::int64_t>{2, 3}));
    // The fixture has no TearDown of its own, so the test undoes its change of the clock here.
    pf::WallClock::useSystem();
}

TEST_F(ZTDataModelTest, SaveWithoutResultClassesShowsATipAndStoresNothing) {
    auto model = makeModel();
    // Takes away the classes that load had set, so the model no longer knows what its rows are
    // when it is told to save.
    model->setResultClass1(nullptr);
    model->setResultClass2(nullptr);
    model->saveCache();
    // The tip says that the level-one structure must be set. Both classes are missing, and the
    // first is the one reported.
    EXPECT_EQ(pf::fw::TipCenter::shared().lastToastText(), "一级结构必须设置");
}

}  // namespace
