// The notice and message requests: pages in order and replaced by a new first page, the total,
// the count model decoding later answers as counts, the read mark's path and id, the cached pages
// replayed before any request, a notice's attachments, and the launch pictures stored per project.
#include <gtest/gtest.h>

#include "app/service/config/AppConfig.h"
#include "app/shell/model/ProjectAdvertisementPageModel.h"
#include "app/shell/notice/MessageListModel.h"
#include "app/shell/notice/MessageReadModel.h"
#include "app/shell/notice/NoticeDetailModel.h"
#include "app/shell/notice/NoticeListModel.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/RunLoop.h"
#include "tests/app/shell/view/notice/NoticeFixture.h"

using pf::net::StubAnswer;

namespace {

// Plays the observer that a screen would be: it gets the models' state messages and counts the
// ones that end a request. Other states pass uncounted.
class Listener : public pf::fw::Responder {
public:
    Listener() {
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) {
            if (m.state() == pf::fw::MessageState::Succeeded) ++succeeded;
            if (m.state() == pf::fw::MessageState::Failed) ++failed;
        });
    }
    int succeeded = 0, failed = 0;
};

class NoticeModels : public notice_test::NoticeFixture {
protected:
    template <class Model>
    std::shared_ptr<Model> model() {
        return ZTDataModel::modelWithObserver<Model>(listener);
    }
    // A row without a title yields an empty string, so the result has one entry for each row and
    // can be compared whole.
    std::vector<std::string> titles(const NoticeListModel& m) const {
        std::vector<std::string> out;
        for (const auto& row : m.noticeDataArray) out.push_back(row->Title.value_or(""));
        return out;
    }
    // Every model a test makes reports to this one listener, so the counts add up across models. A
    // test that needs the count of a single step sets it back to zero first.
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(NoticeModels, PagesAppendInOrderAndANewFirstPageReplacesThem) {
    // The answers are served in this order: pages of 10, 10 and 5 rows out of 25, then a first
    // page of 3 that has to replace them all.
    http->onSequence("POST", "/v1/37/notice/noticelist",
                     {StubAnswer::envelope(page(25, notices(1, 10))), StubAnswer::envelope(page(25, notices(11, 20))),
                      StubAnswer::envelope(page(25, notices(21, 25))), StubAnswer::envelope(page(3, notices(1, 3)))});
    auto list = model<NoticeListModel>();
    list->getData_FirstPage_WithRowsPerPage(NoticeListModel::kPageSize);
    pass();
    // Passing true keeps the rows already loaded, and the new page goes behind them.
    list->getData_NextPage_WithIsKeepOldData(true);
    pass();
    list->getData_NextPage_WithIsKeepOldData(true);
    pass();
    ASSERT_EQ(list->noticeDataArray.size(), 25u);
    EXPECT_EQ(list->noticeDataArray.front()->Title, "公告1");
    // Index 10 is the first row of the second page, so this pins the seam between two pages.
    EXPECT_EQ(list->noticeDataArray[10]->Title, "公告11");
    EXPECT_EQ(list->noticeDataArray.back()->Title, "公告25");
    EXPECT_EQ(list->totalCount(), 25);
    const auto sent = http->requestsTo("/v1/37/notice/noticelist");
    ASSERT_EQ(sent.size(), 3u);
    // Pages count from zero: the first request sends 0 and the third sends 2.
    EXPECT_EQ(sent[0].formValue("pageIndex"), "0");
    EXPECT_EQ(sent[2].formValue("pageIndex"), "2");
    EXPECT_EQ(sent[2].formValue("pageSize"), "10");
    EXPECT_EQ(sent[0].formValue("accessToken"), "token-learner");

    list->getData_FirstPage_WithRowsPerPage(NoticeListModel::kPageSize);
    pass();
    EXPECT_EQ(titles(*list), (std::vector<std::string>{"公告1", "公告2", "公告3"}));
    EXPECT_EQ(list->totalCount(), 3);
}

TEST_F(NoticeModels, AnEmptyAnswerAndAFailureLeaveTheRowsAsTheyWere) {
    // The three answers are an empty page, a page of two messages and a failure, one for each
    // request below.
    http->onSequence("POST", "/v1/37/message/list",
                     {StubAnswer::envelope(page(0, {})), StubAnswer::envelope(page(2, {message(1, 0, 5), message(2, 1, 6)})),
                      StubAnswer::failure()});
    auto messages = model<MessageListModel>();
    messages->getData_FirstPage_WithRowsPerPage(MessageListModel::kPageSize);
    pass();
    EXPECT_TRUE(messages->messageDataArray.empty());
    messages->getData_FirstPage_WithRowsPerPage(MessageListModel::kPageSize);
    pass();
    ASSERT_EQ(messages->messageDataArray.size(), 2u);
    EXPECT_EQ(messages->messageDataArray[1]->MsgType, 1);
    // This request meets the failure. The listener hears of it once, and the two rows loaded
    // before stay on show.
    messages->getData_NextPage_WithIsKeepOldData(true);
    pass();
    EXPECT_EQ(listener->failed, 1);
    EXPECT_EQ(messages->messageDataArray.size(), 2u);
}

TEST_F(NoticeModels, TheCountModelKeepsDecodingCounts) {
    auto count = model<NoticeListModel>();
    http->on("POST", "/v1/37/notice/getunreadcount", StubAnswer::failure());
    count->getUnreadCount();
    pass();
    // A failure leaves the count without a value, which a reader can tell apart from a true count
    // of zero.
    EXPECT_EQ(count->unreadCount, std::nullopt) << "a failed count on a fresh model";
    // The failing rule is cleared before the good answers are registered for the same path.
    http->clearRules();
    http->on("POST", "/v1/37/notice/getunreadcount", StubAnswer::envelope(pf::Value::object({{"UnReadCount", 3}})));
    http->on("POST", "/v1/37/notice/noticelist", StubAnswer::envelope(page(1, notices(1, 1))));
    count->getUnreadCount();
    pass();
    EXPECT_EQ(count->unreadCount, 3);
    // The count goes out without paging fields, unlike the list requests of the same model class.
    EXPECT_EQ(http->last("/v1/37/notice/getunreadcount").formValue("pageIndex"), std::nullopt);
    auto again = model<NoticeListModel>();
    // The result class has to be chosen before loadCache(), because it decides how the stored
    // answer is decoded. With the unread record set, the stored 3 comes back as the count and no
    // rows appear.
    again->setResultClass2(&NoticeUnreadEntity::staticClass());
    again->loadCache();
    EXPECT_EQ(again->unreadCount, 3) << "the stored count";
    EXPECT_TRUE(again->noticeDataArray.empty());
    // This model keeps its default result class, so the same stored count must not turn into a
    // row.
    auto pages = model<NoticeListModel>();
    pages->loadCache();
    EXPECT_TRUE(pages->noticeDataArray.empty()) << "stored counts are no pages";

    // getUnreadCount() left the model decoding counts, so even an answer holding one notice adds
    // no row. Lists and counts therefore need a model each.
    count->getData_FirstPage_WithRowsPerPage(NoticeListModel::kPageSize);
    pass();
    EXPECT_TRUE(count->noticeDataArray.empty()) << "the list answer is read as a count record";
}

TEST_F(NoticeModels, CachedPagesShowBeforeAnyRequestForTheirAccountOnly) {
    // Twelve notices over two pages, 10 and then 2, so a replay of just the first page would show
    // up as 10 rows.
    http->onSequence("POST", "/v1/37/notice/noticelist",
                     {StubAnswer::envelope(page(12, notices(1, 10))), StubAnswer::envelope(page(12, notices(11, 12)))});
    auto first = model<NoticeListModel>();
    first->getData_FirstPage_WithRowsPerPage(NoticeListModel::kPageSize);
    pass();
    first->getData_NextPage_WithIsKeepOldData(true);
    pass();
    pf::RunLoop::main().advance(ZTDataModel::kCacheRestSeconds);  // the list rests: its pages are stored
    // Taken before the replay, so that the comparison below proves loadCache() sent nothing.
    const auto before = http->requests().size();

    auto fresh = model<NoticeListModel>();
    // The two page loads have already been counted as successes. From zero, the 1 below shows that
    // both stored pages arrive in a single message.
    listener->succeeded = 0;
    fresh->loadCache();
    EXPECT_EQ(listener->succeeded, 1) << "replayed as a succeeded answer";
    EXPECT_EQ(fresh->noticeDataArray.size(), 12u);
    EXPECT_EQ(fresh->totalCount(), 12);
    EXPECT_EQ(http->requests().size(), before);

    // Only the account changes here, and that alone hides the stored pages.
    signInAs("someone-else");
    auto other = model<NoticeListModel>();
    other->loadCache();
    EXPECT_TRUE(other->noticeDataArray.empty());
}

TEST_F(NoticeModels, TheReadMarkPostsTheIdToTheCurrentProject) {
    http->on("POST", "/v1/52/message/setread", StubAnswer::envelope(pf::Value::object({{"Result", 1}})));
    // The project id is part of the request path. It is set before the request, and the rule above
    // answers for project 52 alone.
    AppConfig::shareInstance().setProjectId("52");
    auto read = model<MessageReadModel>();
    // The id is handed over as a number and travels as the form text "42".
    read->setMessageRead(pf::Value(42));
    pass();
    const auto& sent = http->last("/v1/52/message/setread");
    EXPECT_EQ(sent.formValue("id"), "42");
    EXPECT_EQ(sent.formValue("pageIndex"), std::nullopt);
    EXPECT_EQ(listener->succeeded, 1);
}

TEST_F(NoticeModels, ANoticeKeepsItsAttachmentsInServerOrder) {
    // "b.pdf" stands before "a.doc", so sorting by name anywhere on the way would break the checks
    // below.
    pf::ValueList files{pf::Value::object({{"FileName", "b.pdf"}, {"FileUrl", "https://f/b"}}),
                        pf::Value::object({{"FileName", "a.doc"}, {"FileUrl", "https://f/a"}})};
    // The second answer has no "NoticeFile" at all. The list must then be emptied, or notice 8
    // would show the files of notice 7.
    http->onSequence("POST", "/v1/37/notice/getdetail",
                     {StubAnswer::envelope(pf::Value::object({{"Id", 7}, {"Title", "T"}, {"NoticeFile", pf::Value(files)}})),
                      StubAnswer::envelope(pf::Value::object({{"Id", 8}, {"Title", "U"}}))});
    auto detail = model<NoticeDetailModel>();
    detail->getNoticeDetail(7);
    pass();
    EXPECT_EQ(http->last("/v1/37/notice/getdetail").formValue("id"), "7");
    ASSERT_TRUE(detail->noticeDataEntity);
    ASSERT_EQ(detail->attachFileArray.size(), 2u);
    EXPECT_EQ(detail->attachFileArray[0]->FileName, "b.pdf");
    EXPECT_EQ(detail->attachFileArray[1]->FileUrl, "https://f/a");
    detail->getNoticeDetail(8);
    pass();
    EXPECT_EQ(detail->noticeDataEntity->Title, "U");
    EXPECT_TRUE(detail->attachFileArray.empty());
}

TEST_F(NoticeModels, LaunchPicturesAreStoredPerProjectForEveryAccount) {
    http->on("POST", "/v1/37/projecttemplatesplash/getlist",
             StubAnswer::envelope(pf::Value::list({pf::Value::object({{"Id", 1}, {"Level", 2}, {"PicUrl", "http://p/1.png"}})})));
    auto ads = model<ProjectAdvertisementPageModel>();
    ads->getDataFromURL();
    pass();
    ASSERT_EQ(ads->resultArray.size(), 1u);
    // A new account in the same project still finds the stored picture, unlike the notice pages,
    // which are kept for one account.
    signInAs("someone-else");
    auto sameProject = model<ProjectAdvertisementPageModel>();
    sameProject->loadCache();
    EXPECT_EQ(sameProject->resultArray.size(), 1u);
    // The account stays the same and only the project changes, so the empty result comes from the
    // project's part in the storage.
    AppConfig::shareInstance().setProjectId("52");
    auto otherProject = model<ProjectAdvertisementPageModel>();
    otherProject->loadCache();
    EXPECT_TRUE(otherProject->resultArray.empty());
}

}  // namespace
