#include "app/service/offline/OfflineDataManage.h"

#include <map>
#include <utility>

#include "app/service/model/ModelSupport.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/UserDefaults.h"

namespace {

OfflineDataManage::RepairSource& repairSource() {
    static OfflineDataManage::RepairSource source;
    return source;
}

// Every save asks for the keys: each digest is computed once per account.
std::string accountKey(const char* word) {
    static std::map<std::string, std::string, std::less<>> digests;
    std::string text = pf::format(word, lastLoginAccountText());
    auto it = digests.find(text);
    if (it == digests.end()) it = digests.emplace(text, pf::md5Upper(text)).first;
    return it->second;
}

std::size_t sizeOf(const std::optional<OfflineDataManage::Records>& records) { return records ? records->size() : 0; }

}  // namespace

OfflineDataManage::OfflineDataManage() {
    registerHandler(&OfflineDataManage::onApiRoutine);
}

std::shared_ptr<OfflineDataManage> OfflineDataManage::sharedInstance() {
    // The load may post the notification, whose observers may ask for the queue: it is in place by then.
    return pf::sharedSingleton<OfflineDataManage>([] { return new OfflineDataManage(); }, [](OfflineDataManage& made) {
        made.self_ = sharedInstance();
        made.status = kIdle;
        made.loadData();
    });
}

void OfflineDataManage::resetForTests() {
    // A save still to come is made first: what was answered stays answered for the next queue.
    if (auto* queue = pf::existingSingleton<OfflineDataManage>()) {
        queue->cancelCurrent();
        if (queue->saveTask_) queue->saveDataToCache();
    }
    pf::resetSingleton<OfflineDataManage>();
}

void OfflineDataManage::setExerciseRepairSource(RepairSource source) { repairSource() = std::move(source); }

std::string OfflineDataManage::offlineDataKey() { return accountKey("OfflineData&%@"); }

std::string OfflineDataManage::synchronousFailedDataKey() { return accountKey("SynchronousFailedData&%@"); }

std::string OfflineDataManage::lastSynchronousTimeKey() { return accountKey("LastSynchronousTime&%@"); }

// The stored date is read before the merge: the merge saves, and must save this account's date,
// not the previous account's or none.
void OfflineDataManage::loadData() {
    exerciseDataManager = repairSource() ? repairSource()() : nullptr;
    auto stored = store_.load(offlineDataKey(), synchronousFailedDataKey());
    offlineDataArray = std::move(stored.queue).value_or(Records{});
    synchronousFailedArray = std::move(stored.failed);
    lastSynchronousDate = pf::UserDefaults::standard().date(lastSynchronousTimeKey());
    addSyncFailedDataToOfflineData();
}

void OfflineDataManage::saveDataToCache() {
    if (saveTask_) pf::RunLoop::main().cancel(std::exchange(saveTask_, 0));
    if (!store_.save(offlineDataKey(), offlineDataArray, synchronousFailedDataKey(), synchronousFailedArray))
        pf::DebugSink::writeLine("offline queue: the lists did not reach the disk; the next save writes them");
    saveDate();
}

// Unchanged dates are not set again: each set rewrites the user-defaults file.
void OfflineDataManage::saveDate() {
    auto& defaults = pf::UserDefaults::standard();
    const std::string key = lastSynchronousTimeKey();
    if (lastSynchronousDate == defaults.date(key)) return;
    if (lastSynchronousDate)
        defaults.set(key, pf::Value(*lastSynchronousDate));
    else
        defaults.remove(key);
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
    if (next->kind() == OfflineDataObject::kExercise && exerciseDataManager)
        exerciseDataManager->repairExerciseRequest(*next, *routine);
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

void OfflineDataManage::onApiRoutine(ApiRoutine& routine) {
    if (!currentSynchronousApi || currentSynchronousApi.get() != &routine) return;
    auto record = head();
    if (!record) return;
    if (routine.state() == pf::fw::MessageState::Succeeded) {
        if (record->kind() == OfflineDataObject::kExercise && exerciseDataManager)
            exerciseDataManager->takeExerciseSerialId(routine);
        popHead();
        goOnAfterAnswer();
    } else if (routine.state() == pf::fw::MessageState::Failed) {
        popHead();
        if (!synchronousFailedArray) synchronousFailedArray.emplace();
        synchronousFailedArray->push_back(record);
        goOnAfterAnswer();
    }
}

// With a next request to send, it goes out first and the lists are saved while it is on its way:
// the save waits for the loop's next turn, where the engine starts that request before it (a
// message queued on an idle engine starts at the next turn, and this one was queued first), and
// it is made before that request's answer can be read. Without one the lists are saved at once,
// before the queue tells that it is done.
void OfflineDataManage::goOnAfterAnswer() {
    if (!head() || !PubFunction::isConnectNetWork()) {
        saveDataToCache();
        SynchronousNextData();
        return;
    }
    SynchronousNextData();
    saveSoon();
}

void OfflineDataManage::saveSoon() {
    if (saveTask_) return;
    saveTask_ = pf::RunLoop::main().schedule(
        0,
        [weak = self_] {
            if (auto queue = weak.lock()) {
                queue->saveTask_ = 0;
                queue->saveDataToCache();
            }
        },
        pf::RunLoopMode::Common);
}
