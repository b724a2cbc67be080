/*
 * Reads the sample questions from the JSON file once and hands them out by id, as raw maps or
 * parsed question objects, and builds answer records for tests to compare or feed in.
 */
#include "tests/app/question/QuestionSamples.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/TestEnv.h"

namespace tc::test {

namespace {

const pf::Value& samples() {
    // Parsed on first use and then shared. If the initialiser throws, the static stays unset and
    // the next call tries again.
    static const pf::Value data = [] {
        std::ifstream in(sourceDir() / "devserver" / "data" / "questions.json");
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = pf::parseJson(text.str());
        if (!parsed || !parsed->get("Data")) throw std::runtime_error("questions.json does not parse");
        return *parsed->get("Data");
    }();
    return data;
}

}  // namespace

// The reference points into static data, so it outlives the call. An unknown id gives one shared
// null value, which sampleQuestion passes on to the parser.
const pf::Value& sampleQuestionJson(std::int64_t id) {
    static const pf::Value none;
    for (const pf::Value& item : *samples().listValue())
        if (item.get("Id") && item.get("Id")->toInt() == id) return item;
    return none;
}

std::shared_ptr<CQuestion> sampleQuestion(std::int64_t id, bool isExam) {
    const pf::Value& json = sampleQuestionJson(id);
    return isExam ? CQuestion::objectWithDictionary_isExam(&json) : CQuestion::objectWithDictionary(&json);
}

std::shared_ptr<CAnwers> answerOf(std::initializer_list<std::pair<const char*, int>> entries, int result) {
    auto record = std::make_shared<CAnwers>();
    record->result = result;
    for (const auto& [answer, objResult] : entries) {
        auto entry = std::make_shared<CAnwersObj>();
        entry->answer = answer;
        entry->objResult = objResult;
        record->answersArray.push_back(entry);
    }
    return record;
}

}  // namespace tc::test
