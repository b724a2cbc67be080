#pragma once
// The records of an exercise start: the paper part, the start data of an attempt (its serial id and
// paper) and the single-page envelope that carries it, and what the answering screen is handed of
// a start: the question ids in paper order, a new answer card and the answer-info map.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

// One part of an exercise or exam paper: in a start answer `QuestionIds` holds the question ids,
// in an answer card its CQuestionCard entries.
class CPaperPart : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CPaperPart, pf::fw::ActiveObject)
public:
    std::optional<std::string> Summary;
    std::optional<std::string> Title;
    std::optional<pf::fw::ObjectList> QuestionIds;
    PF_FIELDS(Summary, Title, QuestionIds)

    // Drops what the framework's object store keeps under this class and key (a saved answer card).
    static void removeObjectForKey(const std::string& key);

    // The question ids of every part in turn: a number's decimal, a text as it stands.
    static std::vector<std::string> questionIdsOf(const std::optional<pf::fw::ObjectList>& parts);
    // A fresh answer card: a section per part with its title and an unanswered entry per question;
    // an exam's card also keeps each part's summary and marks no question unsure.
    static std::vector<std::shared_ptr<CPaperPart>> answerCardOf(const std::optional<pf::fw::ObjectList>& parts,
                                                                 bool exam);
};
PF_REGISTER_CLASS(CPaperPart)

class ExerciseStartData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ExerciseStartData, pf::fw::ActiveObject)
public:
    std::optional<std::string> SerialId;
    std::optional<pf::fw::ObjectList> PaperPart;
    std::optional<std::string> Summary;
    std::optional<std::int64_t> LastStatus;
    std::optional<pf::fw::ObjectList> LastUserResult;
    std::optional<std::int64_t> isStart;
    std::optional<std::int64_t> unitResourceId;
    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> catalogId;
    std::optional<std::string> exerciseTitle;
    std::optional<std::int64_t> exerciseType;
    PF_FIELDS(SerialId, PaperPart, Summary, LastStatus, LastUserResult, isStart, unitResourceId, courseId, catalogId,
              exerciseTitle, exerciseType)
    static std::string convertPropertyClassFor_PaperPart() { return "CPaperPart"; }

    using AnswerInfo = std::map<std::string, pf::fw::Object>;

    // Every part's ids in paper order, as decimal texts.
    std::vector<std::string> getQuestionIdArr() const;
    // A new card: per part its title and one not-answered entry per question; the record is unchanged.
    std::vector<std::shared_ptr<CPaperPart>> getQuestionCardArray() const;
    // The hand-over to the answering screen: "courseId", "catalogId", "resourceId", "examId",
    // "examTitle", "examInfo", "examType", "questionIds", "questionCardArr" and "questionMode",
    // each only when present. An absent title or summary becomes the empty text in the record too.
    AnswerInfo getAnswerInfo();
};
PF_REGISTER_CLASS(ExerciseStartData)

class ExerciseStartRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(ExerciseStartRespone, ResponeActiveObject)
public:
    std::shared_ptr<ExerciseStartData> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(ExerciseStartRespone)
