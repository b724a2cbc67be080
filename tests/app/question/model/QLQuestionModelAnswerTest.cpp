// Taps into choices, grading of every type, finishing and the refresh sequences of the model.
#include "tests/app/question/model/ModelFixture.h"

namespace {

using pf::Value;
using tc::test::answerOf;
using tc::test::sampleQuestion;
using Names = std::vector<std::string>;

// The model is one shared instance, so state would carry over between cases. They begin with
// show(), which loads a question, sets the mode, tags the option cells and clears the recorded
// events. After that choose() taps an option and graded() computes the result without finishing
// the question.
class Answering : public tc::test::ModelFixture {
protected:
    // Returns a copy of the option numbers in tap order. A missing entry and an empty one both
    // come back as an empty list.
    static pf::ValueList choices(const char* key = "1") {
        const Value* list = model().curAlreadySelectDictionary.get(key);
        return list ? *list->listValue() : pf::ValueList{};
    }
    // The pair is sub-question and option, both counted from 1 and given as text. The result is
    // empty when the tap is refused, otherwise it is one of the flag pairs below.
    static std::optional<std::vector<bool>> choose(const char* sub, const char* option, bool judge) {
        return model().setCurrentAnswerSelectArray_isJudgeAnswerResult(pair(sub, option), judge);
    }
    // A question without parts is graded as its own sub-question 1.
    static Value graded(std::int64_t n = 1) { return model().computeAnswerData(n); }
};

using Flags = std::optional<std::vector<bool>>;
// The first flag tells whether the option is chosen after the tap, the second whether that
// completes the answer. A one-choice question standing alone is complete at once. Inside a set the
// same tap gives kAdded, since other parts are still open.
const Flags kAddedComplete = std::vector<bool>{true, true};
const Flags kAdded = std::vector<bool>{true, false};
const Flags kRemoved = std::vector<bool>{false, false};

TEST_F(Answering, ChoicesByTypeAndMode) {
    struct Step {
        const char* sub;
        const char* option;
        Flags flags;
        pf::ValueList after;  // choices under the step's sub-question
    };
    struct Case {
        const char* name;
        std::int64_t id;
        int mode;
        std::vector<Step> steps;
    };
    // With several choices the tap order is kept: 3 then 1 gives {3, 1}, and tapping 3 again
    // leaves {1}. In a single choice a new tap replaces the old one and a repeated tap keeps it,
    // whereas true/false drops it. The set has parts 1 to 3, so 0 and 4 are unknown: they report a
    // removal and leave an empty list.
    const Case cases[] = {
        {"single, review keeps one", 9001, 1, {{"1", "2", kAddedComplete, {"2"}}, {"1", "3", kAddedComplete, {"3"}}}},
        {"single, answering re-tap keeps it", 9001, 4, {{"1", "2", kAddedComplete, {"2"}}, {"1", "2", kAddedComplete, {"2"}}}},
        {"true/false re-tap removes", 9006, 1, {{"1", "1", kAddedComplete, {"1"}}, {"1", "1", kRemoved, {}}}},
        {"several", 9002, 4, {{"1", "3", kAdded, {"3"}}, {"1", "1", kAdded, {"3", "1"}}, {"1", "3", kRemoved, {"1"}}}},
        {"inside a set", 9007, 4,
         {{"1", "2", kAdded, {"2"}}, {"1", "3", kAdded, {"3"}}, {"2", "1", kAdded, {"1"}}, {"3", "2", kAdded, {"2"}},
          {"3", "2", kRemoved, {}}}},
        {"unknown sub-question of a set", 9007, 4, {{"0", "1", kRemoved, {}}, {"4", "1", kRemoved, {}}}},
        {"fill-in", 9004, 9, {{"1", "2", kAddedComplete, {"2"}}}},
    };
    for (const auto& c : cases) {
        // Shown once per case and not per step, because the steps build on one another.
        show(c.id, c.mode);
        for (const auto& step : c.steps) {
            SCOPED_TRACE(std::string(c.name) + ": " + step.sub + "/" + step.option);
            // Modes 4 and 9 are tapped without judging, the others with it.
            EXPECT_EQ(choose(step.sub, step.option, c.mode != 4 && c.mode != 9), step.flags);
            EXPECT_EQ(choices(step.sub), step.after);
        }
    }
    EXPECT_TRUE(model().getAnswerAlreadyRecord());  // an unknown part stores its empty list
}

TEST_F(Answering, RefusedPairsChangeNothing) {
    // The question arrives with a stored answer, "B" marked 1 for right, so it counts as graded
    // from the start.
    show(9001, 1, answerOf({{"B", 1}}, 1));
    EXPECT_EQ(choose("1", "1", true), std::nullopt);  // graded: judged taps refused
    EXPECT_EQ(choose("1", "1", false), kAddedComplete);  // putting back the stored answer
    // A pair needs exactly its two entries. Shorter, longer or absent lists are refused, which
    // doCellClick reports as false.
    EXPECT_EQ(model().setCurrentAnswerSelectArray_isJudgeAnswerResult(pf::ValueList{"1"}, false), std::nullopt);
    EXPECT_EQ(model().setCurrentAnswerSelectArray_isJudgeAnswerResult(std::nullopt, false), std::nullopt);
    EXPECT_FALSE(model().doCellClick(pf::ValueList{"1", "2", "3"}));
    EXPECT_FALSE(model().doCellClick(std::nullopt));
}

TEST_F(Answering, ASingleChoiceTakesOneAnswerUntilTheScreenClearsTheFlag) {
    show(9001, 1);
    EXPECT_TRUE(model().doCellClick(pair("1", "2")));
    EXPECT_TRUE(model().isFinishSingleAnswer);
    // The tap is kept as the option number "2" and not as the letter B.
    EXPECT_EQ(model().userAnswer, "2");
    // While the flag is up a second tap is refused and the choice stays at 2.
    EXPECT_FALSE(model().doCellClick(pair("1", "3")));
    EXPECT_EQ(choices(), pf::ValueList{"2"});
    // Nothing in the click path takes the flag down between the taps. The screen has to do it, as
    // the test does here, before another option is accepted.
    model().isFinishSingleAnswer = false;
    EXPECT_TRUE(model().doCellClick(pair("1", "3")));
    EXPECT_TRUE(events().empty());

    show(9001, 1);
    // With this flag set, the same tap also grades: option 2 is right, the flag is taken down
    // again and the wait view is told to hide.
    model().isArriveMaxAnswerCount = true;
    EXPECT_TRUE(model().doCellClick(pair("1", "2")));
    EXPECT_FALSE(model().isArriveMaxAnswerCount);
    EXPECT_TRUE(model().isRight);
    EXPECT_EQ(events(), Names{"showWaitView"});
    EXPECT_EQ(parameter("showWaitView"), Value(false));

    // Several choices never raise the finish flag here. The repeated tap does take effect as a
    // removal but returns false, so false from doCellClick does not always mean that the tap was
    // refused.
    show(9002, 1);
    EXPECT_TRUE(model().doCellClick(pair("1", "1")));
    EXPECT_FALSE(model().isFinishSingleAnswer);
    EXPECT_FALSE(model().doCellClick(pair("1", "1")));  // a removal
}

TEST_F(Answering, GradingByType) {
    struct Case {
        const char* name;
        std::int64_t id;
        std::string right;  // replaces the sample's answer when not empty
        std::vector<const char*> picks;
        bool isRight;
        std::optional<std::string> answer;
        // Tags of the options to mark, 1000 plus the option number: B gives 1002, "AC" gives 1001
        // and 1003. For the fill-in the mark follows the learner's own pick.
        pf::ValueList ticks;
    };
    // Picks are sorted into letters before they are compared: taps 4, 1, 3 become "ACD" and match.
    // The comparison minds the case, so "ac" neither matches nor marks an option. True/false
    // answers become words and the fill-in keeps its number. Without a pick the answer is missing,
    // not empty, while the right option is still marked.
    const Case cases[] = {
        {"single right", 9001, "", {"2"}, true, "B", {1002}},
        {"single wrong", 9001, "", {"4"}, false, "D", {1002}},
        {"single unanswered", 9001, "", {}, false, std::nullopt, {1002}},
        {"multiple in any order", 9002, "AC", {"3", "1"}, true, "AC", {1001, 1003}},
        {"multiple too few", 9002, "AC", {"1"}, false, "A", {1001, 1003}},
        {"multiple too many", 9002, "AC", {"1", "2", "3"}, false, "ABC", {1001, 1003}},
        {"multiple lower case", 9002, "ac", {"1", "3"}, false, "AC", {}},
        {"indefinite", 9003, "", {"4", "1", "3"}, true, "ACD", {1001, 1003, 1004}},
        {"true/false", 9006, "", {"2"}, true, "错", {1002}},
        {"true/false wrong", 9006, "", {"1"}, false, "对", {1002}},
        {"fill-in knows", 9004, "", {"1"}, true, "1", {1001}},
        {"fill-in does not", 9004, "", {"2"}, false, "2", {1002}},
        {"short answer unanswered", 9005, "", {}, false, std::nullopt, {}},
        {"empty right answer", 9001, "-", {"1"}, false, "A", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto question = sampleQuestion(c.id);
        // An empty field in the table means that the sample's answer stays, so "-" stands for a
        // right answer that is really empty.
        if (!c.right.empty()) question->subQquestions[0]->answer = c.right == "-" ? "" : c.right;
        show(question, 4);
        for (const char* pick : c.picks) choose("1", pick, false);
        const Value result = graded();
        EXPECT_EQ(result.get("trueOrFlase")->toBool(), c.isRight);
        const Value* answer = result.get("currentAnswer");
        EXPECT_EQ(answer ? std::optional<std::string>(answer->textOr()) : std::nullopt, c.answer);
        // The upload entry exists exactly when there is an answer to upload.
        EXPECT_EQ(result.get("computeDataUpload") != nullptr, c.answer.has_value());
        EXPECT_EQ(*result.get("computeDataSelect")->listValue(), c.ticks);
    }
}

TEST_F(Answering, TheUserAnswerResultDependsOnTheLetterOrder) {
    auto question = sampleQuestion(9002);
    // The right answer is deliberately out of alphabetical order. Grading ignores order, so C and
    // A match. getUserAnswer gives the sorted "AC", and getUserAnswerResult compares that text
    // with "CA" and says no.
    question->subQquestions[0]->answer = "CA";
    show(question, 4);
    choose("1", "3", false);
    choose("1", "1", false);
    EXPECT_TRUE(graded().get("trueOrFlase")->toBool());
    EXPECT_EQ(model().getUserAnswer(), "AC");
    EXPECT_FALSE(model().getUserAnswerResult());
    // The flag ends up false although the grading above said true, so the two results must not be
    // used for one another.
    EXPECT_FALSE(model().isRight);

    show(9006, 4);
    choose("1", "2", false);
    EXPECT_EQ(model().getUserAnswer(), "错");
    EXPECT_TRUE(model().getUserAnswerResult());
}

TEST_F(Answering, AnswerBlocks) {
    show(9001, 4);
    choose("1", "3", false);
    // The text already ends in four spaces and the joined block adds four more before the wrong
    // pick, so changing either side moves the display.
    const std::string right = model().getHtmlAnswer_text("#333", "正确答案: B &nbsp&nbsp&nbsp&nbsp");
    EXPECT_EQ(graded().get("disPlayAnswer")->textOr(),
              right + "&nbsp&nbsp&nbsp&nbsp" + model().getHtmlAnswer_text("#f15959", "您错答为:C"));
    // An unanswered choice gets no block at all, in contrast to the self-assessed types below.
    show(9001, 4);
    EXPECT_FALSE(graded().get("disPlayAnswer"));

    show(9004, 4);  // self-assessed: the answer block always shows
    EXPECT_EQ(graded().get("disPlayAnswer")->textOr(),
              "<br />" + model().getHtmlAnswer_text("#333", "正确答案: 119 &nbsp&nbsp&nbsp&nbsp"));
    show(9005, 4);
    choose("1", "2", false);
    EXPECT_NE(graded().get("disPlayAnswer")->textOr().find("<br />"), std::string::npos);

    auto unknown = sampleQuestion(9001);
    // The type is set on the question and on its part, so neither level still names a known type.
    unknown->questionType = unknown->subQquestions[0]->questionType = 40;
    show(unknown, 4);
    choose("1", "1", false);
    const Value result = graded();
    // The whole map is compared: despite the pick there is no answer, no upload entry and no
    // block, just a wrong result and an empty list of marks.
    EXPECT_EQ(result, Value::object({{"trueOrFlase", false}, {"computeDataSelect", pf::ValueList{}}}));
}

TEST_F(Answering, FinishingPostsByMode) {
    show(9002, 4);
    choose("1", "1", false);
    model().answerQuestionSec = 17;
    model().finishAnswer();
    EXPECT_EQ(events(), Names{"updateAnswer"});
    // The first parameter holds one answer text per sub-question, the second the seconds spent.
    EXPECT_EQ(parameter("updateAnswer"), Value::list({"A"}));
    EXPECT_EQ(parameter("updateAnswer", 2), Value(17));
    // answerResult is 1 for right and 2 for wrong. "A" alone is too few for this question.
    EXPECT_EQ(model().questionDisplayData.get("answerResult")->toInt(), 2);
    EXPECT_EQ(model().questionDisplayData.get("currentAnswer")->textOr(), "A");

    show(9002, 1);
    for (const char* pick : {"1", "2", "4"}) choose("1", pick, true);
    model().finishAnswer();
    // In mode 1 finishing also shows the explanation and the marks, and updateAnswer comes after
    // them. Mode 4 above posts updateAnswer alone.
    EXPECT_EQ(events(), (Names{"allExplainUpdate", "selectAnswerUpdate", "trueOrFlaseImageUpdate", "updateAnswer"}));
    EXPECT_EQ(parameter("selectAnswerUpdate"), Value::list({1001, 1002, 1004}));
    EXPECT_EQ(parameter("trueOrFlaseImageUpdate"), Value::list({true}));
    EXPECT_EQ(model().questionDisplayData.get("answerResult")->toInt(), 1);
    // A flat list of answer text and result: "ABD" followed by 1 for right.
    EXPECT_EQ(model().getCurUserAnswerInfo(15), (pf::ValueList{"ABD", 1}));
    EXPECT_EQ(model().getSelectedUserAnswer(), (pf::ValueList{"ABD", 1}));
    EXPECT_EQ(model().getExplainData().size(), 1u);
    EXPECT_EQ(model().getExplainData()[0].size(), 2u);
}

TEST_F(Answering, ASetWithOneWrongPartIsWrong) {
    show(9007, 1);
    choose("1", "2", true);   // right
    choose("2", "1", true);   // wrong
    choose("3", "2", true);   // right
    model().finishAnswer();
    EXPECT_EQ(parameter("trueOrFlaseImageUpdate"), Value::list({true, false, true}));
    EXPECT_EQ(parameter("updateAnswer"), Value::list({"B", "A", "错"}));
    // One wrong part is enough to make the set wrong, though the other two are right.
    EXPECT_EQ(model().questionDisplayData.get("answerResult")->toInt(), 2);
    // Answer and result alternate, so three parts give six entries, and part n starts at index 2 *
    // (n - 1).
    EXPECT_EQ(model().getCurUserAnswerInfo(50), (pf::ValueList{"B", 1, "A", 2, "错", 1}));
    EXPECT_EQ(model().getExplainData()[2].size(), 2u);

    show(9007, 4);
    model().finishAnswer();
    // An untouched part of a set still takes its place with an empty text and the result 2. The
    // single question below gives an empty list instead, so code reading this must not count on a
    // first entry.
    EXPECT_EQ(model().getCurUserAnswerInfo(50), (pf::ValueList{"", 2, "", 2, "", 2}));
    show(9001, 4);
    model().finishAnswer();
    EXPECT_EQ(model().getCurUserAnswerInfo(10), pf::ValueList{});
    EXPECT_EQ(model().getSelectedUserAnswer(), pf::ValueList{});
}

TEST_F(Answering, FinishingWithoutSubQuestions) {
    auto empty = std::make_shared<CQuestion>();
    // Type 50 makes tagOptions walk the parts, and here there are none to walk.
    empty->questionType = 50;
    show(empty, 1);
    model().finishAnswer();
    EXPECT_EQ(parameter("updateAnswer"), Value(pf::ValueList{}));
    // No part is wrong, so a set without parts comes out as right, with an empty answer list.
    EXPECT_EQ(model().questionDisplayData.get("answerResult")->toInt(), 1);
}

TEST_F(Answering, RefreshSequences) {
    struct Case {
        const char* name;
        std::int64_t id;
        int mode;
        std::shared_ptr<CAnwers> answer;
        // A pointer to the method lets one table drive the different refresh methods.
        void (QLQuestionModel::*refresh)();
        Names events;
    };
    // The full refresh posts allViewUpdate for an unanswered question but the three marks for an
    // answered one. The answering variants post allViewUpdate in either case and add the current
    // answer when there is one. Looking back always ends with the explanation here, and an
    // unanswered question still shows its right options. True/false leaves selectAnswerUpdate out,
    // and the text answer has no option cell to mark.
    const Case cases[] = {
        {"full, unanswered", 9002, 1, nullptr, &QLQuestionModel::AllViewControllerViewRefresh, {"allViewUpdate"}},
        {"full, answered", 9002, 1, answerOf({{"AB", 2}}, 2), &QLQuestionModel::AllViewControllerViewRefresh,
         {"currentAnswerUpdate", "trueOrFlaseImageUpdate", "selectAnswerUpdate"}},
        {"answering", 9002, 4, answerOf({{"AB", 2}}, 2), &QLQuestionModel::EXAMAllViewControllerViewRefresh,
         {"allViewUpdate", "currentAnswerUpdate"}},
        {"answering, unanswered", 9002, 4, nullptr, &QLQuestionModel::EXAMAllViewControllerViewRefresh, {"allViewUpdate"}},
        {"exam text", 9005, 5, answerOf({{"文字", 7}}, 7), &QLQuestionModel::EXAMAllViewControllerViewRefresh_exam,
         {"allViewUpdate"}},
        {"competition", 9001, 9, answerOf({{"B", 1}}, 1), &QLQuestionModel::CompetitionAllViewControllerViewRefresh,
         {"allViewUpdate", "currentAnswerUpdate"}},
        {"look-back, answered", 9002, 6, answerOf({{"AB", 2}}, 2),
         &QLQuestionModel::AllLookEcplainViewControllerVoewRefresh,
         {"currentAnswerUpdate", "trueOrFlaseImageUpdate", "selectAnswerUpdate", "allExplainUpdate"}},
        {"look-back, unanswered", 9002, 6, nullptr, &QLQuestionModel::AllLookEcplainViewControllerVoewRefresh,
         {"selectAnswerUpdate", "allExplainUpdate"}},
        {"look-back, true/false", 9006, 2, answerOf({{"对", 2}}, 2),
         &QLQuestionModel::AllLookEcplainViewControllerVoewRefresh,
         {"currentAnswerUpdate", "trueOrFlaseImageUpdate", "allExplainUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // show() clears the events at its end, so the list below holds those of the refresh alone.
        show(c.id, c.mode, c.answer);
        (model().*c.refresh)();
        EXPECT_EQ(events(), c.events);
    }
}

TEST_F(Answering, MarkLoadersReadTheStoredAnswer) {
    show(9002, 6, answerOf({{"AB", 2}}, 2));
    model().AllLookEcplainViewControllerVoewRefresh();
    // The learner's own options A and B come first. The right ones, A, B and D, follow in the next
    // check, and the difference makes the single result false.
    EXPECT_EQ(parameter("currentAnswerUpdate"), Value::list({1001, 1002}));
    EXPECT_EQ(parameter("selectAnswerUpdate"), Value::list({1001, 1002, 1004}));
    EXPECT_EQ(parameter("trueOrFlaseImageUpdate"), Value::list({false}));
    EXPECT_EQ(parameter("allExplainUpdate"), Value(true));

    // For a fill-in the stored text "2" is the option number itself, so the mark is 1002. The exam
    // loader leaves the entry unset, and this type gets no right-option marks.
    show(9004, 4, answerOf({{"2", 2}}, 2));
    model().loadCurrentAnswerSelectView_exam();
    EXPECT_FALSE(model().questionDisplayData.get("currentAnserOfTag"));
    model().loadCurrentAnswerSelectView();
    EXPECT_EQ(*model().questionDisplayData.get("currentAnserOfTag"), Value::list({1002}));
    model().loadRightAnswerSelectView();
    EXPECT_FALSE(model().questionDisplayData.get("rightAnserOfTag"));

    show(9007, 2, answerOf({{"B", 1}, {"AB", 2}, {"错", 1}}, 2));
    model().loadCurrentAnswerSelectView();
    model().loadTrueOrFlaseImageData();
    // The tags run on through the whole set: 1000 is its stem, 1001 the first part's stem, 1002 to
    // 1005 its options, 1006 its answer block and 1007 the next stem. So B of part 1 is 1003, A
    // and B of part 2 are 1008 and 1009, and the second option of part 3 is 1015.
    EXPECT_EQ(*model().questionDisplayData.get("currentAnserOfTag"), Value::list({1003, 1008, 1009, 1015}));
    // One result per part, in line with the stored marks 1, 2 and 1.
    EXPECT_EQ(*model().questionDisplayData.get("resultArray"), Value::list({true, false, true}));
}

}  // namespace
