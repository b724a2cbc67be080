/*
 * Turns the paper of a started exercise into what the answering screen needs. The static helpers
 * of CPaperPart walk a list of parts in order and give either one flat list of question ids or an
 * answer card with a section per part. ExerciseStartData applies them to its own PaperPart, and
 * getAnswerInfo joins both results with the request fields in one map, so ids and card entries
 * follow the same order.
 */
#include "app/question/exercise/ExerciseStartData.h"

#include "app/question/record/CQuestionCard.h"
#include "platform/framework/ObjectStore.h"

namespace {

// An absent number stays absent instead of becoming 0, which lets getAnswerInfo leave its key out
// of the map.
std::optional<pf::fw::Object> number(const std::optional<std::int64_t>& value) {
    if (!value) return std::nullopt;
    return pf::fw::Object(pf::Value(*value));
}

// The text of an id as the paper gives it: a number's decimal, a text as it stands.
std::string idText(const pf::fw::Object& id) {
    // An id without a plain value becomes the empty text rather than being skipped, so the id list
    // and the card keep the same length.
    const pf::Value* value = id.value();
    return value ? value->toText() : std::string();
}

// An absent list visits nothing, and elements that are not a CPaperPart are passed over. Ids and
// card both go through here, so they pass over the same elements.
template <class F>
void eachPart(const std::optional<pf::fw::ObjectList>& parts, F&& visit) {
    if (!parts) return;
    for (const auto& element : *parts)
        if (auto part = element.as<CPaperPart>()) visit(*part);
}

}  // namespace

void CPaperPart::removeObjectForKey(const std::string& key) {
    pf::fw::ObjectStore::shared().remove(staticClass(), key);
}

std::vector<std::string> CPaperPart::questionIdsOf(const std::optional<pf::fw::ObjectList>& parts) {
    std::vector<std::string> ids;
    eachPart(parts, [&](const CPaperPart& part) {
        // A part without ids adds nothing here, yet it still gets a section in answerCardOf: parts
        // holding 7 and 8, none, and 9 give the ids 7, 8, 9 and sections of 2, 0 and 1 entries.
        if (!part.QuestionIds) return;
        for (const auto& id : *part.QuestionIds) ids.push_back(idText(id));
    });
    return ids;
}

std::vector<std::shared_ptr<CPaperPart>> CPaperPart::answerCardOf(const std::optional<pf::fw::ObjectList>& parts,
                                                                  bool exam) {
    std::vector<std::shared_ptr<CPaperPart>> card;
    eachPart(parts, [&](const CPaperPart& part) {
        auto section = std::make_shared<CPaperPart>();
        section->Title = part.Title;
        if (exam) section->Summary = part.Summary;
        pf::fw::ObjectList entries;
        if (part.QuestionIds) {
            for (const auto& id : *part.QuestionIds) {
                auto entry = std::make_shared<CQuestionCard>();
                entry->sub_id = idText(id);
                entry->status = 0;
                if (exam) entry->hasMarked = 0;
                entries.emplace_back(entry);
            }
        }
        // Set even when no entry was made, so a card section has a present, possibly empty, list.
        section->QuestionIds = std::move(entries);
        card.push_back(std::move(section));
    });
    return card;
}

std::vector<std::string> ExerciseStartData::getQuestionIdArr() const { return CPaperPart::questionIdsOf(PaperPart); }

std::vector<std::shared_ptr<CPaperPart>> ExerciseStartData::getQuestionCardArray() const {
    return CPaperPart::answerCardOf(PaperPart, false);
}

ExerciseStartData::AnswerInfo ExerciseStartData::getAnswerInfo() {
    pf::ValueList ids;
    // The array is a temporary copy, so moving its texts out leaves the record's paper as it was.
    for (auto& id : getQuestionIdArr()) ids.emplace_back(std::move(id));
    pf::fw::ObjectList card;
    for (auto& section : getQuestionCardArray()) card.emplace_back(std::move(section));
    // Both texts are dereferenced without a check further down, so they must be filled before the
    // map is built.
    if (!exerciseTitle) exerciseTitle = "";
    if (!Summary) Summary = "";

    AnswerInfo info;
    auto put = [&info](const char* key, std::optional<pf::fw::Object> value) {
        if (value) info.emplace(key, std::move(*value));
    };
    put("courseId", number(courseId));
    put("catalogId", number(catalogId));
    put("resourceId", number(unitResourceId));
    if (SerialId) put("examId", pf::fw::Object(pf::Value(*SerialId)));
    put("examTitle", pf::fw::Object(pf::Value(*exerciseTitle)));
    put("examInfo", pf::fw::Object(pf::Value(*Summary)));
    put("examType", number(exerciseType));
    put("questionIds", pf::fw::Object(pf::Value(std::move(ids))));
    put("questionCardArr", pf::fw::Object(std::move(card)));
    put("questionMode", number(exerciseType));
    return info;
}

PF_DEFINE_CLASS(CPaperPart)
PF_DEFINE_CLASS(ExerciseStartData)
PF_DEFINE_CLASS(ExerciseStartRespone)
