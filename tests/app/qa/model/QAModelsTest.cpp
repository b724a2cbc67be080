// The question and answer requests as the server receives them, their answer rules, cancelling
// by answer class, the rows over pages and the per-account caches.
#include <gtest/gtest.h>

#include "app/qa/model/LastQaType.h"
#include "app/qa/model/ModelQAContent.h"
#include "app/qa/model/ModelQAList.h"
#include "app/qa/model/QAWriteModels.h"
#include "tests/app/qa/QATestSupport.h"

using namespace qa_test;
using pf::fw::MessageState;
using Fields = std::vector<std::string>;

namespace {

class QAModelsTest : public QAFixture {
protected:
    // The models made by model() all report here, so states() shows how requests of separate
    // models interleave.
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();

    template <class M>
    std::shared_ptr<M> model() {
        return pf::fw::Model::modelWithObserver<M>(observer);
    }
    // The user's id comes as a number on the question and as text in the nested User, whose values
    // the paging test reads back.
    static Value question(std::int64_t id, const char* content) {
        return Value::object({{"Id", id}, {"UserId", 7}, {"Content", content}, {"CourseTitle", "安全"},
                              {"ReplyCount", 2}, {"User", Value::object({{"UserId", "7"}, {"UserName", "王"},
                                                                          {"UserLogo", "~/img/a.png"}})}});
    }
};

TEST_F(QAModelsTest, EveryRequestSendsItsFieldsInOrderWithTheTokenFirst) {
    stub->setFallback(written());
    auto create = model<MYQACreateModel>();
    // The course travels twice, as the path segment and as a form field, unlike a new note, which
    // carries it in the path alone.
    create->CreateQuizData(5, std::string("问"), std::string("12"));
    settle();
    EXPECT_EQ(fields(path("12/quiz/create")), (Fields{"accessToken=tok", "catalogId=5", "courseId=12", "content=问"}));

    auto pursue = model<PursueQuizModel>();
    // A reply id of 0 is still sent, since 0 is a value and not a missing one; toUserId appears
    // just when the fourth argument is given.
    pursue->PursueQuizData(3, 0, std::string("答"));
    settle();
    EXPECT_EQ(fields(path("quiz/reply")), (Fields{"accessToken=tok", "quizId=3", "content=答", "replyId=0"}));
    pursue->PursueQuizData(3, 8, std::string("回"), std::string("1002"));
    settle();
    EXPECT_EQ(fields(path("quiz/reply")),
              (Fields{"accessToken=tok", "quizId=3", "content=回", "replyId=8", "toUserId=1002"}));

    auto change = model<QAChangeModel>();
    change->changeData(3, std::string("改"));
    settle();
    EXPECT_EQ(fields(path("quiz/update")), (Fields{"accessToken=tok", "quizId=3", "content=改"}));
    // title and isEditTitle are set on the model rather than passed to changeData. Unset, they are
    // missing from the form, as the call above shows; set, they follow content.
    change->title = "标题";
    change->isEditTitle = "true";
    change->changeData(3, std::string("改"));
    settle();
    EXPECT_EQ(fields(path("quiz/update")),
              (Fields{"accessToken=tok", "quizId=3", "content=改", "title=标题", "isEditTitle=true"}));

    auto remove = model<QADeleteModel>();
    // The text flag picks both the path and the name of the id: "true" sends 9 as replyId to
    // quiz/deletereply, "false" sends 4 as quizId to quiz/delete and adds isReply.
    remove->deleteData(9, std::string("true"));
    settle();
    EXPECT_EQ(fields(path("quiz/deletereply")), (Fields{"accessToken=tok", "replyId=9"}));
    remove->deleteData(4, std::string("false"));
    settle();
    EXPECT_EQ(fields(path("quiz/delete")), (Fields{"accessToken=tok", "quizId=4", "isReply=false"}));

    auto list = model<ModelQAList>();
    list->getData_Pstart(1, 10, std::string("12"), 3);
    settle();
    EXPECT_EQ(fields(path("quiz/list")),
              (Fields{"accessToken=tok", "courseId=12", "quizType=3", "pageIndex=1", "pageSize=10"}));
    auto answers = model<ModelQAContent>();
    answers->getData_Pstart(0, 20, 3);
    settle();
    EXPECT_EQ(fields(path("quiz/replylist")), (Fields{"accessToken=tok", "quizId=3", "pageIndex=0", "pageSize=20"}));
}

TEST_F(QAModelsTest, MissingValuesAndTheTokenOfASignedOutUserAreLeftOut) {
    signOut();
    stub->setFallback(written());
    auto list = model<ModelQAList>();
    // Page index and course have no value and the user has no token, so just type and size remain.
    // The model still records a course, as the text "0", where NoteListModel keeps a number.
    list->getData_Pstart(std::nullopt, 10, std::nullopt, 1);
    settle();
    EXPECT_EQ(fields(path("quiz/list")), (Fields{"quizType=1", "pageSize=10"}));
    EXPECT_EQ(list->courseId, "0");
    auto create = model<MYQACreateModel>();
    create->CreateQuizData(std::nullopt, std::string("x"), std::string("7"));
    settle();
    EXPECT_EQ(fields(path("7/quiz/create")), (Fields{"courseId=7", "content=x"}));
}

TEST_F(QAModelsTest, TheCourseIdStaysOnePathSegment) {
    stub->setFallback(written());
    auto create = model<MYQACreateModel>();
    // The ids try to add segments, climb a level, start a query and start a fragment.
    for (const char* id : {"1/../../admin", "..", "12?x=1", "12#top"}) {
        create->CreateQuizData(1, std::string("q"), std::string(id));
        settle();
        const std::string sent = stub->requests().back().path;
        const std::string prefix = path("");
        ASSERT_EQ(sent.rfind(prefix, 0), 0u) << sent;
        // What lies between the prefix and the 12 characters of /quiz/create is the encoded id.
        // The ASSERT above must hold first, or the lengths would cut out the wrong part.
        const std::string segment = sent.substr(prefix.size(), sent.size() - prefix.size() - std::string("/quiz/create").size());
        EXPECT_EQ(segment.find_first_of("/?#"), std::string::npos) << sent;
        // Two dots contain none of the three characters searched for, so this id needs a check of
        // its own.
        EXPECT_NE(segment, "..");
        // The encoding is for the path alone; the form keeps the id as it was given.
        EXPECT_EQ(stub->requests().back().formValue("courseId"), id);
    }
}

struct AnswerCase {
    const char* name;
    StubAnswer answer;
    MessageState state;
    int code;
};

class QAAnswerRulesTest : public QAModelsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(QAAnswerRulesTest, WritesAndDeletionsSucceedOnlyOnCodeZero) {
    stub->setFallback(GetParam().answer);
    auto remove = model<QADeleteModel>();
    auto create = model<MYQACreateModel>();
    remove->deleteData(4, std::string("false"));
    create->CreateQuizData(1, std::string("q"), std::string("12"));
    settle();
    ASSERT_EQ(observer->heard.size(), 4u);  // sending and the end of each
    for (const auto& heard : {observer->heard[2], observer->heard[3]}) {
        EXPECT_EQ(heard.state, GetParam().state);
        EXPECT_EQ(heard.code, GetParam().code);
    }
}

// A missing Code is reported as 0. The codes of a refusal reach the observer unchanged, and a body
// that can't be read as JSON gives 1.
INSTANTIATE_TEST_SUITE_P(
    Answers, QAAnswerRulesTest,
    ::testing::Values(AnswerCase{"zero", written(0), MessageState::Succeeded, 0},
                      AnswerCase{"noCode", StubAnswer::json(Value::object({{"Result", 1}})), MessageState::Succeeded, 0},
                      AnswerCase{"refused", written(3, "不能删除别人的问题"), MessageState::Failed, 3},
                      AnswerCase{"sensitive", written(50004, "敏感词"), MessageState::Failed, 50004},
                      AnswerCase{"notJson", StubAnswer::text("<html>busy</html>"), MessageState::Failed, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QAModelsTest, TheRefusalCarriesTheServersMessage) {
    stub->setFallback(written(3, "不能删除别人的回答"));
    auto remove = model<QADeleteModel>();
    remove->deleteData(9, std::string("true"));
    settle();
    EXPECT_EQ(observer->heard.back().text, "不能删除别人的回答");
}

TEST_F(QAModelsTest, ASecondWriteOfTheSameClassCancelsTheFirstAcrossModels) {
    // The answer takes 0.5 and the second write starts after 0.05, so the first is still open.
    // Cancelling goes by class: the models are two objects, yet the first is reported Cancelled
    // before the second is Sending.
    stub->setFallback(written().after(0.5));
    auto first = model<PursueQuizModel>();
    auto second = model<PursueQuizModel>();
    first->PursueQuizData(3, 0, std::string("一"));
    settle(0.05);
    second->PursueQuizData(3, 0, std::string("二"));
    settle(1);
    EXPECT_EQ(observer->states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Cancelled,
                                                             MessageState::Sending, MessageState::Succeeded}));
}

TEST_F(QAModelsTest, QuestionListsNeverCancelEachOther) {
    stub->setFallback(page(0, {}).after(0.3));
    auto one = model<ModelQAList>();
    auto two = model<ModelQAList>();
    // Both lists are sent before anything settles, so they overlap while the answer is delayed by
    // 0.3. Two Sending and two Succeeded without a Cancelled show that this class is exempt from
    // the rule NoteListModel follows.
    one->getData_Pstart(0, 10, std::string("1"), 3);
    two->getData_Pstart(0, 10, std::string("2"), 3);
    settle(1);
    EXPECT_EQ(observer->states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Sending,
                                                             MessageState::Succeeded, MessageState::Succeeded}));
}

TEST_F(QAModelsTest, PagesReplaceAppendEveryRowAndKeepOnFailure) {
    auto list = model<ModelQAList>();
    stub->on("POST", path("quiz/list"), page(3, {question(1, "a"), question(2, "b")}));
    list->getData_Pstart(0, 2, std::string("12"), 3);
    settle();
    ASSERT_EQ(list->contentArray.size(), 2u);
    EXPECT_EQ(list->contentArray[0]->User->UserName, "王");
    EXPECT_EQ(list->contentArray[0]->User->UserId, "7");
    // The total comes from the server's answer and may exceed the rows loaded, here 3 against 2.
    EXPECT_EQ(list->dataLevel2->TotalCount, 3);

    stub->clearRules();
    stub->on("POST", path("quiz/list"), page(3, {question(2, "b"), question(3, "c")}));
    list->getData_Pstart(1, 2, std::string("12"), 3);
    settle();
    ASSERT_EQ(list->contentArray.size(), 4u) << "a row repeated on a shifted page still counts";
    EXPECT_EQ(list->contentArray[3]->Content, "c");

    stub->clearRules();
    stub->on("POST", path("quiz/list"), StubAnswer::failure());
    list->getData_Pstart(2, 2, std::string("12"), 3);
    settle();
    EXPECT_EQ(list->contentArray.size(), 4u);

    stub->clearRules();
    stub->on("POST", path("quiz/list"), page(1, {question(9, "z")}));
    // No index means the first page, so the 4 rows give way to the single new one.
    list->getData_Pstart(std::nullopt, 2, std::string("12"), 3);
    settle();
    ASSERT_EQ(list->contentArray.size(), 1u);
    EXPECT_EQ(list->contentArray[0]->Id, 9);
}

TEST_F(QAModelsTest, TheListCacheIsKeptPerAccountCourseAndType) {
    stub->on("POST", path("quiz/list"), page(1, {question(1, "li's")}));
    auto saved = model<ModelQAList>();
    saved->getData_Pstart(0, 10, std::string("12"), 3);
    settle();

    // loadCache takes no arguments and finds its entry by courseId and m_QAtype, so both must be
    // set before it. A new model each time makes sure that the rows counted come from the cache.
    auto replay = [&](const char* course, std::int64_t type) {
        auto list = model<ModelQAList>();
        list->courseId = course;
        list->m_QAtype = type;
        list->loadCache();
        return list->contentArray.size();
    };
    EXPECT_EQ(replay("12", 3), 1u);
    EXPECT_EQ(replay("13", 3), 0u);
    EXPECT_EQ(replay("12", 1), 0u);
    signIn("wang", "tok2");
    EXPECT_EQ(replay("12", 3), 0u);
}

TEST_F(QAModelsTest, TheAnswerListPagesInMemory) {
    auto answers = model<ModelQAContent>();
    stub->on("POST", path("quiz/replylist"),
             page(2, {Value::object({{"Id", 1}, {"Content", "一"}, {"User", Value::object({{"UserName", "张三"}})}})}));
    // One row of 2 is asked for, for question 5. The nested user holds just a name, which must be
    // enough to build it.
    answers->getData_Pstart(0, 1, 5);
    settle();
    ASSERT_EQ(answers->contentAnswer.size(), 1u);
    EXPECT_EQ(answers->contentAnswer[0]->User->UserName, "张三");
}

TEST_F(QAModelsTest, TheLastListTypeIsStoredPerAccount) {
    LastQaType type;
    // The type is stored outside the object: a second LastQaType reads the 2 back. Another account
    // gets no value rather than a default.
    type.setLastQaType(nullptr, 2);
    LastQaType again;
    EXPECT_EQ(again.getLastQaType(), 2);
    signIn("wang", "tok2");
    LastQaType other;
    EXPECT_EQ(other.getLastQaType(), std::nullopt);
}

}  // namespace
