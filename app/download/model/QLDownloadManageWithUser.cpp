// The learner's side of the manager: keys "<resource key>**<user id>" and the lists filtered by
// the signed-in learner's id.
#include "app/account/YOAUserObject.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

namespace {

// Without a signed-in user the id is 0, so keys made then form a group of their own.
std::string userIdText() {
    auto user = CommonData::sharedInstance().getUserInfo();
    return pf::format("%lld", static_cast<long long>(user ? user->userID : 0));
}

std::vector<QLDownloadManage::InfoPtr> learnersOnly(const std::vector<QLDownloadManage::InfoPtr>& list) {
    // Read once, so the whole list is judged against the same learner.
    std::string id = userIdText();
    std::vector<QLDownloadManage::InfoPtr> mine;
    for (const auto& t : list) {
        auto parts = pf::split(t->key, "**");
        // Keeps a task whose second part equals the id: for learner 42, "r7**42" stays and
        // "r7**43" goes. A key without the separator has one part and is left out.
        if (parts.size() >= 2 && parts[1] == id) mine.push_back(t);
    }
    return mine;
}

}  // namespace

// Adding, pausing and looking up all build their key here, so a task is found again only while the
// same learner is signed in.
std::string QLDownloadManage::userKey(const std::string& resourceKey) {
    return pf::format("%@**%@", resourceKey, userIdText());
}

bool QLDownloadManage::addDownloadTask_KeyWithUerId(const std::string& key, const std::vector<std::string>& downURL,
                                                    const std::string& script1, const std::string& script2,
                                                    int resourceType) {
    return addDownloadTask_Key(userKey(key), downURL, script1, script2, resourceType);
}

void QLDownloadManage::pauseDownloadTask_KeyWithUerId(const std::string& key, const std::string& downURL) {
    pauseDownloadTask_Key(userKey(key), downURL);
}

QLDownloadManage::InfoPtr QLDownloadManage::getDownloadInfo_KeyWithUerId(const std::string& key) const {
    return getDownloadInfo_Key(userKey(key));
}

// Returns a new list that shares the task objects, so changing the list leaves the manager's own
// untouched.
std::vector<QLDownloadManage::InfoPtr> QLDownloadManage::getDownloadList() const { return learnersOnly(m_downloadArr); }

std::vector<QLDownloadManage::InfoPtr> QLDownloadManage::getFinishedList() const { return learnersOnly(m_finishArr); }
