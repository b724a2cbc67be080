#pragma once
// The progress of one exercise attempt kept on the device, per signed-in account: the question last
// shown, the answers of the current pass and as submitted, the card of the current pass and as
// submitted, the questions not answered right and the seconds spent. Every key is the upper-case
// MD5 of "AnswerCtrl<item>&<account>&<id>" ("(null)" without an account); the id is the unit
// resource id, but the serial id of the attempt for the seconds. The two cards go through the
// object store under CPaperPart (written through to disk); the rest are plain user-defaults values.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/question/exercise/ExerciseStartData.h"
#include "platform/foundation/Value.h"

using PaperCard = std::vector<std::shared_ptr<CPaperPart>>;

class AnswerStateStore {
public:
    static constexpr std::string_view kLastQuestionIndex = "LastQuestionIndex";
    static constexpr std::string_view kUserAnswer = "UserAnswer";
    static constexpr std::string_view kUserTotalAnswer = "UserTotalAnswer";
    static constexpr std::string_view kLastQuestionCardData = "LastQuestionCardData";
    static constexpr std::string_view kLastQuestionTotalCardData = "LastQuestionTotalCardData";
    static constexpr std::string_view kWrongQuestionArrayData = "WrongQuestionArrayData";
    static constexpr std::string_view kAnswerHadCostSecond = "AnswerHadCostSecond";

    // "AnswerCtrl<item>&<account>&<id>" for the account stored under "lastLoginAccount" now.
    static std::string keyText(std::string_view item, std::string_view id);
    // The digest of the key text: the one key builder of every item, for every screen.
    static std::string key(std::string_view item, std::string_view id);
    // The unit resource id as the keys print it: decimal, "(null)" for none.
    static std::string unitText(const std::optional<std::int64_t>& unitResourceId);

    AnswerStateStore(std::optional<std::int64_t> unitResourceId, std::optional<std::string> serialId)
        : unitResourceId(unitResourceId), serialId(std::move(serialId)) {}

    std::optional<std::int64_t> unitResourceId;
    std::optional<std::string> serialId;

    std::string getSaveLastQuestionIndexKey() const { return unitKey(kLastQuestionIndex); }
    std::string getSaveUserAnswerKey() const { return unitKey(kUserAnswer); }
    std::string getSaveUserTotalAnswerKey() const { return unitKey(kUserTotalAnswer); }
    std::string getLastQuestionCardDataKey() const { return unitKey(kLastQuestionCardData); }
    std::string getLastQuestionTotalCardDataKey() const { return unitKey(kLastQuestionTotalCardData); }
    std::string getLastWrongQuestionArrayDataKey() const { return unitKey(kWrongQuestionArrayData); }
    std::string getSaveAnswerHadCostSecondKey() const;

    // Missing reads as 0.
    std::int64_t getLastQuestionIndex() const;
    void saveLastQuestionIndex(std::int64_t index) const;
    // Question id text -> [answer, result, ...]; missing or unreadable reads as empty.
    pf::ValueObject getUserAnswerDic() const;
    void saveUserAnswerDic(const pf::ValueObject& answers) const;
    pf::ValueObject getUserTotalAnswerDic() const;
    void saveUserTotalAnswerDic(const pf::ValueObject& answers) const;
    // The parts with their entries as CQuestionCard records; nothing when none is stored.
    std::optional<PaperCard> getLastQuestionCardData() const;
    // No card stores nothing; an empty one stores "[]".
    void saveLastQuestionCardData(const std::optional<PaperCard>& card) const;
    std::optional<PaperCard> getLastQuestionTotalCardData() const;
    void saveLastQuestionTotalCardData(const std::optional<PaperCard>& card) const;
    std::optional<std::vector<std::string>> getLastWrongQuestionArrayData() const;
    void saveLastWrongQuestionArrayData(const std::vector<std::string>& ids) const;
    std::int64_t getAnswerHadCostSecond() const;
    void saveAnswerHadCostSecond(std::int64_t seconds) const;

    // The four items of a pass (both answer maps, both cards): what every clearing step removes.
    void removePassAnswersAndCards() const;
    // A restart from the course page or the preparation screen: the four items, then "0" as the
    // last index, written through.
    void clearForNewAttempt() const;

    // A card through the object store under CPaperPart, its entries read back as card records; the
    // exam's progress keeps its cards the same way.
    static std::optional<PaperCard> readCard(const std::string& key);
    static void writeCard(const std::string& key, const std::optional<PaperCard>& card);

private:
    std::string unitKey(std::string_view item) const { return key(item, unitText(unitResourceId)); }
};
