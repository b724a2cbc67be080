#pragma once
// The base of the project request models. A model owns one routine for its whole life and sends it
// again for every page; it keeps the decoded entities in `resultArray`, caches that list in the
// framework's object store under its cache key, and tells its observer what happened.
//
// One report of the routine reaches, in order: the routine's own handler, the model's
// onZTApiRoutine (rows replaced on the first page or without keepOldData, else appended; cache
// written; ZTDataDelegate told; a failed next page steps the page counter back), every observer's handler named after the routine's class, then
// the framework's automatic saveCache after a success. Only the last send's answers satisfy
// isSelfApi, since every send re-stamps model and routine.
//
// A first page is stored at once. The pages after it are stored together once the list rests
// (kCacheRestSeconds without a new page), before a cache replay and when the model goes: storing
// the whole list at every page would make each page dearer than the one before. A crash in
// between leaves the list as last stored.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/service/request/ZTApiRoutine.h"
#include "app/service/model/ZTDataDelegate.h"
#include "platform/framework/Model.h"

namespace pf::ui {
class View;
}

class ZTDataModel : public pf::fw::Model {
public:
    static constexpr std::int32_t kDefaultTipTimeMs = 2000;
    static constexpr double kCacheRestSeconds = 1;

    // Creates the model (its load steps run, base class first), adds the observer, makes it
    // `delegate1` and starts with an empty `resultArray`.
    template <class T>
    static std::shared_ptr<T> modelWithObserver(const std::shared_ptr<pf::fw::Responder>& observer) {
        static_assert(std::is_base_of_v<ZTDataModel, T>);
        auto model = pf::fw::Model::modelWithObserver<T>(observer);
        model->delegate1 = observer;
        model->resultArray.clear();
        return model;
    }

    ZTDataModel();

    std::int32_t curPage = 0;
    std::int32_t rowsPerPage = 0;
    bool keepOldData = false;
    std::optional<std::string> additionalCacheKey;
    std::optional<std::string> msgSucc;
    std::int32_t msgSuccTime = 0;
    std::optional<std::string> msgFail;
    std::int32_t msgFailTime = 0;
    std::int32_t msgTimes = 0;
    std::int32_t getDataType = 0;
    std::shared_ptr<ZTApiRoutine> mpApi;
    // The observer given at creation; ZTDataDelegate reports go to it when it adopts that role.
    std::weak_ptr<pf::fw::Responder> delegate1;
    pf::fw::ActiveObjectPtr resultEntity;
    std::vector<pf::fw::ActiveObjectPtr> resultArray;
    const pf::fw::ClassInfo* resultClass1 = nullptr;
    const pf::fw::ClassInfo* resultClass2 = nullptr;
    std::optional<std::string> timeStamp;

    void load() override;
    // Stores the pages not yet stored, then lets the routine go.
    void unload() override;
    void newApiRoutine();
    virtual std::shared_ptr<ZTApiRoutine> newBaseApiRoutine();

    // The request hook of every requesting subclass: fill the routine and post the path.
    virtual void getDataFromUrl();
    // Page 0; `rows` > 0 also sets the page size.
    void getData_FirstPage_WithRowsPerPage(int rows);
    // The page after the last one asked for. Nothing is sent while a page is on its way: a new send
    // would cancel it, and the next page would join rows it does not follow or lose them; that
    // page's answer frees the screen's paging again. After a failed first page the rows held are
    // those of the request before (another filter or keyword, or pages since replaced), so the
    // first page is asked again instead.
    void getData_NextPage_WithIsKeepOldData(bool keep);
    // Stamps model and routine and sends the routine as a form POST.
    virtual void postWithUrl(const std::string& path, int rows);

    void setResultClass1(const pf::fw::ClassInfo* cls);
    void setResultClass2(const pf::fw::ClassInfo* cls);
    void setGetDataType(int type) { getDataType = type; }

    // "class=<model class>.getDataType=<n>." and, with an additional key, "<that>.<additional>.".
    virtual std::string getCacheKey() const;
    // Stores `resultArray` under the cache key: at once for a first page, when the list rests for
    // a later one.
    void saveCache() override;
    void loadCache() override { loadCache(0); }
    // Replays the stored rows to `delegate1` as a fresh, succeeded answer.
    virtual void loadCache(int dataType);
    void loadCacheWithAdditionalKey(const std::optional<std::string>& key);
    // Page counter back to 0 and no rows; the stored copy is replaced by the next save.
    void clearCache() override;
    void addObjectToResultArray(const pf::fw::ActiveObjectPtr& entity);

    bool isSelfApi(const ZTApiRoutine& routine) const;
    // The routine's report (the system's `ZTApiRoutine:`).
    virtual void onZTApiRoutine(ZTApiRoutine& routine);
    void CallBack_ZTDataDelegate_withObject(const ZTApiRoutine& routine,
                                            const std::vector<pf::fw::ActiveObjectPtr>& list);

    // The loading tip without text on the view or, without one, on the first observer.
    void showAPIWaiting(pf::ui::View* view = nullptr);
    void dissmissAPIWaiting(pf::ui::View* view = nullptr);
    void setMsgSucc_SuccTime_msgFail_FailTime(const std::optional<std::string>& succ, int succTime,
                                              const std::optional<std::string>& fail, int failTime);
    // A message tip on delegate1 when `seconds` is non-zero, else an alert.
    void presentTips_timeSecond(const std::optional<std::string>& text, int seconds);

    // The unqualified name of this model's class.
    std::string modelClassName() const;

protected:
    // A new request stamp, local time "yyyy-MM-dd HH:mm:ss.SSS".
    static std::string newTimeStamp();
    // Writes `resultArray` under the key now; a model that stores records of its own beside the
    // list adds them here.
    virtual void writeCache(const std::string& key);

private:
    // delegate1 when it adopts ZTDataDelegate and implements its operation.
    std::shared_ptr<ZTDataDelegate> dataDelegate() const;
    const pf::fw::ClassInfo* cacheClass() const;
    // (Re)starts the wait for the list to rest.
    void deferCacheWrite();
    void writePendingCache();

    bool firstPageFailed_ = false;
    // The key of the rows not yet stored, while they wait for the list to rest.
    std::optional<std::string> pendingCacheKey_;
    std::uint64_t cacheWriteTask_ = 0;  // a RunLoop::TaskId
};
