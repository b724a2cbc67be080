/*
 * Saves and restores the progress of an exercise attempt under keys derived from the item, the
 * signed-in account and an id. Index, answers, wrong questions and seconds go to user defaults,
 * the two cards to the object store. Getters and savers come in pairs that build their key the
 * same way, and the key is built anew on each call, so a change of account or id at once leads to
 * other entries. The clearing methods at the end remove a pass through the same keys.
 */
#include "app/question/store/AnswerStateStore.h"

#include "app/question/record/CQuestionCard.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"

namespace {

pf::UserDefaults& defaults() { return pf::UserDefaults::standard(); }

// A missing entry, text that does not parse and JSON that is not an object all read as an empty
// map, so callers cannot tell them apart.
pf::ValueObject readAnswers(const std::string& key) {
    auto text = defaults().string(key);
    if (!text) return {};
    auto json = pf::parseJson(*text);
    if (!json || !json->isObject()) return {};
    return *json->objectValue();
}

void writeAnswers(const std::string& key, const pf::ValueObject& answers) {
    // The map is stored as JSON text, the form readAnswers parses, so the two must change
    // together.
    defaults().set(key, pf::Value(pf::writeJson(pf::Value(answers))));
}

// The stored entries are plain maps; the screens work on card records.
pf::fw::Object cardEntry(const pf::fw::Object& element) {
    // An entry that is already a card record passes through unchanged, so converting a list twice
    // does no harm.
    if (element.as<CQuestionCard>()) return element;
    if (const pf::Value* value = element.value())
        if (auto entry = pf::fw::fromJson<CQuestionCard>(*value)) return pf::fw::Object(entry);
    // What cannot be converted is kept as it was, so the part keeps its number of entries and
    // their order.
    return element;
}

}  // namespace

std::string AnswerStateStore::keyText(std::string_view item, std::string_view id) {
    // For item "UserAnswer", account "a" and id "42" the text is "AnswerCtrlUserAnswer&a&42". Any
    // change to this format makes progress already stored unreachable.
    return "AnswerCtrl" + std::string(item) + "&" + lastLoginAccountText() + "&" + std::string(id);
}

std::string AnswerStateStore::key(std::string_view item, std::string_view id) { return pf::md5Upper(keyText(item, id)); }

std::string AnswerStateStore::unitText(const std::optional<std::int64_t>& unitResourceId) {
    // Without a unit id the same text is used each time, so all such stores of one account share
    // their entries.
    return unitResourceId ? std::to_string(*unitResourceId) : std::string("(null)");
}

std::string AnswerStateStore::getSaveAnswerHadCostSecondKey() const {
    // Uses the serial id instead of the unit id, so two attempts at the same unit with different
    // serial ids count their seconds apart.
    return key(kAnswerHadCostSecond, serialId.value_or("(null)"));
}

std::int64_t AnswerStateStore::getLastQuestionIndex() const { return defaults().integer(getSaveLastQuestionIndexKey()); }

void AnswerStateStore::saveLastQuestionIndex(std::int64_t index) const {
    // The index is written as decimal text, like the seconds further down, and read back through
    // integer().
    defaults().set(getSaveLastQuestionIndexKey(), pf::Value(std::to_string(index)));
}

pf::ValueObject AnswerStateStore::getUserAnswerDic() const { return readAnswers(getSaveUserAnswerKey()); }
void AnswerStateStore::saveUserAnswerDic(const pf::ValueObject& answers) const {
    writeAnswers(getSaveUserAnswerKey(), answers);
}
pf::ValueObject AnswerStateStore::getUserTotalAnswerDic() const { return readAnswers(getSaveUserTotalAnswerKey()); }
void AnswerStateStore::saveUserTotalAnswerDic(const pf::ValueObject& answers) const {
    writeAnswers(getSaveUserTotalAnswerKey(), answers);
}

std::optional<PaperCard> AnswerStateStore::readCard(const std::string& key) {
    auto stored = pf::fw::ObjectStore::shared().loadList(CPaperPart::staticClass(), key);
    // No stored list gives nothing, while a stored empty list gives an empty card; callers can
    // rely on the difference.
    if (!stored) return std::nullopt;
    PaperCard card;
    for (const auto& record : *stored) {
        // Records of another class are left out, so the card holds no null parts.
        auto part = std::dynamic_pointer_cast<CPaperPart>(record);
        if (!part) continue;
        if (part->QuestionIds)
            for (auto& element : *part->QuestionIds) element = cardEntry(element);
        card.push_back(std::move(part));
    }
    return card;
}

void AnswerStateStore::writeCard(const std::string& key, const std::optional<PaperCard>& card) {
    // Passing no card leaves an earlier one in place; removing it takes removePassAnswersAndCards.
    if (!card) return;
    std::vector<pf::fw::ActiveObjectPtr> records(card->begin(), card->end());
    pf::fw::ObjectStore::shared().saveList(CPaperPart::staticClass(), records, key);
}

std::optional<PaperCard> AnswerStateStore::getLastQuestionCardData() const { return readCard(getLastQuestionCardDataKey()); }
void AnswerStateStore::saveLastQuestionCardData(const std::optional<PaperCard>& card) const {
    writeCard(getLastQuestionCardDataKey(), card);
}
std::optional<PaperCard> AnswerStateStore::getLastQuestionTotalCardData() const {
    return readCard(getLastQuestionTotalCardDataKey());
}
void AnswerStateStore::saveLastQuestionTotalCardData(const std::optional<PaperCard>& card) const {
    writeCard(getLastQuestionTotalCardDataKey(), card);
}

std::optional<std::vector<std::string>> AnswerStateStore::getLastWrongQuestionArrayData() const {
    auto stored = defaults().array(getLastWrongQuestionArrayDataKey());
    // Nothing stored is kept apart from an empty list, which means that a list was saved and no
    // question was in it.
    if (!stored) return std::nullopt;
    std::vector<std::string> ids;
    // Converts each element to text, so an id held as a number is read too.
    for (const auto& id : *stored) ids.push_back(id.toText());
    return ids;
}

void AnswerStateStore::saveLastWrongQuestionArrayData(const std::vector<std::string>& ids) const {
    pf::ValueList list(ids.begin(), ids.end());
    defaults().set(getLastWrongQuestionArrayDataKey(), pf::Value(std::move(list)));
}

std::int64_t AnswerStateStore::getAnswerHadCostSecond() const {
    return defaults().integer(getSaveAnswerHadCostSecondKey());
}

void AnswerStateStore::saveAnswerHadCostSecond(std::int64_t seconds) const {
    defaults().set(getSaveAnswerHadCostSecondKey(), pf::Value(std::to_string(seconds)));
}

void AnswerStateStore::removePassAnswersAndCards() const {
    defaults().remove(getSaveUserAnswerKey());
    defaults().remove(getSaveUserTotalAnswerKey());
    // The cards live in the object store, so removing their keys from user defaults would not
    // delete them. The last index, the wrong questions and the seconds are left alone here.
    CPaperPart::removeObjectForKey(getLastQuestionCardDataKey());
    CPaperPart::removeObjectForKey(getLastQuestionTotalCardDataKey());
}

void AnswerStateStore::clearForNewAttempt() const {
    removePassAnswersAndCards();
    // Writes 0 rather than removing the key, so the next attempt opens at the first index.
    saveLastQuestionIndex(0);
    // Comes last so that the removals and the new index are both covered by the write. The wrong
    // questions and the seconds remain stored.
    defaults().synchronize();
}
