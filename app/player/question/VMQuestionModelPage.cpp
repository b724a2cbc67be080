// The page build in the panel's light colours: white stems and verdicts, light grey options, the
// verdict before the right answer while answering, and no verdict where nothing was answered.
#include "app/player/question/VMQuestionModel.h"
#include "app/question/model/QuestionValues.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

namespace {

constexpr const char* kExplainPage =
    "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"%@\"; font-size: %d; color: "
    "%@;margin:0;padding:0;} img {display:inline-block;max-width:200%%}\n"
    "p{background-color:rgba(255,255,255,0)!important;} \n</style> \n</head> \n<body>%@</body> \n</html>";

constexpr const char* kStemColor = "#ffffff";
constexpr const char* kOptionColor = "#c3c3c3";

bool revealsAnswers(std::int64_t mode) { return mode == 2 || mode == 6 || mode == 7 || mode == 10; }
bool answersUntilGraded(std::int64_t mode) { return mode == 1 || mode == 3 || mode == 8; }
bool isSelfAssessed(std::int64_t type) { return type == 20 || type == 25; }

void copyKey(const pf::Value& from, pf::Value& to, const char* key) {
    if (const pf::Value* value = from.get(key)) to.set(key, *value);
}

}  // namespace

std::string VMQuestionModel::getHtmlExplain_text(const std::string& color, const std::string& text) const {
    return pf::format(kExplainPage, "Helvetica", fontSize, color, pf::replaceAll(text, "#000000", color));
}

pf::ValueList VMQuestionModel::optionFragments(const pf::Value& source, std::int64_t type) const {
    const std::vector<std::string> texts = QuestionValues::texts(source, "option");
    const std::vector<std::string> selfAssessment = type == 20 ? getComPletionOption() : getShortAnswerOption();
    pf::ValueList fragments;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = isSelfAssessed(type) && i < selfAssessment.size() ? selfAssessment[i] : texts[i];
        fragments.emplace_back(getHtmlOptionAndSubject_text(kOptionColor, text));
    }
    return fragments;
}

void VMQuestionModel::applySubQuestionBlock(const pf::Value& source, pf::Value& target, std::int64_t mode) const {
    const std::int64_t type = QuestionValues::integer(source, "questionType");
    const std::int64_t result = QuestionValues::integer(source, "answerResult");
    std::string rightFragment, verdictFragment;
    if (source.get("rightAnswer")) {
        const std::string answer =
            getHtmlAnswer_text(isSelfAssessed(type) ? "#c3c3c3" : "#fff", QuestionValues::text(source, "rightAnswer"));
        rightFragment = pf::format("%@ %@ &nbsp&nbsp&nbsp&nbsp", pf::format("<font color=#fff>%@</font>", "正确答案:"), answer);
        target.set("rightAnswer", rightFragment);
    }
    if (source.get("explain")) {
        const std::string explanation = QuestionValues::text(source, "explain");
        target.set("explain", getHtmlExplain_text("#b3b3b3", pf::format("%@%@",
                                                                        pf::format("<font size=4px color=#555>%@</font><br/><br/>", "答案解析"),
                                                                        explanation.empty() ? "暂无解析" : explanation)));
    }
    const std::string answer = QuestionValues::text(source, "currentAnswer");
    if (!isSelfAssessed(type) && !answer.empty()) {
        verdictFragment = result == 1 ? getHtmlAnswer_text("#fff", "您答对了")
                                      : getHtmlAnswer_text("#f15959", pf::format("您错答为:%@", answer));
        target.set("currentAnswer", verdictFragment);
    }
    bool selectable = true;
    if (revealsAnswers(mode)) {
        target.set("disPlayAnswer", pf::format("%@    %@", rightFragment, verdictFragment));
        selectable = false;
    } else if (answersUntilGraded(mode) && result != 0) {
        target.set("disPlayAnswer", pf::format("%@    %@", verdictFragment, rightFragment));
        selectable = false;
    } else if (mode == 4) {
        target.objectValue()->remove("explain");
    }
    target.set("optionIsSelect", selectable);
}

void VMQuestionModel::setQuestionDisplayMode(std::int64_t mode) {
    if (mode == 0) return;
    pf::Value display(pf::ValueObject{});
    copyKey(questionData, display, "typeTitle");
    copyKey(questionData, display, "questionTypeFontSize");
    copyKey(questionData, display, "fontSize");
    display.set("subject", getHtmlOptionAndSubject_text(kStemColor, QuestionValues::text(questionData, "subject")));
    copyKey(questionData, display, "questionType");

    const std::int64_t type = QuestionValues::integer(questionData, "questionType");
    const bool isSet = type == 50;
    std::int64_t result = 0;
    pf::ValueList options;
    if (!isSet) {
        copyKey(questionData, display, "answerResult");
        result = QuestionValues::integer(questionData, "answerResult");
        options = optionFragments(questionData, type);
        applySubQuestionBlock(questionData, display, mode);
        ++subQuestionSum;
    } else {
        for (const pf::Value& sub : QuestionValues::list(questionData, "option")) {
            ++subQuestionSum;
            pf::Value subDisplay(pf::ValueObject{});
            subDisplay.set("subject", getHtmlOptionAndSubject_text(kStemColor, QuestionValues::text(sub, "subject")));
            copyKey(sub, subDisplay, "answerResult");
            copyKey(sub, subDisplay, "questionType");
            subDisplay.set("option", optionFragments(sub, QuestionValues::integer(sub, "questionType")));
            applySubQuestionBlock(sub, subDisplay, mode);
            result = QuestionValues::integer(sub, "answerResult");
            options.push_back(std::move(subDisplay));
        }
    }
    display.set("option", std::move(options));

    const bool severalChoices = isSet || type == 15 || type == 18;
    bool commit = false;
    if (mode == 4 || mode == 9) commit = severalChoices;
    else if (mode != 2 && mode != 7) commit = severalChoices && result == 0;
    display.set("commitBtnDisplay", commit);
    display.set("disPlayMode", mode);
    questionDisplayData = std::move(display);
}
