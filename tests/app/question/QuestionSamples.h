#pragma once
// The sample questions the loopback server serves (devserver/data/questions.json), read as the
// server's JSON and parsed in either form.
#include <cstdint>
#include <memory>

#include "app/question/record/CAnwers.h"
#include "app/question/record/CQuestion.h"
#include "platform/foundation/Value.h"

namespace tc::test {

// The question map with the id, or null.
const pf::Value& sampleQuestionJson(std::int64_t id);
std::shared_ptr<CQuestion> sampleQuestion(std::int64_t id, bool isExam = false);
// An answer record of one entry per pair {answer, result}.
std::shared_ptr<CAnwers> answerOf(std::initializer_list<std::pair<const char*, int>> entries, int result);

}  // namespace tc::test
