#pragma once
// The one download manager: owns every task, rebuilds them from their records when it is made
// (and those a sign-out set aside at the next sign-in), and runs them one request at a time
// through its queue. Adding makes a task current at once; when the current one ends, the next is
// chosen (PDF documents first, a task interrupted by the end of the process before a waiting one). A passed check queues the transfer, a redirect the
// same step again; progress runs the storage and mobile-data guards; a finish unpacks an HTML
// package (recorded finished only once its folder is whole; a start takes up an unpack that the
// end of the process cut short; one that does not unpack fails and leaves nothing) and moves the
// task to the finished list; a failure is retried, moved to the next address or given up, and
// only an attempt that got the kept file further counts the failures from zero again. Screens
// hear of changes through notifications posted with no object.
//
// Learners' tasks are keyed "<resource key>**<user id>" (QLDownloadManageWithUser.cpp); exercise
// packages come in through QLQuestionDownload.cpp. Main loop only.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/download/model/QLDownDelegate.h"
#include "app/download/model/QLQuestionDownloadInfo.h"
#include "platform/net/DownloadQueue.h"

class QLDownloadManage : public QLDownDelegate,
                         public QLQuestionDownloadInfoDelegate,
                         public std::enable_shared_from_this<QLDownloadManage> {
public:
    using InfoPtr = std::shared_ptr<QLDownloadInfo>;

    static constexpr const char* kArrayChange = "QLDownloadManageArrayChange";
    static constexpr const char* kMsgCenter = "Download_msgCenter";
    static constexpr const char* kNeedToUpdate = "downloadCtrlNeedToUpdate";
    // Free space (after the reserve) at or below this pauses everything.
    static constexpr std::int64_t kLowSpaceLimit = 104857599;
    static constexpr int kMaxRetries = 5;

    static QLDownloadManage& sharedInstance();
    static QLDownloadManage& getInstance() { return sharedInstance(); }
    static QLDownloadManage& shareInstance() { return sharedInstance(); }
    // Cancels every request and drops the manager; the next use makes a new one from the records.
    static void resetForTests();

    std::vector<InfoPtr> m_downloadArr;
    std::vector<InfoPtr> m_finishArr;
    std::vector<InfoPtr> m_curDownloadArr;
    std::vector<InfoPtr> waitingDownLoadArray;
    pf::net::DownloadQueue queue;

    bool addDownloadTask_Key(const std::string& key, const std::vector<std::string>& downURL,
                             const std::string& script1, const std::string& script2, int resourceType);
    void startWaitTask();
    void startCurTask();
    void pauseDownloadTask_Key(const std::string& key, const std::string& downURL = {});
    void pauseAllDownloadTask();
    bool resumeDownloadTask_Key(const std::string& key, const std::string& downURL = {});
    void resumeAllDownloadTask();
    void waitDownloadTaskWithKey(const std::string& key);
    // The learner chose to go on over mobile data for this task: the mobile-data guard leaves it
    // alone until it ends, is paused or deleted; the setting for every other task stays as it is.
    void allowOnMobileData(const std::string& key);
    bool isAllowedOnMobileData(const std::string& key) const;
    void deleteDownloadTask_Key(const std::string& key);
    InfoPtr getDownloadInfo_Key(const std::string& key) const;
    int getDownloadingTask() const;
    int getDownloadedTask() const;
    void clearDownloadData();
    void postDownloadArrayChangeNotification() const;

    void getDownloadInfoFromDB();
    bool addDownInfo(const InfoPtr& info);
    void addTaskToCurrentDownLoad(const InfoPtr& info);
    void addWaitTask(const InfoPtr& info);
    void deleteWaitTask(const InfoPtr& info);
    void deleteDownInfo(const InfoPtr& info);
    static bool judegeIsDocument(const QLDownloadInfo& info);

    // The learner's keys (QLDownloadManageWithUser.cpp).
    static std::string userKey(const std::string& resourceKey);
    bool addDownloadTask_KeyWithUerId(const std::string& key, const std::vector<std::string>& downURL,
                                      const std::string& script1, const std::string& script2, int resourceType);
    void pauseDownloadTask_KeyWithUerId(const std::string& key, const std::string& downURL = {});
    InfoPtr getDownloadInfo_KeyWithUerId(const std::string& key) const;
    std::vector<InfoPtr> getDownloadList() const;
    std::vector<InfoPtr> getFinishedList() const;

    // Exercise packages (QLQuestionDownload.cpp).
    bool addQuestionDownloadTask_Key(const std::string& key, const std::vector<std::string>& questionIds,
                                     const std::string& script1, const std::string& script2,
                                     std::optional<std::int64_t> courseId);
    bool questionDownStart(QLQuestionDownloadInfo&) override { return true; }
    bool questionDownNext(QLQuestionDownloadInfo& info) override;
    bool questionDownDowning(QLQuestionDownloadInfo&) override { return true; }
    bool questionDownFinish(QLQuestionDownloadInfo& info) override;
    bool questionDownFailed(QLQuestionDownloadInfo& info) override;
    bool questionDownRefused(QLQuestionDownloadInfo& info) override;

    // Task events.
    bool loadCheckSuccess(QLDownloadInfo& info) override;
    bool loadCheckFailed(QLDownloadInfo&) override { return true; }
    bool loadDownRedirect(QLDownloadInfo& info, bool isCheckRequest) override;
    bool loadDownStart(QLDownloadInfo&) override { return true; }
    bool loadDownDowning(QLDownloadInfo& info) override;
    bool loadDownFinish(QLDownloadInfo& info) override;
    bool loadDownFailed(QLDownloadInfo& info) override;

    ~QLDownloadManage() override;
    QLDownloadManage(const QLDownloadManage&) = delete;
    QLDownloadManage& operator=(const QLDownloadManage&) = delete;

private:
    QLDownloadManage() = default;
    void init();

    static std::int64_t creationStamp();
    // Adding a key that is there: an unfinished task resumes, a finished one stays; nothing for a
    // new key.
    std::optional<bool> addExisting(const std::string& key);
    // Adding a new task: listed, announced, stored and made current at once.
    bool addNew(const InfoPtr& info, const std::vector<std::string>& urls, const std::string& script1,
                const std::string& script2);
    InfoPtr findCurrentOrUnfinished(const std::string& key) const;
    static InfoPtr findIn(const std::vector<InfoPtr>& list, const std::string& key);
    // Queues the check (or, for a package, the current group) and starts the queue.
    void queueCheck(QLDownloadInfo& info);
    void queueTransfer(QLDownloadInfo& info);
    void enqueue(std::shared_ptr<pf::net::Download> request);
    // Every queued request of the key, whatever its state: a deleted or paused task is never
    // written again.
    void cancelRequests(const std::string& key);
    void leaveCurrentAndGoOn(const std::string& key);
    void giveUp(QLDownloadInfo& info);
    bool unpackPackage(QLDownloadInfo& info);
    // Unpacks a downloaded package and records the outcome: finished, or failed without its zip.
    bool completePackage(QLDownloadInfo& info);
    // The stored tasks not in hand: all of them at start, what a sign-out set aside after a sign-in
    // (a task added meanwhile stays as it is).
    void takeUpStoredTasks();
    // At start: a package's leftover unpacking folder goes and a remaining zip is unpacked again.
    void takeUpInterruptedUnpack(QLDownloadInfo& info);
    void finish(const InfoPtr& info);
    bool storageGuard();

    std::set<std::string> mobileDataExempt_;
};
