#pragma once
// A card of one part "一、单选题" with entries of the given question ids and statuses.
#include <cstdint>
#include <utility>
#include <vector>

#include "app/question/record/CQuestionCard.h"
#include "app/question/store/AnswerStateStore.h"

namespace answer_test {

inline PaperCard cardSample(const std::vector<std::pair<const char*, std::int64_t>>& entries) {
    auto part = std::make_shared<CPaperPart>();
    part->Title = "一、单选题";
    pf::fw::ObjectList list;
    for (const auto& [id, status] : entries) {
        auto entry = std::make_shared<CQuestionCard>();
        entry->sub_id = id;
        entry->status = status;
        list.emplace_back(entry);
    }
    part->QuestionIds = std::move(list);
    return {part};
}

}  // namespace answer_test
