#pragma once
// The stored list of failed-call records and their delivery to the server's log. Every record
// goes through one model and its one routine, and a new send replaces the one in flight, so each
// pass delivers the then-last record; the server's acceptance removes that record.
#include <memory>
#include <string>
#include <vector>

#include "app/service/log/ApiFailedInfo.h"
#include "platform/framework/Responder.h"

class ApiFailedLogModel;
class PrjApiRoutine;

class ApiFailedManage : public pf::fw::Responder, public std::enable_shared_from_this<ApiFailedManage> {
public:
    // Made on first use and filled from the store.
    static const std::shared_ptr<ApiFailedManage>& sharedInstance();
    static void addApiFailedInfo(const std::shared_ptr<ApiFailedInfo>& info);
    static void saveApiFailedLog();
    // The upper-case MD5 of "ApiFailedInfo".
    static std::string getApiFailedInfoCacheKey();

    void addApiFailedInfo_instance(const std::shared_ptr<ApiFailedInfo>& info);
    void saveNextApiFailedLog();
    void cleanApiFailedInfo();
    std::size_t apiFailedInfoCount() const { return apiFailedInfoArray.size(); }
    void saveApiFailedInfoToCache() const;
    void loadApiFailedInfoFromCache();
    // The answer, after the model has handled it (the system's `PrjApiRoutine:`).
    void onPrjApiRoutine(PrjApiRoutine& routine);

    std::vector<std::shared_ptr<ApiFailedInfo>> apiFailedInfoArray;
    std::shared_ptr<ApiFailedLogModel> myApiFailedLogModel;

    // Drops the shared manager; the next use makes a new one from the store.
    static void resetForTests();

    ApiFailedManage();
};
