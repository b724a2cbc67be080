// The document requests as the server receives them, what the models keep of their answers, the
// purpose flags handed to the observer, the caches per account, and the reports that are never
// cancelled by the next one but go to the offline queue when cancelled otherwise.
#include <gtest/gtest.h>

#include "app/reader/model/DocumentModels.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/framework/MessageEngine.h"
#include "tests/app/player/VideoTestSupport.h"

using namespace video_test;

namespace {

// Sends each document model's request to a stubbed server and checks the form fields, the record
// kept from the answer, and the cache or offline queue behind it. A test sets the stub's answer
// first, then starts the request and calls settle() so the answer can arrive before anything is
// checked. The cache tests write through one model instance and read through a fresh one, so a hit
// must come from storage. The signed-in account is shared state that decides which cached record
// is found.
Value addressRecord() {
    return Value::object({{"Hosts", Value::list({"http://h1/doc/"})},
                          {"Count", 1},
                          {"Files", Value::list({Value::object({{"Type", "pdf"}, {"Urls", "a.pdf"}, {"FileSize", 9}})})},
                          {"SourceFileName", "a.pdf"}});
}

class DocumentModelsTest : public VideoFixture {
protected:
    // The document id is the parameter because the cache test needs a second document with
    // everything else equal.
    std::shared_ptr<GetDocumentUrlModel> addresses(std::int64_t document = 7101) {
        auto m = model<GetDocumentUrlModel>();
        m->courseId = 101;
        m->catalogId = 11;
        m->documentId = document;
        return m;
    }
    // The seconds, the page and the task id are left unset, so that a test can tell the optional
    // fields from the ones that are sent regardless.
    std::shared_ptr<SaveDocumentStatModel> report() {
        auto m = model<SaveDocumentStatModel>();
        m->courseId = 101;
        m->documentId = 7101;
        m->catalogId = 11;
        m->unitId = 3;
        return m;
    }
    static int queued() { return OfflineDataManage::sharedInstance()->getOfflineDataCount(); }
};

// The answer carries no ids, so the ids found in the record afterwards must have been copied from
// the model that asked.
TEST_F(DocumentModelsTest, TheAddressRequestKeepsTheRecordWithItsIdsAndHandsThePurposeToTheObserver) {
    stub->setFallback(StubAnswer::envelope(addressRecord()));
    auto m = addresses();
    // The purpose is set before the request starts, as it has to travel with it to the final
    // message.
    m->isDownloadTaskRequest = true;
    m->videoPlayInfo = pf::fw::Dictionary(Value::object({{"videoId", 5001}}));
    m->firstPage();
    settle();
    // The course id goes into the path, and the catalogue id is not sent at all.
    EXPECT_EQ(fields(path("101/document/getdocumenturls")), (Fields{"accessToken=tok", "documentId=7101"}));
    ASSERT_TRUE(m->documentData);
    EXPECT_EQ(m->documentData->getDocumentUrlArrWithType("pdf"), (std::vector<std::string>{"http://h1/doc/a.pdf"}));
    EXPECT_EQ(m->documentData->documentId, 7101);
    EXPECT_EQ(m->documentData->courseId, 101);
    EXPECT_EQ(m->documentData->catalogId, 11);
    ASSERT_TRUE(m->documentData->videoPlayInfo);
    EXPECT_EQ(m->documentData->videoPlayInfo->toJson(), Value::object({{"videoId", 5001}}));
    ASSERT_FALSE(observer->heard.empty());
    const auto& finished = observer->heard.back();
    EXPECT_EQ(finished.state, MessageState::Succeeded);
    EXPECT_EQ(finished.params.find("isDownloadTaskRequest")->toBool(), true);
    // A purpose that was not set still arrives, as false, so a reader of the final message finds
    // the key.
    EXPECT_EQ(finished.params.find("isGetVideodDocumentRequest")->toBool(), false);
    // The first message heard does not carry the flags yet; whoever handles it must expect a null
    // result from find().
    EXPECT_EQ(observer->heard.front().params.find("isDownloadTaskRequest"), nullptr);
}

// A successful request fills the cache by itself; the test makes no call to save it.
TEST_F(DocumentModelsTest, TheAddressCacheIsPerAccountAndDocument) {
    auto empty = addresses();
    empty->loadCache();
    EXPECT_FALSE(empty->documentData);

    stub->setFallback(StubAnswer::envelope(addressRecord()));
    auto sender = addresses();
    sender->firstPage();
    settle();
    auto mine = addresses();
    mine->loadCache();
    ASSERT_TRUE(mine->documentData);
    EXPECT_EQ(mine->documentData->SourceFileName, "a.pdf");
    // Same account and course but another document, so the stored record must not be found.
    auto other = addresses(7102);
    other->loadCache();
    EXPECT_FALSE(other->documentData);

    // Another account asks for the same document and finds nothing.
    signIn("wang", "tok2");
    auto theirs = addresses();
    theirs->loadCache();
    EXPECT_FALSE(theirs->documentData);

    // Signing in again as the first account matters: the other account has no record, so a check
    // made there would pass without any clearing.
    signIn("li", "tok");
    mine->clearCache();
    auto cleared = addresses();
    cleared->loadCache();
    EXPECT_FALSE(cleared->documentData);
}

// The same model asks twice. The second answer has error code 5 and no data, and it must not wipe
// the record from the first.
TEST_F(DocumentModelsTest, AFailedAddressRequestKeepsTheEarlierRecord) {
    stub->setFallback(StubAnswer::envelope(addressRecord()));
    auto m = addresses();
    m->firstPage();
    settle();
    stub->setFallback(StubAnswer::envelope(Value(), 5, "busy"));
    m->firstPage();
    settle();
    ASSERT_TRUE(m->documentData);
    EXPECT_EQ(m->documentData->SourceFileName, "a.pdf");
}

// One value fills two fields: 30 study seconds are sent as both "seconds" and "duration".
TEST_F(DocumentModelsTest, AReportSendsOnlyTheFieldsThatAreSetAndAlwaysTheTerminal) {
    stub->setFallback(StubAnswer::envelope(Value::object({{"Result", true}})));
    auto full = report();
    full->studySecond = 30;
    full->currentPage = 4;
    full->taskId = "T9";
    full->firstPage();
    settle();
    EXPECT_EQ(fields(path("101/document/documentstat")),
              (Fields{"accessToken=tok", "documentId=7101", "seconds=30", "duration=30", "currentPage=4", "terminalType=2",
                      "taskId=T9"}));
    ASSERT_TRUE(full->documentStatData);
    // The server's true is kept as the number 1.
    EXPECT_EQ(full->documentStatData->Result, 1);

    auto bare = report();
    bare->firstPage();
    settle();
    // Unset seconds, page and task id are left out rather than sent as zero or empty. The
    // catalogue and unit ids are set on the model but do not appear in the form.
    EXPECT_EQ(fields(path("101/document/documentstat")), (Fields{"accessToken=tok", "documentId=7101", "terminalType=2"}));
}

// The stub stays silent, so both reports are still on their way when they are cancelled.
TEST_F(DocumentModelsTest, ReportsOneAfterAnotherAllGoOutAndACancelledOneIsQueuedAsStudyTime) {
    stub->on("POST", path("101/document/documentstat"), StubAnswer::silence());
    auto m = report();
    m->studySecond = 30;
    m->firstPage();
    m->studySecond = 60;
    m->firstPage();
    settle();
    // Two requests show that the second report did not replace the first, and the empty queue
    // below shows that the first was not cancelled either.
    EXPECT_EQ(stub->requests().size(), 2u);
    EXPECT_EQ(queued(), 0);
    pf::fw::MessageEngine::shared().cancelAllOfResponder(m->asResponder().lock().get());
    settle();
    EXPECT_EQ(queued(), 2);
    // The queue keeps the sending order. Its first entry still says 30 although the model has
    // moved on to 60, so each report keeps the values it was sent with.
    const auto& stored = *OfflineDataManage::sharedInstance()->offlineDataArray;
    EXPECT_EQ(stored.front()->kind(), 1);
    EXPECT_EQ(stored.front()->request->params().find("seconds")->toText(), "30");

    // A screen that goes away with its report on the way.
    report()->firstPage();
    settle();
    // The two from above plus this one, which was not cancelled by hand.
    EXPECT_EQ(queued(), 3);
}

// The two fields are searched for instead of comparing the whole form, so the request may carry
// further fields.
TEST_F(DocumentModelsTest, TheLastPageRequestIsAProjectRequestWithTheDocument) {
    stub->setFallback(StubAnswer::envelope(Value::object({{"PageIndex", 5}, {"WatchedDuration", 42}})));
    auto m = model<GetLastViewPageModel>();
    m->courseId = 101;
    m->documentId = 7101;
    m->requestApi();
    settle();
    const auto sent = fields(path("101/document/getlastviewpage"));
    EXPECT_NE(std::find(sent.begin(), sent.end(), "documentId=7101"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "accessToken=tok"), sent.end());
    ASSERT_TRUE(m->info());
    EXPECT_EQ(m->info()->PageIndex, 5);
    EXPECT_EQ(m->info()->WatchedDuration, 42);
}

// The fresh model sets just the document id and still finds the entry, so the cache lookup does
// not depend on the course id.
TEST_F(DocumentModelsTest, TheDocumentSecondsAndTheirCache) {
    stub->setFallback(StubAnswer::envelope(Value::object({{"FinishSeconds", 12}, {"RatedSeconds", 60}})));
    auto m = model<CDocumentSecondModel>();
    m->courseId = 101;
    m->documentId = 7101;
    m->GetSecondInfo();
    settle();
    EXPECT_EQ(fields(path("101/course/userdocument")), (Fields{"accessToken=tok", "documentId=7101"}));
    ASSERT_TRUE(m->SecondData);
    EXPECT_EQ(m->SecondData->RatedSeconds, 60);
    auto again = model<CDocumentSecondModel>();
    again->documentId = 7101;
    again->loadCache();
    ASSERT_TRUE(again->SecondData);
    EXPECT_EQ(again->SecondData->FinishSeconds, 12);
    // The clearing is done by the instance that read the entry, not the one that stored it; both
    // address the same entry.
    again->clearCache();
    auto cleared = model<CDocumentSecondModel>();
    cleared->documentId = 7101;
    cleared->loadCache();
    EXPECT_FALSE(cleared->SecondData);
}

}  // namespace
