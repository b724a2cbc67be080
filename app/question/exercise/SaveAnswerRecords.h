#pragma once
// The answer-saving envelope, shared by the exercise answer batch and the in-video answer: `Data`
// lists what the server kept of each answer.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"
#include "platform/framework/TextRef.h"

class SaveAnswerData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(SaveAnswerData, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> QuestionId;
    std::optional<std::int64_t> CostSeconds;
    std::optional<std::string> AnswerTime;
    std::optional<pf::fw::Dictionary> Answers;
    PF_FIELDS(QuestionId, CostSeconds, AnswerTime, Answers)
};
PF_REGISTER_CLASS(SaveAnswerData)

class SaveAnswerRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(SaveAnswerRespone, ResponeActiveObject)
public:
    std::optional<pf::fw::ObjectList> Data;
    PF_FIELDS(Data)
    static std::string convertPropertyClassFor_Data() { return "SaveAnswerData"; }

    // The name both answer-saving models send and compare with.
    static const pf::fw::TextRef& kClassName();
};
PF_REGISTER_CLASS(SaveAnswerRespone)
