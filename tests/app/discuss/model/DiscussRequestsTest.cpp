// The discussion, comment and like requests as the server receives them (paths, fields, paging
// present or absent, unset ids sent as 0), the create request's two forms and its cancelling of a
// send still out, the like's earlier-like flag, and the stored answers kept apart by account,
// board, course item, topic and commented object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "app/discuss/model/CommentModels.h"
#include "app/discuss/model/DiscussListModels.h"
#include "app/discuss/model/QuizcreateModel.h"
#include "app/screen/extension/RichTextLineSpacing.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/app/discuss/DiscussTestSupport.h"

using namespace discuss_test;

namespace {

// The handler captures this, so a listener has to stay at one address while it is registered; the
// tests create it with make_shared and pass that pointer on as the observer of ZTDataModel models.
class PrjListener : public pf::fw::Responder {
public:
    PrjListener() {
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { states.push_back(m.state()); });
    }
    std::vector<pf::fw::MessageState> states;
};

// One parameter of the suite. The text in what also becomes the test's name, so two rows must
// still differ once their punctuation and spaces are turned into underscores.
struct Sent {
    const char* what;
    // Builds a model for the observer, sends its request and hands the model back, so that the
    // caller can hold it until the answer has arrived.
    std::function<std::shared_ptr<pf::fw::Model>(std::shared_ptr<pf::fw::Responder>)> send;
    const char* path;
    // Written as name=value pairs with one space between them, in the order they are expected,
    // because the test compares one joined string; an absent, extra or moved field fails it.
    const char* fields;  // before accessToken and version
};

class DiscussRequests : public QAFixture, public ::testing::WithParamInterface<Sent> {
protected:
    // Joins the fields of the last request with single spaces and puts none in front of the first,
    // giving for example "quizId=41 accessToken=tok version=…".
    std::string sent() const {
        std::string out;
        for (const auto& field : fields(stub->last().path)) out += (out.empty() ? "" : " ") + field;
        return out;
    }
    // The version is read from the bundle, so a new version number needs no change here, while
    // "tok" has to match the token the fixture is signed in with.
    static std::string tail() { return "accessToken=tok version=" + pf::Bundle::main().version(); }
    // Owned by the fixture, so it outlives the model, which is a local of the test body.
    std::shared_ptr<PrjListener> listener = std::make_shared<PrjListener>();
};

// Takes the base Responder pointer, so both a PrjListener and the generic argument of the lambdas
// below convert to it; the model type has to be named at the call because it cannot be deduced.
template <class Model>
std::shared_ptr<Model> make(const std::shared_ptr<pf::fw::Responder>& observer) {
    return ZTDataModel::modelWithObserver<Model>(observer);
}

TEST_P(DiscussRequests, ReachTheServerWithTheirFields) {
    // Any path gets this answer: 30 rows in total with 10 handed over, so the rows that ask for a
    // second page still have something left to fetch.
    stub->setFallback(page(30, topics(1, 10)));
    // Holding the returned model keeps it alive while settle() runs the loop.
    auto held = GetParam().send(listener);
    settle();
    EXPECT_EQ(stub->last().path, path(GetParam().path));
    // This local hides the helper function fields() for the rest of the body; sent() is a member
    // with its own scope and still calls the helper.
    const std::string fields = GetParam().fields;
    // The separating space is added only when the row expects fields of its own, otherwise the
    // expected text would begin with a space that sent() does not produce.
    EXPECT_EQ(sent(), (fields.empty() ? "" : fields + " ") + tail());
}

INSTANTIATE_TEST_SUITE_P(
    , DiscussRequests,
    ::testing::Values(
        Sent{"boards", [](auto o) { auto m = make<BoardlistModel>(o); m->getData_FirstPage_WithRowsPerPage(10); return std::shared_ptr<pf::fw::Model>(m); }, "quiz/boardlist",
             "pageIndex=0 pageSize=10"},
        Sent{"boards, second page",
             [](auto o) {
                 auto m = make<BoardlistModel>(o);
                 m->getData_FirstPage_WithRowsPerPage(10);
                 // Runs the loop so that the first page can be answered before the next is asked.
                 // The test looks at the last request, which is why this row expects pageIndex=1
                 // and not 0.
                 pf::RunLoop::main().advance(0.1);
                 m->getData_NextPage_WithIsKeepOldData(true);
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "quiz/boardlist", "pageIndex=1 pageSize=10"},
        Sent{"a board's topics",
             [](auto o) {
                 auto m = make<QuizlistModel>(o);
                 // Only the board is set; the course and catalog ids stay unset and still go out,
                 // as 0.
                 m->boardId = 3;
                 m->getData_FirstPage_WithRowsPerPage(10);
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "quiz/list", "boardId=3 courseId=0 catalogId=0 pageIndex=0 pageSize=10"},
        Sent{"topics with no ids", [](auto o) { auto m = make<QuizlistModel>(o); m->getData_FirstPage_WithRowsPerPage(10); return std::shared_ptr<pf::fw::Model>(m); },
             "quiz/list", "boardId=0 courseId=0 catalogId=0 pageIndex=0 pageSize=10"},
        Sent{"a course's topics",
             [](auto o) {
                 auto m = make<QuizlistModel>(o);
                 // The reverse of the board's list: course and catalog are set, and the unset
                 // board goes out as 0.
                 m->courseId = 101;
                 m->catalogId = 11;
                 m->getData_FirstPage_WithRowsPerPage(10);
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "quiz/list", "boardId=0 courseId=101 catalogId=11 pageIndex=0 pageSize=10"},
        Sent{"one topic",
             [](auto o) {
                 auto m = make<QuizgetModel>(o);
                 m->quizId = 41;
                 m->requestQuizId();
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "quiz/get", "quizId=41"},
        Sent{"a topic's replies",
             [](auto o) {
                 auto m = make<ReplylistModel>(o);
                 m->quizId = 41;
                 m->getData_FirstPage_WithRowsPerPage(10);
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "quiz/replylist", "quizId=41 pageIndex=0 pageSize=10"},
        Sent{"joined topics", [](auto o) { auto m = make<MyjoinlistModel>(o); m->getData_FirstPage_WithRowsPerPage(20); return std::shared_ptr<pf::fw::Model>(m); },
             "quiz/myjoinlist", "pageIndex=0 pageSize=20"},
        Sent{"published topics, second page",
             [](auto o) {
                 auto m = make<MycreatelistModel>(o);
                 m->getData_FirstPage_WithRowsPerPage(20);
                 pf::RunLoop::main().advance(0.1);
                 m->getData_NextPage_WithIsKeepOldData(true);
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "quiz/mycreatelist", "pageIndex=1 pageSize=20"},
        Sent{"comments",
             [](auto o) {
                 auto m = make<GetCommentModel>(o);
                 m->objectId = 5;
                 // The named constant has to reach the server as the number 2, the same value that
                 // the comment rows below set directly.
                 m->objectType = CommentObjectType::kTheoryArticle;
                 m->getData_FirstPage_WithRowsPerPage(10);
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "comment/GetCommentPaging", "objectId=5 objectType=2 pageIndex=0 pageSize=10"},
        Sent{"a comment",
             [](auto o) {
                 auto m = make<CreatecommentModel>(o);
                 m->objectId = 5;
                 m->objectType = 2;
                 // toCommentId stays unset here and its field is missing from the request
                 // altogether, unlike the unset ids of the topic list, which are sent as 0.
                 m->content = "好文";
                 m->requestApi();
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "comment/createcomment", "objectId=5 objectType=2 content=好文"},
        Sent{"an answer to a comment",
             [](auto o) {
                 auto m = make<CreatecommentModel>(o);
                 m->objectId = 5;
                 m->objectType = 2;
                 m->content = "同意";
                 // Setting the answered comment adds one field after the content; the rest equals
                 // the plain comment's request.
                 m->toCommentId = 8;
                 m->requestApi();
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "comment/createcomment", "objectId=5 objectType=2 content=同意 toCommentId=8"},
        Sent{"a comment's deletion",
             [](auto o) {
                 auto m = make<DeleteCommentModel>(o);
                 // The member is mId, but the field on the wire is plain "id".
                 m->mId = 9;
                 m->requestApi();
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "comment/deletecomment", "id=9"},
        Sent{"a like",
             [](auto o) {
                 auto m = make<CreateDiggModel>(o);
                 m->objectId = 41;
                 m->objectType = DiggObjectType::kTopic;
                 m->requestApi();
                 return std::shared_ptr<pf::fw::Model>(m);
             },
             "digg/createdigg", "objectId=41 objectType=1"}),
    [](const auto& info) {
        // Test names may hold just letters, digits and underscores, so "a board's topics" becomes
        // "a_board_s_topics". The cast matters because isalnum is undefined for negative char
        // values.
        std::string name;
        for (char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

using DiscussCreate = QAFixture;

// One model is reused for all three sends, so each fields() check has to come after its own
// settle() and before the next send.
TEST_F(DiscussCreate, BoardAndCourseFormsWithATitleLeftOutOnlyWhenUnset) {
    stub->setFallback(created());
    auto observer = std::make_shared<RecordingObserver>();
    auto model = pf::fw::Model::modelWithObserver<QuizcreateModel>(observer);
    model->CreateQuizData(3, std::string("没有标题"));
    settle();
    // No title was set, so no title field is expected. This form has no version field either,
    // unlike the requests in the suite above.
    EXPECT_EQ(fields(path("quiz/create")),
              (std::vector<std::string>{"accessToken=tok", "boardId=3", "courseId=0", "content=没有标题"}));
    // An empty string counts as a title that is set: the next request carries "title=" with
    // nothing after it.
    model->setTitle(std::string(""));
    model->CreateQuizData(3, std::string("空标题"));
    settle();
    EXPECT_EQ(fields(path("quiz/create")),
              (std::vector<std::string>{"accessToken=tok", "boardId=3", "courseId=0", "content=空标题", "title="}));
    // The form with a third argument puts the course id into the path as well as the fields, and
    // sends the first argument as catalogId instead of boardId. The empty title set above does not
    // appear in it.
    model->CreateQuizData(11, std::string("课程话题"), std::string("101"));
    settle();
    EXPECT_EQ(fields(path("101/quiz/create")),
              (std::vector<std::string>{"accessToken=tok", "catalogId=11", "courseId=101", "content=课程话题"}));
}

TEST_F(DiscussCreate, ASecondSendCancelsTheOneStillOut) {
    // Each answer takes 0.5 seconds. The first send is still out when the second follows at 0.1,
    // and the second's answer is due at 0.6, well within the full second run afterwards.
    stub->setFallback(created().after(0.5));
    auto observer = std::make_shared<RecordingObserver>();
    auto model = pf::fw::Model::modelWithObserver<QuizcreateModel>(observer);
    model->CreateQuizData(3, std::string("第一次"));
    settle(0.1);
    model->CreateQuizData(3, std::string("第二次"));
    settle(1);
    int succeeded = 0;
    // The comparison is done before the addition, so each Succeeded state adds 1 and the others
    // add 0.
    for (auto state : observer->states()) succeeded += state == pf::fw::MessageState::Succeeded;
    EXPECT_EQ(succeeded, 1);
    // begin() and end() come from separate calls, so states() has to return a reference to one
    // container for this search to be valid.
    EXPECT_NE(std::find(observer->states().begin(), observer->states().end(), pf::fw::MessageState::Cancelled),
              observer->states().end());
}

TEST_F(DiscussCreate, ALikeIsMarkedEarlierOnlyBySucceededAnswersOf50000) {
    auto listener = std::make_shared<PrjListener>();
    auto like = ZTDataModel::modelWithObserver<CreateDiggModel>(listener);
    like->objectId = 41;
    like->objectType = DiggObjectType::kTopic;
    // The answers are used up in order by the three requests below: code 50000 sets the flag, a
    // failure leaves it set, and an ordinary success clears it.
    stub->onSequence("POST", path("digg/createdigg"),
                     {StubAnswer::envelope(Value(), 50000, "您已点赞"), StubAnswer::failure(),
                      StubAnswer::envelope(Value::object({}))});
    like->requestApi();
    settle();
    EXPECT_TRUE(like->isDigg);
    like->requestApi();
    settle();
    EXPECT_TRUE(like->isDigg);  // a failed answer tells nothing
    like->requestApi();
    settle();
    EXPECT_FALSE(like->isDigg);
}

// Cache keys: the stored pages of one account, board, course item, topic or object stay its own.
TEST_F(DiscussCreate, StoredAnswersAreKeptApartByAccountAndWhatTheyList) {
    auto listener = std::make_shared<PrjListener>();
    auto keyOf = [&](const std::function<std::string()>& key) { return key(); };
    auto topicsOf = [&](std::optional<std::int64_t> board, std::optional<std::int64_t> course,
                        std::optional<std::int64_t> catalog) {
        // The model is built just to read its key and is dropped without sending anything, so
        // these comparisons neither need the stub nor fill the store.
        auto m = make<QuizlistModel>(listener);
        m->boardId = board;
        m->courseId = course;
        m->catalogId = catalog;
        return m->getCacheKey();
    };
    auto replies = [&](std::int64_t topic) {
        auto m = make<ReplylistModel>(listener);
        m->quizId = topic;
        return m->getCacheKey();
    };
    auto comments = [&](std::int64_t object, std::int64_t type) {
        auto m = make<GetCommentModel>(listener);
        m->objectId = object;
        m->objectType = type;
        return m->getCacheKey();
    };
    // This key and board3 are taken under the first account, because they are compared again after
    // the sign-in has changed.
    const std::string boards = keyOf([&] { return make<BoardlistModel>(listener)->getCacheKey(); });
    const std::string board3 = topicsOf(3, std::nullopt, std::nullopt);
    // Two separate models with the same ids must agree; otherwise stored pages could not be found
    // again, and the inequality checks below would pass for keys that merely differ every time.
    EXPECT_EQ(board3, topicsOf(3, std::nullopt, std::nullopt));
    EXPECT_NE(board3, topicsOf(4, std::nullopt, std::nullopt));
    EXPECT_NE(topicsOf(std::nullopt, 101, 11), topicsOf(std::nullopt, 102, 11));
    EXPECT_NE(topicsOf(std::nullopt, 101, 11), topicsOf(std::nullopt, 101, 12));
    EXPECT_NE(topicsOf(std::nullopt, 101, 11), topicsOf(std::nullopt, std::nullopt, std::nullopt));
    EXPECT_NE(replies(41), replies(42));
    EXPECT_NE(comments(5, 1), comments(5, 2));
    EXPECT_NE(comments(5, 1), comments(6, 1));

    // Puts a single topic for board 3 into the store of the first account; its size of 1 is what
    // the last check looks for.
    stub->setFallback(page(1, topics(1, 1)));
    auto first = make<QuizlistModel>(listener);
    first->boardId = 3;
    first->getData_FirstPage_WithRowsPerPage(10);
    settle();
    signIn("wang", "tok2");
    EXPECT_NE(boards, make<BoardlistModel>(listener)->getCacheKey());
    EXPECT_NE(board3, topicsOf(3, std::nullopt, std::nullopt));
    auto second = make<QuizlistModel>(listener);
    second->boardId = 3;
    // Reads the store without asking the server, for the same board id but as "wang", so a row
    // here would have come from the other account.
    second->loadCache();
    EXPECT_TRUE(second->resultArray.empty());
    // Going back to the first account must find its row again: signing in as someone else has
    // hidden the stored page, not removed it.
    signIn("li", "tok");
    auto again = make<QuizlistModel>(listener);
    again->boardId = 3;
    again->loadCache();
    EXPECT_EQ(again->resultArray.size(), 1u);
}

struct Spacing {
    double width;
    const char* version;
    double expected;
};

class SpacingRule : public QAFixture, public ::testing::WithParamInterface<Spacing> {};

TEST_P(SpacingRule, KeepsThreeUnlessAWideScreenFromNineOn) {
    // The device is shared, so width and version must be set before the label gets its spacing.
    // Height and scale are the same in all rows, leaving these two as the only things that vary.
    pf::Device::current().setScreen(GetParam().width, 736, 3);
    pf::Device::current().setSystemVersion(GetParam().version);
    pf::ui::RichTextLabel label;
    // The 15 passed in does not come out as the label's spacing: every row expects 3 or 7.
    RichTextLineSpacing::setLineSpacing(label, 15);
    EXPECT_EQ(label.lineSpacing(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(, SpacingRule,
                         ::testing::Values(Spacing{320, "8.4", 3}, Spacing{320, "9.0", 3}, Spacing{320, "10.0", 3},
                                           Spacing{375, "8.4", 3}, Spacing{375, "9.0", 3}, Spacing{375, "10.0", 3},
                                           Spacing{414, "8.4", 3}, Spacing{414, "9.0", 7},
                                           Spacing{414, "10.0", 7}));

}  // namespace
