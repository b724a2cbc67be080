/*
 * Turns a question map into the map a page is drawn from, leaving the look of the text and the
 * answer block to functions the caller passes in. A plain question gets its option fragments
 * directly under "option", while a set gets one map per sub-question there. build must run before
 * finish, which reads the question type that build copied and takes the last result it reported to
 * decide on the commit button.
 */
#include "app/question/model/QuestionDisplayMap.h"

#include "app/question/model/QLQuestionModel.h"
#include "app/question/model/QuestionValues.h"

namespace {

// A missing key stays missing instead of becoming an empty value, so readers can still test for
// its presence.
void copyKey(const pf::Value& from, pf::Value& to, const char* key) {
    if (const pf::Value* value = from.get(key)) to.set(key, *value);
}

}  // namespace

pf::ValueList QuestionDisplayMap::optionFragments(const pf::Value& source, const Fragment& option) {
    const std::int64_t type = QuestionValues::integer(source, "questionType");
    const std::vector<std::string> texts = QuestionValues::texts(source, "option");
    const std::vector<std::string> selfAssessment =
        type == 20 ? QLQuestionModel::getComPletionOption() : QLQuestionModel::getShortAnswerOption();
    pf::ValueList fragments;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The fixed choices replace the texts of existing options, so their number still comes
        // from the source: with three options the third keeps its own text, and with none nothing
        // is shown.
        const std::string& text = isSelfAssessed(type) && i < selfAssessment.size() ? selfAssessment[i] : texts[i];
        fragments.emplace_back(option(text));
    }
    return fragments;
}

pf::Value QuestionDisplayMap::build(const pf::Value& question, const Page& page, std::int64_t& subQuestionSum,
                                    std::int64_t& lastResult) {
    pf::Value display(pf::ValueObject{});
    copyKey(question, display, "typeTitle");
    copyKey(question, display, "questionTypeFontSize");
    copyKey(question, display, "fontSize");
    display.set("subject", page.stem(QuestionValues::text(question, "subject")));
    copyKey(question, display, "questionType");

    lastResult = 0;
    pf::ValueList options;
    if (QuestionValues::integer(question, "questionType") != 50) {
        copyKey(question, display, "answerResult");
        lastResult = QuestionValues::integer(question, "answerResult");
        options = optionFragments(question, page.option);
        page.block(question, display);
        ++subQuestionSum;
    } else {
        for (const pf::Value& sub : QuestionValues::list(question, "option")) {
            ++subQuestionSum;
            pf::Value subDisplay(pf::ValueObject{});
            subDisplay.set("subject", page.stem(QuestionValues::text(sub, "subject")));
            copyKey(sub, subDisplay, "answerResult");
            copyKey(sub, subDisplay, "questionType");
            subDisplay.set("option", optionFragments(sub, page.option));
            page.block(sub, subDisplay);
            // Each sub-question overwrites the value, so results 1, 2, 0 leave 0 and the set
            // counts as unanswered for the commit button.
            lastResult = QuestionValues::integer(sub, "answerResult");
            options.push_back(std::move(subDisplay));
        }
    }
    display.set("option", std::move(options));
    return display;
}

void QuestionDisplayMap::finish(pf::Value& display, std::int64_t mode, bool choicesStayOpen, std::int64_t lastResult) {
    const std::int64_t type = QuestionValues::integer(display, "questionType");
    const bool severalChoices = type == 50 || type == 15 || type == 18;
    bool commit = false;
    if (choicesStayOpen) commit = severalChoices;
    else if (mode != 2 && mode != 7) commit = severalChoices && lastResult == 0;
    display.set("commitBtnDisplay", commit);
    display.set("disPlayMode", mode);
}
