// The page build: the display map of the loaded question for a display mode, and the HTML
// fragments every block of the page is made of.
#include "app/question/model/QLQuestionModel.h"
#include "app/question/model/QuestionDisplayMap.h"
#include "app/question/model/QuestionValues.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

namespace {

constexpr const char* kFontFamily = "Helvetica";

// The placeholders take font family, whole-number size and colour in that order, followed by the
// page text from the ending that is joined on. The doubled percent sign comes out as a single one
// in the CSS.
constexpr const char* kStyleHead =
    "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"%@\"; font-size: %d; color: "
    "%@;margin:0;padding:0;line-height:26px;} img {display:inline-block;max-width:200%%}\n"
    "p{background-color:rgba(255,255,255,0)!important;} \n</style> \n</head> \n";
constexpr const char* kBodyEnd = "<body>%@</body> \n</html>";
constexpr const char* kBareEnd = "%@ \n</html>";

// The size is a floating-point placeholder here, unlike in the head above, so the argument must be
// a double such as 18.0.
constexpr const char* kAnswerPageWithBackground =
    "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"%@\"; font-size: %f; color: "
    "%@;margin:0;padding:0;background:%@;}\n</style> \n</head> \n<body>%@</body> \n</html>";
constexpr const char* kAnswerPage =
    "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"%@\"; font-size: %f; color: "
    "%@;margin:0;padding:0;}\n</style> \n</head> \n<body>%@</body> \n</html>";

// Modes in which a page's choices stay open until the learner submits them.
bool pageIsAnsweringMode(std::int64_t mode) { return mode == 4 || mode == 5 || mode == 9; }

}  // namespace

// Text marked as plain black takes on the colour of its page. Only the exact spelling "#000000" is
// replaced.
std::string QLQuestionModel::replaceBlack(const std::string& color, const std::string& text) const {
    return pf::replaceAll(text, "#000000", color);
}

std::string QLQuestionModel::getHtmlAnswer_text(const std::string& color, const std::string& text) const {
    // The division drops the remainder, so the default size of 15 gives a font size of 3.
    return pf::format("<font size=%dpx color=%@>%@</font>", fontSize / 4, color, replaceBlack(color, text));
}

std::string QLQuestionModel::getHtmlExplain_text(const std::string& color, const std::string& text) const {
    return pf::format(std::string(kStyleHead) + kBodyEnd, kFontFamily, fontSize, color, replaceBlack(color, text));
}

std::string QLQuestionModel::getHtmlOptionAndSubject_text(const std::string& color, const std::string& text) const {
    return pf::format(std::string(kStyleHead) + kBareEnd, kFontFamily, fontSize, color, replaceBlack(color, text));
}

// Builds a full page at a fixed size of 18, whatever fontSize says. Without a background the CSS
// property is left out altogether.
std::string QLQuestionModel::getHtmlAnswer_backGround_text(const std::string& color,
                                                           const std::optional<std::string>& background,
                                                           const std::string& text) const {
    const std::string page = replaceBlack(color, text);
    if (background) return pf::format(kAnswerPageWithBackground, kFontFamily, 18.0, color, *background, page);
    return pf::format(kAnswerPage, kFontFamily, 18.0, color, page);
}

// The order matters: computeAnswerData counts the first choice as right and the second as wrong.
std::vector<std::string> QLQuestionModel::getComPletionOption(const pf::Value&) { return {"这题我会", "这题不会"}; }

std::vector<std::string> QLQuestionModel::getShortAnswerOption(const pf::Value&) { return {"这题我会", "这题不会"}; }

// Fills in the answer part of one question or sub-question from its stored data, and decides from
// mode and result whether the answer is shown and the options can still be tapped.
void QLQuestionModel::applySubQuestionBlock(const pf::Value& source, pf::Value& target, std::int64_t mode) const {
    const std::int64_t type = QuestionValues::integer(source, "questionType");
    const std::int64_t result = QuestionValues::integer(source, "answerResult");
    std::string rightFragment, verdictFragment;
    if (source.get("rightAnswer")) {
        rightFragment = getHtmlAnswer_text(
            "#333", pf::format("正确答案: %@ &nbsp&nbsp&nbsp&nbsp", QuestionValues::text(source, "rightAnswer")));
        // The finished fragment is stored, not the plain answer; computeAnswerData later puts it
        // in front of the verdict as it is.
        target.set("rightAnswer", rightFragment);
    }
    if (source.get("explain")) {
        const std::string explanation = QuestionValues::text(source, "explain");
        // An explanation that is present but empty gets a placeholder text, while a missing one
        // leaves the key out.
        target.set("explain", getHtmlExplain_text("#333", explanation.empty() ? "暂无解析" : "答案解析:" + explanation));
    }
    if (!QuestionDisplayMap::isSelfAssessed(type)) {
        const std::string answer = QuestionValues::text(source, "currentAnswer");
        if (answer.empty()) verdictFragment = getHtmlAnswer_text("#f15959", "您未作答");
        else if (result == 1) verdictFragment = getHtmlAnswer_text("#59ab3c", "您答对了");
        else verdictFragment = getHtmlAnswer_text("#f15959", pf::format("您错答为:%@", answer));
        target.set("currentAnswer", verdictFragment);
    }
    // Modes 2, 6, 7 and 10 always reveal, modes 1, 3 and 8 only once a result exists, and the
    // remaining modes do not. In mode 1, result 0 keeps the options open, while result 2 shows the
    // answer and closes them.
    const bool reveal = QuestionDisplayMap::revealsAnswers(mode) || (QuestionDisplayMap::answersUntilGraded(mode) && result != 0);
    if (reveal) target.set("disPlayAnswer", pf::format("%@    %@", rightFragment, verdictFragment));
    // Has to follow the step that sets the explanation; exercise and exam pages must not carry it
    // while the learner is answering.
    if (mode == 4 || mode == 5) target.objectValue()->remove("explain");
    target.set("optionIsSelect", !reveal);
}

// Builds the new map on the side and swaps it in at the end, so marks and verdicts stored in the
// previous map are gone afterwards and have to be loaded again.
void QLQuestionModel::setQuestionDisplayMode(std::int64_t mode) {
    if (mode == 0) return;
    const auto stem = [this](const std::string& text) { return getHtmlOptionAndSubject_text("#333", text); };
    const auto option = [this](const std::string& text) { return getHtmlOptionAndSubject_text("#555", text); };
    const auto block = [this, mode](const pf::Value& source, pf::Value& target) { applySubQuestionBlock(source, target, mode); };
    std::int64_t result = 0;
    pf::Value display = QuestionDisplayMap::build(questionData, {stem, option, block}, subQuestionSum, result);
    // An exam short answer shows the learner's own text in place of an answer block. It is escaped
    // because it is plain text, and characters such as < would otherwise be read as HTML.
    if (mode == 5 && QuestionValues::integer(questionData, "questionType") == 25 && questionData.get("currentAnswer"))
        display.set("disPlayAnswer", pf::escapeHtml(QuestionValues::text(questionData, "currentAnswer")));
    QuestionDisplayMap::finish(display, mode, pageIsAnsweringMode(mode), result);
    questionDisplayData = std::move(display);
}
