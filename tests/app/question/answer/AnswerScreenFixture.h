#pragma once
// The exercise screens in a window on the manual clock, over the stub server: project 37 on
// "http://server", the learner "li" signed in, the sample questions served by their ids, and a
// navigation stack with a host screen to push the answering screen onto as the course page does.
#include <memory>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/question/QuestionSamples.h"
#include "tests/app/screen/ScreenFixture.h"

namespace answer_test {

using pf::Value;
using pf::net::StubAnswer;

class AnswerScreenFixture : public tc::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        QuestionDataCenterManager::resetForTests();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        pf::UserDefaults::standard().set("lastLoginAccount", Value("li"));
        ZAVIRO::setAccessToken(std::string("tok"), std::string("r"), std::string("0"), std::string("7200"), std::string("1"));
        pf::net::Reachability::shared().setStatusForTests(2);
        host = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(host);
        window->setRootViewController(navigation);
        settle();
    }
    void TearDown() override {
        screen.reset();
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        QuestionDataCenterManager::resetForTests();
        ScreenFixture::TearDown();
    }
    static void settle(double seconds = 0.5) { pf::RunLoop::main().advance(seconds); }
    static std::string path(const std::string& tail) { return "/v1/37/101/exercise/" + tail; }

    // The questions of the ids, the sample question of `like` under each id that is no sample.
    void serveQuestions(const std::vector<std::int64_t>& ids, std::int64_t like = 9006) {
        stub->on("POST", path("questionlist"), questionsAnswer(ids, like));
    }
    static StubAnswer questionsAnswer(const std::vector<std::int64_t>& ids, std::int64_t like = 9006) {
        pf::ValueList list;
        for (auto id : ids) {
            Value question = tc::test::sampleQuestionJson(id);
            if (question.isNull()) {
                question = tc::test::sampleQuestionJson(like);
                question.set("Id", id);
            }
            list.push_back(question);
        }
        return StubAnswer::envelope(Value(std::move(list)));
    }

    // The hand-over of a start: parts of ids, serial id "S1", unit 5101 of course 101.
    static ExerciseStartData::AnswerInfo info(const std::vector<std::vector<std::int64_t>>& parts, std::int64_t mode = 4,
                                              const std::string& summary = "") {
        pf::ValueList paper;
        int n = 0;
        for (const auto& ids : parts) {
            pf::ValueList list(ids.begin(), ids.end());
            paper.push_back(Value::object({{"Title", "<b>第" + std::to_string(++n) + "部分</b>"}, {"QuestionIds", Value(list)}}));
        }
        auto data = pf::fw::fromJson<ExerciseStartData>(Value::object({{"SerialId", "S1"}, {"PaperPart", Value(paper)}}));
        data->courseId = 101;
        data->catalogId = 7;
        data->unitResourceId = 5101;
        data->exerciseType = mode;
        data->Summary = summary;
        data->exerciseTitle = "样例练习";
        return data->getAnswerInfo();
    }

    std::shared_ptr<AnswerViewController> open(const ExerciseStartData::AnswerInfo& entry) {
        screen = AnswerViewController::create();
        screen->setEntryParameters(entry);
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }

    // A finger on the option's text of the shown page, as the page's script reports it.
    void tapOption(int k) {
        auto web = screen->questionScrollView->cellAt(k)->textView(0);
        for (const char* url : {"thweb:::touch:::start:::20:::10", "thweb:::touch:::end:::NO"}) {
            web->simulateNavigation(url);
            pf::RunLoop::main().runUntilIdle();
        }
        settle(0.1);
    }
    bool shows(const std::string& text) const { return !pf::ui::findViewsByText(*window, text).empty(); }
    void tapText(const std::string& text) {
        auto found = pf::ui::findViewsByText(*window, text);
        ASSERT_FALSE(found.empty()) << text;
        pf::ui::tap(*found.back());
        settle();
    }
    static std::shared_ptr<pf::ui::ShownAlert> alert() { return pf::ui::AlertCenter::shared().top(); }
    static void press(const std::string& title) {
        pf::ui::AlertCenter::shared().pressButton(title);
        settle();
    }

    std::shared_ptr<pf::ui::ViewController> host;
    std::shared_ptr<pf::ui::NavigationController> navigation;
    std::shared_ptr<AnswerViewController> screen;
};

}  // namespace answer_test
