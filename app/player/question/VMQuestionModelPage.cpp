// The page build in the panel's light colours: white stems and verdicts, light grey options, the
// verdict before the right answer while answering, and no verdict where nothing was answered.
#include "app/player/question/VMQuestionModel.h"
#include "app/question/model/QuestionDisplayMap.h"
#include "app/question/model/QuestionValues.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

namespace {

// The placeholders take the font name, size, colour and body in that order, and the doubled
// percent sign comes out as a single one.
constexpr const char* kExplainPage =
    "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"%@\"; font-size: %d; color: "
    "%@;margin:0;padding:0;} img {display:inline-block;max-width:200%%}\n"
    "p{background-color:rgba(255,255,255,0)!important;} \n</style> \n</head> \n<body>%@</body> \n</html>";

constexpr const char* kStemColor = "#ffffff";
constexpr const char* kOptionColor = "#c3c3c3";

}  // namespace

std::string VMQuestionModel::getHtmlExplain_text(const std::string& color, const std::string& text) const {
    // Text that sets its own colour to "#000000" would be lost on the dark panel, so that code is
    // replaced by the page colour. Other colours in the text are kept.
    return pf::format(kExplainPage, "Helvetica", fontSize, color, pf::replaceAll(text, "#000000", color));
}

// Writes one sub-question's answer, explanation and verdict into its display map. The two
// fragments are prepared first and stay empty where there is nothing to show; the mode then
// decides whether they are joined, in which order, and whether options can still be tapped.
void VMQuestionModel::applySubQuestionBlock(const pf::Value& source, pf::Value& target, std::int64_t mode) const {
    const std::int64_t type = QuestionValues::integer(source, "questionType");
    const std::int64_t result = QuestionValues::integer(source, "answerResult");
    std::string rightFragment, verdictFragment;
    // Tests for the key, not its content: an empty right answer still gets its heading, while a
    // missing one leaves the fragment empty.
    if (source.get("rightAnswer")) {
        const std::string answer =
            getHtmlAnswer_text(QuestionDisplayMap::isSelfAssessed(type) ? "#c3c3c3" : "#fff", QuestionValues::text(source, "rightAnswer"));
        rightFragment = pf::format("%@ %@ &nbsp&nbsp&nbsp&nbsp", pf::format("<font color=#fff>%@</font>", "正确答案:"), answer);
        target.set("rightAnswer", rightFragment);
    }
    if (source.get("explain")) {
        const std::string explanation = QuestionValues::text(source, "explain");
        // An empty explanation is replaced by a placeholder text; without the "explain" key no
        // explanation page is set.
        target.set("explain", getHtmlExplain_text("#b3b3b3", pf::format("%@%@",
                                                                        pf::format("<font size=4px color=#555>%@</font><br/><br/>", "答案解析"),
                                                                        explanation.empty() ? "暂无解析" : explanation)));
    }
    const std::string answer = QuestionValues::text(source, "currentAnswer");
    if (!QuestionDisplayMap::isSelfAssessed(type) && !answer.empty()) {
        // Only result 1 reads as right; any other value puts the learner's own answer into the
        // error text.
        verdictFragment = result == 1 ? getHtmlAnswer_text("#fff", "您答对了")
                                      : getHtmlAnswer_text("#f15959", pf::format("您错答为:%@", answer));
        target.set("currentAnswer", verdictFragment);
    }
    bool selectable = true;
    if (QuestionDisplayMap::revealsAnswers(mode)) {
        target.set("disPlayAnswer", pf::format("%@    %@", rightFragment, verdictFragment));
        // In a mode that answers until graded, result 0 skips this branch, so no combined answer
        // is set and the options stay open. Result 2 puts the verdict before the right answer and
        // closes them.
        selectable = false;
    } else if (QuestionDisplayMap::answersUntilGraded(mode) && result != 0) {
        target.set("disPlayAnswer", pf::format("%@    %@", verdictFragment, rightFragment));
        selectable = false;
    } else if (mode == 4) {
        // Takes out the explanation set above. This is reached only when neither branch before it
        // applied.
        target.objectValue()->remove("explain");
    }
    target.set("optionIsSelect", selectable);
}

void VMQuestionModel::setQuestionDisplayMode(std::int64_t mode) {
    if (mode == 0) return;
    // The three callbacks give the shared page builder the panel's colours and answer block; the
    // walk through the question data stays in QuestionDisplayMap.
    const auto stem = [this](const std::string& text) { return getHtmlOptionAndSubject_text(kStemColor, text); };
    const auto option = [this](const std::string& text) { return getHtmlOptionAndSubject_text(kOptionColor, text); };
    const auto block = [this, mode](const pf::Value& source, pf::Value& target) { applySubQuestionBlock(source, target, mode); };
    // Handed to build() and then read by finish(), so the two calls must keep this order.
    std::int64_t result = 0;
    pf::Value display = QuestionDisplayMap::build(questionData, {stem, option, block}, subQuestionSum, result);
    // The panel's choices stay open in modes 4 and 9 only (the exercise page adds mode 5).
    QuestionDisplayMap::finish(display, mode, mode == 4 || mode == 9, result);
    // The map is built aside and moved in whole, so the previous one stays in place until the new
    // one is complete.
    questionDisplayData = std::move(display);
}
