#pragma once
// One entry of the answer card. Status: 0 not answered, 2 wrong, 3 right, 7 a typed answer given,
// 12 answered but not graded on the device; `hasMarked` is the learner's unsure mark in exams.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/framework/ActiveObject.h"

class CQuestionCard : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(CQuestionCard, pf::fw::ActiveObject)
public:
    std::optional<std::string> sub_id;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> hasMarked;
    PF_FIELDS(sub_id, status, hasMarked)
};
PF_REGISTER_CLASS(CQuestionCard)
