/*
 * Runs download tasks by moving shared task objects between an unfinished, a finished, a current
 * and a waiting list, while the status on the object decides what may happen to it: 0 waits, 1
 * runs, 2 is finished, 3 is paused, 5 has failed and 6 was finished but its files are gone. A task
 * made current has its check or transfer put in the queue, and the task's events come back here to
 * queue the next step, retry or finish. Whatever ends a current task must settle its status or
 * take it off the lists before the next one is chosen, because the choice reads both.
 */
#include "app/download/model/QLDownloadManage.h"

#include <algorithm>
#include <system_error>

#include "app/account/view/LoginController.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/ZipArchive.h"

namespace fs = std::filesystem;

namespace {

// Holds the pointer itself, so that a reset can empty it and the next use can fill it again.
std::shared_ptr<QLDownloadManage>& instance() {
    static std::shared_ptr<QLDownloadManage> manager;
    return manager;
}

bool hasKey(const std::shared_ptr<QLDownloadInfo>& info, const std::string& key) { return info && info->key == key; }

// The key may be a reference into a task that is being erased, so the caller must hold its own
// pointer to that task for the whole call.
void removeKey(std::vector<std::shared_ptr<QLDownloadInfo>>& list, const std::string& key) {
    std::erase_if(list, [&key](const auto& t) { return hasKey(t, key); });
}

// Where a package is unpacked before the folder takes the task's path.
fs::path unpackingFolder(const QLDownloadInfo& info) { return info.localPath + ".unpacking"; }

}  // namespace

QLDownloadManage& QLDownloadManage::sharedInstance() {
    auto& manager = instance();
    if (!manager) {
        manager.reset(new QLDownloadManage());
        // Loading needs shared_from_this, which works only once a shared_ptr owns the manager, so
        // it cannot move into the constructor. The pointer is stored first, so a nested call to
        // sharedInstance during loading gets this same manager.
        manager->init();
    }
    return *manager;
}

void QLDownloadManage::resetForTests() {
    // Moving leaves the static pointer null, while the local one keeps the manager alive until its
    // tasks have let go of it.
    auto manager = std::move(instance());
    if (!manager) return;
    manager->queue.cancelAll();
    // The tasks hold the manager strongly: let them go first.
    for (auto* list : {&manager->m_downloadArr, &manager->m_finishArr, &manager->m_curDownloadArr,
                       &manager->waitingDownLoadArray})
        for (auto& t : *list) t->delegateManage.reset();
}

QLDownloadManage::~QLDownloadManage() { queue.cancelAll(); }

void QLDownloadManage::init() {
    getDownloadInfoFromDB();
    startWaitTask();
    // A sign-out sets the lists aside; a sign-in later in the same run takes the stored tasks up again.
    auto takeUp = [this](const pf::Notification&) {
        takeUpStoredTasks();
        startWaitTask();
    };
    // The callback captures a bare this, and the weak pointer passed along adds no ownership, so
    // the registration does not keep the manager alive.
    pf::NotificationCenter::defaultCenter().addObserver(this, LoginController::kSignedInNotification, nullptr, takeUp,
                                                        weak_from_this());
}

std::int64_t QLDownloadManage::creationStamp() {
    return std::strtoll(pf::formatDate(pf::currentDate(), "DDHHmmss").c_str(), nullptr, 10);
}

QLDownloadManage::InfoPtr QLDownloadManage::findIn(const std::vector<InfoPtr>& list, const std::string& key) {
    auto it = std::find_if(list.begin(), list.end(), [&key](const auto& t) { return hasKey(t, key); });
    return it == list.end() ? nullptr : *it;
}

// Looks at the current list first and never at the finished one, so pausing or resuming a finished
// key finds nothing.
QLDownloadManage::InfoPtr QLDownloadManage::findCurrentOrUnfinished(const std::string& key) const {
    if (auto t = findIn(m_curDownloadArr, key)) return t;
    return findIn(m_downloadArr, key);
}

QLDownloadManage::InfoPtr QLDownloadManage::getDownloadInfo_Key(const std::string& key) const {
    if (auto t = findIn(m_downloadArr, key)) return t;
    return findIn(m_finishArr, key);
}

// ---- Loading and adding ----

void QLDownloadManage::getDownloadInfoFromDB() {
    m_downloadArr.clear();
    m_finishArr.clear();
    takeUpStoredTasks();
}

// Rebuilds tasks from their rows and skips keys already in hand, so it can run again after a
// sign-in without doubling a task or replacing one that is running.
void QLDownloadManage::takeUpStoredTasks() {
    for (const auto& row : pf::fw::RecordStore::shared().fetchAll<QLDownloadRecord>()) {
        auto info = QLDownloadInfo::infoWithRecord(*row);
        if (getDownloadInfo_Key(info->key)) continue;
        info->record = row;
        if (auto package = std::dynamic_pointer_cast<QLQuestionDownloadInfo>(info))
            package->questionDownloadDelegate = shared_from_this();
        // Comes before the file check and the listing, because completing the unpack can turn the
        // status into 2 or 5, and both later steps read it.
        if (info->isHtmlPackage()) takeUpInterruptedUnpack(*info);
        // A row that says finished while its files are missing goes back to zero bytes with status
        // 6. It is then listed as unfinished, but not started by itself, since the automatic
        // choice takes only status 0 or 1.
        if (info->status == 2 && !info->localPath.empty() && !info->checkResouceIsDown()) {
            info->downSize = 0;
            info->status = 6;
            info->saveRecord();
        }
        addDownInfo(info);
    }
}

bool QLDownloadManage::addDownInfo(const InfoPtr& info) {
    if (info->status == 2) {
        if (findIn(m_finishArr, info->key)) return false;
        m_finishArr.push_back(info);
        return true;
    }
    if (findIn(m_downloadArr, info->key)) return false;
    m_downloadArr.push_back(info);
    // Each unfinished task enters the waiting list whatever its status, as startWaitTask filters
    // by status. Inserting at the front reverses the load order: rows A, B, C become C, B, A, so
    // without a PDF the scan ends on A, the first one loaded.
    waitingDownLoadArray.insert(waitingDownLoadArray.begin(), info);
    return true;
}

// An empty result means the key is new, which differs from false, the answer of a resume that
// found no task.
std::optional<bool> QLDownloadManage::addExisting(const std::string& key) {
    if (findIn(m_downloadArr, key)) return resumeDownloadTask_Key(key);
    if (findIn(m_finishArr, key)) return true;
    return std::nullopt;
}

bool QLDownloadManage::addNew(const InfoPtr& info, const std::vector<std::string>& urls, const std::string& script1,
                              const std::string& script2) {
    info->urls = urls;
    info->script1 = script1;
    info->script2 = script2;
    info->onlySeneque = creationStamp();
    // Must be listed before the resume below, which finds the task by its key.
    m_downloadArr.push_back(info);
    postDownloadArrayChangeNotification();
    info->saveRecord();
    return resumeDownloadTask_Key(info->key);
}

bool QLDownloadManage::addDownloadTask_Key(const std::string& key, const std::vector<std::string>& downURL,
                                           const std::string& script1, const std::string& script2, int resourceType) {
    // Tests whether there is an answer, not whether the answer is true.
    if (auto existing = addExisting(key)) return *existing;
    auto info = std::make_shared<QLDownloadInfo>();
    info->key = key;
    info->resourceType = resourceType;
    addNew(info, downURL, script1, script2);
    return true;
}

// Judges by the first address, or by the file name when there is none. The prefix match on
// lower-cased text also accepts an extension with something after it, such as "PDF?x=1".
bool QLDownloadManage::judegeIsDocument(const QLDownloadInfo& info) {
    const std::string& text = info.urls.empty() ? info.fileName : info.urls.front();
    return pf::toLower(pf::pathExtension(text)).starts_with("pdf");
}

// ---- Choosing and running ----

void QLDownloadManage::startWaitTask() {
    // One current task blocks the choice, which is what keeps transfers from running side by side.
    if (!m_curDownloadArr.empty()) return;
    InfoPtr chosen;
    for (const auto& t : waitingDownLoadArray) {
        // A started task is not taken out of the waiting list, so its status is what stops it from
        // being chosen twice.
        if (t->status != 0) continue;
        chosen = t;
        // The first PDF ends the scan; without one the loop runs through and the last waiting task
        // wins. With A, B.pdf, C it picks B; with A, C it picks C.
        if (judegeIsDocument(*t)) break;
    }
    InfoPtr interrupted;
    for (const auto& t : m_downloadArr) {
        if (t->status != 1) continue;
        interrupted = t;
        if (judegeIsDocument(*t)) break;
    }
    // A task still marked 1 while nothing is current was cut off, and it goes ahead of a waiting
    // one, even a waiting PDF.
    if (interrupted) chosen = interrupted;
    if (!chosen) return;
    chosen->status = 1;
    m_curDownloadArr.push_back(chosen);
    chosen->saveRecord();
    chosen->addDelegateforManage(shared_from_this());
    chosen->initUrlIndex();
    chosen->startCountingFailures();
    queueCheck(*chosen);
}

// Makes the task current without looking at what is there already; callers clear or check the
// current list first.
void QLDownloadManage::addTaskToCurrentDownLoad(const InfoPtr& info) {
    m_curDownloadArr.push_back(info);
    info->status = 1;
    info->addDelegateforManage(shared_from_this());
    info->startCountingFailures();
    // With no bytes kept, the address list starts over and the check runs first; with at least one
    // byte the check is skipped and the transfer continues.
    if (info->downSize < 1) {
        info->initUrlIndex();
        queueCheck(*info);
    } else {
        queueTransfer(*info);
    }
    if (queue.isSuspended()) queue.go();
    info->saveRecord();
}

void QLDownloadManage::startCurTask() {
    if (m_curDownloadArr.empty()) {
        if (!m_downloadArr.empty()) startWaitTask();
        return;
    }
    // Walks a copy, because queueCheck can complete a package at once and so change the current
    // list during the loop.
    for (const auto& t : std::vector<InfoPtr>(m_curDownloadArr)) {
        if (t->status == 1) continue;
        t->status = 1;
        t->saveRecord();
        t->addDelegateforManage(shared_from_this());
        t->initUrlIndex();
        t->startCountingFailures();
        queueCheck(*t);
    }
}

void QLDownloadManage::enqueue(std::shared_ptr<pf::net::Download> request) {
    // A task that has no request to offer yields null, which leaves the queue as it was.
    if (!request) return;
    queue.add(std::move(request));
    if (queue.isSuspended()) queue.go();
}

void QLDownloadManage::queueCheck(QLDownloadInfo& info) {
    // The index is the next id group to fetch: with 3 groups, 0 to 2 are requested and 3 means
    // done. An empty id list is done at index 0.
    if (auto* package = dynamic_cast<QLQuestionDownloadInfo*>(&info);
        package && package->curDownIndex >= static_cast<int>(package->questionIds.size())) {
        // Nothing (left) to ask for: the package is complete.
        questionDownFinish(*package);
        return;
    }
    enqueue(info.downloadResource());
}

void QLDownloadManage::queueTransfer(QLDownloadInfo& info) {
    // An exercise package has no separate transfer step; asking for its current group is the
    // download.
    if (info.isQuestionPackage()) return queueCheck(info);
    enqueue(info.startDownloadResource());
}

void QLDownloadManage::cancelRequests(const std::string& key) { queue.cancel(key); }

void QLDownloadManage::leaveCurrentAndGoOn(const std::string& key) {
    // Ending a task that is not current must not start another, so the call stops here.
    if (!findIn(m_curDownloadArr, key)) return;
    removeKey(m_curDownloadArr, key);
    startWaitTask();
}

// ---- Pause, resume, wait, delete ----

void QLDownloadManage::pauseDownloadTask_Key(const std::string& key, const std::string&) {
    mobileDataExempt_.erase(key);
    auto t = findCurrentOrUnfinished(key);
    // Only a running task can be paused; for a waiting one the call just drops its mobile-data
    // exemption.
    if (!t || t->status != 1) return;
    cancelRequests(key);
    // Set before moving on: with status still 1, startWaitTask would take this task for an
    // interrupted one and start it again.
    t->status = 3;
    t->saveRecord();
    leaveCurrentAndGoOn(key);
}

void QLDownloadManage::pauseAllDownloadTask() {
    mobileDataExempt_.clear();
    queue.cancelAll();
    // The waiting list holds the same objects and needs no clearing, since status 3 keeps them
    // from being chosen. Failed tasks keep their 5.
    for (const auto& t : m_downloadArr)
        if (t->status != 3 && t->status != 5) t->status = 3;
    m_curDownloadArr.clear();
}

// Puts the current task back to waiting and starts the asked one in its place. Resuming the task
// that is already current takes the same path, so its request is cancelled and queued afresh.
bool QLDownloadManage::resumeDownloadTask_Key(const std::string& key, const std::string&) {
    auto t = findCurrentOrUnfinished(key);
    if (!t) return false;
    if (!m_curDownloadArr.empty()) {
        // A copy of the pointer, so the task and its key outlive the removal below.
        auto current = m_curDownloadArr.front();
        cancelRequests(current->key);
        current->status = 0;
        addWaitTask(current);
        current->saveRecord();
        removeKey(m_curDownloadArr, current->key);
    }
    addTaskToCurrentDownLoad(t);
    return true;
}

void QLDownloadManage::resumeAllDownloadTask() {
    // Each resume displaces the one before, so the last task in the list ends up running and the
    // others wait. The copy keeps the loop apart from changes to the list.
    for (const auto& t : std::vector<InfoPtr>(m_downloadArr)) resumeDownloadTask_Key(t->key);
}

void QLDownloadManage::allowOnMobileData(const std::string& key) { mobileDataExempt_.insert(key); }

bool QLDownloadManage::isAllowedOnMobileData(const std::string& key) const { return mobileDataExempt_.contains(key); }

void QLDownloadManage::waitDownloadTaskWithKey(const std::string& key) {
    auto t = getDownloadInfo_Key(key);
    if (!t) return;
    // With nothing current there is nothing to wait for, so the task starts at once.
    if (m_curDownloadArr.empty()) return addTaskToCurrentDownLoad(t);
    t->status = 0;
    addWaitTask(t);
    t->saveRecord();
}

void QLDownloadManage::addWaitTask(const InfoPtr& info) {
    // Removing first keeps a task from standing in the list twice and moves it to the back, where
    // startWaitTask looks last. A task displaced by a resume is therefore the next choice when no
    // PDF waits and none was interrupted.
    deleteWaitTask(info);
    waitingDownLoadArray.push_back(info);
}

void QLDownloadManage::deleteWaitTask(const InfoPtr& info) {
    std::erase_if(waitingDownLoadArray, [&info](const auto& t) { return t == info; });
}

void QLDownloadManage::deleteDownloadTask_Key(const std::string& key) {
    mobileDataExempt_.erase(key);
    auto t = findIn(m_downloadArr, key);
    if (!t) t = findIn(m_finishArr, key);
    if (!t) return;
    // Pausing a running task also takes it off the current list and starts the next one, so
    // wasCurrent below is then false and no second start follows.
    if (t->status == 0 || t->status == 1) pauseDownloadTask_Key(key);
    cancelRequests(key);
    bool wasCurrent = findIn(m_curDownloadArr, key) != nullptr;
    removeKey(m_curDownloadArr, key);
    deleteDownInfo(t);
    if (wasCurrent) startWaitTask();
}

void QLDownloadManage::deleteDownInfo(const InfoPtr& info) {
    deleteWaitTask(info);
    info->deleteResourceDownInfo();
    // The status picks the list to erase from, so it must still match the list the task stands in.
    auto& list = info->status == 2 ? m_finishArr : m_downloadArr;
    std::erase_if(list, [&info](const auto& t) { return t == info; });
    postDownloadArrayChangeNotification();
}

// ---- Counts and notifications ----

int QLDownloadManage::getDownloadingTask() const {
    return static_cast<int>(std::count_if(m_downloadArr.begin(), m_downloadArr.end(),
                                          [](const auto& t) { return t->status == 0 || t->status == 1; }));
}

int QLDownloadManage::getDownloadedTask() const { return static_cast<int>(m_finishArr.size()); }

// Empties the lists only; the stored rows stay, which lets takeUpStoredTasks bring the tasks back.
void QLDownloadManage::clearDownloadData() {
    m_downloadArr.clear();
    m_finishArr.clear();
    m_curDownloadArr.clear();
    waitingDownLoadArray.clear();
}

void QLDownloadManage::postDownloadArrayChangeNotification() const {
    pf::NotificationCenter::defaultCenter().post(kArrayChange);
}

// ---- Task events ----

bool QLDownloadManage::loadCheckSuccess(QLDownloadInfo& info) {
    queueTransfer(info);
    return true;
}

bool QLDownloadManage::loadDownRedirect(QLDownloadInfo& info, bool isCheckRequest) {
    if (isCheckRequest)
        queueCheck(info);
    else
        queueTransfer(info);
    return true;
}

bool QLDownloadManage::storageGuard() {
    // The limit is one byte under 100 MiB: 104857600 free bytes pass, 104857599 pause everything
    // and show the alert.
    if (PubFunction::freeDiskSpaceInBytes() > kLowSpaceLimit) return false;
    pauseAllDownloadTask();
    auto alert = pf::ui::make<ZTUIAlertView>(std::nullopt, std::string("存储空间不足"), nullptr, std::string("确定"),
                                             std::vector<std::optional<std::string>>{});
    alert->show();
    return true;
}

bool QLDownloadManage::loadDownDowning(QLDownloadInfo& info) {
    storageGuard();
    // Network status 2 or an exemption for this task skips the mobile-data rule. Otherwise, unless
    // downloads are allowed on all networks, one task's progress pauses all of them.
    if (PubFunction::currentNetworkStatus() == 2 || mobileDataExempt_.contains(info.key)) return true;
    if (!CommonData::sharedInstance().isDownloadInAllNetwork()) pauseAllDownloadTask();
    return true;
}

// The downloaded file becomes the zip (one an earlier run left is used as it is) and is unpacked
// into a folder of its own, which takes the task's path only when whole: a process ended midway
// never leaves a half-filled folder where a finished package is looked for.
bool QLDownloadManage::unpackPackage(QLDownloadInfo& info) {
    const fs::path folder = info.localPath;
    const fs::path zip = info.packageZipPath();
    const fs::path unpacking = unpackingFolder(info);
    std::error_code ec;
    // The transfer leaves a file at the path where the folder will stand, so it moves aside first.
    // When no file is there, the zip from an earlier run is unpacked as it is.
    if (fs::is_regular_file(folder, ec)) {
        fs::rename(folder, zip, ec);
        if (ec) return false;
    }
    pf::FileResult unpacked = pf::ZipArchive::unpack(zip, unpacking);
    if (unpacked) {
        fs::remove_all(folder, ec);  // the folder of an unpack whose end was not recorded
        fs::rename(unpacking, folder, ec);
        // Turns a failed rename into a failed unpack, so that it gets the same log line and
        // clean-up.
        if (ec) unpacked = pf::FileResult::failure(ec.message());
    }
    if (!unpacked) {
        info.failureReason = "the package cannot be unpacked: " + unpacked.error;
        ZTLOG("%@: %@", info.key, info.failureReason);
        fs::remove_all(unpacking, ec);
        fs::remove_all(folder, ec);  // a folder at the task's path would stop the next transfer's move
    }
    return unpacked.ok;
}

// Finished is recorded only once the folder is in place and the zip goes only after that, so a
// process ended at any step leaves the zip for the next start; a failed unpack drops it.
bool QLDownloadManage::completePackage(QLDownloadInfo& info) {
    std::error_code ec;
    if (!unpackPackage(info)) {
        // What does not unpack is no package: nothing of it stays beside the finished files, and
        // the next attempt fetches it anew.
        fs::remove(info.packageZipPath(), ec);
        info.status = 5;
        // Zero bytes make a later resume start with the check instead of continuing a transfer
        // whose file is gone.
        info.downSize = 0;
        info.saveRecord();
        return false;
    }
    info.status = 2;
    info.downSize = info.fileSize;
    info.saveRecord();
    fs::remove(info.packageZipPath(), ec);
    return true;
}

void QLDownloadManage::takeUpInterruptedUnpack(QLDownloadInfo& info) {
    if (info.localPath.empty()) return;  // never transferred: nothing of it on the disk
    std::error_code ec;
    fs::remove_all(unpackingFolder(info), ec);
    // A zip still beside the task means its unpack was never recorded as finished, whatever status
    // the row holds.
    if (fs::exists(info.packageZipPath(), ec)) completePackage(info);
}

bool QLDownloadManage::loadDownFinish(QLDownloadInfo& info) {
    // The shared pointer made here keeps the task alive while finish takes it off the lists.
    finish(info.shared_from_this());
    return true;
}

void QLDownloadManage::finish(const InfoPtr& info) {
    mobileDataExempt_.erase(info->key);
    if (!info->isHtmlPackage()) {
        info->saveRecord();
    } else if (!completePackage(*info)) {
        postDownloadArrayChangeNotification();
        // The failed unpack has already set status 5, so the next choice passes over this task.
        leaveCurrentAndGoOn(info->key);
        return;
    }
    pf::NotificationCenter::defaultCenter().post(
        kMsgCenter, nullptr, pf::Value::object({{"MsgCenter_Key", "DownloadFinish"}, {"QLDownloadInfo", info->key}}));
    // Leaves the waiting and unfinished lists before the next task is chosen, so that the finished
    // one cannot be picked again.
    removeKey(waitingDownLoadArray, info->key);
    removeKey(m_downloadArr, info->key);
    m_finishArr.push_back(info);
    leaveCurrentAndGoOn(info->key);
    postDownloadArrayChangeNotification();
    pf::NotificationCenter::defaultCenter().post(kNeedToUpdate);
}

bool QLDownloadManage::loadDownFailed(QLDownloadInfo& info) {
    // A suspended queue means no retry and no giving up; the task stays as it stands.
    if (queue.isSuspended()) return true;
    // Only an attempt that got the kept file further starts the count again: one that receives
    // the same bytes each time (a server that answers every resume with the file from its start
    // and breaks off at the same place) gives up like one that receives none.
    if (info.gotFurtherSinceLastFailure()) info.failedCounts = 0;
    // A retry needs at least one kept byte and a count of 0 to 5. Six failures in a row without
    // progress are thus retried, and the seventh finds the count at 6 and falls through.
    if (info.downSize >= 1 && info.failedCounts <= kMaxRetries) {
        ++info.failedCounts;
        info.status = 1;
        queueTransfer(info);
        return true;
    }
    // Another address is tried only when nothing was received. A task with kept bytes gives up
    // here, as does one whose addresses have run out.
    if (info.downSize != 0 || !info.getNextUrl()) {
        giveUp(info);
        return true;
    }
    info.status = 0;
    addWaitTask(info.shared_from_this());
    queueCheck(info);
    return true;
}

void QLDownloadManage::giveUp(QLDownloadInfo& info) {
    mobileDataExempt_.erase(info.key);
    ZTLOG("*************失败了%d次了*********************", info.failedCounts);
    ZTLOG("%@ given up: %@", info.key, info.failureReason);
    // Set before the task leaves the current list, or it would be chosen again as interrupted.
    info.status = 5;
    info.saveRecord();
    postDownloadArrayChangeNotification();
    leaveCurrentAndGoOn(info.key);
}
