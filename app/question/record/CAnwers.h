#pragma once
// A learner's answer to a question (`CAnwers`) and to each of its sub-questions (`CAnwersObj`).
// Result codes: 0 not answered, 1 right, 2 wrong, 7 a typed exam answer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/question/record/CObject.h"

class CAnwersObj {
public:
    std::string answer;
    std::int32_t objResult = 0;

    // "mobile-done" and an empty answer stand for the self-assessment: "1" when right, else "2".
    static std::shared_ptr<CAnwersObj> objectWithDictionary(const pf::Value* dictionary);

    void encodeWithCoder(pf::KeyedArchive& archive) const;
    static std::shared_ptr<CAnwersObj> initWithCoder(const pf::KeyedArchive& archive);
};

class CAnwers {
public:
    std::int64_t questionId = 0;
    std::int32_t result = 0;
    std::int64_t costSec = 0;
    std::vector<std::shared_ptr<CAnwersObj>> answersArray;

    // Without "Result" the result is computed from the entries; an absent map gives an empty record.
    static std::shared_ptr<CAnwers> objectWithDictionary(const pf::Value* dictionary);

    void encodeWithCoder(pf::KeyedArchive& archive) const;
    static std::shared_ptr<CAnwers> initWithCoder(const pf::KeyedArchive& archive);
};
