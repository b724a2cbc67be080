#pragma once
// A question of an exercise, an exam or a video, as the server sends it: its gradable content sits
// in sub-questions (one for a plain question, several for a question set of type 50).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/record/CObject.h"
#include "app/question/record/CSubQuestion.h"

class CQuestion {
public:
    std::int64_t questionId = 0;
    std::string body;
    std::string explanation;
    std::int32_t questionType = 0;
    std::optional<std::string> questionTypeTitle;
    std::int64_t completionSeconds = 0;
    std::string compleExplanation;  // not archived
    pf::ValueList scores;           // not archived
    std::vector<std::shared_ptr<CSubQuestion>> subQquestions;
    std::vector<std::string> answers;  // each sub-question's reference answer, in order

    static std::shared_ptr<CQuestion> objectWithDictionary(const pf::Value* dictionary);
    static std::shared_ptr<CQuestion> objectWithDictionary_isExam(const pf::Value* dictionary);

    void encodeWithCoder(pf::KeyedArchive& archive) const;
    static std::shared_ptr<CQuestion> initWithCoder(const pf::KeyedArchive& archive);

private:
    static std::shared_ptr<CQuestion> parse(const pf::Value* dictionary, bool isExam);
};
