#include "app/exam/model/ExamRecords.h"

#include "app/question/record/CQuestionCard.h"

namespace {

std::string idText(const pf::fw::Object& id) {
    const pf::Value* value = id.value();
    return value ? value->toText() : std::string();
}

template <class F>
void eachPart(const std::optional<pf::fw::ObjectList>& parts, F&& visit) {
    if (!parts) return;
    for (const auto& element : *parts)
        if (auto part = element.as<CPaperPart>()) visit(*part);
}

template <class T>
void put(ExamStartData::HandOver& info, const char* key, const std::optional<T>& value) {
    if (value) info[key] = pf::fw::Object(pf::Value(*value));
}

}  // namespace

std::vector<std::string> ExamStartData::getExamIdArr() const {
    std::vector<std::string> ids;
    eachPart(PaperPart, [&](const CPaperPart& part) {
        if (part.QuestionIds)
            for (const auto& id : *part.QuestionIds) ids.push_back(idText(id));
    });
    return ids;
}

ExamPaperCard ExamStartData::getExamCardArray() const {
    ExamPaperCard card;
    eachPart(PaperPart, [&](const CPaperPart& part) {
        auto section = std::make_shared<CPaperPart>();
        section->Title = part.Title;
        section->Summary = part.Summary;
        pf::fw::ObjectList entries;
        if (part.QuestionIds) {
            for (const auto& id : *part.QuestionIds) {
                auto entry = std::make_shared<CQuestionCard>();
                entry->sub_id = idText(id);
                entry->status = 0;
                entry->hasMarked = 0;
                entries.emplace_back(entry);
            }
        }
        section->QuestionIds = std::move(entries);
        card.push_back(std::move(section));
    });
    return card;
}

ExamStartData::HandOver ExamStartData::getExamInfo() {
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
