/*
 * Keeps failed-call records in memory and in the object store until the server has accepted them.
 * Adding a record stores the whole list before a send is tried, so the record outlasts a missing
 * network or a failed send. Sends go through one model made on first need, which reports to
 * onPrjApiRoutine; there the accepted text is looked up in the list and the shortened list is
 * stored again.
 */
#include "app/service/log/ApiFailedManage.h"

#include "app/service/log/ApiFailedLogModel.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Singleton.h"
#include "platform/framework/ObjectStore.h"

ApiFailedManage::ApiFailedManage() {
    registerHandler(&ApiFailedManage::onPrjApiRoutine);
}

const std::shared_ptr<ApiFailedManage>& ApiFailedManage::sharedInstance() {
    return pf::sharedSingleton<ApiFailedManage>([] { return std::make_shared<ApiFailedManage>(); },
                                                [](ApiFailedManage& manager) { manager.loadApiFailedInfoFromCache(); });
}

void ApiFailedManage::resetForTests() { pf::resetSingleton<ApiFailedManage>(); }

std::string ApiFailedManage::getApiFailedInfoCacheKey() { return pf::md5Upper("ApiFailedInfo"); }

void ApiFailedManage::addApiFailedInfo(const std::shared_ptr<ApiFailedInfo>& info) {
    sharedInstance()->addApiFailedInfo_instance(info);
}

void ApiFailedManage::saveApiFailedLog() { sharedInstance()->saveNextApiFailedLog(); }

void ApiFailedManage::addApiFailedInfo_instance(const std::shared_ptr<ApiFailedInfo>& info) {
    // A null info adds nothing, but the list is still stored and the waiting records are still
    // tried.
    if (info) apiFailedInfoArray.push_back(info);
    saveApiFailedInfoToCache();
    saveNextApiFailedLog();
}

void ApiFailedManage::saveNextApiFailedLog() {
    // Offline, the records stay in the list and the store until a later call.
    if (!PubFunction::isConnectNetWork()) return;
    if (!myApiFailedLogModel) {
        std::shared_ptr<pf::fw::Responder> self = weak_from_this().lock();
        if (!self) return;  // the model holds its observer weakly: only an owned manager can observe
        myApiFailedLogModel = ZTDataModel::modelWithObserver<ApiFailedLogModel>(self);
    }
    for (const auto& info : apiFailedInfoArray) {
        // The pointer is used unchecked: adding and loading both keep nulls out of the list.
        myApiFailedLogModel->setException(info->getFormattingApiFailedInfo(), "4");
        myApiFailedLogModel->getDataFromUrl();
    }
}

void ApiFailedManage::cleanApiFailedInfo() {
    apiFailedInfoArray.clear();
    saveApiFailedInfoToCache();
}

void ApiFailedManage::saveApiFailedInfoToCache() const {
    std::vector<pf::fw::ActiveObjectPtr> records(apiFailedInfoArray.begin(), apiFailedInfoArray.end());
    // An empty list is saved too, which is how cleanApiFailedInfo empties the store.
    pf::fw::ObjectStore::shared().saveList(ApiFailedInfo::staticClass(), records, getApiFailedInfoCacheKey());
}

void ApiFailedManage::loadApiFailedInfoFromCache() {
    apiFailedInfoArray.clear();
    auto stored = pf::fw::ObjectStore::shared().loadList(ApiFailedInfo::staticClass(), getApiFailedInfoCacheKey());
    if (!stored) return;
    for (const auto& record : *stored)
        if (auto info = std::dynamic_pointer_cast<ApiFailedInfo>(record)) apiFailedInfoArray.push_back(info);
}

void ApiFailedManage::onPrjApiRoutine(PrjApiRoutine& routine) {
    // In any other state the record stays listed for a later pass.
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    const pf::Value* exception = routine.dictParam.find("Exception");
    if (!exception || !exception->isText()) return;
    for (auto it = apiFailedInfoArray.begin(); it != apiFailedInfoArray.end(); ++it) {
        // A record is recognised by its formatted text, so that text must come out the same at the
        // send and at the answer. Of two records with equal text, one success removes the first.
        if ((*it)->getFormattingApiFailedInfo() == *exception->text()) {
            apiFailedInfoArray.erase(it);
            saveApiFailedInfoToCache();
            // The erase has invalidated the iterator, so the loop must not go on.
            return;
        }
    }
}
