// The note requests as the server receives them, the delete and edit answers by Code, the rows of
// the list over pages and its plain cache key.
#include <gtest/gtest.h>

#include "app/qa/model/NoteModels.h"
#include "tests/app/qa/QATestSupport.h"

using namespace qa_test;
using pf::fw::MessageState;
using Fields = std::vector<std::string>;

namespace {

Value note(std::int64_t id, std::int64_t course, const char* content) {
    return Value::object({{"Id", id}, {"CourseId", course}, {"CatalogId", 3}, {"CatalogName", "一"},
                          {"Content", content}, {"CourseTitle", "课"}, {"PubTime", "2026-12-17 08:00:00"}});
}

class NoteModelsTest : public QAFixture {
protected:
    // Shared by the models a test creates through model(), so heard and states() hold their
    // messages mixed, in order of arrival. An index into heard therefore counts over all models of
    // the test.
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
    template <class M>
    std::shared_ptr<M> model() {
        return pf::fw::Model::modelWithObserver<M>(observer);
    }
};

TEST_F(NoteModelsTest, EveryRequestSendsItsFieldsInOrder) {
    stub->setFallback(written());
    auto list = model<NoteListModel>();
    list->getNoteList(std::nullopt, 10, std::string("12"));
    settle();
    // An absent page index is left out of the form rather than sent as 0. The course is passed and
    // sent as text while the model keeps the number 12; the next call, without a course, must set
    // that back to 0.
    EXPECT_EQ(fields(path("note/list")), (Fields{"accessToken=tok", "pageSize=10", "CourseId=12"}));
    EXPECT_EQ(list->courseId, 12);
    list->getNoteList(2, 10, std::nullopt);
    settle();
    EXPECT_EQ(fields(path("note/list")), (Fields{"accessToken=tok", "pageIndex=2", "pageSize=10"}));
    EXPECT_EQ(list->courseId, 0);

    // Three models of different classes send before one settle, and each request must still
    // arrive, so they don't cancel one another. The course of an edit or a new note goes into the
    // path and isn't repeated in the form.
    auto remove = model<DeleteModel>();
    remove->deleteData(4);
    auto edit = model<EditNoteModel>();
    edit->editData(4, std::string("新"), std::string("12"));
    auto add = model<ModelAdd>();
    add->AddData(3, std::string("记"), std::string("12"));
    settle();
    EXPECT_EQ(fields(path("note/delete")), (Fields{"accessToken=tok", "noteId=4"}));
    EXPECT_EQ(fields(path("12/note/edit")), (Fields{"accessToken=tok", "noteId=4", "content=新"}));
    EXPECT_EQ(fields(path("12/note/create")), (Fields{"accessToken=tok", "catalogId=3", "content=记"}));
}

TEST_F(NoteModelsTest, EditAndCreatePathsKeepTheCourseInOneSegment) {
    stub->setFallback(written());
    auto edit = model<EditNoteModel>();
    // The characters that could end the segment are escaped: / becomes %2F, ? becomes %3F, =
    // becomes %3D and # becomes %23. The dots stay as they are.
    edit->editData(4, std::string("x"), std::string("../note/delete?noteId=1#"));
    settle();
    EXPECT_EQ(stub->requests().back().path, path("..%2Fnote%2Fdelete%3FnoteId%3D1%23/note/edit"));
}

struct CodeCase {
    const char* name;
    StubAnswer answer;
    MessageState state;
};

class NoteAnswerTest : public NoteModelsTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(NoteAnswerTest, DeleteAndEditCountAsDoneOnlyOnCodeZero) {
    stub->setFallback(GetParam().answer);
    auto remove = model<DeleteModel>();
    auto edit = model<EditNoteModel>();
    remove->deleteData(4);
    edit->editData(4, std::string("x"), std::string("12"));
    settle();
    // Both calls precede settle, so the two Sending messages come first and indexes 2 and 3 are
    // the ends. Which model ends first doesn't matter, as both must reach the same state.
    ASSERT_EQ(observer->heard.size(), 4u);
    EXPECT_EQ(observer->heard[2].state, GetParam().state);
    EXPECT_EQ(observer->heard[3].state, GetParam().state);
}

// An answer without a Code counts as Code 0, also when the object sits inside a list. Code 3, a
// body that isn't JSON and a failed transport all end in Failed.
INSTANTIATE_TEST_SUITE_P(
    Codes, NoteAnswerTest,
    ::testing::Values(CodeCase{"zero", written(0), MessageState::Succeeded},
                      CodeCase{"missing", StubAnswer::json(Value::object({{"Result", 1}})), MessageState::Succeeded},
                      CodeCase{"listOfObject", StubAnswer::json(Value(pf::ValueList{Value::object({{"Result", 1}})})),
                               MessageState::Succeeded},
                      CodeCase{"refused", written(3, "不能删除别人的笔记"), MessageState::Failed},
                      CodeCase{"notJson", StubAnswer::text("oops"), MessageState::Failed},
                      CodeCase{"transport", StubAnswer::failure(), MessageState::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoteModelsTest, TwoListsAtOnceCancelTheOneInFlight) {
    stub->setFallback(page(0, {}).after(0.3));
    auto first = model<NoteListModel>();
    auto second = model<NoteListModel>();
    first->getNoteList(std::nullopt, 10, std::string("1"));
    // 0.05 is shorter than the answer's delay of 0.3, so the first request is still open when the
    // second starts. The cancellation is heard before the second Sending, though the lists are
    // separate objects asking for different courses.
    settle(0.05);
    second->getNoteList(std::nullopt, 10, std::string("2"));
    settle(1);
    EXPECT_EQ(observer->states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Cancelled,
                                                             MessageState::Sending, MessageState::Succeeded}));
}

TEST_F(NoteModelsTest, RowsOverPagesAndThePlainCacheKey) {
    auto list = model<NoteListModel>();
    stub->on("POST", path("note/list"), page(3, {note(1, 12, "a"), note(2, 12, "b")}));
    list->getNoteList(std::nullopt, 2, std::string("12"));
    settle();
    stub->clearRules();
    // Note 2 comes again on the second page: 2 rows plus 2 rows give 4, without merging by id.
    stub->on("POST", path("note/list"), page(3, {note(2, 12, "b"), note(3, 12, "c")}));
    list->getNoteList(1, 2, std::string("12"));
    settle();
    ASSERT_EQ(list->contentArray.size(), 4u) << "the row the shifted page repeats still counts";
    EXPECT_EQ(list->getCacheKey(12), "li,NoteListModel,12,37");

    stub->clearRules();
    stub->on("POST", path("note/list"), StubAnswer::failure());
    list->getNoteList(std::nullopt, 2, std::string("12"));
    settle();
    EXPECT_EQ(list->contentArray.size(), 4u);

    // A fresh model gets its rows from the cache alone: both pages are stored, and the failed
    // request didn't overwrite them. Loading course 13 also clears the rows of course 12 from the
    // model.
    auto replay = model<NoteListModel>();
    replay->loadCache(12);
    EXPECT_EQ(replay->contentArray.size(), 4u);
    replay->loadCache(13);
    EXPECT_TRUE(replay->contentArray.empty());
    signIn("wang", "t2");
    replay->loadCache(12);
    EXPECT_TRUE(replay->contentArray.empty());
}

TEST_F(NoteModelsTest, AnEmptyFirstPageEmptiesTheListAndItsCache) {
    auto list = model<NoteListModel>();
    stub->onSequence("POST", path("note/list"), {page(1, {note(1, 0, "a")}), page(0, {})});
    list->getNoteList(std::nullopt, 10, std::nullopt);
    settle();
    list->getNoteList(0, 10, std::nullopt);
    settle();
    EXPECT_TRUE(list->contentArray.empty());
    // A request without a course is stored under course 0, so this reads the same cache and must
    // not bring note 1 back.
    list->loadCache(0);
    EXPECT_TRUE(list->contentArray.empty());
}

}  // namespace
