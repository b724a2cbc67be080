/*
 * Builds answer records from decoded JSON maps and moves them to and from a keyed archive. A
 * question's record parses its entries through the sub-question record, then takes the overall
 * result from the map or works it out from those entries. Both parsers return a default record
 * when there is no map, so callers get a usable object either way.
 */
#include "app/question/record/CAnwers.h"

std::shared_ptr<CAnwersObj> CAnwersObj::objectWithDictionary(const pf::Value* dictionary) {
    auto record = std::make_shared<CAnwersObj>();
    if (!dictionary || !dictionary->isObject()) return record;
    record->answer = CObjectRead::text(*dictionary, "Answer");
    record->objResult = static_cast<std::int32_t>(CObjectRead::integer(*dictionary, "Result"));
    // This needs objResult, so the result is read first. An empty answer with Result 1 becomes
    // "1"; with 2, or with no Result at all (0), it becomes "2".
    if (record->answer == "mobile-done" || record->answer.empty()) record->answer.assign(1, record->objResult == 1 ? '1' : '2');
    return record;
}

void CAnwersObj::encodeWithCoder(pf::KeyedArchive& archive) const {
    archive.encode("CAnwersObj_answer", pf::Value(answer));
    archive.encode("CAnwersObj_objResult", pf::Value(objResult));
}

std::shared_ptr<CAnwersObj> CAnwersObj::initWithCoder(const pf::KeyedArchive& archive) {
    auto record = std::make_shared<CAnwersObj>();
    record->answer = archive.text("CAnwersObj_answer").value_or("");
    record->objResult = static_cast<std::int32_t>(archive.integer("CAnwersObj_objResult"));
    return record;
}

std::shared_ptr<CAnwers> CAnwers::objectWithDictionary(const pf::Value* dictionary) {
    auto record = std::make_shared<CAnwers>();
    if (!dictionary || !dictionary->isObject()) return record;
    record->questionId = CObjectRead::integer(*dictionary, "QuestionId");
    record->result = static_cast<std::int32_t>(CObjectRead::integer(*dictionary, "Result"));
    record->costSec = CObjectRead::integer(*dictionary, "CostSeconds");
    // Each element yields a non-null entry, even one that is not a map, so entries keep the
    // positions of the sent list and the loop below can dereference them unchecked.
    for (const pf::Value& element : CObjectRead::list(*dictionary, "Answers"))
        record->answersArray.push_back(CAnwersObj::objectWithDictionary(&element));
    // A result that was sent wins over the entries, even when it is 0.
    if (dictionary->get("Result")) return record;
    bool anyWrong = false;
    // Only code 2 counts as wrong: entries 1, 2, 1 give 2, entries 1 and 1 give 1, and no entries
    // give 0.
    for (const auto& entry : record->answersArray) anyWrong = anyWrong || entry->objResult == 2;
    record->result = record->answersArray.empty() ? 0 : anyWrong ? 2 : 1;
    return record;
}

void CAnwers::encodeWithCoder(pf::KeyedArchive& archive) const {
    // These keys begin with "CAnswer_", unlike the class name. initWithCoder reads the same
    // spelling, so changing one side alone would lose the stored values.
    archive.encode("CAnswer_questionId", pf::Value(questionId));
    archive.encode("CAnswer_result", pf::Value(result));
    archive.encode("CAnswer_costSec", pf::Value(costSec));
    archive.encode("CAnswer_answersArray", CObjectArchive::records(answersArray));
}

std::shared_ptr<CAnwers> CAnwers::initWithCoder(const pf::KeyedArchive& archive) {
    auto record = std::make_shared<CAnwers>();
    record->questionId = archive.integer("CAnswer_questionId");
    // The stored result is taken as it is and not worked out again from the entries.
    record->result = static_cast<std::int32_t>(archive.integer("CAnswer_result"));
    record->costSec = archive.integer("CAnswer_costSec");
    record->answersArray = CObjectArchive::records<CAnwersObj>(archive, "CAnswer_answersArray");
    return record;
}
