#include "app/service/offline/OfflineDataManage.h"

#include <mutex>
#include <string_view>

#include "app/question/QuestionDataCenterManager.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr std::string_view kStartRespone = "ExerciseStartRespone";
constexpr std::string_view kSaveAnswerRespone = "SaveAnswerRespone";
constexpr std::string_view kFinishRespone = "ExerciseFinishRespone";
constexpr std::string_view kSerialIdMark = "serialId=";

std::mutex& instanceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<OfflineDataManage>& instance() {
    static std::shared_ptr<OfflineDataManage> shared;
    return shared;
}

std::string accountKey(const char* word) { return pf::md5Upper(pf::format(word, lastLoginAccountText())); }

// The stored bytes of a list never carry an access token: each record is written tokenless.
void writeList(const std::string& key, const std::optional<OfflineDataManage::Records>& records) {
    if (!records) return;
    pf::ValueList items;
    for (const auto& record : *records)
        if (record) items.push_back(record->withoutAccessToken()->toJson());
    pf::SecureStore::standard().writeText(key, pf::writeJson(pf::Value(std::move(items))));
}

// Nothing when no list is stored or the stored text does not read as one.
std::optional<OfflineDataManage::Records> readList(const std::string& key) {
    auto text = pf::SecureStore::standard().readText(key);
    auto json = text ? pf::parseJson(*text) : std::nullopt;
    if (!json || !json->isList()) return std::nullopt;
    OfflineDataManage::Records records;
    for (const pf::Value& item : *json->listValue())
        if (auto record = pf::fw::fromJson<OfflineDataObject>(item)) records.push_back(std::move(record));
    return records;
}

std::size_t sizeOf(const std::optional<OfflineDataManage::Records>& records) { return records ? records->size() : 0; }

pf::FormatArg textArg(const std::optional<std::string>& text) {
    return text ? pf::FormatArg(*text) : pf::FormatArg(std::optional<pf::Value>());
}

}  // namespace

OfflineDataManage::OfflineDataManage() {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
}

std::shared_ptr<OfflineDataManage> OfflineDataManage::sharedInstance() {
    std::shared_ptr<OfflineDataManage> made;
    {
        std::lock_guard lock(instanceMutex());
        if (instance()) return instance();
        made = instance() = std::shared_ptr<OfflineDataManage>(new OfflineDataManage());
        made->self_ = made;
    }
    // Outside the lock: the load may post the notification, whose observers may ask for the queue.
    made->status = kIdle;
    made->loadData();
    return made;
}

void OfflineDataManage::resetForTests() {
    std::lock_guard lock(instanceMutex());
    if (instance()) instance()->cancelCurrent();
    instance().reset();
}

std::string OfflineDataManage::offlineDataKey() { return accountKey("OfflineData&%@"); }

std::string OfflineDataManage::synchronousFailedDataKey() { return accountKey("SynchronousFailedData&%@"); }

std::string OfflineDataManage::lastSynchronousTimeKey() { return accountKey("LastSynchronousTime&%@"); }

// The stored date is read before the merge: the merge saves, and must save this account's date,
// not the previous account's or none.
void OfflineDataManage::loadData() {
    exerciseDataManager = QuestionDataCenterManager::sharedInstance();
    offlineDataArray = readList(offlineDataKey()).value_or(Records{});
    synchronousFailedArray = readList(synchronousFailedDataKey());
    lastSynchronousDate = pf::UserDefaults::standard().date(lastSynchronousTimeKey());
    addSyncFailedDataToOfflineData();
}

void OfflineDataManage::saveDataToCache() {
    writeList(offlineDataKey(), offlineDataArray);
    writeList(synchronousFailedDataKey(), synchronousFailedArray);
    saveDate();
}

void OfflineDataManage::saveDate() {
    auto& defaults = pf::UserDefaults::standard();
    if (lastSynchronousDate)
        defaults.set(lastSynchronousTimeKey(), pf::Value(*lastSynchronousDate));
    else
        defaults.remove(lastSynchronousTimeKey());
}

void OfflineDataManage::addOfflineData(const std::shared_ptr<OfflineDataObject>& record) {
    if (!record) return;
    if (!offlineDataArray) offlineDataArray.emplace();
    offlineDataArray->push_back(record);
    saveDataToCache();
    if (!lastSynchronousDate) {
        lastSynchronousDate = pf::Date{pf::WallClock::now()};
        saveDate();
    }
}

void OfflineDataManage::startSynchronousOfflineData() {
    if (status == kReplaying) return;
    tryTimes = 0;
    lastSynchronousDate = pf::Date{pf::WallClock::now()};
    saveDate();
    SynchronousNextData();
}

void OfflineDataManage::reloadOfflineData() {
    cancelCurrent();
    status = kIdle;
    loadData();
}

void OfflineDataManage::stopSynchronousOfflineData() {
    if (status == kIdle) return;
    cancelCurrent();
    status = kIdle;
}

// Forgotten before the cancel, so the cancelled report cannot be taken for this queue's answer.
void OfflineDataManage::cancelCurrent() {
    auto routine = std::move(currentSynchronousApi);
    if (routine) routine->cancel();
}

int OfflineDataManage::getOfflineDataCount() const { return static_cast<int>(sizeOf(offlineDataArray)); }

int OfflineDataManage::getSynchronousFailedCount() const { return static_cast<int>(sizeOf(synchronousFailedArray)); }

void OfflineDataManage::cleanOfflineData() {
    offlineDataArray = Records{};
    synchronousFailedArray = Records{};
    saveDataToCache();
}

void OfflineDataManage::cleanSyncFailedData() {
    synchronousFailedArray = Records{};
    saveDataToCache();
}

std::shared_ptr<OfflineDataObject> OfflineDataManage::head() const {
    return offlineDataArray && !offlineDataArray->empty() ? offlineDataArray->front() : nullptr;
}

void OfflineDataManage::popHead() {
    if (offlineDataArray && !offlineDataArray->empty()) offlineDataArray->erase(offlineDataArray->begin());
}

void OfflineDataManage::becomeDone(int finalStatus) {
    status = finalStatus;
    pf::NotificationCenter::defaultCenter().post(kArrayChangeNotification);
}

void OfflineDataManage::SynchronousNextData() {
    auto next = head();
    if (!next) {
        ++tryTimes;
        status = kIdle;
        currentSynchronousApi.reset();
        if (tryTimes < kPasses) {
            addSyncFailedDataToOfflineData();
            return;
        }
        synchronousFailedArray = Records{};
        saveDataToCache();
        becomeDone(kGaveUp);
        return;
    }
    if (!PubFunction::isConnectNetWork()) return;
    auto routine = next->getApiRoute();
    if (next->kind() == OfflineDataObject::kExercise) repairExerciseRequest(*next, *routine);
    status = kReplaying;
    currentSynchronousApi = routine;
    routine->setResponder(self_);
    routine->send_url(routine->requestUrl.value_or(""), routine->resClassName);
}

void OfflineDataManage::addSyncFailedDataToOfflineData() {
    if (synchronousFailedArray && !synchronousFailedArray->empty()) {
        if (!offlineDataArray) offlineDataArray.emplace();
        offlineDataArray->insert(offlineDataArray->end(), synchronousFailedArray->begin(),
                                 synchronousFailedArray->end());
        synchronousFailedArray = Records{};
        saveDataToCache();
        SynchronousNextData();
    } else if (sizeOf(offlineDataArray) == 0) {
        becomeDone(kFinished);
    }
}

// Answer batches and finishes queued under an older attempt go out with the serial id of the
// current start data.
void OfflineDataManage::repairExerciseRequest(const OfflineDataObject& record, ApiRoutine& routine) {
    if (!exerciseDataManager) return;
    auto& startData = exerciseDataManager->startData;
    const std::string answerClass = record.resClassName.value_or("");
    if (answerClass == kStartRespone) {
        if (!startData) {
            const pf::ValueObject params = routine.request->params();
            const pf::Value* unit = params.find("unitResourceId");
            exerciseDataManager->loadCache(unit ? std::optional<pf::Value>(*unit) : std::nullopt);
        }
        return;
    }
    if (!startData) return;
    if (answerClass == kSaveAnswerRespone && routine.requestUrl) {
        const std::string& path = *routine.requestUrl;
        std::size_t mark = path.find(kSerialIdMark);
        if (mark != std::string::npos)
            routine.requestUrl = pf::format("%@serialId=%@", path.substr(0, mark), textArg(startData->SerialId));
    } else if (answerClass == kFinishRespone) {
        routine.request->addParam(startData->SerialId ? pf::Value(*startData->SerialId) : pf::Value(), "serialId");
    }
}

// With no start data at all, the replayed start's answer becomes it, so that what follows carries
// its serial id.
void OfflineDataManage::takeExerciseSerialId(const ApiRoutine& routine) {
    auto envelope = std::dynamic_pointer_cast<ExerciseStartRespone>(routine.respone);
    if (!exerciseDataManager || !envelope || !envelope->Data) return;
    auto& startData = exerciseDataManager->startData;
    if (startData)
        startData->SerialId = envelope->Data->SerialId;
    else
        startData = envelope->Data;
}

void OfflineDataManage::onApiRoutine(ApiRoutine& routine) {
    if (!currentSynchronousApi || currentSynchronousApi.get() != &routine) return;
    auto record = head();
    if (!record) return;
    if (routine.state() == pf::fw::MessageState::Succeeded) {
        if (record->kind() == OfflineDataObject::kExercise && routine.resClassName == kStartRespone)
            takeExerciseSerialId(routine);
        popHead();
        saveDataToCache();
        SynchronousNextData();
    } else if (routine.state() == pf::fw::MessageState::Failed) {
        popHead();
        if (!synchronousFailedArray) synchronousFailedArray.emplace();
        synchronousFailedArray->push_back(record);
        saveDataToCache();
        SynchronousNextData();
    }
}
