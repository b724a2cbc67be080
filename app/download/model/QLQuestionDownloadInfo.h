#pragma once
// An exercise kept for offline answering: its questions fetched one id group at a time by a form
// POST through the manager's queue, each group's pictures stored under <Caches>/questionImg and
// the texts pointed at them (on the background queue), then the group kept with the groups arrived
// before it (on the main loop, the worker waiting) before the next group is asked for. Only the last
// group puts them all into the question cache of the whole id list, beside what it already held.
#include <memory>
#include <string>
#include <vector>

#include "app/download/model/QLDownloadInfo.h"
#include "app/question/record/CQuestion.h"

class QLQuestionDownloadInfo;

// Optional operations, answering whether they are implemented (as QLDownDelegate's).
class QLQuestionDownloadInfoDelegate {
public:
    virtual ~QLQuestionDownloadInfoDelegate() = default;
    virtual bool questionDownStart(QLQuestionDownloadInfo&) { return false; }
    virtual bool questionDownNext(QLQuestionDownloadInfo&) { return false; }
    virtual bool questionDownDowning(QLQuestionDownloadInfo&) { return false; }
    virtual bool questionDownFinish(QLQuestionDownloadInfo&) { return false; }
    virtual bool questionDownFailed(QLQuestionDownloadInfo&) { return false; }
    // The server refused the package for good: it ends failed without another attempt.
    virtual bool questionDownRefused(QLQuestionDownloadInfo&) { return false; }
};

class QLQuestionDownloadInfo : public QLDownloadInfo {
public:
    static constexpr int kResourceType = 3;
    static constexpr std::int64_t kRecordKind = 1;
    static constexpr const char* kImageFolder = "questionImg";
    static constexpr std::int64_t kRefusedCode = 10000;

    int curDownIndex = 0;
    std::vector<std::string> questionIds;
    std::weak_ptr<QLQuestionDownloadInfoDelegate> questionDownloadDelegate;

    // The POST of the group at curDownIndex; nothing past the last group.
    std::shared_ptr<pf::net::Download> downloadResource() override;
    // A package has no transfer of its own: its every step is the current group's request.
    std::shared_ptr<pf::net::Download> startDownloadResource() override { return downloadResource(); }
    void downloadNextQuestion();

    static void replaceImgUrlToLocal(CQuestion& question);
    static std::string downloadImg(const std::string& html);
    // The stored path; the fourth argument is not read.
    static std::string SynchronousDownloadFile(const std::string& name, const std::string& folder,
                                               const std::string& address, bool notification = false);
    // A picture's stored name: the MD5 of its whole address and its extension.
    static std::string imageFileName(const std::string& address);

    void requestFinished(pf::net::Download& request) override;
    void requestFailed(pf::net::Download& request, const std::string& error) override;
    void httpRequestSuccess(const pf::Value& answer);
    void httpRequestError(const pf::Value* answer);

    bool checkResouceIsDown() const override { return true; }
    std::int64_t keptProgress() const override { return curDownIndex; }
    bool isQuestionPackage() const override { return true; }

protected:
    void fillRecord(QLDownloadRecord& row) const override;

private:
    std::shared_ptr<QLQuestionDownloadInfoDelegate> manager() const { return questionDownloadDelegate.lock(); }
    // The next group is asked for only once this one (the answer to the group at `index`) is
    // written; a failed write fails the download.
    void storeGroup(const std::vector<std::shared_ptr<CQuestion>>& group, int index);
    bool keepGroup(const std::vector<std::shared_ptr<CQuestion>>& group) const;
};
