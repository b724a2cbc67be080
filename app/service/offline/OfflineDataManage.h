#pragma once
// The offline request queue: single-page requests that failed or were made without a network are
// kept per account across launches and replayed later, strictly in order, one at a time, in up to
// three passes counted from the last start. Exercise requests get the serial id of the replayed
// start carried over to their answer batch and finish.
//
// Status: 0 idle, 1 replaying, 2 given up after the third pass (failed requests dropped), 3
// finished with nothing left. "OfflineDataManageArrayChangeNotification" is posted (no object, no
// user information) whenever the status becomes 2 or 3.
//
// Storage, per account (the name stored under "lastLoginAccount" at each save or load), under the
// upper-case MD5 of "OfflineData&<account>", "SynchronousFailedData&<account>" and
// "LastSynchronousTime&<account>": the two lists in the protected store as journals of changes
// (OfflineQueueStore.h), without the access token (a replay sends the account's current one); the
// date in the standard user defaults.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/service/request/ApiRoutine.h"
#include "app/service/offline/OfflineDataObject.h"
#include "app/service/offline/OfflineExerciseRepair.h"
#include "app/service/offline/OfflineQueueStore.h"
#include "platform/foundation/Value.h"
#include "platform/framework/Responder.h"

class OfflineDataManage : public pf::fw::Responder {
public:
    static constexpr const char* kArrayChangeNotification = "OfflineDataManageArrayChangeNotification";
    static constexpr unsigned kPasses = 3;
    enum Status : int { kIdle = 0, kReplaying = 1, kGaveUp = 2, kFinished = 3 };
    using Records = std::vector<std::shared_ptr<OfflineDataObject>>;

    // Made once, on first use; making it loads the current account's queue (which may start a
    // replay of stored failed requests).
    static std::shared_ptr<OfflineDataManage> sharedInstance();
    // Drops the instance, as the end of the process would (tests only).
    static void resetForTests();
    // Where each load takes the keeper of the exercise start data from (the exercise subsystem
    // registers it at launch); an empty source leaves exercise requests unrepaired.
    using RepairSource = std::function<std::shared_ptr<OfflineExerciseRepair>()>;
    static void setExerciseRepairSource(RepairSource source);

    std::optional<Records> offlineDataArray;
    int status = kIdle;
    std::optional<pf::Date> lastSynchronousDate;
    std::optional<Records> synchronousFailedArray;
    std::shared_ptr<ApiRoutine> currentSynchronousApi;
    std::shared_ptr<OfflineExerciseRepair> exerciseDataManager;
    unsigned tryTimes = 0;

    void addOfflineData(const std::shared_ptr<OfflineDataObject>& record);
    void startSynchronousOfflineData();
    // After a login: the routine in flight is cancelled, then the new account's queue is loaded.
    void reloadOfflineData();
    void stopSynchronousOfflineData();
    int getOfflineDataCount() const;
    int getSynchronousFailedCount() const;
    void cleanOfflineData();
    void cleanSyncFailedData();

    // The replayed routine's report (the system's `ApiRoutine:`).
    void onApiRoutine(ApiRoutine& routine);

    void loadData();
    void saveDataToCache();
    void SynchronousNextData();
    void addSyncFailedDataToOfflineData();

    static std::string offlineDataKey();
    static std::string synchronousFailedDataKey();
    static std::string lastSynchronousTimeKey();

private:
    OfflineDataManage();

    void goOnAfterAnswer();
    void saveSoon();
    void cancelCurrent();
    void saveDate();
    void becomeDone(int finalStatus);
    std::shared_ptr<OfflineDataObject> head() const;
    void popHead();

    std::weak_ptr<OfflineDataManage> self_;
    OfflineQueueStore store_;
    std::uint64_t saveTask_ = 0;
};
