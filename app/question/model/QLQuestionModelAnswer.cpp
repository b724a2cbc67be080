// The answering side of the question model: taps into choices, grading, finishing and the refresh
// sequences that mark stored answers, right answers and verdicts on the page.
#include <algorithm>

#include "app/question/model/QLQuestionModel.h"
#include "app/question/model/QuestionValues.h"
#include "platform/foundation/Format.h"

namespace {

// Modes in which a tap only records a choice: doCellClick does not judge in them, and finishAnswer
// uploads without posting explanations, ticks or verdicts.
bool isAnsweringMode(std::int64_t mode) { return mode == 4 || mode == 5 || mode == 9; }
bool takesOneChoice(std::int64_t type) { return type == 10 || type == 20 || type == 25 || type == 30; }
bool takesSeveralChoices(std::int64_t type) { return type == 15 || type == 18; }
// Option numbers count from 1 and 64 is the code just before 'A', so 1 gives "A" and 4 gives "D".
std::string letter(std::int64_t optionNumber) { return std::string(1, static_cast<char>(64 + optionNumber)); }

// Appends the tag at the index when the index lies within the tags.
void addTag(pf::ValueList& out, const pf::ValueList& tags, std::int64_t index) {
    if (index >= 0 && index < static_cast<std::int64_t>(tags.size())) out.push_back(tags[index]);
}

// Turns answer letters into cell tags by position: "AC" picks tags 0 and 2. A character that
// points outside the tags, such as a digit or a byte of Chinese text, is dropped by addTag without
// notice.
void addLetterTags(pf::ValueList& out, const pf::ValueList& tags, const std::string& letters) {
    for (unsigned char c : letters) addTag(out, tags, static_cast<std::int64_t>(c) - 'A');
}

}  // namespace

// Handles one tap, given as [sub-question number, option number], and returns whether the choice
// was added. A choice taken off and a refused tap both return false, so the caller cannot tell
// them apart by the result.
bool QLQuestionModel::doCellClick(const std::optional<pf::ValueList>& pair) {
    if (!pair || pair->size() != 2) return false;
    // A single-choice question takes no further tap once its answer is finished; the other types
    // get past this check.
    if (QuestionValues::integer(questionData, "questionType") == 10 && isFinishSingleAnswer) return false;
    // Judging is asked for outside the answering modes, which makes the setter refuse taps on a
    // question that already has a result. In modes 4, 5 and 9 a stored result does not block the
    // tap.
    auto result = setCurrentAnswerSelectArray_isJudgeAnswerResult(pair, !isAnsweringMode(getDisplayMode()));
    if (!result || result->size() != 2) return false;
    if ((*result)[1]) {
        // The flag is used up by the tap that completes the answer. The grading relies on the
        // setter above having already put this tap into the dictionary.
        if (isArriveMaxAnswerCount) {
            isArriveMaxAnswerCount = false;
            getUserAnswerResult();
            viewControllerShowWiatView();
        }
        isFinishSingleAnswer = true;
    }
    return (*result)[0];
}

// Looks up the type of a set's sub-question by its number, which counts from 1. An unknown number
// or a missing type gives 50, which belongs to neither choice group, so the caller then adds no
// choice.
std::int64_t QLQuestionModel::typeOfPair(std::int64_t key) const {
    const pf::ValueList& subs = QuestionValues::list(questionData, "option");
    if (key < 1 || key > static_cast<std::int64_t>(subs.size()) || !subs[key - 1].get("questionType")) return 50;
    return QuestionValues::integer(subs[key - 1], "questionType");
}

// Applies one tap to the dictionary of choices. The second flag of the result becomes true only
// for a plain one-choice question, because in a set other sub-questions may still be open.
std::optional<std::vector<bool>> QLQuestionModel::setCurrentAnswerSelectArray_isJudgeAnswerResult(
    const std::optional<pf::ValueList>& pair, bool judge) {
    if (!pair || pair->size() != 2) return std::nullopt;
    if (judge && QuestionValues::integer(questionData, "answerResult") != 0) return std::nullopt;
    const std::string key = QuestionValues::text((*pair)[0]);
    const std::string value = QuestionValues::text((*pair)[1]);
    const bool isSet = questionData.get("questionType") && QuestionValues::integer(questionData, "questionType") == 50;
    // 51 stands for a question map without a type; like 50 it matches neither choice group.
    std::int64_t type = questionData.get("questionType") ? QuestionValues::integer(questionData, "questionType") : 51;
    if (isSet) type = typeOfPair(pf::Value(key).toInt());

    std::vector<std::string> choices = QuestionValues::texts(curAlreadySelectDictionary, key);
    const bool chosen = std::find(choices.begin(), choices.end(), value) != choices.end();
    // Takes the tapped option off and drops the key once no choice is left, so no empty list stays
    // behind. It returns before userAnswer is touched, which therefore keeps the option added
    // last.
    auto removeChoice = [&] {
        std::erase(choices, value);
        if (choices.empty()) curAlreadySelectDictionary.objectValue()->remove(key);
        else curAlreadySelectDictionary.set(key, pf::ValueList(choices.begin(), choices.end()));
        return std::vector<bool>{false, false};
    };
    std::vector<bool> result{false, false};
    if (takesOneChoice(type)) {
        // In the answering modes a plain question replaces its choice, and tapping the chosen
        // option again keeps it. Elsewhere, and within sets in any mode, a second tap takes it
        // off: with "2" chosen, a tap on "3" leaves "3", and another tap on "3" removes the key.
        if (isAnsweringMode(getDisplayMode()) && !isSet) {
            choices = {value};
            result = {true, true};
        } else if (chosen) {
            return removeChoice();
        } else {
            choices = {value};
            result = {true, !isSet};
        }
    } else if (takesSeveralChoices(type)) {
        if (chosen) return removeChoice();
        // Choices are kept in tap order, so 3 followed by 1 is stored as "3", "1". Readers that
        // need letters in option order sort them out themselves.
        choices.push_back(value);
        result = {true, false};
    }
    curAlreadySelectDictionary.set(key, pf::ValueList(choices.begin(), choices.end()));
    userAnswer = value;
    return result;
}

// Grades one sub-question from the current choices, without changing the model. The number counts
// from 1 like the dictionary keys, while the map getters count from 0. The result carries the
// verdict, the display block, the answer for display and upload, and the tags to tick.
pf::Value QLQuestionModel::computeAnswerData(std::int64_t number) const {
    const pf::Value question = getQuestionData(number - 1);
    const pf::Value display = getQuestionDisplayData(number - 1);
    const std::int64_t type = QuestionValues::integer(question, "questionType");
    const std::vector<std::string> choices = QuestionValues::texts(curAlreadySelectDictionary, std::to_string(number));
    const pf::ValueList& tags = QuestionValues::list(display, "cellViewTag");
    const std::string rightFragment = QuestionValues::text(display, "rightAnswer");
    const std::string right = QuestionValues::text(question, "rightAnswer");

    // Stays empty while nothing is chosen, which counts as not right and leaves the answer keys
    // out of the result.
    std::optional<std::string> graded;
    std::optional<std::string> block;
    bool isRightAnswer = false;
    pf::ValueList ticks;
    if (type == 10) {
        if (!choices.empty()) graded = letter(pf::Value(choices[0]).toInt());
        isRightAnswer = graded && *graded == right;
        if (!right.empty()) addLetterTags(ticks, tags, right.substr(0, 1));
    } else if (takesSeveralChoices(type)) {
        std::string letters;
        const std::size_t optionCount = QuestionValues::list(display, "option").size();
        // Walking the options instead of the choices puts the letters in option order: choices
        // "3", "1" become "AC". A choice beyond the option list is ignored.
        for (std::size_t i = 0; i < optionCount; ++i)
            if (std::find(choices.begin(), choices.end(), std::to_string(i + 1)) != choices.end())
                letters += letter(static_cast<std::int64_t>(i) + 1);
        if (!letters.empty()) graded = letters;
        // Equal length plus every right letter found means the same set of letters, whatever order
        // the right answer is written in: "CA" matches "AC", while "A" alone does not.
        isRightAnswer = graded && right.size() == letters.size() &&
                        std::all_of(right.begin(), right.end(), [&](char c) { return letters.find(c) != std::string::npos; });
        addLetterTags(ticks, tags, right);
    } else if (type == 30) {
        if (!choices.empty()) graded = choices[0] == "1" ? "对" : "错";
        isRightAnswer = graded && *graded == right;
        // The tick goes to the right answer, not to the learner's choice: the first option for
        // "对", the second for any other text.
        addTag(ticks, tags, right == "对" ? 0 : 1);
    } else if (type == 20 || type == 25) {
        if (!choices.empty()) graded = choices[0];
        isRightAnswer = graded && *graded == "1";
        // No option is right in itself here, so the learner's own choice is ticked. Choice "1",
        // the first fixed option, counts as right and "2" as wrong.
        if (graded && pf::Value(*graded).toInt() >= 1) addTag(ticks, tags, pf::Value(*graded).toInt() - 1);
        // Set even when nothing was chosen, so the right answer can be shown anyway. Having a
        // block also keeps the self-assessed types out of the verdict text below.
        block = pf::format("<br />%@", rightFragment);
    }
    if (graded && !block) {
        const std::string verdict = isRightAnswer ? getHtmlAnswer_text("#59ab3c", "您答对了")
                                                  : getHtmlAnswer_text("#f15959", pf::format("您错答为:%@", *graded));
        block = pf::format("%@&nbsp&nbsp&nbsp&nbsp%@", rightFragment, verdict);
    }

    pf::Value result(pf::ValueObject{});
    result.set("trueOrFlase", isRightAnswer);
    if (block) result.set("disPlayAnswer", *block);
    if (graded && !graded->empty()) result.set("currentAnswer", *graded);
    if (graded) result.set("computeDataUpload", *graded);
    result.set("computeDataSelect", std::move(ticks));
    return result;
}

// Grades all sub-questions, reveals the outcome unless the mode is an answering one, then uploads.
// The overall result is worked out last because it reads the verdict of each display map and gives
// up if one is missing.
void QLQuestionModel::finishAnswer() {
    const auto graded = QuestionValues::gradeSubQuestions(questionDisplayData, subQuestionSum,
                                                          [this](std::int64_t n) { return computeAnswerData(n); });
    if (!isAnsweringMode(getDisplayMode())) {
        viewControllerUpdateAllExplainView(true);
        viewControllerUpdateRightAnswer(graded.ticks);
        viewControllerUpdateTrueOrFlaseImage(graded.verdicts);
    }
    uploadAnswer(graded.uploads);
    updateCurQuestionResult();
}

void QLQuestionModel::uploadAnswer(const std::optional<pf::ValueList>& answers) {
    viewControllerUploadAnswer_answer(answers, answerQuestionSec);
}

// Sums the verdicts up as 1 when all are right and 2 when at least one is wrong, so true and false
// give 2. If a verdict is missing, it leaves the earlier overall result as it was.
void QLQuestionModel::updateCurQuestionResult() {
    bool allRight = true;
    for (const pf::Value* display : QuestionValues::subMaps(std::as_const(questionDisplayData))) {
        const pf::Value* verdict = display->get("trueOrFlase");
        if (!verdict) return;
        allRight = allRight && verdict->toBool();
    }
    questionDisplayData.set("answerResult", allRight ? 1 : 2);
}

pf::ValueList QLQuestionModel::getCurUserAnswerInfo(std::int64_t questionType) const {
    pf::ValueList info;
    for (const pf::Value* display : QuestionValues::subMaps(questionDisplayData)) {
        const std::string answer = QuestionValues::text(*display, "currentAnswer");
        // A set keeps its unanswered entries so that pair n still belongs to sub-question n; other
        // types leave them out. A missing verdict is reported as 2, the same as a wrong one.
        if (questionType != 50 && answer.empty()) continue;
        const pf::Value* verdict = display->get("trueOrFlase");
        info.emplace_back(answer);
        info.emplace_back(verdict && verdict->toBool() ? 1 : 2);
    }
    return info;
}

// Works out the answers afresh from the current choices, but takes each result from the display
// map as it stands. Types other than multiple, indefinite and set give an empty list.
pf::ValueList QLQuestionModel::getSelectedUserAnswer() const {
    const std::int64_t type = QuestionValues::integer(questionData, "questionType");
    pf::ValueList selected;
    if (!takesSeveralChoices(type) && type != 50) return selected;
    for (std::int64_t n = 1; n <= subQuestionSum; ++n) {
        selected.emplace_back(QuestionValues::text(computeAnswerData(n), "currentAnswer"));
        selected.emplace_back(QuestionValues::integer(getQuestionDisplayData(n - 1), "answerResult"));
    }
    return selected;
}

// Reads the choices under key "1" only, so it serves plain questions and not the later parts of a
// set.
std::string QLQuestionModel::getUserAnswer() const {
    std::vector<std::string> choices = QuestionValues::texts(curAlreadySelectDictionary, "1");
    std::string answer;
    if (QuestionValues::integer(questionData, "questionType") == 30) {
        for (const auto& choice : choices) answer += pf::Value(choice).toInt() == 1 ? "对" : "错";
        return answer;
    }
    std::vector<std::int64_t> numbers;
    for (const auto& choice : choices) numbers.push_back(pf::Value(choice).toInt());
    // Sorting as numbers gives letters in option order, so 3 and 1 become "AC"; sorted as text, 10
    // would come before 2.
    std::sort(numbers.begin(), numbers.end());
    for (std::int64_t number : numbers) answer += letter(number);
    return answer;
}

// Compares the whole text with the first sub-question's stored answer, so letters must match in
// order too. Without a loaded question or sub-question the result is false.
bool QLQuestionModel::getUserAnswerResult() {
    isRight = curQuestion && !curQuestion->subQquestions.empty() && getUserAnswer() == curQuestion->subQquestions[0]->answer;
    return isRight;
}

pf::ValueList QLQuestionModel::getExplainData() const {
    pf::ValueList data;
    for (const pf::Value* display : QuestionValues::subMaps(questionDisplayData)) {
        pf::ValueList item;
        if (const pf::Value* block = display->get("disPlayAnswer")) {
            item.push_back(*block);
            if (const pf::Value* explain = display->get("explain")) item.push_back(*explain);
        }
        // Added even when empty, so the position in the list still tells which sub-question an
        // item belongs to. An explanation comes only together with an answer block.
        data.emplace_back(std::move(item));
    }
    return data;
}

void QLQuestionModel::loadCurrentAnswerTags(bool exam) {
    pf::ValueList marked;
    for (std::int64_t i = 0; i < subQuestionSum; ++i) {
        const pf::Value question = getQuestionData(i);
        const std::string answer = QuestionValues::text(question, "currentAnswer");
        if (answer.empty()) continue;
        const std::int64_t type = QuestionValues::integer(question, "questionType");
        // A copy, because the display map it is taken from is a temporary that ends with this
        // statement.
        const pf::ValueList tags = QuestionValues::list(getQuestionDisplayData(i), "cellViewTag");
        if (type == 20 || type == 25) {
            // A self-assessed answer is stored as a choice number: "1" marks the first option, any
            // other text the second.
            if (!exam) addTag(marked, tags, answer == "1" ? 0 : 1);
        } else if (type == 30) {
            addTag(marked, tags, answer == "对" ? 0 : 1);
        } else {
            addLetterTags(marked, tags, answer);
        }
    }
    // The key is written only when something was marked, so its absence or emptiness tells the
    // callers there is nothing to post.
    if (!marked.empty()) questionDisplayData.set("currentAnserOfTag", std::move(marked));
}

void QLQuestionModel::loadCurrentAnswerSelectView() { loadCurrentAnswerTags(false); }

void QLQuestionModel::loadCurrentAnswerSelectView_exam() { loadCurrentAnswerTags(true); }

void QLQuestionModel::loadRightAnswerSelectView() {
    pf::ValueList marked;
    for (std::int64_t i = 0; i < subQuestionSum; ++i) {
        const pf::Value question = getQuestionData(i);
        const std::int64_t type = QuestionValues::integer(question, "questionType");
        // The right answer of these types is text rather than option letters, and a capital letter
        // in it would be taken for an option.
        if (type == 20 || type == 25) continue;
        addLetterTags(marked, QuestionValues::list(getQuestionDisplayData(i), "cellViewTag"),
                      QuestionValues::text(question, "rightAnswer"));
    }
    if (!marked.empty()) questionDisplayData.set("rightAnserOfTag", std::move(marked));
}

void QLQuestionModel::loadTrueOrFlaseImageData() {
    pf::ValueList verdicts;
    std::vector<pf::Value*> displays = QuestionValues::subMaps(questionDisplayData);
    for (std::int64_t i = 0; i < subQuestionSum && i < static_cast<std::int64_t>(displays.size()); ++i) {
        // Only 2 counts as wrong, so a result of 0 also yields true.
        const bool right = QuestionValues::integer(*displays[i], "answerResult") != 2;
        displays[i]->set("trueOrFlase", right);
        verdicts.emplace_back(right);
    }
    if (!verdicts.empty()) questionDisplayData.set("resultArray", std::move(verdicts));
}

// Posts a stored list through the given notice method; a missing or empty list posts nothing.
void QLQuestionModel::postStored(const char* key, void (QLQuestionModel::*poster)(const std::optional<pf::ValueList>&)) {
    const pf::ValueList& stored = QuestionValues::list(questionDisplayData, key);
    if (!stored.empty()) (this->*poster)(stored);
}

bool QLQuestionModel::markStoredAnswer() {
    loadCurrentAnswerSelectView();
    postStored("currentAnserOfTag", &QLQuestionModel::viewControllerUpdateCurrentAnswer);
    return !QuestionValues::list(questionDisplayData, "currentAnserOfTag").empty();
}

// An ungraded question is redrawn as a whole before the learner's marks are posted, since events
// arrive in posting order. A graded one skips that redraw and gets marks, verdicts and right
// answers in turn.
void QLQuestionModel::AllViewControllerViewRefresh() {
    const bool graded = QuestionValues::integer(questionData, "answerResult") != 0;
    if (!graded) post("allViewUpdate", pf::Value(true));
    markStoredAnswer();
    if (!graded) return;
    loadTrueOrFlaseImageData();
    postStored("resultArray", &QLQuestionModel::viewControllerUpdateTrueOrFlaseImage);
    loadRightAnswerSelectView();
    postStored("rightAnserOfTag", &QLQuestionModel::viewControllerUpdateRightAnswer);
}

// Redraws and marks the learner's own answer, but posts no verdict or right answer.
void QLQuestionModel::EXAMAllViewControllerViewRefresh() {
    post("allViewUpdate", pf::Value(true));
    markStoredAnswer();
}

void QLQuestionModel::EXAMAllViewControllerViewRefresh_exam() { post("allViewUpdate", pf::Value(true)); }

void QLQuestionModel::CompetitionAllViewControllerViewRefresh() { EXAMAllViewControllerViewRefresh(); }

void QLQuestionModel::AllLookEcplainViewControllerVoewRefresh() {
    // Verdicts are posted only if the learner's stored answer marked an option; right answers and
    // explanations follow in either case.
    if (markStoredAnswer()) {
        loadTrueOrFlaseImageData();
        postStored("resultArray", &QLQuestionModel::viewControllerUpdateTrueOrFlaseImage);
    }
    loadRightAnswerSelectView();
    postStored("rightAnserOfTag", &QLQuestionModel::viewControllerUpdateRightAnswer);
    viewControllerUpdateAllExplainView(true);
}
