// The manager's side of exercise packages: adding one under the learner's key and its events.
#include "app/download/model/QLDownloadManage.h"

bool QLDownloadManage::addQuestionDownloadTask_Key(const std::string& key, const std::vector<std::string>& questionIds,
                                                   const std::string& script1, const std::string& script2,
                                                   std::optional<std::int64_t> courseId) {
    std::string k = userKey(key);
    if (auto existing = addExisting(k)) return *existing;
    auto info = std::make_shared<QLQuestionDownloadInfo>();
    info->questionIds = questionIds;
    info->resourceType = QLQuestionDownloadInfo::kResourceType;
    info->courseId = courseId;
    info->key = k;
    info->questionDownloadDelegate = shared_from_this();
    return addNew(info, questionIds, script1, script2);
}

bool QLDownloadManage::questionDownNext(QLQuestionDownloadInfo& info) {
    // A request of the package queued meanwhile (a resume while the pictures were fetched) asks for
    // the group just kept.
    cancelRequests(info.key);
    enqueue(info.downloadResource());
    return true;
}

bool QLDownloadManage::questionDownFinish(QLQuestionDownloadInfo& info) {
    info.status = 2;
    return loadDownFinish(info);
}

bool QLDownloadManage::questionDownFailed(QLQuestionDownloadInfo& info) { return loadDownFailed(info); }

bool QLDownloadManage::questionDownRefused(QLQuestionDownloadInfo& info) {
    giveUp(info);
    return true;
}
