#pragma once
// The display map both question models build for a page: the stem, the options (per sub-question
// for a set, each with its stem, options and answer block) and the commit button's flag. What a
// model does differently (the colours and pages of its fragments, its answer block, the modes in
// which choices stay open) it passes in.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/foundation/Value.h"

class QuestionDisplayMap {
public:
    using Fragment = std::function<std::string(const std::string& text)>;
    // Sets a question's (or sub-question's) right answer, verdict and explanation into its map.
    using Block = std::function<void(const pf::Value& source, pf::Value& target)>;

    struct Page {
        Fragment stem;
        Fragment option;
        Block block;
    };

    static bool revealsAnswers(std::int64_t mode) { return mode == 2 || mode == 6 || mode == 7 || mode == 10; }
    static bool answersUntilGraded(std::int64_t mode) { return mode == 1 || mode == 3 || mode == 8; }
    // Completion and short answers: the learner judges his own answer on two fixed choices.
    static bool isSelfAssessed(std::int64_t type) { return type == 20 || type == 25; }

    // Counts every question and sub-question it lays out into `subQuestionSum`; `lastResult` is
    // the answer result of the question, or of a set's last sub-question.
    static pf::Value build(const pf::Value& question, const Page& page, std::int64_t& subQuestionSum,
                           std::int64_t& lastResult);
    // Several choices get a commit button: always in a mode whose choices stay open, never in the
    // review modes 2 and 7, and otherwise while unanswered.
    static void finish(pf::Value& display, std::int64_t mode, bool choicesStayOpen, std::int64_t lastResult);

private:
    static pf::ValueList optionFragments(const pf::Value& source, const Fragment& option);
};
