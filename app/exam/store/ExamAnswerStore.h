#pragma once
// The progress of one exam attempt kept on the device, per signed-in account, exam and paper: the
// question last shown, all answers, the answers the server has not confirmed, the answer card and
// the seconds not yet reported. Every key is the upper-case MD5 of
// "ExamCtrl<item>&<account>&<exam id>&<paper id>" ("(null)" for what is absent); the cards go
// through the object store under CPaperPart, the rest are plain user-defaults texts.
//
// An answer list holds per sub-question the answer text and its kind: 1 right, 2 wrong (options
// judged by the question model), "7" a text typed on the subjective page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/exam/model/ExamRecords.h"
#include "app/question/record/CQuestion.h"
#include "app/question/record/CQuestionCard.h"
#include "platform/foundation/Value.h"

class ExamAnswerStore {
public:
    static constexpr std::string_view kLastQuestionIndex = "LastQuestionIndex";
    static constexpr std::string_view kUserAnswer = "UserAnswer";
    static constexpr std::string_view kUserCurAnswer = "UserCurAnswer";
    static constexpr std::string_view kLastQuestionCardData = "LastQuestionCardData";
    static constexpr std::string_view kLastQuestionTotalCardData = "LastQuestionTotalCardData";
    static constexpr std::string_view kAnswerHadCostSecond = "AnswerHadCostSecond";

    ExamAnswerStore(std::optional<std::string> examId, std::optional<std::int64_t> paperId)
        : examId(std::move(examId)), paperId(paperId) {}

    std::optional<std::string> examId;
    std::optional<std::int64_t> paperId;

    std::string keyText(std::string_view item) const;
    std::string key(std::string_view item) const;
    std::string getSaveLastQuestionIndexKey() const { return key(kLastQuestionIndex); }
    std::string getSaveUserAnswerKey() const { return key(kUserAnswer); }
    std::string getSaveUserCurAnswerKey() const { return key(kUserCurAnswer); }
    std::string getLastQuestionCardDataKey() const { return key(kLastQuestionCardData); }
    std::string getLastQuestionTotalCardDataKey() const { return key(kLastQuestionTotalCardData); }
    std::string getSaveAnswerHadCostSecondKey() const { return key(kAnswerHadCostSecond); }

    std::int64_t getLastQuestionIndex() const;  // 0 when missing
    void saveLastQuestionIndex(std::int64_t index) const;
    std::optional<pf::ValueObject> getUserAnswerDic() const;
    void saveUserAnswerDic(const pf::ValueObject& answers) const;
    std::optional<pf::ValueObject> getUserCurAnswerDic() const;
    void saveUserCurAnswerDic(const pf::ValueObject& answers) const;
    std::optional<ExamPaperCard> getLastQuestionCardData() const;
    void saveLastQuestionCardData(const ExamPaperCard& card) const;
    std::optional<ExamPaperCard> getLastQuestionTotalCardData() const;
    void saveLastQuestionTotalCardData(const ExamPaperCard& card) const;
    std::int64_t getAnswerHadCostSecond() const;  // 0 when missing
    void saveAnswerHadCostSecond(std::int64_t seconds) const;

    // The clearing of an attempt's stored items: both cards, then both answer maps (each removal
    // written through). The index is written by the screen, which also resets its own state.
    void removeCards() const;
    void removeAnswers() const;

    // Card status of an answer list: 0 none, 3 right, 2 wrong, 7 typed, 12 any other kind and every
    // answered set.
    static std::int64_t cardStatus(const pf::ValueList& answers, const CQuestion& question);
    // The parts keeping only the entries answered, not answered or marked unsure; parts left
    // without entries are dropped.
    static ExamPaperCard resetDoneQuestionCardArray(const ExamPaperCard& card);
    static ExamPaperCard resetUndoQuestionCardArray(const ExamPaperCard& card);
    static ExamPaperCard resetUnSureQuestionCardArray(const ExamPaperCard& card);
};
