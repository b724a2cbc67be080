/*
 * Gives the exam tests a repeatable setting and the helpers to drive it. Sample questions are
 * parsed once and looked up by id, both as decoded questions and as server answers. A test
 * registers its answers with serve(), builds a paper with attempt() and passes it to open(), which
 * fills the exam screen and pushes it. kept() reaches the same stored progress from outside the
 * screen, which works because attempt(), open() and kept() agree on exam 88 and on the paper
 * number. Reachability and the server time are shared by the whole process, so they are set for
 * each test and reset after it.
 */
#pragma once
// The exam screens in a window on the manual clock, over the stub server: project 37 on
// "http://server", the learner "li" signed in, the device clock fixed, a server time already
// fetched in this launch, the sample exam questions of devserver/data/exams.json served by their
// ids, and a navigation stack with a host screen to push onto as the task list does.
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/exam/view/ExamOnlineInfoViewController.h"
#include "app/exam/view/screen/ExamViewController.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/timeInfo.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/TestEnv.h"

namespace exam_test {

using pf::Value;
using pf::net::StubAnswer;

// Seconds, used for both the device clock and the server time so that the two agree at the start
// of a test. dateText(kNow) gives "/Date(1700000000000)/".
constexpr double kNow = 1'700'000'000;

// "/Date(<milliseconds>)/" of a second.
inline std::string dateText(double seconds) { return "/Date(" + std::to_string(static_cast<long long>(seconds * 1000)) + ")/"; }

// The lambda runs on the first call alone, and later calls return the same parsed list. The file
// must exist and have a "Questions" entry, as both are used without a check.
inline const pf::Value& sampleQuestions() {
    static const pf::Value questions = [] {
        std::ifstream in(tc::test::sourceDir() / "devserver" / "data" / "exams.json");
        std::stringstream text;
        text << in.rdbuf();
        return *pf::parseJson(text.str())->get("Questions");
    }();
    return questions;
}

// An id that is not in the sample file gives an empty Value and no error, so a mistyped id shows
// up later, as an empty question.
inline pf::Value sampleQuestion(std::int64_t id) {
    for (const auto& question : *sampleQuestions().listValue())
        if (question.get("Id")->toInt() == id) return question;
    return {};
}

inline std::shared_ptr<CQuestion> sampleExamQuestion(std::int64_t id) {
    const pf::Value json = sampleQuestion(id);
    return CQuestion::objectWithDictionary_isExam(&json);
}

class ExamFixture : public tc::test::ScreenFixture {
protected:
    // The base SetUp comes first because the window used below belongs to it. The server time is
    // reset and taken last, after the run loop has turned, so a test starts from kNow and not from
    // a time picked up while the window settled.
    void SetUp() override {
        ScreenFixture::SetUp();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        pf::UserDefaults::standard().set("lastLoginAccount", Value("li"));
        ZAVIRO::setAccessToken(std::string("tok"), std::string("r"), std::string("0"), std::string("7200"), std::string("1"));
        reachable(true);
        pf::WallClock::set(kNow);
        host = pf::ui::make<pf::ui::ViewController>();
        navigation = pf::ui::make<pf::ui::NavigationController>(host);
        window->setRootViewController(navigation);
        settle();
        timeInfo::resetForTests();
        timeInfo::sharedInstance()->takeServerTime(pf::Date{kNow});
    }
    // The screen is released while the base fixture is still up. The reachability override and the
    // server time would otherwise carry over into the next test in the process.
    void TearDown() override {
        screen.reset();
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        timeInfo::resetForTests();
        ScreenFixture::TearDown();
    }
    // Moves the manual clock, so timers and animations due within the given seconds run without
    // real waiting.
    static void settle(double seconds = 0.5) { pf::RunLoop::main().advance(seconds); }
    static void reachable(bool on) { pf::net::Reachability::shared().setStatusForTests(on ? 2 : 0); }
    // The 37 has to match the project id set in SetUp, or the stub's rules will not match the
    // requests.
    static std::string path(const std::string& action) { return "/v1/37/exam/" + action; }
    // A queue array that was never created counts as empty.
    static std::size_t queued() {
        auto queue = OfflineDataManage::sharedInstance();
        return queue->offlineDataArray ? queue->offlineDataArray->size() : 0;
    }

    // The answer of a POST to the path from now on (the stub takes the first rule that matches).
    void serve(const std::string& path, StubAnswer answer) {
        // A second answer for a path replaces the first in the map. Just adding a stub rule would
        // leave the older one in front, so the rules are cleared and rebuilt from the map. Rules a
        // test put on the stub directly are lost with them.
        answers_.insert_or_assign(path, std::move(answer));
        stub->clearRules();
        for (const auto& [at, given] : answers_) stub->on("POST", at, given);
    }
    // Answers with these questions in this order, whatever ids the request asks for.
    void serveQuestions(const std::vector<std::int64_t>& ids) {
        pf::ValueList list;
        for (auto id : ids) list.push_back(sampleQuestion(id));
        serve(path("getquestions"), StubAnswer::envelope(Value(std::move(list))));
    }
    void serveUploadsAndEnd(const Value& result) {
        serve(path("saveanswers"), StubAnswer::envelope(Value::list({})));
        serve(path("end"), StubAnswer::envelope(result));
    }

    // An attempt of exam 88 on paper `paper`, begun `ago` seconds before now by the server.
    static double serverNow() { return std::floor(timeInfo::sharedInstance()->serverRealTime().seconds); }
    // Each inner list becomes one part titled by its position, with bold tags around the title.
    // With the defaults, 600 seconds of the 3600 that open() allows are already used, which leaves
    // 3000.
    static std::shared_ptr<ExamStartData> attempt(const std::vector<std::vector<std::int64_t>>& parts, std::int64_t paper = 9001,
                                                  double ago = 600, const std::string& summary = "") {
        pf::ValueList paperParts;
        int n = 0;
        for (const auto& ids : parts) {
            pf::ValueList list(ids.begin(), ids.end());
            paperParts.push_back(Value::object({{"Title", "<b>第" + std::to_string(++n) + "部分</b>"}, {"QuestionIds", Value(list)}}));
        }
        auto data = pf::fw::fromJson<ExamStartData>(Value::object({{"PaperId", paper},
                                                                    {"Title", "安全考试"},
                                                                    {"Summary", summary},
                                                                    {"BeginTime", dateText(serverNow() - ago)},
                                                                    {"TotalScore", 100},
                                                                    {"PaperPart", Value(paperParts)}}));
        // The id is not among the JSON fields above, so it is set by hand. It must stay "88" to
        // share its storage keys with kept().
        data->examId = std::string("88");
        return data;
    }
    // Turns the attempt back into JSON, so the answer of the start request describes the same
    // paper the test built.
    static Value startAnswer(const std::shared_ptr<ExamStartData>& data) { return data->toJson(); }

    // The exam screen as the information screen opens it: `limit` seconds allowed, the window
    // closing `closesIn` seconds from now.
    std::shared_ptr<ExamViewController> open(const std::shared_ptr<ExamStartData>& data, bool isNew = true, double limit = 3600,
                                             double closesIn = 86400) {
        // The screen takes its state through fields, and all of them are filled before the push
        // brings it up.
        screen = ExamViewController::create();
        auto info = data->getExamInfo();
        screen->exam_id = info["examId"].value()->toText();
        screen->parperId = data->PaperId;
        screen->beginTime = data->BeginTime;
        screen->questionIdArr = data->getExamIdArr();
        screen->examInfo = data->Summary.value_or("");
        screen->questionCardArr = data->getExamCardArray();
        screen->limitSeconds = limit;
        screen->endTime = dateText(serverNow() + closesIn);
        // Clearing has to follow the ids, which choose the stored keys, and the card, whose
        // statuses and marks it resets. It comes before the push so that a new attempt does not
        // start from old progress. With isNew false the stored progress stays and is resumed.
        if (isNew) screen->cleanUserExamData();
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Pass the paper given to attempt() when it is not 9001, or the store looks under other keys.
    ExamAnswerStore kept(std::int64_t paper = 9001) const { return ExamAnswerStore(std::string("88"), paper); }

    // A finger on the option's text of the shown page, as the page's script reports it.
    void tapOption(int k) {
        auto web = screen->questionScrollView->cellAt(k)->textView(0);
        // The run loop goes idle after each message, so the start of the touch is handled before
        // its end arrives.
        for (const char* url : {"thweb:::touch:::start:::20:::10", "thweb:::touch:::end:::NO"}) {
            web->simulateNavigation(url);
            pf::RunLoop::main().runUntilIdle();
        }
        settle(0.1);
    }
    bool shows(const std::string& text) const { return !pf::ui::findViewsByText(*window, text).empty(); }
    static std::shared_ptr<pf::ui::ShownAlert> alert() { return pf::ui::AlertCenter::shared().top(); }
    // Settles after the press, so what the button sets off has run when the test goes on.
    static void press(const std::string& title) {
        pf::ui::AlertCenter::shared().pressButton(title);
        settle();
    }
    // Gives 0 for a question without a status and -1 for an id that is not on the card, so the two
    // can be told apart.
    std::int64_t cardStatus(const std::string& id) const {
        for (const auto& part : screen->questionCardArr)
            for (const auto& element : *part->QuestionIds)
                if (auto entry = element.as<CQuestionCard>(); entry->sub_id == id) return entry->status.value_or(0);
        return -1;
    }

    std::shared_ptr<pf::ui::ViewController> host;
    std::shared_ptr<pf::ui::NavigationController> navigation;
    // Null until open() is called. Tests that reach the exam through the information screen take
    // the controller from the navigation stack instead.
    std::shared_ptr<ExamViewController> screen;

private:
    // Remembers what was served for each path so that serve() can rebuild the full set of rules.
    std::map<std::string, StubAnswer> answers_;
};

}  // namespace exam_test
