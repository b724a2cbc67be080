#include "app/question/QuestionDataCenterManager.h"

#include <string_view>

#include "app/question/exercise/ExerciseStartModel.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Url.h"

namespace {

constexpr std::string_view kStartRespone = "ExerciseStartRespone";
constexpr std::string_view kSaveAnswerRespone = "SaveAnswerRespone";
constexpr std::string_view kFinishRespone = "ExerciseFinishRespone";
constexpr std::string_view kSerialIdMark = "serialId=";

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

// The serial id as the last query value: percent-encoded, so it cannot add parameters of its own;
// "(null)" for none, as the path format prints it.
std::string serialQueryValue(const std::optional<std::string>& serial) {
    return serial ? pf::percentEncode(*serial) : std::string("(null)");
}

}  // namespace

std::shared_ptr<QuestionDataCenterManager> QuestionDataCenterManager::sharedInstance() {
    return pf::sharedSingleton<QuestionDataCenterManager>(
        [] { return pf::fw::Model::modelWithObserver<QuestionDataCenterManager>(nullptr); });
}

void QuestionDataCenterManager::resetForTests() { pf::resetSingleton<QuestionDataCenterManager>(); }

void QuestionDataCenterManager::registerWithOfflineQueue() {
    OfflineDataManage::setExerciseRepairSource([] { return std::shared_ptr<OfflineExerciseRepair>(sharedInstance()); });
}

void QuestionDataCenterManager::loadCache(const std::optional<pf::Value>& unitResourceId) {
    auto model = pf::fw::Model::modelWithObserver<ExerciseStartModel>(nullptr);
    model->unitResourceId = wholeNumber(unitResourceId);
    model->loadCache();
    if (model->exerciseStartData) startData = model->exerciseStartData;
}

void QuestionDataCenterManager::repairExerciseRequest(const OfflineDataObject& record, ApiRoutine& routine) {
    const std::string answerClass = record.resClassName.value_or("");
    if (answerClass == kStartRespone) {
        if (!startData) {
            const pf::ValueObject params = routine.request->params();
            const pf::Value* unit = params.find("unitResourceId");
            loadCache(unit ? std::optional<pf::Value>(*unit) : std::nullopt);
        }
        return;
    }
    if (!startData) return;
    if (answerClass == kSaveAnswerRespone && routine.requestUrl) {
        const std::string& path = *routine.requestUrl;
        std::size_t mark = path.find(kSerialIdMark);
        if (mark != std::string::npos)
            routine.requestUrl = path.substr(0, mark) + "serialId=" + serialQueryValue(startData->SerialId);
    } else if (answerClass == kFinishRespone) {
        routine.request->addParam(startData->SerialId ? pf::Value(*startData->SerialId) : pf::Value(), "serialId");
    }
}

void QuestionDataCenterManager::takeExerciseSerialId(const ApiRoutine& routine) {
    if (routine.resClassName != kStartRespone) return;
    auto envelope = std::dynamic_pointer_cast<ExerciseStartRespone>(routine.respone);
    if (!envelope || !envelope->Data) return;
    if (startData)
        startData->SerialId = envelope->Data->SerialId;
    else
        startData = envelope->Data;
}
