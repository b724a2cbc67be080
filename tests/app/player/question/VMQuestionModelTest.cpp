// The in-video question model where it differs from the exercise model: a single answer that
// counts only once right or at the attempt limit, the set that needs every choice, the light page
// and its answer block orders, the answer list and the events under "modelEvent".
#include <gtest/gtest.h>

#include "app/player/question/VMQuestionModel.h"
#include "app/question/model/QLQuestionModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/app/question/QuestionSamples.h"
#include "tests/support/world/TestWorld.h"

namespace {

using pf::Value;
using Names = std::vector<std::string>;

// The tests play the part of the pager around the one shared model. show() loads a sample
// question, sets the display mode and clears the recorded notifications; taps then go in through
// doCellClick(), and the outcome is read from questionDisplayData, from getCurUserAnswerInfo() and
// from the events posted. Since the instance is shared, a test starts with a show() of its own
// before it looks at answers. events() and parameter() read the notification centre's record, so
// they cover what happened since it was last cleared.
class VideoQuestionModel : public tc::test::TestWorld {
protected:
    static VMQuestionModel& model() { return VMQuestionModel::shareInstance(); }

    // Loads the sample, builds it and tags the option cells as the pager would (stem 1000).
    static void show(std::int64_t id, int mode, std::shared_ptr<CAnwers> answer = nullptr) {
        model().loadQuestionData_UserArray(tc::test::sampleQuestion(id), answer);
        // The mode comes after the question is loaded and before the tags, which are written into
        // the display data it has built.
        model().setQuestionDisplayMode(mode);
        int tag = 1001;
        // Numbers the options in order and then skips one number, so that two lists never run
        // together.
        auto tagList = [&](Value& map) {
            pf::ValueList tags;
            for (std::size_t i = 0; i < map.get("option")->size(); ++i) tags.emplace_back(tag++);
            map.set("cellViewTag", std::move(tags));
            ++tag;
        };
        Value& display = model().questionDisplayData;
        // Type 50 is a set: its "option" list holds sub-questions, each with options of its own.
        // With two options each, the first gets 1002 and 1003 and the second 1006 and 1007.
        if (display.get("questionType")->toInt() != 50) tagList(display);
        else
            for (Value& sub : *display.get("option")->listValue()) {
                ++tag;
                tagList(sub);
            }
        // Drops whatever loading and building posted, so a test sees the events of its own steps.
        pf::NotificationCenter::defaultCenter().clearRecorded();
    }
    // Both numbers are texts counted from 1: the sub-question, which is "1" for a plain question,
    // and the option, so "1", "2" means B.
    static pf::ValueList pair(const char* sub, const char* option) { return {sub, option}; }
    static Names events(const char* notification = VMQuestionModel::kEventNotification) {
        Names names;
        for (const auto& note : pf::NotificationCenter::defaultCenter().recorded())
            if (note.name == notification) names.push_back(note.userInfo.get("eventName")->textOr());
        return names;
    }
    // Gives the parameter of the last event with that name, or an empty Value if none was posted.
    // Check events() first where that difference matters.
    static Value parameter(const std::string& name) {
        Value found;
        for (const auto& note : pf::NotificationCenter::defaultCenter().recorded())
            if (note.name == VMQuestionModel::kEventNotification && note.userInfo.get("eventName")->textOr() == name)
                found = *note.userInfo.get("eventParameter1");
        return found;
    }
    static std::string block(int index = 0) { return model().getQuestionDisplayData(index).get("disPlayAnswer")->textOr(); }
};

// The events of a finished question in the order they are posted; the tests compare the order too.
const Names kFinished{"allExplainUpdate", "selectAnswerUpdate", "trueOrFlaseImageUpdate", "updateTime", "updateAnswer"};

TEST_F(VideoQuestionModel, OwnInstanceFontAndNotification) {
    // The two models are of different types, so their addresses are compared as plain pointers.
    EXPECT_NE(static_cast<void*>(&model()), static_cast<void*>(&QLQuestionModel::shareInstance()));
    EXPECT_EQ(model().fontSize, 16);
    EXPECT_EQ(QLQuestionModel::shareInstance().fontSize, 15);
    EXPECT_EQ(model().getHtmlAnswer_text("#fff", "x"), "<font size=4px color=#fff>x</font>");
    show(9001, 1);
    EXPECT_EQ(model().questionData.get("fontSize")->toInt(), 16);
    model().viewControllerUpdateTime();
    EXPECT_EQ(events(), Names{"updateTime"});
    // The exercise model's listeners must hear nothing, although both models use the same event
    // names.
    EXPECT_TRUE(events(QLQuestionModel::kEventNotification).empty());
}

TEST_F(VideoQuestionModel, WrongSingleAnswerWaitsRightOneFinishes) {
    show(9001, 1);  // right answer B
    // A wrong choice is noted as the current selection but finishes nothing: the call returns
    // false and no event goes out, so the learner can try again.
    EXPECT_FALSE(model().doCellClick(pair("1", "1")));
    EXPECT_TRUE(events().empty());
    EXPECT_FALSE(model().isFinishSingleAnswer);
    EXPECT_EQ(model().curAlreadySelectDictionary.get("1")->toText(), Value::list({"1"}).toText());

    EXPECT_TRUE(model().doCellClick(pair("1", "2")));
    EXPECT_EQ(events(), kFinished);
    EXPECT_TRUE(model().isFinishSingleAnswer);
    EXPECT_EQ(parameter("updateAnswer").toText(), Value::list({"B"}).toText());
    // The list holds an answer followed by its verdict, 1 for right and 2 for wrong.
    EXPECT_EQ(model().getCurUserAnswerInfo(), (pf::ValueList{"B", 1}));
    EXPECT_EQ(model().questionDisplayData.get("answerResult")->toInt(), 1);
}

TEST_F(VideoQuestionModel, AttemptLimitFinishesAWrongAnswerWithTheWaitTip) {
    show(9006, 1);  // right answer 错, the second option
    // Marks this tap as the last one allowed, so even a wrong answer finishes the question.
    model().isArriveMaxAnswerCount = true;
    EXPECT_TRUE(model().doCellClick(pair("1", "1")));
    Names expected{"showWaitView"};
    expected.insert(expected.end(), kFinished.begin(), kFinished.end());
    EXPECT_EQ(events(), expected);
    // The list above has already shown that the event was posted, so the false here is its real
    // parameter and not the empty default.
    EXPECT_FALSE(parameter("showWaitView").toBool());
    // Finishing uses the flag up; left set, it would end the next question at its first wrong tap.
    EXPECT_FALSE(model().isArriveMaxAnswerCount);
    EXPECT_EQ(model().getCurUserAnswerInfo(), (pf::ValueList{"对", 2}));
    EXPECT_NE(block().find("您错答为:对"), std::string::npos);
}

TEST_F(VideoQuestionModel, SetFinishesOnlyWithEveryChoice) {
    show(9007, 1);
    model().doCellClick(pair("1", "2"));
    model().doCellClick(pair("2", "1"));
    // The taps may have posted events of their own. Clearing them lets the check below show that
    // finishAnswer() itself stays silent while the third choice is missing.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    const Value before = model().questionDisplayData;
    model().finishAnswer();
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(model().questionDisplayData.toText(), before.toText());

    model().doCellClick(pair("3", "2"));
    model().finishAnswer();
    EXPECT_EQ(events(), kFinished);
    // One pair for each sub-question, in their order, all in one flat list: B right, A wrong, 错
    // right.
    EXPECT_EQ(model().getCurUserAnswerInfo(), (pf::ValueList{"B", 1, "A", 2, "错", 1}));
}

TEST_F(VideoQuestionModel, AnswerBlockOrderAndColoursByMode) {
    const std::string right = "<font color=#fff>正确答案:</font> <font size=4px color=#fff>B</font> &nbsp&nbsp&nbsp&nbsp";
    const std::string verdict = "<font size=4px color=#fff>您答对了</font>";
    // Mode 2 puts the right answer before the verdict, mode 1 the other way round. The four spaces
    // between them stay in both.
    show(9001, 2, tc::test::answerOf({{"B", 1}}, 1));
    EXPECT_EQ(block(), right + "    " + verdict);
    EXPECT_FALSE(model().questionDisplayData.get("optionIsSelect")->toBool());
    EXPECT_FALSE(model().questionDisplayData.get("commitBtnDisplay")->toBool());
    show(9001, 1, tc::test::answerOf({{"B", 1}}, 1));
    EXPECT_EQ(block(), verdict + "    " + right);

    show(9001, 2);  // nothing answered: no verdict at all
    // With no answer given, mode 2 still shows the right answer, ending in the four spaces with no
    // verdict after them. Mode 1 has no block at all, which would give the answer away.
    EXPECT_EQ(block(), right + "    ");
    EXPECT_FALSE(model().questionDisplayData.get("currentAnswer"));
    show(9001, 1);
    EXPECT_FALSE(model().questionDisplayData.get("disPlayAnswer"));
    EXPECT_TRUE(model().questionDisplayData.get("optionIsSelect")->toBool());

    const std::string stem = model().questionDisplayData.get("subject")->textOr();
    EXPECT_NE(stem.find("color: #ffffff;"), std::string::npos);
    EXPECT_NE(stem.find("line-height:26px"), std::string::npos);
    EXPECT_NE(stem.find("<body>"), std::string::npos);
    EXPECT_NE(stem.find("color:#ffffff\">电气火灾"), std::string::npos);  // black takes the page colour
    EXPECT_NE(model().questionDisplayData.get("option")->listValue()->front().textOr().find("color: #c3c3c3;"),
              std::string::npos);
    const std::string explain = model().questionDisplayData.get("explain")->textOr();
    EXPECT_NE(explain.find("color: #b3b3b3;"), std::string::npos);
    EXPECT_EQ(explain.find("line-height"), std::string::npos);
    EXPECT_NE(explain.find("<font size=4px color=#555>答案解析</font><br/><br/><p>带电灭火"), std::string::npos);
}

TEST_F(VideoQuestionModel, CommitButtonByModeAndType) {
    struct Case {
        std::int64_t id;
        int mode;
        bool answered;
        bool commit;
    };
    // The button belongs to questions that need more than one choice, 9002 and the set 9007. Mode
    // 1 takes it away once there is an answer, mode 4 keeps it even then, and modes 2 and 5 do not
    // show it.
    const Case cases[] = {
        {9002, 1, false, true}, {9002, 1, true, false}, {9002, 2, false, false}, {9002, 4, true, true},
        {9002, 5, true, false}, {9001, 1, false, false}, {9007, 1, false, true}, {9001, 9, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " mode " + std::to_string(c.mode));
        show(c.id, c.mode, c.answered ? tc::test::answerOf({{"AB", 2}}, 2) : nullptr);
        EXPECT_EQ(model().questionDisplayData.get("commitBtnDisplay")->toBool(), c.commit);
    }
    show(9001, 4);
    // Mode 4 holds the explanation back and mode 5 shows it, both for an unanswered question.
    EXPECT_FALSE(model().questionDisplayData.get("explain"));
    show(9001, 5);
    EXPECT_TRUE(model().questionDisplayData.get("explain"));
}

TEST_F(VideoQuestionModel, UnansweredQuestionGivesOneEmptyWrongPair) {
    show(9001, 1);
    // Even with nothing chosen the caller gets a pair to read: an empty answer that counts as
    // wrong.
    EXPECT_EQ(model().getCurUserAnswerInfo(), (pf::ValueList{"", 2}));
}

TEST_F(VideoQuestionModel, SecondTapTakesASingleChoiceBackOutsideFixedModes) {
    // The same option is tapped twice. In mode 5 the second tap takes the choice back and nothing
    // is recorded; in mode 4 the choice stands.
    for (int mode : {5, 4}) {
        SCOPED_TRACE(mode);
        show(9001, mode);
        model().setCurrentAnswerSelectArray_isJudgeAnswerResult(pair("1", "1"), false);
        model().setCurrentAnswerSelectArray_isJudgeAnswerResult(pair("1", "1"), false);
        EXPECT_EQ(model().getAnswerAlreadyRecord(), mode == 4);
    }
}

TEST_F(VideoQuestionModel, RefreshesPostUnderItsOwnName) {
    show(9001, 1, tc::test::answerOf({{"A", 2}}, 2));
    model().AllViewControllerViewRefresh();
    // An answered question is refreshed piece by piece; without an answer, as below, one event
    // covers the whole view.
    EXPECT_EQ(events(), (Names{"currentAnswerUpdate", "trueOrFlaseImageUpdate", "selectAnswerUpdate"}));
    show(9001, 1);
    model().AllViewControllerViewRefresh();
    EXPECT_EQ(events(), Names{"allViewUpdate"});
    show(9001, 2);
    model().AllLookEcplainViewControllerVoewRefresh();
    EXPECT_EQ(events(), (Names{"selectAnswerUpdate", "allExplainUpdate"}));
    // The parameter carries cell tags, not option letters. show() starts at 1001, so the right
    // answer B, the second option, is 1002.
    EXPECT_EQ(parameter("selectAnswerUpdate").toText(), Value::list({1002}).toText());
}

}  // namespace
