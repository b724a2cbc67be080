#include "app/question/QuestionDataCenterManager.h"

#include <mutex>

#include "app/question/ExerciseStartModel.h"

namespace {

std::mutex& instanceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<QuestionDataCenterManager>& instance() {
    static std::shared_ptr<QuestionDataCenterManager> shared;
    return shared;
}

// A number, or a text that spells a whole number; nothing otherwise.
std::optional<std::int64_t> wholeNumber(const std::optional<pf::Value>& value) {
    if (!value) return std::nullopt;
    if (value->isInt() || value->isDouble()) return value->toInt();
    if (!value->isText()) return std::nullopt;
    const std::string& text = value->textOr();
    try {
        std::size_t used = 0;
        std::int64_t number = std::stoll(text, &used);
        if (used == text.size()) return number;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<QuestionDataCenterManager> QuestionDataCenterManager::sharedInstance() {
    std::lock_guard lock(instanceMutex());
    auto& shared = instance();
    if (!shared) shared = pf::fw::Model::modelWithObserver<QuestionDataCenterManager>(nullptr);
    return shared;
}

void QuestionDataCenterManager::resetForTests() {
    std::lock_guard lock(instanceMutex());
    instance().reset();
}

void QuestionDataCenterManager::loadCache(const std::optional<pf::Value>& unitResourceId) {
    auto model = pf::fw::Model::modelWithObserver<ExerciseStartModel>(nullptr);
    model->unitResourceId = wholeNumber(unitResourceId);
    model->loadCache();
    if (model->exerciseStartData) startData = model->exerciseStartData;
}
