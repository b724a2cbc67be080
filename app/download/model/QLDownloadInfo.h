#pragma once
// One resource kept for offline use: its alternative addresses, captions, paths, sizes and status
// (0 waiting, 1 downloading, 2 finished, 3 paused, 5 failed, 6 file missing). It builds the check
// request (headers only: does the address serve the expected kind?) and the transfer (into a
// temporary file, resumed from it), handles their callbacks on the main loop, mirrors itself into
// its stored record and reports each event to the manager link first, then to its observers.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/download/model/QLDownDelegate.h"
#include "app/download/model/QLDownloadRecord.h"
#include "platform/net/Download.h"

class QLDownloadInfo : public std::enable_shared_from_this<QLDownloadInfo> {
public:
    static constexpr std::int64_t kCheckTag = 100;
    static constexpr std::int64_t kRedirectedTag = 300;
    static constexpr double kCheckTimeout = 20;
    static constexpr const char* kDownloadFolder = "MyDownload";
    static constexpr const char* kTempFolderFormat = "TempDownload/%@";

    QLDownloadInfo() = default;  // init: no observers, every number 0
    virtual ~QLDownloadInfo() = default;
    QLDownloadInfo(const QLDownloadInfo&) = delete;
    QLDownloadInfo& operator=(const QLDownloadInfo&) = delete;

    std::string key;
    std::int64_t onlySeneque = 0;
    std::string fileName;
    std::string url;
    std::string localPath;
    std::string downTempPath;
    std::int64_t fileSize = 0;
    std::int64_t downSize = 0;
    std::int64_t status = 0;
    std::vector<std::string> urls;
    std::string script1;
    std::string script2;
    int curUrlIndex = 0;
    std::shared_ptr<QLDownDelegate> delegateManage;
    std::vector<std::weak_ptr<QLDownDelegate>> delegateArr;
    std::shared_ptr<QLDownloadRecord> record;
    std::optional<std::int64_t> courseId;
    std::int64_t lastNoticeTime = 0;
    int resourceType = 0;
    // Failed attempts in a row that got the kept file no further (not stored): received bytes
    // alone prove nothing when every attempt starts the file over.
    int failedCounts = 0;
    // Why the task last failed (not stored): the transfer's reason, a file of the wrong size, a
    // package that does not unpack.
    std::string failureReason;

    // A stored package comes back as a package (QLQuestionDownloadInfo), every other row as a
    // plain task; the local and the temporary path are rebased into the current caches folder.
    static std::shared_ptr<QLDownloadInfo> infoWithRecord(const QLDownloadRecord& record);
    // A stored path rebased into the current caches folder; empty when what it names would not lie
    // inside that folder (a "." or ".." part, too few parts): a deletion removes it whole.
    static std::string resetlocalPath(const std::string& storedPath);

    std::optional<std::string> getCurUrl();
    std::optional<std::string> getNextUrl();
    void initUrlIndex() { curUrlIndex = 0; }

    // Requests, not yet started: the manager queues them. Nothing when there is no address.
    virtual std::shared_ptr<pf::net::Download> downloadResource();
    virtual std::shared_ptr<pf::net::Download> startDownloadResource();
    std::shared_ptr<pf::net::Download> downloadFile(const std::string& destination, const std::string& tempPath,
                                                    const std::string& address, pf::Value userInfo);

    // The transfer's callbacks.
    virtual void requestStarted(pf::net::Download& request);
    void didReceiveResponseHeaders(pf::net::Download& request);
    void didReceiveBytes(pf::net::Download& request);
    virtual void requestFinished(pf::net::Download& request);
    virtual void requestFailed(pf::net::Download& request, const std::string& error);

    // "<key>_<file name>", the finished file's name: one component inside the download folder even
    // for a key or name from a server with a separator, "..", or a NUL, which are made safe; every
    // other name stays as stored records know it.
    std::string keptFileName() const;
    // How far the kept file has come: its bytes (a package: its groups fetched).
    virtual std::int64_t keptProgress() const;
    // At a failure: whether the kept file got further since the previous one (or this is the
    // first), and that mark moves here.
    bool gotFurtherSinceLastFailure();
    // A task made current starts counting its failures afresh.
    void startCountingFailures();

    std::shared_ptr<QLDownloadRecord> getDownloadRecord(const std::string& recordKey);
    void saveRecord();
    void deleteResourceDownInfo();
    virtual bool checkResouceIsDown() const;
    virtual bool isQuestionPackage() const { return false; }
    // An HTML package (".ths") is unpacked into a folder at localPath; until that has worked its
    // bytes are kept beside it, in the file named by replacing the final ".ths" with ".zip".
    bool isHtmlPackage() const;
    std::string packageZipPath() const;

    void addDelegate(const std::shared_ptr<QLDownDelegate>& observer);
    void addDelegateforManage(std::shared_ptr<QLDownDelegate> manager) { delegateManage = std::move(manager); }
    void removeFromDelegateArr(const QLDownDelegate* observer);

    // Clears the request's callbacks and cancels it: nothing more is heard from it.
    static void clearAndCancel(pf::net::Download& request);

protected:
    // The callbacks reach the task weakly: a deleted task hears nothing.
    void bindCallbacks(pf::net::Download& request);
    // Manager first, then a copy of the observers in the order added; gone ones are skipped.
    template <class Event>
    void tell(const Event& event, bool observersToo);
    virtual void fillRecord(QLDownloadRecord& row) const;

    // A failed request: status 5 unless paused, and the failure event.
    void reportFailure();

private:
    // The material is a web page itself (".html", ".htm"): elsewhere a page is a server's error page.
    bool isWebPage() const;
    void handleRedirect(pf::net::Download& request);
    void handleCheck(pf::net::Download& request);
    bool checkPasses(pf::net::Download& request) const;
    // A finished transfer whose file is not of the size the server named: it goes, and the task fails.
    void refuseFinishedFile(std::int64_t onDisk);

    std::int64_t keptAtLastFailure_ = -1;
};

template <class Event>
void QLDownloadInfo::tell(const Event& event, bool observersToo) {
    auto keep = shared_from_this();
    if (auto manager = delegateManage) event(*manager);
    if (!observersToo) return;
    auto observers = delegateArr;
    for (const auto& weak : observers)
        if (auto observer = weak.lock()) event(*observer);
}
