#pragma once
// One gradable question: a plain question holds one, a question set one per part.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/record/CObject.h"

class CSubQuestion {
public:
    std::string body;
    std::vector<std::string> options;
    std::string answer;
    std::int32_t questionType = 0;
    std::optional<std::string> questionTypeTitle;
    std::string explanation;

    // The exercise form; fill-in, short-answer and true/false questions get fixed options.
    static std::shared_ptr<CSubQuestion> objectWithDictionary(const pf::Value* dictionary);
    // The exam form: a short-answer question keeps the options the server sends.
    static std::shared_ptr<CSubQuestion> objectWithDictionary_isExam(const pf::Value* dictionary);

    void encodeWithCoder(pf::KeyedArchive& archive) const;
    static std::shared_ptr<CSubQuestion> initWithCoder(const pf::KeyedArchive& archive);

private:
    static std::shared_ptr<CSubQuestion> parse(const pf::Value* dictionary, bool isExam);
};
