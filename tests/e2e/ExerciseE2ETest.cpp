// End to end: an exercise of the sample course against the devserver's exercise area, signed in
// as the sample learners through the account service: its status, its start, its questions in
// batches shown on question pages, the answers saved, the finish and the best result; and an
// in-video question fetched, answered and kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/account/ZAVIRO.h"
#include "app/player/question/GetVideoQuestionModel.h"
#include "app/player/question/SaveVideoAnswerModel.h"
#include "app/question/exercise/BestResultModel.h"
#include "app/question/exercise/ExerciseFinishModel.h"
#include "app/question/exercise/ExerciseStartModel.h"
#include "app/question/exercise/GetExerciseStatusModel.h"
#include "app/question/exercise/GetQuestionModel.h"
#include "app/question/exercise/SaveAnswerModel.h"
#include "app/question/model/QLQuestionModel.h"
#include "app/question/view/QLQuestionScrollView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Window.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

using pf::Value;
using pf::fw::MessageState;

// The tests here work on the request models directly and judge them by two things: the data a
// model holds after its answer and the state that a shared observer noted for the response class.
// A helper builds a model, fills in its fields and passes it to send, which waits until the
// observer has counted enough finished answers. A refused request also counts as finished, so the
// tests look at the noted state wherever success or refusal matters. The serial id from a start
// links the saves and the finish of one attempt. For the pages, a question goes through the shared
// question engine into a scroll view whose loaded HTML is searched.
constexpr std::int64_t kExerciseCourse = 101;

// The last state each answer class reached.
class Outcomes : public pf::fw::Responder {
public:
    // One handler takes the messages of every model made by the fixture and files them under the
    // name of the response class. That name is what the tests use to look up a result, for example
    // "SaveAnswerRespone".
    Outcomes() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) {
            auto& routine = static_cast<ApiRoutine&>(m);
            // Earlier states of a routine are passed over; counting them would let send return
            // before the answer is in.
            if (!routine.isFinished()) return;
            ++finished[routine.resClassName.str()];
            last[routine.resClassName.str()] = routine.state();
            codes[routine.resClassName.str()] = routine.errorMsgCode;
        });
    }
    // Only grows during a test, so send compares it with a target and not with a fixed number. The
    // two maps below keep just the latest answer of a class and are overwritten by the next one.
    std::map<std::string, int> finished;
    std::map<std::string, MessageState> last;
    std::map<std::string, int> codes;
};

// The page needs a delegate, but pageShows polls the HTML itself, so the finish call has nothing
// to do.
class PageHost : public QLQuestionScrollViewDelegate {
public:
    void allCellViewsDidFinishLoad() override {}
};

class ExerciseE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
    }
    // The loop runs once more after the root is cleared, so that released views finish their work
    // before the base class ends the world.
    void TearDown() override {
        window->setRootViewController(nullptr);
        pf::RunLoop::main().runFor(0.1);
        LoopbackWorld::TearDown();
    }
    // Each model reports to the same observer, which is why results are told apart by response
    // class and not by model.
    template <class M>
    std::shared_ptr<M> model() {
        return pf::fw::Model::modelWithObserver<M>(outcomes);
    }
    // Sends and waits for `count` more finished answers of the model's class.
    template <class M>
    bool send(M& m, int count = 1) {
        // The name has to be the one the observer files under, since both sides use it as the key.
        const std::string name = m.entityClassLevel1.str();
        // Taken before the request goes out, so an answer that comes at once still counts. With 3
        // answers already finished and a count of 2, the wait ends at 5.
        const int target = outcomes->finished[name] + count;
        m.firstPage();
        // True means finished, not succeeded: a refusal by the server gives true as well.
        return waitFor([&] { return outcomes->finished[name] >= target; });
    }
    // Asks afresh at each call, so the tests can follow one unit through its states. The check
    // inside is EXPECT, because ASSERT can't be used in a function that returns a value.
    std::shared_ptr<GetExerciseStatusModel> status(std::int64_t unit) {
        auto m = model<GetExerciseStatusModel>();
        m->courseId = kExerciseCourse;
        m->unitResourceId = unit;
        m->exerciseType = 3;
        EXPECT_TRUE(send(*m));
        return m;
    }
    // Also the way to find out whether an attempt is open: the returned SerialId stays the same
    // while it is and changes after a finish.
    std::shared_ptr<ExerciseStartModel> start(std::int64_t unit, bool starting) {
        auto m = model<ExerciseStartModel>();
        m->courseId = kExerciseCourse;
        m->unitResourceId = unit;
        m->exerciseType = 3;
        m->isStart = starting ? 1 : 0;
        EXPECT_TRUE(send(*m));
        return m;
    }
    // The answers are keyed by question id, each a list of the answer text and a number. A refused
    // save passes the check inside, so callers read the outcome for "SaveAnswerRespone".
    std::shared_ptr<SaveAnswerModel> saveAnswers(const std::string& serial, pf::ValueObject answers) {
        auto m = model<SaveAnswerModel>();
        m->courseId = kExerciseCourse;
        m->serialId = serial;
        m->costSeconds = 20;
        m->answers = std::move(answers);
        EXPECT_TRUE(send(*m));
        return m;
    }
    // Ends the attempt named by the serial id. As with saving, a refusal shows only in the noted
    // outcome, not in the check here.
    std::shared_ptr<ExerciseFinishModel> finish(std::int64_t unit, const std::string& serial) {
        auto m = model<ExerciseFinishModel>();
        m->courseId = kExerciseCourse;
        m->unitResourceId = unit;
        m->serialId = serial;
        EXPECT_TRUE(send(*m));
        return m;
    }
    std::shared_ptr<BestResultModel> best(std::int64_t unit) {
        auto m = model<BestResultModel>();
        m->courseId = kExerciseCourse;
        m->unitResourceId = unit;
        m->exerciseType = 3;
        EXPECT_TRUE(send(*m));
        return m;
    }
    // Whether the question, on a page in answering mode as the answering screen shows it, comes to
    // show the text in its page.
    bool pageShows(const std::shared_ptr<CQuestion>& question, const std::string& text) {
        // The engine is one shared instance, so each call replaces the question and the mode of
        // the call before. The question is loaded and the mode set before the display data is
        // handed to the page.
        auto& engine = QLQuestionModel::shareInstance();
        engine.loadQuestionData_UserArray(question, nullptr);
        engine.setQuestionDisplayMode(4);
        auto page = QLQuestionScrollView::initWithFrame_Controller(pf::ui::Rect(0, 64, 320, 504), pageHost);
        window->addSubview(page);
        page->loadDisplayData_withInit(engine.questionDisplayData, true);
        // The HTML arrives some time after the load, hence the polling. Every text view of every
        // cell is searched, and a null text view marks the end of a cell's list, so the text may
        // stand in the question or in an option.
        const bool shown = waitFor([&] {
            for (const auto& cell : page->cells())
                for (std::size_t i = 0; cell->textView(i); ++i)
                    if (cell->textView(i)->loadedHTML().find(text) != std::string::npos) return true;
            return false;
        });
        // The page is taken off the window after the search, so a later call doesn't pile its page
        // on top of this one.
        page->removeFromSuperview();
        return shown;
    }

    // GoogleTest builds a new fixture for each test, so the counts start from zero every time.
    std::shared_ptr<Outcomes> outcomes = std::make_shared<Outcomes>();
    std::shared_ptr<PageHost> pageHost = std::make_shared<PageHost>();
    std::shared_ptr<pf::ui::Window> window;
};

TEST_F(ExerciseE2E, TheSampleExercisesStartNotStartedInProgressAndFinished) {
    signInAs("learner", "pw");
    // Unit and expected status: 0 for not started, 1 for in progress, 2 for finished.
    const std::pair<std::int64_t, std::int64_t> cases[] = {{5101, 0}, {5102, 1}, {5103, 2}};
    for (const auto& [unit, expected] : cases) {
        auto m = status(unit);
        ASSERT_TRUE(m->exerciseStatusData) << unit;
        EXPECT_EQ(m->exerciseStatusData->Status, expected) << unit;
        EXPECT_EQ(m->exerciseStatusData->unitResourceId, unit);
    }
    auto unknown = model<GetExerciseStatusModel>();
    unknown->courseId = kExerciseCourse;
    unknown->unitResourceId = 9999;
    // The request for an unknown unit does finish, so send gives true; only the noted state tells
    // that it failed.
    ASSERT_TRUE(send(*unknown));
    EXPECT_EQ(outcomes->last["ExerciseStatusRespone"], MessageState::Failed);
}

TEST_F(ExerciseE2E, AnAttemptIsStartedAnsweredFinishedAndItsBestResultKept) {
    signInAs("learner", "pw");
    auto started = start(5101, true);
    ASSERT_TRUE(started->exerciseStartData);
    // A reference into the data of started, which has to stay alive to the end of the test. The
    // later start calls build models of their own and leave this one as it is.
    const auto& paper = *started->exerciseStartData;
    ASSERT_TRUE(paper.SerialId);
    EXPECT_NE(paper.Summary.value_or("").find("练习说明"), std::string::npos);
    EXPECT_EQ(paper.getQuestionIdArr(), (std::vector<std::string>{"9001", "9006", "9002", "9003", "9007"}));
    EXPECT_EQ(paper.getQuestionCardArray().size(), 2u);
    // The second start makes no new attempt, so answers saved under the first serial id still
    // belong to the open one.
    EXPECT_EQ(start(5101, true)->exerciseStartData->SerialId, paper.SerialId) << "an open attempt continues";
    EXPECT_EQ(status(5101)->exerciseStatusData->Status, 1);

    auto questions = model<GetQuestionModel>();
    questions->courseId = kExerciseCourse;
    // The questions are asked for by the ids of the paper, and the first one that comes back is
    // then shown on a page.
    questions->qIds = paper.getQuestionIdArr();
    ASSERT_TRUE(send(*questions));
    ASSERT_EQ(questions->questionsDataArray.size(), 5u);
    EXPECT_TRUE(pageShows(questions->questionsDataArray.front(), "电气火灾"));

    pf::ValueObject answers;
    answers.set("9001", Value::list({"B", 1}));
    answers.set("9006", Value::list({"对", 2}));
    answers.set("9002", Value::list({"ABD", 1}));
    saveAnswers(*paper.SerialId, answers);
    EXPECT_EQ(outcomes->last["SaveAnswerRespone"], MessageState::Succeeded);
    // Read back through a new status request, so the 3 comes from what the server stored and not
    // from the model that sent the answers.
    EXPECT_EQ(status(5101)->exerciseStatusData->DoneCount, 3);

    auto finished = finish(5101, *paper.SerialId);
    ASSERT_TRUE(finished->exerciseFinishData);
    // The paper has 5 questions, 3 were answered and 2 of those are right. The two left open count
    // in the total but not in the done ones.
    EXPECT_EQ(finished->exerciseFinishData->TotalCount, 5);
    EXPECT_EQ(finished->exerciseFinishData->DoneCount, 3);
    EXPECT_EQ(finished->exerciseFinishData->CorrectCount, 2);
    ASSERT_TRUE(finished->getBestScore());
    EXPECT_EQ(finished->getBestScore()->CorrectCount, 2);
    EXPECT_EQ(status(5101)->exerciseStatusData->Status, 2);

    // The best result is fetched by a separate request and has to agree with what the finish
    // returned.
    auto bestResult = best(5101);
    ASSERT_TRUE(bestResult->bestResultData);
    EXPECT_EQ(bestResult->bestResultData->CorrectCount, 2);
    EXPECT_EQ(bestResult->bestResultData->TotalCount, 5);

    // The same answers and serial id were accepted before; the only change since is the finish.
    saveAnswers(*paper.SerialId, answers);
    EXPECT_EQ(outcomes->last["SaveAnswerRespone"], MessageState::Failed) << "a finished attempt takes no answers";
    EXPECT_NE(start(5101, true)->exerciseStartData->SerialId, paper.SerialId) << "a new attempt after the finish";
}

TEST_F(ExerciseE2E, ALongPaperComesInBatchesTheServerWouldRefuseWhole) {
    signInAs("learner", "pw");
    auto started = start(5104, true);
    ASSERT_TRUE(started->exerciseStartData);
    const auto ids = started->exerciseStartData->getQuestionIdArr();
    ASSERT_EQ(ids.size(), 120u);
    auto questions = model<GetQuestionModel>();
    questions->courseId = kExerciseCourse;
    questions->qIds = ids;
    // The 120 ids are answered in two parts. With the default count of 1 the wait would end after
    // the first, and the array would still be short of questions.
    ASSERT_TRUE(send(*questions, 2));
    EXPECT_EQ(outcomes->last["GetQuestionRespone"], MessageState::Succeeded);
    ASSERT_EQ(questions->questionsDataArray.size(), 120u);
    // A second model that is given the ids alone and sends nothing: all 120 have to come from the
    // cache, so both parts must have been stored.
    auto cached = model<GetQuestionModel>();
    cached->qIds = ids;
    cached->loadCache();
    EXPECT_EQ(cached->questionsDataArray.size(), 120u);
    // Looked up by id, so the check doesn't depend on where the question stands in the array; the
    // iterator is compared with the end before it is used.
    const auto last = std::find_if(questions->questionsDataArray.begin(), questions->questionsDataArray.end(),
                                   [](const auto& q) { return q->questionId == 20113; });
    ASSERT_NE(last, questions->questionsDataArray.end());
    EXPECT_TRUE(pageShows(*last, "电气火灾"));
}

TEST_F(ExerciseE2E, AnotherLearnersSerialIdTakesNoAnswers) {
    signInAs("learner", "pw");
    // A copy of the text, since the model it comes from is gone at the end of this line. It has to
    // be taken before the second sign-in, while the first learner's attempt is being started.
    const auto serial = start(5101, true)->exerciseStartData->SerialId.value_or("");
    signInAs("张三", "密码 with spaces & symbols=+/");
    pf::ValueObject answers;
    answers.set("9001", Value::list({"B", 1}));
    saveAnswers(serial, answers);
    EXPECT_EQ(outcomes->last["SaveAnswerRespone"], MessageState::Failed);
    // The code is checked beside the state, so a failure for another reason wouldn't pass for this
    // refusal.
    EXPECT_EQ(outcomes->codes["SaveAnswerRespone"], 3);
    finish(5101, serial);
    EXPECT_EQ(outcomes->last["ExerciseFinishRespone"], MessageState::Failed);
    // Status belongs to the learner: the same unit is in progress for the first one and still 0
    // here, so the refused save and finish left no trace.
    EXPECT_EQ(status(5101)->exerciseStatusData->Status, 0) << "the other learner has not started";
}

TEST_F(ExerciseE2E, AnInVideoQuestionIsFetchedAnsweredAndKept) {
    signInAs("learner", "pw");
    auto question = model<GetVideoQuestionModel>();
    question->courseId = kExerciseCourse;
    // This model takes the id as text and keeps a single question, where the exercise model takes
    // a list and fills an array.
    question->qIds = "9002";
    ASSERT_TRUE(send(*question));
    ASSERT_TRUE(question->question);
    EXPECT_EQ(question->question->questionId, 9002);

    // Both calls send the same serial id with a different question, which is what lets the second
    // result hold the first answer too.
    auto answer = [&](const char* id, std::vector<std::string> texts) {
        auto m = model<SaveVideoAnswerModel>();
        m->courseId = kExerciseCourse;
        m->serialId = "V-101-1";
        m->questionId = id;
        m->costSeconds = 9;
        m->answers = std::move(texts);
        EXPECT_TRUE(send(*m));
        return m;
    };
    auto first = answer("9002", {"ABD"});
    ASSERT_TRUE(first->saveAnswerData);
    EXPECT_EQ(first->saveAnswerData->QuestionId, 9002);
    auto second = answer("9001", {"B"});
    // The array holds both answers kept so far, while saveAnswerData is the one for the question
    // just sent.
    ASSERT_EQ(second->saveAnswerDataArr.size(), 2u) << "both answers are kept under the serial id";
    EXPECT_EQ(second->saveAnswerData->QuestionId, 9001);

    auto missing = model<GetVideoQuestionModel>();
    missing->courseId = kExerciseCourse;
    missing->qIds = "123456";
    // An unknown question id is also a finished answer, so the refusal is read from the noted
    // state.
    ASSERT_TRUE(send(*missing));
    EXPECT_EQ(outcomes->last["GetVideoQuestionRespone"], MessageState::Failed);
}

}  // namespace
