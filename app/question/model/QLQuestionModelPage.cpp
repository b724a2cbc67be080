// The page build: the display map of the loaded question for a display mode, and the HTML
// fragments every block of the page is made of.
#include "app/question/model/QLQuestionModel.h"
#include "app/question/model/QuestionValues.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

namespace {

constexpr const char* kFontFamily = "Helvetica";

constexpr const char* kStyleHead =
    "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"%@\"; font-size: %d; color: "
    "%@;margin:0;padding:0;line-height:26px;} img {display:inline-block;max-width:200%%}\n"
    "p{background-color:rgba(255,255,255,0)!important;} \n</style> \n</head> \n";
constexpr const char* kBodyEnd = "<body>%@</body> \n</html>";
constexpr const char* kBareEnd = "%@ \n</html>";

constexpr const char* kAnswerPageWithBackground =
    "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"%@\"; font-size: %f; color: "
    "%@;margin:0;padding:0;background:%@;}\n</style> \n</head> \n<body>%@</body> \n</html>";
constexpr const char* kAnswerPage =
    "<html> \n<head> \n<style type=\"text/css\"> \nbody,p,span {font-family: \"%@\"; font-size: %f; color: "
    "%@;margin:0;padding:0;}\n</style> \n</head> \n<body>%@</body> \n</html>";

bool revealsAnswers(std::int64_t mode) { return mode == 2 || mode == 6 || mode == 7 || mode == 10; }
bool answersUntilGraded(std::int64_t mode) { return mode == 1 || mode == 3 || mode == 8; }
bool pageIsAnsweringMode(std::int64_t mode) { return mode == 4 || mode == 5 || mode == 9; }
bool isSelfAssessed(std::int64_t type) { return type == 20 || type == 25; }

void copyKey(const pf::Value& from, pf::Value& to, const char* key) {
    if (const pf::Value* value = from.get(key)) to.set(key, *value);
}

}  // namespace

std::string QLQuestionModel::replaceBlack(const std::string& color, const std::string& text) const {
    return pf::replaceAll(text, "#000000", color);
}

std::string QLQuestionModel::getHtmlAnswer_text(const std::string& color, const std::string& text) const {
    return pf::format("<font size=%dpx color=%@>%@</font>", fontSize / 4, color, replaceBlack(color, text));
}

std::string QLQuestionModel::getHtmlExplain_text(const std::string& color, const std::string& text) const {
    return pf::format(std::string(kStyleHead) + kBodyEnd, kFontFamily, fontSize, color, replaceBlack(color, text));
}

std::string QLQuestionModel::getHtmlOptionAndSubject_text(const std::string& color, const std::string& text) const {
    return pf::format(std::string(kStyleHead) + kBareEnd, kFontFamily, fontSize, color, replaceBlack(color, text));
}

std::string QLQuestionModel::getHtmlAnswer_backGround_text(const std::string& color,
                                                           const std::optional<std::string>& background,
                                                           const std::string& text) const {
    const std::string page = replaceBlack(color, text);
    if (background) return pf::format(kAnswerPageWithBackground, kFontFamily, 18.0, color, *background, page);
    return pf::format(kAnswerPage, kFontFamily, 18.0, color, page);
}

std::vector<std::string> QLQuestionModel::getComPletionOption(const pf::Value&) { return {"这题我会", "这题不会"}; }

std::vector<std::string> QLQuestionModel::getShortAnswerOption(const pf::Value&) { return {"这题我会", "这题不会"}; }

pf::ValueList QLQuestionModel::optionFragments(const pf::Value& source, std::int64_t type) const {
    std::vector<std::string> texts = QuestionValues::texts(source, "option");
    const std::vector<std::string> selfAssessment = type == 20 ? getComPletionOption() : getShortAnswerOption();
    pf::ValueList fragments;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = isSelfAssessed(type) && i < selfAssessment.size() ? selfAssessment[i] : texts[i];
        fragments.emplace_back(getHtmlOptionAndSubject_text("#555", text));
    }
    return fragments;
}

void QLQuestionModel::applySubQuestionBlock(const pf::Value& source, pf::Value& target, std::int64_t mode) const {
    const std::int64_t type = QuestionValues::integer(source, "questionType");
    const std::int64_t result = QuestionValues::integer(source, "answerResult");
    std::string rightFragment, verdictFragment;
    if (source.get("rightAnswer")) {
        rightFragment = getHtmlAnswer_text(
            "#333", pf::format("正确答案: %@ &nbsp&nbsp&nbsp&nbsp", QuestionValues::text(source, "rightAnswer")));
        target.set("rightAnswer", rightFragment);
    }
    if (source.get("explain")) {
        const std::string explanation = QuestionValues::text(source, "explain");
        target.set("explain", getHtmlExplain_text("#333", explanation.empty() ? "暂无解析" : "答案解析:" + explanation));
    }
    if (!isSelfAssessed(type)) {
        const std::string answer = QuestionValues::text(source, "currentAnswer");
        if (answer.empty()) verdictFragment = getHtmlAnswer_text("#f15959", "您未作答");
        else if (result == 1) verdictFragment = getHtmlAnswer_text("#59ab3c", "您答对了");
        else verdictFragment = getHtmlAnswer_text("#f15959", pf::format("您错答为:%@", answer));
        target.set("currentAnswer", verdictFragment);
    }
    const bool reveal = revealsAnswers(mode) || (answersUntilGraded(mode) && result != 0);
    if (reveal) target.set("disPlayAnswer", pf::format("%@    %@", rightFragment, verdictFragment));
    if (mode == 4 || mode == 5) target.objectValue()->remove("explain");
    target.set("optionIsSelect", !reveal);
}

void QLQuestionModel::setQuestionDisplayMode(std::int64_t mode) {
    if (mode == 0) return;
    pf::Value display(pf::ValueObject{});
    copyKey(questionData, display, "typeTitle");
    copyKey(questionData, display, "questionTypeFontSize");
    copyKey(questionData, display, "fontSize");
    display.set("subject", getHtmlOptionAndSubject_text("#333", QuestionValues::text(questionData, "subject")));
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
            subDisplay.set("subject", getHtmlOptionAndSubject_text("#333", QuestionValues::text(sub, "subject")));
            copyKey(sub, subDisplay, "answerResult");
            copyKey(sub, subDisplay, "questionType");
            subDisplay.set("option", optionFragments(sub, QuestionValues::integer(sub, "questionType")));
            applySubQuestionBlock(sub, subDisplay, mode);
            result = QuestionValues::integer(sub, "answerResult");
            options.push_back(std::move(subDisplay));
        }
    }
    display.set("option", std::move(options));
    if (mode == 5 && type == 25 && questionData.get("currentAnswer"))
        display.set("disPlayAnswer", pf::escapeHtml(QuestionValues::text(questionData, "currentAnswer")));

    const bool severalChoices = isSet || type == 15 || type == 18;
    bool commit = false;
    if (mode != 2 && mode != 7) commit = pageIsAnsweringMode(mode) ? severalChoices : severalChoices && result == 0;
    display.set("commitBtnDisplay", commit);
    display.set("disPlayMode", mode);
    questionDisplayData = std::move(display);
}
