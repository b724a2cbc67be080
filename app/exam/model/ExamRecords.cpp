/*
 * Turns an opened exam attempt into question ids, an answer card and the map handed to the exam
 * screen. The ids and the card are both derived from PaperPart on each call, so they follow the
 * record's current paper.
 */
#include "app/exam/model/ExamRecords.h"

namespace {

// Skips an absent value, so a reader must expect the key to be missing rather than empty.
template <class T>
void put(ExamStartData::HandOver& info, const char* key, const std::optional<T>& value) {
    if (value) info[key] = pf::fw::Object(pf::Value(*value));
}

}  // namespace

std::vector<std::string> ExamStartData::getExamIdArr() const { return CPaperPart::questionIdsOf(PaperPart); }

ExamPaperCard ExamStartData::getExamCardArray() const { return CPaperPart::answerCardOf(PaperPart, true); }

ExamStartData::HandOver ExamStartData::getExamInfo() {
    // Filling these in changes the record itself, and it must happen before the map is built so
    // that "examInfo" is present.
    if (!exerciseTitle) exerciseTitle = std::string();
    if (!Summary) Summary = std::string();
    HandOver info;
    put(info, "examId", examId);
    put(info, "PaperId", PaperId);
    put(info, "examTitle", Title);
    put(info, "examInfo", Summary);
    put(info, "examType", exerciseType);
    put(info, "BeginTime", BeginTime);
    put(info, "TotalScore", TotalScore);
    put(info, "QuestionCount", QuestionCount);
    pf::ValueList ids;
    for (const auto& id : getExamIdArr()) ids.emplace_back(id);
    // Entered even when the paper has no questions, as an empty list; the card below is treated
    // the same way.
    info["questionIds"] = pf::fw::Object(pf::Value(std::move(ids)));
    pf::fw::ObjectList card;
    for (auto& part : getExamCardArray()) card.emplace_back(part);
    info["questionCardArr"] = pf::fw::Object(std::move(card));
    if (PaperPart) info["PaperPart"] = pf::fw::Object(*PaperPart);
    put(info, "questionMode", exerciseType);
    put(info, "UserExamStatus", UserExamStatus);
    return info;
}

PF_DEFINE_CLASS(ExamInfoEntity)
PF_DEFINE_CLASS(ExamStartData)
PF_DEFINE_CLASS(ExamFinishData)
PF_DEFINE_CLASS(SaveExamAnswerData)
PF_DEFINE_CLASS(GetExamRespone)
PF_DEFINE_CLASS(ExamStartRespone)
PF_DEFINE_CLASS(SaveExamAnswerRespone)
PF_DEFINE_CLASS(ExamFinishRespone)
