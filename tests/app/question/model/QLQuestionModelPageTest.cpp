// The display map the question model builds for each display mode, and its HTML fragments.
#include "tests/app/question/model/ModelFixture.h"

namespace {

using pf::Value;
using tc::test::answerOf;
using tc::test::sampleQuestion;

// Each test loads a question through show(), which makes the model build its display map, and then
// checks the keys and HTML fragments in that map. The first test spells the templates out in full.
// Later ones build their expected strings with the model's own getHtml helpers, so a template
// change is mainly a matter for the first test. The map belongs to the model and changes with the
// next show(), so a test has to read it before it shows another question.
class PageBuild : public tc::test::ModelFixture {
protected:
    static const Value& display() { return model().questionDisplayData; }
    // Tests for presence of the key, not for content: a key holding an empty string still counts
    // as shown.
    static bool has(const char* key) { return display().get(key) != nullptr; }
};

TEST_F(PageBuild, TemplatesCharacterForCharacter) {
    EXPECT_EQ(model().getHtmlAnswer_text("#333", "正确答案"), "<font size=3px color=#333>正确答案</font>");
    EXPECT_EQ(model().getHtmlExplain_text("#333", "<b>解</b>"),
              "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"Helvetica\"; font-size: 15; "
              "color: #333;margin:0;padding:0;line-height:26px;} img {display:inline-block;max-width:200%}\n"
              "p{background-color:rgba(255,255,255,0)!important;} \n</style> \n</head> \n<body><b>解</b></body> \n</html>");
    // Unlike the explanation template, this one puts the fragment straight after the head with no
    // body element around it, so the caller's own markup stands there.
    EXPECT_EQ(model().getHtmlOptionAndSubject_text("#555", "<p>选项</p>"),
              "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"Helvetica\"; font-size: 15; "
              "color: #555;margin:0;padding:0;line-height:26px;} img {display:inline-block;max-width:200%}\n"
              "p{background-color:rgba(255,255,255,0)!important;} \n</style> \n</head> \n<p>选项</p> \n</html>");
    // The size here is printed as a floating-point number with six decimals, 18.000000, while the
    // templates above print a bare 15.
    EXPECT_EQ(model().getHtmlAnswer_backGround_text("#333", std::string("#eee"), "答"),
              "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"Helvetica\"; font-size: "
              "18.000000; color: #333;margin:0;padding:0;background:#eee;}\n</style> \n</head> \n<body>答</body> \n</html>");
    // Without a background colour the whole background declaration drops out of the style; it
    // isn't written with an empty value.
    EXPECT_EQ(model().getHtmlAnswer_backGround_text("#333", std::nullopt, "答"),
              "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"Helvetica\"; font-size: "
              "18.000000; color: #333;margin:0;padding:0;}\n</style> \n</head> \n<body>答</body> \n</html>");
    // Black is replaced by the given colour wherever the text #000000 stands: once inside the
    // style attribute and once in the plain text after the span.
    EXPECT_EQ(model().getHtmlAnswer_text("#f15959", "<span style=\"color:#000000\">x</span>#000000"),
              "<font size=3px color=#f15959><span style=\"color:#f15959\">x</span>#f15959</font>");
    EXPECT_EQ(QLQuestionModel::getComPletionOption(), (std::vector<std::string>{"这题我会", "这题不会"}));
    EXPECT_EQ(QLQuestionModel::getShortAnswerOption(Value(3)), (std::vector<std::string>{"这题我会", "这题不会"}));
}

TEST_F(PageBuild, SizeAttributeFollowsTheFontSize) {
    // The pairs fit a quarter of the font size, rounded down: 15 gives 3, 16 and 18 both give 4,
    // and 3 gives 0.
    for (auto [size, attribute] : {std::pair{15, "3px"}, {16, "4px"}, {18, "4px"}, {3, "0px"}}) {
        model().setFontSize(size);
        EXPECT_NE(model().getHtmlAnswer_text("#333", "x").find(std::string("size=") + attribute), std::string::npos) << size;
    }
}

TEST_F(PageBuild, BlackInTheStemTakesThePageColour) {
    show(9001, 4);
    const std::string subject = display().get("subject")->textOr();
    EXPECT_EQ(subject.find("#000000"), std::string::npos);
    // This needs the recoloured stem to be there, so the check above can't pass merely because the
    // subject came out empty.
    EXPECT_NE(subject.find("color:#333\">电气火灾"), std::string::npos);
}

TEST_F(PageBuild, EachModeRevealsAndAllowsWhatItShould) {
    struct Case {
        int mode;
        bool answered;
        bool tappable;
        bool answerBlock;
        bool explain;
        bool commit;  // of a multiple-choice question
    };
    // In each row the answer block appears exactly when the options can't be tapped, and the
    // explanation is missing only in modes 4 and 5. An answer changes the page in mode 1 (options
    // lock, answer block appears, commit goes) and in modes 6 and 11, where only the commit button
    // goes. Modes 2 and 4 give the same page with or without an answer.
    const Case cases[] = {
        {1, false, true, false, true, true},   {1, true, false, true, true, false},  {2, false, false, true, true, false},
        {2, true, false, true, true, false},   {3, true, false, true, true, false},  {4, false, true, false, false, true},
        {4, true, true, false, false, true},   {5, true, true, false, false, true},  {6, false, false, true, true, true},
        {6, true, false, true, true, false},   {7, false, false, true, true, false}, {8, false, true, false, true, true},
        {9, true, true, false, true, true},    {10, true, false, true, true, false}, {11, false, true, false, true, true},
        {11, true, true, false, true, false},
    };
    for (const auto& c : cases) {
        // The answered rows use a wrong answer, AB with result 2; a null answer stands for a
        // question not yet attempted.
        show(9002, c.mode, c.answered ? answerOf({{"AB", 2}}, 2) : nullptr);
        // The rows share the same assertion lines, so the trace is what tells which mode failed.
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.answered ? " answered" : ""));
        EXPECT_EQ(display().get("optionIsSelect")->toBool(), c.tappable);
        EXPECT_EQ(has("disPlayAnswer"), c.answerBlock);
        EXPECT_EQ(has("explain"), c.explain);
        EXPECT_EQ(display().get("commitBtnDisplay")->toBool(), c.commit);
        EXPECT_EQ(display().get("disPlayMode")->toInt(), c.mode);
        EXPECT_EQ(model().subQuestionSum, 1);
    }
}

TEST_F(PageBuild, AnUnansweredSingleChoiceInModesOneAndTwo) {
    show(9001, 1);
    const std::string unanswered = model().getHtmlAnswer_text("#f15959", "您未作答");
    // The verdict is already in the map under its own key although the combined answer block is
    // held back, so the two keys have to be checked separately.
    EXPECT_EQ(display().get("currentAnswer")->textOr(), unanswered);
    EXPECT_FALSE(has("disPlayAnswer"));
    // For the multiple-choice question in the table above, the same mode without an answer does
    // offer the commit button.
    EXPECT_FALSE(display().get("commitBtnDisplay")->toBool());

    show(9001, 2);
    const std::string right = model().getHtmlAnswer_text("#333", "正确答案: B &nbsp&nbsp&nbsp&nbsp");
    EXPECT_EQ(display().get("rightAnswer")->textOr(), right);
    // The block is the right answer, four plain spaces, then the verdict. The spaces are added
    // outside both font elements.
    EXPECT_EQ(display().get("disPlayAnswer")->textOr(), right + "    " + unanswered);
    EXPECT_EQ(display().get("explain")->textOr(),
              model().getHtmlExplain_text("#333", "答案解析:<p>带电灭火有触电危险，应先<b>切断电源</b>。</p>"));
    EXPECT_FALSE(display().get("optionIsSelect")->toBool());
    // Index 1 is option B. Its text is wrapped without a letter, and in #555 where the answers and
    // explanation use #333.
    EXPECT_EQ(display().get("option")->listValue()->at(1).textOr(), model().getHtmlOptionAndSubject_text("#555", "切断电源"));

    // The verdict follows the stored result: 1 gives the green text without letters, 2 gives the
    // red text ending in the learner's own choice, here C.
    show(9001, 2, answerOf({{"B", 1}}, 1));
    EXPECT_EQ(display().get("currentAnswer")->textOr(), model().getHtmlAnswer_text("#59ab3c", "您答对了"));
    show(9001, 2, answerOf({{"C", 2}}, 2));
    EXPECT_EQ(display().get("currentAnswer")->textOr(), model().getHtmlAnswer_text("#f15959", "您错答为:C"));
    show(9003, 2);
    // The fallback text replaces the whole explanation, including the label that precedes a real
    // one.
    EXPECT_EQ(display().get("explain")->textOr(), model().getHtmlExplain_text("#333", "暂无解析"));
}

TEST_F(PageBuild, SelfAssessedQuestionsShowTheirPairAndNoVerdict) {
    auto fillIn = sampleQuestion(9004);
    // A third option shows that the fixed pair replaces just the first two positions, while
    // further options keep their own text.
    fillIn->subQquestions[0]->options.push_back("第三项");
    show(fillIn, 6);
    // This reference points into the model's live map, so no other question may be shown while it
    // is in use.
    const pf::ValueList& options = *display().get("option")->listValue();
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].textOr(), model().getHtmlOptionAndSubject_text("#555", "这题我会"));
    EXPECT_EQ(options[1].textOr(), model().getHtmlOptionAndSubject_text("#555", "这题不会"));
    EXPECT_EQ(options[2].textOr(), model().getHtmlOptionAndSubject_text("#555", "第三项"));
    EXPECT_FALSE(has("currentAnswer"));
    // With no verdict to append, the block still ends in the four separator spaces.
    EXPECT_EQ(display().get("disPlayAnswer")->textOr(), display().get("rightAnswer")->textOr() + "    ");
}

TEST_F(PageBuild, TheTypedExamAnswerIsShownAsText) {
    show(sampleQuestion(9005, true), 5, answerOf({{"断电<script>x</script> & 不私拉", 7}}, 7));
    // The typed text is escaped so that its tags show as characters. If this is done by successive
    // replacements, the ampersand has to come first, or the & of a fresh &lt; would itself be
    // escaped.
    EXPECT_EQ(display().get("disPlayAnswer")->textOr(), "断电&lt;script&gt;x&lt;/script&gt; &amp; 不私拉");
    EXPECT_FALSE(has("explain"));
    EXPECT_FALSE(has("currentAnswer"));
    // The same kind of typed answer is kept out of the page in mode 4; mode 5 is the one that
    // shows it.
    show(sampleQuestion(9005, true), 4, answerOf({{"断电", 7}}, 7));
    EXPECT_FALSE(has("disPlayAnswer"));
}

TEST_F(PageBuild, ASetBuildsOneMapPerSubQuestion) {
    // Two answers for three parts: the third part has to come out as unanswered instead of failing
    // on the shorter list.
    show(9007, 2, answerOf({{"B", 1}, {"AB", 2}}, 2));
    EXPECT_EQ(model().subQuestionSum, 3);
    // Results and answer blocks belong to the parts, so the outer map has neither; it carries the
    // shared stem, the list of part maps and the commit flag.
    EXPECT_FALSE(has("answerResult"));
    EXPECT_FALSE(has("disPlayAnswer"));
    EXPECT_EQ(display().get("subject")->textOr(),
              model().getHtmlOptionAndSubject_text("#333", sampleQuestion(9007)->body));
    // For a set, "option" holds one complete display map per part, not option texts. The reference
    // is last used before the next show() rebuilds the map.
    const pf::ValueList& subs = *display().get("option")->listValue();
    ASSERT_EQ(subs.size(), 3u);
    EXPECT_EQ(subs[1].get("questionType")->toInt(), 15);
    EXPECT_EQ(subs[1].get("answerResult")->toInt(), 2);
    EXPECT_EQ(subs[1].get("option")->size(), 4u);
    EXPECT_FALSE(subs[1].get("optionIsSelect")->toBool());
    EXPECT_EQ(subs[2].get("currentAnswer")->textOr(), model().getHtmlAnswer_text("#f15959", "您未作答"));
    EXPECT_FALSE(display().get("commitBtnDisplay")->toBool());

    show(9007, 1, answerOf({{"B", 1}, {"AB", 2}}, 2));  // its last part unanswered: submit still shows
    EXPECT_TRUE(display().get("commitBtnDisplay")->toBool());
}

TEST_F(PageBuild, ModeZeroKeepsThePreviousMap) {
    show(9001, 4);
    // The copy matters: display() returns a reference, and holding that would compare the map with
    // itself and pass whatever mode 0 did.
    const Value before = display();
    model().setQuestionDisplayMode(0);
    EXPECT_EQ(display(), before);
    EXPECT_EQ(model().subQuestionSum, 1);
}

}  // namespace
