/*
 * Reads and writes the progress of an exam attempt in the user defaults and the object store, and
 * derives card states from answer lists. Each getter and its saver meet at the same hashed key,
 * built from the item name, the account and the ids held by the object. The static functions at
 * the end touch no storage: one turns an answer list into a card status, the others cut a card
 * down to the entries of one state.
 */
#include "app/exam/store/ExamAnswerStore.h"

#include <functional>

#include "app/question/record/CQuestionCard.h"
#include "app/question/store/AnswerStateStore.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/UserDefaults.h"

namespace {

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

// A missing text, broken JSON and JSON that is not an object all give none, while a saved empty
// map comes back as an empty object. Callers can so tell "nothing stored" from "no answers".
std::optional<pf::ValueObject> readAnswers(const std::string& key) {
    auto text = defaults().string(key);
    if (!text) return std::nullopt;
    auto json = pf::parseJson(*text);
    if (!json || !json->isObject()) return std::nullopt;
    return *json->objectValue();
}

void writeAnswers(const std::string& key, const pf::ValueObject& answers) {
    defaults().set(key, pf::Value(pf::writeJson(pf::Value(answers))));
}

// The kind written after an answer: a number, or the text "7" of a typed answer.
std::int64_t kindOf(const pf::Value& kind) {
    // A text is read by its leading number, so "7" gives 7. A text without a number, or one too
    // large, ends in the catch and counts as 0, the kind of an unanswered question.
    if (!kind.isText()) return kind.toInt();
    try {
        return std::stoll(kind.textOr());
    } catch (const std::exception&) {
        return 0;
    }
}

// Builds new parts and leaves the given card's own lists as they are. Only title, summary and the
// kept entries are carried over, so a field added to CPaperPart has to be copied here too.
ExamPaperCard filtered(const ExamPaperCard& card, const std::function<bool(const CQuestionCard&)>& keep) {
    ExamPaperCard out;
    for (const auto& part : card) {
        if (!part || !part->QuestionIds) continue;
        pf::fw::ObjectList entries;
        for (const auto& element : *part->QuestionIds)
            if (auto entry = element.as<CQuestionCard>(); entry && keep(*entry)) entries.push_back(element);
        if (entries.empty()) continue;
        auto copy = std::make_shared<CPaperPart>();
        copy->Title = part->Title;
        copy->Summary = part->Summary;
        copy->QuestionIds = std::move(entries);
        out.push_back(std::move(copy));
    }
    return out;
}

}  // namespace

// The account is read at each call, so the same object uses other keys once another account has
// signed in.
std::string ExamAnswerStore::keyText(std::string_view item) const {
    return "ExamCtrl" + std::string(item) + "&" + lastLoginAccountText() + "&" + examId.value_or("(null)") + "&" +
           (paperId ? std::to_string(*paperId) : std::string("(null)"));
}

std::string ExamAnswerStore::key(std::string_view item) const { return pf::md5Upper(keyText(item)); }

std::int64_t ExamAnswerStore::getLastQuestionIndex() const { return defaults().integer(getSaveLastQuestionIndexKey()); }

void ExamAnswerStore::saveLastQuestionIndex(std::int64_t index) const {
    // Saved as decimal text and read back through integer(); the seconds further down are kept the
    // same way.
    defaults().set(getSaveLastQuestionIndexKey(), pf::Value(std::to_string(index)));
}

std::optional<pf::ValueObject> ExamAnswerStore::getUserAnswerDic() const { return readAnswers(getSaveUserAnswerKey()); }
void ExamAnswerStore::saveUserAnswerDic(const pf::ValueObject& answers) const { writeAnswers(getSaveUserAnswerKey(), answers); }
std::optional<pf::ValueObject> ExamAnswerStore::getUserCurAnswerDic() const { return readAnswers(getSaveUserCurAnswerKey()); }
void ExamAnswerStore::saveUserCurAnswerDic(const pf::ValueObject& answers) const {
    writeAnswers(getSaveUserCurAnswerKey(), answers);
}

std::optional<ExamPaperCard> ExamAnswerStore::getLastQuestionCardData() const {
    return AnswerStateStore::readCard(getLastQuestionCardDataKey());
}
void ExamAnswerStore::saveLastQuestionCardData(const ExamPaperCard& card) const {
    AnswerStateStore::writeCard(getLastQuestionCardDataKey(), card);
}
std::optional<ExamPaperCard> ExamAnswerStore::getLastQuestionTotalCardData() const {
    return AnswerStateStore::readCard(getLastQuestionTotalCardDataKey());
}
void ExamAnswerStore::saveLastQuestionTotalCardData(const ExamPaperCard& card) const {
    AnswerStateStore::writeCard(getLastQuestionTotalCardDataKey(), card);
}

std::int64_t ExamAnswerStore::getAnswerHadCostSecond() const { return defaults().integer(getSaveAnswerHadCostSecondKey()); }

void ExamAnswerStore::saveAnswerHadCostSecond(std::int64_t seconds) const {
    defaults().set(getSaveAnswerHadCostSecondKey(), pf::Value(std::to_string(seconds)));
}

void ExamAnswerStore::removeCards() const {
    CPaperPart::removeObjectForKey(getLastQuestionCardDataKey());
    CPaperPart::removeObjectForKey(getLastQuestionTotalCardDataKey());
}

void ExamAnswerStore::removeAnswers() const {
    defaults().remove(getSaveUserAnswerKey());
    defaults().synchronize();
    defaults().remove(getSaveUserCurAnswerKey());
    defaults().synchronize();
}

std::int64_t ExamAnswerStore::cardStatus(const pf::ValueList& answers, const CQuestion& question) {
    // Without a full pair of answer and kind there is nothing to judge.
    if (answers.size() < 2) return 0;
    if (question.questionType == 50) {
        // At least one pair is looked at, even when the question lists no sub-questions. With 3
        // sub-questions and 4 values the loop checks the kinds at 1 and 3 and stops, since place 5
        // does not exist. One kind other than 0 is enough for 12.
        const std::size_t subs = std::max<std::size_t>(1, question.subQquestions.size());
        for (std::size_t j = 0; j < subs && 2 * j + 1 < answers.size(); ++j)
            if (kindOf(answers[2 * j + 1]) != 0) return 12;
        return 0;
    }
    // Other questions are judged by their first pair alone. Kind and status are different scales:
    // kind 1 becomes 3, while 2 and 7 keep their number.
    switch (kindOf(answers[1])) {
    case 0: return 0;
    case 1: return 3;
    case 2: return 2;
    case 7: return 7;
    default: return 12;
    }
}

ExamPaperCard ExamAnswerStore::resetDoneQuestionCardArray(const ExamPaperCard& card) {
    // A missing status counts as 0 here and in the next function, so an entry falls into exactly
    // one of the two cards.
    return filtered(card, [](const CQuestionCard& entry) { return entry.status.value_or(0) != 0; });
}

ExamPaperCard ExamAnswerStore::resetUndoQuestionCardArray(const ExamPaperCard& card) {
    return filtered(card, [](const CQuestionCard& entry) { return entry.status.value_or(0) == 0; });
}

ExamPaperCard ExamAnswerStore::resetUnSureQuestionCardArray(const ExamPaperCard& card) {
    // The mark is independent of the status, so an entry can be in this card and in either of the
    // other two.
    return filtered(card, [](const CQuestionCard& entry) { return entry.hasMarked.value_or(0) != 0; });
}
