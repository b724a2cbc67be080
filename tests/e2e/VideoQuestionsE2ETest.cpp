// End to end: the in-video question panel against the devserver, signed in as the sample learner:
// the sample video's record names the question point, the panel fetches its first question, the
// learner taps the right option, and the server keeps the answer under the video's serial id.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/account/ZAVIRO.h"
#include "app/player/model/GetVideoUrlModel.h"
#include "app/player/question/SaveVideoAnswerModel.h"
#include "app/player/quiz/QuizView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"
#include "tests/support/world/LoopbackWorld.h"

namespace {

constexpr std::int64_t kVideoQuestionsCourse = 101;

// Latches the end of a routine: once a finished message has come, done stays true whatever
// messages follow, so a wait can poll it.
class Finished : public pf::fw::Responder {
public:
    Finished() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { done = done || m.isFinished(); });
    }
    bool done = false;
};

class VideoQuestionsE2E : public tc::test::LoopbackWorld {
protected:
    void SetUp() override {
        LoopbackWorld::SetUp();
        ZAVIRO::registerAppID("10001", "dev-client-secret", false);
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
        signInAs("learner", "pw");
    }
    // The panel goes before the window it sits in, and the loop then turns for a moment so that
    // work already queued runs while the base world still stands. The panel is null when a test
    // stops before making it.
    void TearDown() override {
        if (panel) panel->unloadData();
        panel.reset();
        window.reset();
        pf::RunLoop::main().runFor(0.1);
        LoopbackWorld::TearDown();
    }
    // The serial id and the first point's question ids of the sample video.
    std::pair<std::string, std::vector<std::string>> samplePoint() {
        auto heard = std::make_shared<Finished>();
        auto address = pf::fw::Model::modelWithObserver<GetVideoUrlModel>(heard);
        address->videoId = 5001;
        address->courseId = kVideoQuestionsCourse;
        address->firstPage();
        // EXPECT rather than ASSERT, since ASSERT's bare return does not compile in a function
        // with a result. If the wait runs out and no data came, the empty pair below makes the
        // test stop at its check of the serial.
        EXPECT_TRUE(waitFor([&] { return heard->done; }));
        std::vector<std::string> ids;
        if (!address->videoData || !address->videoData->Questions || address->videoData->Questions->empty()) return {};
        const pf::Value point = address->videoData->Questions->front().toJson();
        for (const pf::Value& id : *point.get("QuestionIds")->listValue()) ids.push_back(id.toText());
        return {address->videoData->SerialId.value_or(""), ids};
    }
    // What the server keeps under a serial id, as its answer to one more save lists it.
    std::vector<std::int64_t> kept(const std::string& serial) {
        // Asking is itself a save: it sends an answer to question 9006, so a look for 9001 cannot
        // be satisfied by the probe's own entry.
        auto heard = std::make_shared<Finished>();
        auto save = pf::fw::Model::modelWithObserver<SaveVideoAnswerModel>(heard);
        save->courseId = kVideoQuestionsCourse;
        save->serialId = serial;
        save->questionId = "9006";
        save->costSeconds = 10;
        save->answers = {"错"};
        save->firstPage();
        EXPECT_TRUE(waitFor([&] { return heard->done; }));
        std::vector<std::int64_t> ids;
        // An entry that is no SaveAnswerData is skipped; one without an id counts as 0, which
        // matches no question looked for.
        for (const auto& entry : save->saveAnswerDataArr)
            if (auto record = entry.as<SaveAnswerData>()) ids.push_back(record->QuestionId.value_or(0));
        return ids;
    }

    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<QuizView> panel;
};

TEST_F(VideoQuestionsE2E, ThePanelFetchesAQuestionAndTheServerKeepsTheAnswer) {
    const auto [serial, ids] = samplePoint();
    ASSERT_EQ(serial, "VQ-5001");
    ASSERT_EQ(ids, (std::vector<std::string>{"9001", "9006", "9002"}));

    panel = QuizView::initWithFrame(window->bounds());
    panel->setCourseId(kVideoQuestionsCourse);
    panel->setSerialId(serial);
    window->addSubview(panel);
    panel->setQuestionIdArr_answersArr_questionMode(ids, {}, 1);
    panel->showQuestionAtIndex(0);
    ASSERT_TRUE(waitFor([&] { return panel->questionIndexLabel->text() == "1 单选题"; }));
    // The label alone is not enough to go on: the option's cell must exist and be visible before
    // it can be tapped.
    ASSERT_TRUE(waitFor([&] { return panel->questionScrollView->cellAt(2) && !panel->questionScrollView->cellAt(2)->hidden(); }));

    bool committed = false;
    // The flag only ever goes from false to true, so an event after CommitAnswer cannot clear it.
    pf::NotificationCenter::defaultCenter().addObserver(this, QuizView::kNotification, nullptr, [&](const pf::Notification& n) {
        committed = committed || n.userInfo.get("Event")->textOr() == "CommitAnswer";
    });
    auto option = panel->questionScrollView->cellAt(2);  // B, the right one
    // The point is in the cell's own coordinates and the tap takes the window's, hence the
    // conversion.
    pf::ui::tapAt(*window, option->convertPointTo({50, 19}, window.get()));
    auto save = panel->saveVideoAnswerModel;
    // The save finishes some time after the tap, so its record is waited for before its fields are
    // read.
    ASSERT_TRUE(waitFor([&] { return save->saveAnswerData != nullptr; }));
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_TRUE(committed);
    EXPECT_EQ(save->saveAnswerData->QuestionId, 9001);
    EXPECT_EQ(panel->userAnswerDic.at("9001"), (pf::ValueList{"B", 1}));
    EXPECT_TRUE(panel->continueButton->enabled());

    const auto underSerial = kept(serial);
    EXPECT_NE(std::find(underSerial.begin(), underSerial.end(), 9001), underSerial.end());
    // The same probe under another serial must not list 9001, which shows that answers are kept by
    // serial and not by question alone.
    const auto elsewhere = kept("VQ-5002");
    EXPECT_EQ(std::find(elsewhere.begin(), elsewhere.end(), 9001), elsewhere.end());
}

}  // namespace
